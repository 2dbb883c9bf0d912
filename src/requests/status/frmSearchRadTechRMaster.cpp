/*
 * A dialog that lists the radiologists matching the search text and hands the chosen one back to
 * the requests master window. The constructor lays out and wires the controls. Form_Load centres
 * the window, paints the colour scheme when it is set up, copies the text given through
 * setSearchText into the box and runs the first search. Each search replaces the grid's rows with
 * the result of radiologistList. Select, a double click or Enter on the grid copies the selected
 * row's name and code into frmRequestMaster and unloads the dialog.
 */
#include "frmSearchRadTechRMaster.h"

#include "RequestSearchLists.h"
#include "frmRequestMaster.h"

#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Picture.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace requests::status {

RIS_WINDOW_CLASS(frmSearchRadTechRMaster);

frmSearchRadTechRMaster::frmSearchRadTechRMaster()
{
    // Nothing on the window names this for assistive tools.
    txtSearch.widget()->setAccessibleName(QStringLiteral("Search text"));
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Search Radiologist"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5505, 5775);
    shared::paintTitleBand(Shape2, Label6);
    Label6.setFontBold(true);
    cmdSearch.setStyle(1);
    cmdSearch.setPicture(ui::themePicture(QStringLiteral("system-search"), 20));
    cmdSearch.setToolTipText(QStringLiteral("Search"));
    grdSelect.setRows(1); // an empty list has no blank row to choose
    grdSelect.setFixedRows(1);
    grdSelect.setFixedCols(1);
    grdSelect.setSelectionMode(ui::flexSelectionByRow);

    cmdSearch.Click = [this] { SearchRadiologists(); };
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { Unload(); };
    grdSelect.DblClick = [this] { cmdSelect_Click(); };
    grdSelect.setPicksOnEnter(true);
    txtSearch.KeyDown.bind(this, &frmSearchRadTechRMaster::txtSearch_KeyDown);
    txtSearch.KeyPress.bind(this, &frmSearchRadTechRMaster::txtSearch_KeyPress);
}

// The text is kept so that Form_Load can put it into the box before the first search; before
// loading, only the member changes.
void frmSearchRadTechRMaster::setSearchText(const QString& text)
{
    m_searchText = text;
    if (isLoaded())
        txtSearch.setText(text);
}

void frmSearchRadTechRMaster::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    txtSearch.setText(m_searchText);
    SearchRadiologists();
}

void frmSearchRadTechRMaster::SetHeading(const QString& heading)
{
    grdSelect.setFormatString(heading);
    // The widths are for the marker, name and code columns; a heading with fewer columns has only
    // those widths set.
    const int widths[] = {100, 3000, 1000};
    for (int col = 0; col < 3 && col < grdSelect.Cols(); ++col)
        grdSelect.setColWidth(col, widths[col]);
}

void frmSearchRadTechRMaster::SearchRadiologists()
{
    db::Recordset rows;
    try {
        rows = radiologistList(shared::prog().db(), txtSearch.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    grdSelect.Clear();
    grdSelect.setRows(1);
    // With no rows the grid keeps just its header row, and lblTotal keeps the count from the
    // previous search.
    if (rows.Eof()) {
        SetHeading(QStringLiteral(" |Code | Name "));
        return;
    }
    SetHeading(QStringLiteral(" | Name | Code "));
    const int count = rows.rowCount();
    grdSelect.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    SetHeading(QStringLiteral(" | Name | Code "));
    lblTotal.setCaption(QStringLiteral("Total Records Listed :  ") + QString::number(count));
}

void frmSearchRadTechRMaster::cmdSelect_Click()
{
    const int row = grdSelect.Row();
    // Ignores the header row, a row out of range and a grid with fewer than three columns, since
    // the name is read from column 1 and the code from column 2.
    if (row < grdSelect.FixedRows() || row >= grdSelect.Rows() || grdSelect.Cols() < 3)
        return;
    const QString name = grdSelect.TextMatrix(row, 1);
    const QString code = grdSelect.TextMatrix(row, 2);
    Unload();
    frmRequestMaster& master = ui::form<frmRequestMaster>();
    master.txtRadsName.setText(name);
    master.txtRadsCode.setText(code);
}

void frmSearchRadTechRMaster::txtSearch_KeyDown(int& KeyCode, int)
{
    // The down arrow moves focus into the list; setting KeyCode to 0 stops the box from handling
    // the key as well.
    if (KeyCode == ui::vbKeyDown) {
        KeyCode = 0;
        grdSelect.SetFocus();
    }
}

void frmSearchRadTechRMaster::txtSearch_KeyPress(int&)
{
    // The search runs on the text as it stands before the key takes effect.
    SearchRadiologists();
}

} // namespace requests::status
