/*
 * Lists the film file numbers of the current department in the display the combo chooses, and
 * shows the last number issued. Form_Load colours the band, reads the last number and fills the
 * four displays. The first two displays list at once, while the two searches wait for Enter in the
 * search box. ListFileNumbers builds the query from the current group type, the display and the
 * search text, and the grid reads it through a paged table that Form_Unload detaches.
 */
#include "frmFileNumbers.h"

#include "FileNumberList.h"
#include "FilmWindowSupport.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace films {

RIS_WINDOW_CLASS(frmFileNumbers);

frmFileNumbers::frmFileNumbers()
{
    // Nothing on the window names this for assistive tools.
    grdTable.widget()->setAccessibleName(QStringLiteral("File numbers"));
    setCaption(QStringLiteral("File Numbers Used"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9015, 7335);
    shared::paintTitleBand(Shape2, Label6, 11.25);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    // Escape closes the window.
    cmdClose.setCancel(true);
    cmbDisplay.Click = [this] { cmbDisplay_Click(); };
    txtSearch.KeyPress.bind(this, &frmFileNumbers::txtSearch_KeyPress);
    cmdClose.Click = [this] { Unload(); };
}

void frmFileNumbers::Form_Load()
{
    // The band and its title take the colour scheme; the window keeps its own background.
    if (department::radioSetup().SetupColorScheme) {
        if (const auto band = shared::scheme::readColor(shared::scheme::BandColor)) {
            Shape2.setFillColor(*band);
            Shape2.setBorderColor(*band);
        }
        if (const auto other = shared::scheme::readColor(shared::scheme::OtherColor))
            Label6.setForeColor(*other);
    }
    // The last file number is read once per load, for the current revenue ID.
    lblLastNumber.setCaption(
        lastFileNumber(shared::prog().db(), department::departmentContext().CurrentRevenueID));
    for (const char* entry :
         {"Recent Issuance", "Sorted by File Number", "Search by File Number", "Search by Patient"})
        cmbDisplay.AddItem(QString::fromLatin1(entry));
    // The first entry, "Recent Issuance", is where each showing starts.
    cmbDisplay.setListIndex(0);
}

void frmFileNumbers::cmbDisplay_Click()
{
    const int code = cmbDisplay.ListIndex();
    // Example: index 0 or 1 lists immediately with the search box off. Index 2 or 3 only enables
    // and focuses the box, and the list waits for Enter.
    if (code <= 1) {
        txtSearch.setEnabled(false);
        ListFileNumbers();
        return;
    }
    txtSearch.setEnabled(true);
    txtSearch.SetFocus();
}

void frmFileNumbers::Form_Unload(int& /*Cancel*/)
{
    // The list reads its pages on the connection of the log-in that opened the window.
    grdTable.setDataSource(nullptr);
}

void frmFileNumbers::txtSearch_KeyPress(int& KeyAscii)
{
    // The key is upper-cased before the Enter test, so the search text is always in upper case.
    // Enter is zeroed so it is not typed into the box.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        ListFileNumbers();
    }
}

void frmFileNumbers::ListFileNumbers()
{
    {
        // The wait cursor is scoped to this block, so it is restored before the column widths are
        // set.
        ui::WaitCursor busy(*this);
        const FileNumberQuery query =
            fileNumberList(department::departmentContext().CurrentGtype,
                           FileNumberDisplay(cmbDisplay.ListIndex()), txtSearch.Text());
        grdTable.setDataSource(std::make_shared<shared::PagedQueryTable>(
            shared::prog().db(), query.sql, query.parameters));
    }
    const int widths[] = {200, 1500, 1500, 5500};
    // Widths are set only for columns the query returned.
    for (int col = 0; col < 4 && col < grdTable.Cols(); ++col)
        grdTable.setColWidth(col, widths[col]);
}

} // namespace films
