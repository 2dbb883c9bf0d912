/*
 * Lists formats or films for the current department, filtered by the search text, and hands the
 * chosen row back through FormatID and FormatName. The caller sets Criteria and FormatID before
 * the window loads. Criteria "FILMS" searches films by revenue form; any other value searches form
 * formats by revenue ID. Select, or a double-click on the grid, copies columns 2 and 3 of the
 * current row and closes. Cancel closes without copying.
 */
#include "frmSearchFormFormats.h"

#include "FormFormats.h"

#include <department/DepartmentContext.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::templates {

RIS_WINDOW_CLASS(frmSearchFormFormats);

frmSearchFormFormats::frmSearchFormFormats()
{
    // Nothing on the window names this for assistive tools.
    txtSearchStr.widget()->setAccessibleName(QStringLiteral("Search"));
    setCaption(QStringLiteral("Search List"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7065, 6225);
    shared::paintTitleBand(Shape2);
    grdDispWindow.setRows(1);
    grdDispWindow.setFixedRows(1);
    grdDispWindow.setFixedCols(1);
    grdDispWindow.setSelectionMode(ui::flexSelectionByRow);
    cmdCancel.setCancel(true);

    cmdSelect.Click = [this] { cmdSelect_Click(); };
    grdDispWindow.DblClick = [this] { cmdSelect_Click(); };
    cmdCancel.Click = [this] { Unload(); };
}

void frmSearchFormFormats::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {});
    // The incoming FormatID becomes the first search text.
    txtSearchStr.setText(FormatID);
    SearchFormatList();
}

void frmSearchFormFormats::SearchFormatList()
{
    const department::DepartmentContext& dept = department::departmentContext();
    db::Recordset rows;
    try {
        rows = Criteria == QLatin1String("FILMS")
                   ? searchFilms(shared::prog().db(), dept.CurrentRevenueForm, txtSearchStr.Text())
                   : searchFormFormats(shared::prog().db(), dept.CurrentRevenueID,
                                       txtSearchStr.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The list stays empty; closing hands back what the caller passed in.
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    // With no match the grid keeps only its header row, and Select then copies nothing.
    if (rows.Eof())
        return;
    grdDispWindow.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // Column 1 is hidden with a width of 0; the loop stops at the grid's column count, so a result
    // with fewer columns is not indexed past its end.
    const int widths[] = {100, 0, 1000, 3000, 100};
    for (int col = 0; col < 5 && col < grdDispWindow.Cols(); ++col)
        grdDispWindow.setColWidth(col, widths[col]);
    // The first data row is selected, so Select without a click returns the first match.
    grdDispWindow.setRow(1);
}

void frmSearchFormFormats::cmdSelect_Click()
{
    const int row = grdDispWindow.Row();
    // An empty list chooses nothing: the caller keeps what it passed in.
    if (row >= grdDispWindow.FixedRows() && row < grdDispWindow.Rows() &&
        grdDispWindow.Cols() > 3) {
        // Column 3 is taken as the name and column 2 as the ID; four columns are required before
        // either is read.
        FormatName = grdDispWindow.TextMatrix(row, 3);
        FormatID = grdDispWindow.TextMatrix(row, 2);
    }
    Unload();
}

} // namespace results::templates
