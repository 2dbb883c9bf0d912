/*
 * Runs the technologist search window. The constructor styles the controls and ties each button
 * and key to its handler. Loading the window, either directly or through setSearchText, copies the
 * kept search text into the box and lists the matches from the program's database in the grid.
 * Enter in the box searches again and Down moves to the list. Select, a double click or Enter in
 * the list copies the chosen row's code and name into the caller that lblIndicator names, sets
 * Valid and unloads. m_searchText is the state that the setter and the load share.
 */
#include "frmSearchRadTech.h"

#include "FilmWindowSupport.h"
#include "RequestFilms.h"
#include "frmFilmInventory.h"
#include "frmFilmsReleased.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/RadioSetup.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/CommandPictures.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace films {

RIS_WINDOW_CLASS(frmSearchRadTech);

frmSearchRadTech::frmSearchRadTech()
{
    setCaption(QStringLiteral("Search Radiographer"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4815, 5670);
    shared::paintTitleBand(Shape2, Label6, 11.25);
    cmdSearch.setStyle(1);
    cmdSearch.setPicture(shared::commandPicture(QStringLiteral("Find")));
    cmdSearch.setToolTipText(QStringLiteral("Search"));
    lblIndicator.setVisible(false);
    grdSelect.setFixedCols(1);
    grdSelect.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    txtSearch.KeyPress.bind(this, &frmSearchRadTech::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmSearchRadTech::txtSearch_KeyDown);
    grdSelect.DblClick = [this] { cmdSelect_Click(); };
    grdSelect.setPicksOnEnter(true);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void frmSearchRadTech::setSearchText(const QString& text)
{
    m_searchText = text;
    // Before the window is loaded, loading it fills the box from m_searchText and searches. Once
    // it is loaded, only the box changes, and no search runs until the user asks for one.
    if (isLoaded())
        txtSearch.setText(text);
    else
        Load();
}

void frmSearchRadTech::Form_Load()
{
    // Cleared on every load, so a showing that ends with Close reports false.
    Valid = false;
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    txtSearch.setText(m_searchText);
    SearchRadTechs();
}

void frmSearchRadTech::SearchRadTechs()
{
    db::Recordset rows = findRadTechs(shared::prog().db(), txtSearch.Text().trimmed());
    // The return comes before Clear, so the earlier list and its total stay on screen.
    if (rows.Eof())
        return;
    // The count is read while this method still holds the recordset, before it is moved into the
    // grid's table.
    const int count = rows.RecordCount();
    grdSelect.Clear();
    grdSelect.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    grdSelect.setFormatString(QStringLiteral(" | Code | Name "));
    const int widths[] = {100, 1000, 3000};
    // Widths are set only for columns the grid really has, up to three: the fixed column, the code
    // and the name.
    for (int col = 0; col < 3 && col < grdSelect.Cols(); ++col)
        grdSelect.setColWidth(col, widths[col]);
    lblTotal.setCaption(QStringLiteral("Total Records Listed :  ") + QString::number(count));
}

void frmSearchRadTech::cmdSearch_Click()
{
    SearchRadTechs();
}

void frmSearchRadTech::txtSearch_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        // Zeroing the key keeps the text box from handling Enter itself once the search has been
        // started.
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmSearchRadTech::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown)
        grdSelect.SetFocus();
}

void frmSearchRadTech::cmdSelect_Click()
{
    const int row = grdSelect.Row();
    // Nothing listed since the window opened: there is nobody to choose.
    if (grdSelect.Cols() < 3 || row < grdSelect.FixedRows() || row >= grdSelect.Rows())
        return;
    const QString code = grdSelect.TextMatrix(row, 1);
    // The name goes through db::fromStored before it reaches the caller's label; the code is
    // copied as the grid shows it.
    const QString name = db::fromStored(grdSelect.TextMatrix(row, 2));
    if (lblIndicator.Caption() == QLatin1String("frmFilmsReleased")) {
        frmFilmsReleased& caller = ui::form<frmFilmsReleased>();
        caller.txtRadCode.setText(code);
        caller.lblRadTech.setCaption(name);
    } else {
        frmFilmInventory& caller = ui::form<frmFilmInventory>();
        caller.txtRadCode.setText(code);
        caller.lblRadTech.setCaption(name);
    }
    // Set only after the caller's box and label have been written.
    Valid = true;
    Unload();
}

} // namespace films
