/*
 * Searches the department's standard operating procedures and opens the chosen one in
 * frmSOPDetails. Every edit of the search box reruns searchSops with the base department and
 * refills the grid; the number, description and department are kept in zero-width columns so
 * Select can pass them to the details window without showing them.
 */
#include "frmSOP.h"

#include "Bookings.h"
#include "frmSOPDetails.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

namespace scheduling {

RIS_WINDOW_CLASS(frmSOP);

frmSOP::frmSOP()
{
    setCaption(QStringLiteral("Search Standard Operating Procedure"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8475, 5655);
    cmdClose.setCancel(true);
    // Each change in the text reloads the list, so there is no separate search button.
    txtSearch.Change = [this] { Load_SOP(); };
    txtSearch.KeyDown.bind(this, &frmSOP::txtSearch_KeyDown);
    grid1.DblClick = [this] { cmdSelect_Click(); };
    grid1.setPicksOnEnter(true);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmSOP::Form_Load()
{
    // Centres on the screen; the back color is applied only when the set-up uses a color scheme
    // and one can be read.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    if (department::radioSetup().SetupColorScheme) {
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*back);
    }
    InitGrid();
    Load_SOP();
}

void frmSOP::InitGrid()
{
    grid1.Clear();
    grid1.setRows(1);
    grid1.setCols(6);
    grid1.setFixedRows(1);
    grid1.setFixedCols(1);
    grid1.setTextMatrix(0, colTitle, QStringLiteral("SOP Title"));
    grid1.setTextMatrix(0, colCode, QStringLiteral("SOP Code"));
    // Columns 0 and 3 to 5 get width 0 and stay out of sight while still holding their text.
    const int widths[] = {0, 6000, 1800, 0, 0, 0};
    for (int col = 0; col < 6; ++col)
        grid1.setColWidth(col, widths[col]);
    for (int col : {colTitle, colCode})
        grid1.setColAlignment(col, ui::flexAlignLeftCenter);
}

void frmSOP::Load_SOP()
{
    db::Recordset rows;
    try {
        rows = searchSops(shared::prog().db(), department::departmentContext().BaseRevenueID,
                          txtSearch.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    // One header row plus one per record, e.g. 3 records make 4 rows; with none only the header
    // remains.
    grid1.setRows(rows.Eof() ? 1 : rows.RecordCount() + 1);
    for (int row = 1; !rows.Eof(); rows.MoveNext(), ++row) {
        grid1.setTextMatrix(row, colTitle, rows.text(u"SOPTitle"));
        grid1.setTextMatrix(row, colCode, rows.text(u"SOPCode"));
        grid1.setTextMatrix(row, colNumber, rows.text(u"QPNumber"));
        grid1.setTextMatrix(row, colDescription, rows.text(u"SOPDescription"));
        grid1.setTextMatrix(row, colDepartment, rows.text(u"Department"));
        // Moving the current row as each row is filled leaves the last record highlighted.
        grid1.setRow(row);
    }
}

void frmSOP::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    // Down moves into the grid only when it holds a record, and then starts at the first one.
    if (KeyCode != ui::vbKeyDown || grid1.Rows() < 2)
        return;
    grid1.SetFocus();
    grid1.setRow(1);
}

void frmSOP::cmdSelect_Click()
{
    const int row = grid1.Row();
    // Nothing to show while the list holds no document.
    if (grid1.Rows() < 2 || row < 1)
        return;
    frmSOPDetails& details = ui::form<frmSOPDetails>();
    details.txtSOPCode.setText(grid1.TextMatrix(row, colCode));
    details.txtSOPNo.setText(grid1.TextMatrix(row, colNumber));
    details.txtTitle.setText(grid1.TextMatrix(row, colTitle));
    details.txtDescription.setText(grid1.TextMatrix(row, colDescription));
    details.Show(ui::vbModal, this);
    // When the details window reports CloseList, the search list closes too after it returns.
    if (details.CloseList)
        Unload();
}

void frmSOP::cmdClose_Click()
{
    Unload();
}

} // namespace scheduling
