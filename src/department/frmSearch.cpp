/*
 * A modal pick list driven by a PickListQuery. Form_Load resets Valid and sets the captions. It
 * then runs the query with Criteria, bolds the heading row, moves to the first data row, sets the
 * column widths and copies that row's first data column into the search box. A keystroke sets
 * m_typing so that the following Change reruns the query with the box's text. m_typing and
 * m_listing keep the dialog's own writes to the box, and the grid's moves during binding, from
 * doing the same. Select stores column 2 of the current row in ResultCode and sets Valid.
 */
#include "frmSearch.h"

#include "RadioSetup.h"
#include "SiteRecord.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/SoftAssert.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace department {

RIS_WINDOW_CLASS(frmSearch);

namespace scheme = shared::scheme;

frmSearch::frmSearch()
{
    setCaption(QStringLiteral("Search List"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7065, 6465);
    shared::paintTitleBand(Shape2, lblSTitle, 12);
    shared::paintTitleBand(Shape2, lblHospital);
    // Nothing on the window names this for assistive tools: the titles above it head the window.
    txtSearchStr.widget()->setAccessibleName(QStringLiteral("Search text"));
    grdDispWindow.setRows(1);
    grdDispWindow.setFixedRows(1);
    grdDispWindow.setFixedCols(1);
    cmdSelect.setEnabled(false);
    grdDispWindow.setSelectionMode(ui::flexSelectionByRow);
    cmdCancel.setCancel(true);

    txtSearchStr.GotFocus = [this] { txtSearchStr_GotFocus(); };
    txtSearchStr.KeyDown.bind(this, &frmSearch::txtSearchStr_KeyDown);
    txtSearchStr.KeyPress.bind(this, &frmSearch::txtSearchStr_KeyPress);
    txtSearchStr.Change = [this] { txtSearchStr_Change(); };
    grdDispWindow.RowColChange = [this] { grdDispWindow_RowColChange(); };
    grdDispWindow.DblClick = [this] { grdDispWindow_DblClick(); };
    grdDispWindow.setPicksOnEnter(true);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmSearch::Form_Load()
{
    // Only Select hands a choice back: any other way out reads as cancelled.
    Valid = false;
    // Cleared first, so the box text written further down does not start a second query.
    m_typing = false;
    if (radioSetup().SetupColorScheme)
        scheme::paintBandedWindow(*this, Shape2, {});
    lblHospital.setCaption(siteRecord().SiteCompany);
    lblSTitle.setCaption(SearchCaption);
    RunListQuery();

    // Covers the row and column moves below, each of which would otherwise copy a row into the
    // search box.
    m_listing = true;
    for (int col = 1; col < grdDispWindow.Cols(); ++col) {
        grdDispWindow.setRow(0);
        grdDispWindow.setCol(col);
        grdDispWindow.setCellFontBold(true);
    }
    if (grdDispWindow.Rows() > grdDispWindow.FixedRows())
        grdDispWindow.setRow(1);
    if (grdDispWindow.Cols() > 1)
        grdDispWindow.setCol(1);
    // Column 1 is 1000 wide for the "Resident Doctors" list and 4150 otherwise; at most the first
    // three columns get a width.
    const int widths[] = {200, SearchCaption == QLatin1String("Resident Doctors") ? 1000 : 4150,
                          1500};
    for (int col = 0; col < 3 && col < grdDispWindow.Cols(); ++col)
        grdDispWindow.setColWidth(col, widths[col]);
    m_listing = false;
    showCurrentRowText();
}

void frmSearch::Form_Activate()
{
    txtSearchStr.SetFocus();
}

void frmSearch::RunListQuery()
{
    db::Recordset rows;
    try {
        rows = Query.run(shared::prog().db(), Criteria);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A search text the list cannot take keeps the list the person sees.
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        // Returning before the rebind keeps the old rows, the total and the state of Select.
        return;
    }
    // Binding moves the current cell, and m_listing keeps those moves from rewriting the search
    // box.
    m_listing = true;
    grdDispWindow.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    m_listing = false;
    const int dataRows = grdDispWindow.Rows() - grdDispWindow.FixedRows();
    // Select is on only when data rows came back: 3 grid rows with 1 fixed give 2, and the total
    // reads "2".
    cmdSelect.setEnabled(dataRows > 0);
    lblTotal.setCaption(QString::number(dataRows));
}

void frmSearch::showCurrentRowText()
{
    // A list with no data column leaves the box alone.
    if (grdDispWindow.Cols() < 2)
        return;
    // The dialog's own change of the search text does not run the list.
    m_typing = false;
    // Writing the box fires Change, which finds m_typing false and does nothing.
    txtSearchStr.setText(grdDispWindow.TextMatrix(grdDispWindow.Row(), 1));
}

void frmSearch::txtSearchStr_GotFocus()
{
    txtSearchStr.setSelStart(0);
    txtSearchStr.setSelLength(int(txtSearchStr.Text().size()));
}

void frmSearch::txtSearchStr_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown) {
        // Down and Enter both start from the top visible row; Enter selects only when there is a
        // data row.
        grdDispWindow.setRow(grdDispWindow.TopRow());
        grdDispWindow.SetFocus();
    } else if (KeyCode == ui::vbKeyReturn) {
        if (grdDispWindow.Rows() > grdDispWindow.FixedRows()) {
            grdDispWindow.setRow(grdDispWindow.TopRow());
            cmdSelect_Click();
        }
    } else {
        m_typing = true;
    }
}

void frmSearch::txtSearchStr_KeyPress(int& KeyAscii)
{
    KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
}

void frmSearch::txtSearchStr_Change()
{
    if (!m_typing)
        return;
    // Criteria follows the box, so the next run starts from the typed text; m_typing is cleared
    // only after the run.
    Criteria = txtSearchStr.Text();
    RunListQuery();
    m_typing = false;
}

void frmSearch::grdDispWindow_RowColChange()
{
    // Outside binding, moving through the list writes the row's first data column into the search
    // box.
    if (!m_listing)
        showCurrentRowText();
}

void frmSearch::grdDispWindow_DblClick()
{
    // A double-click selects only when the list has rows, like the Select button.
    if (cmdSelect.Enabled())
        cmdSelect_Click();
}

void frmSearch::cmdSelect_Click()
{
    const int row = grdDispWindow.Row();
    // The heading row is not a choice.
    if (row < grdDispWindow.FixedRows())
        return;
    // The list query gives the code as its second column.
    RIS_ASSERT(grdDispWindow.Cols() > 2, return );
    // Column 2 holds the code; the assert above returns without a choice when the list has fewer
    // columns.
    ResultCode = grdDispWindow.TextMatrix(row, 2);
    Valid = true;
    Unload();
}

void frmSearch::cmdCancel_Click()
{
    // Cancel hands back no choice.
    Valid = false;
    Unload();
}

} // namespace department
