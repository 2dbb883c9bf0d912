/*
 * Lists access items in a grid, copies a chosen row into the edit fields and saves an item from
 * those fields. LoadGrid fills the grid from a search, and ChooseItem, run on click and key
 * events, reads columns 1 to 3 of the current row. "&Add" and "&Edit" unlock the edit frame and
 * "&Save". A successful save reloads the grid and gives back "&Add" and "&Edit". Opening, editing,
 * saving and closing are written to the activity log.
 */
#include "frmProgSettings.h"

#include "ActingUser.h"

#include <db/Errors.h>
#include <db/Values.h>
#include <department/ProgramAccess.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace security {

RIS_WINDOW_CLASS(frmProgSettings);

namespace scheme = shared::scheme;

namespace {

} // namespace

frmProgSettings::frmProgSettings()
{
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Access Settings"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7665, 6765);
    shared::paintTitleBand(Shape1, lblTitle, 12);
    // One fixed header row and one fixed selector column; the data source LoadGrid binds sets the
    // real size.
    grdAccess.setRows(1);
    grdAccess.setCols(4);
    grdAccess.setFixedRows(1);
    grdAccess.setFixedCols(1);
    grdAccess.setSelectionMode(ui::flexSelectionByRow);
    chkStatus.setValue(ui::vbChecked);
    // Editing is locked until "&Add" or "&Edit" opens it.
    fmeProperties.setEnabled(false);
    cmdSave.setEnabled(false);

    cmdSearch.Click = [this] { cmdSearch_Click(); };
    grdAccess.Click = [this] { grdAccess_Click(); };
    grdAccess.KeyDown.bind(this, &frmProgSettings::grdAccess_KeyDown);
    grdAccess.KeyUp.bind(this, &frmProgSettings::grdAccess_KeyUp);
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdEdit.Click = [this] { cmdEdit_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmProgSettings::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
    LoadGrid(txtSearchText.Text());
    cmdSave.setEnabled(false);
    fmeProperties.setEnabled(false);
    shared::logActivity(QStringLiteral("Open Access Settings Form; "));
}

void frmProgSettings::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Access Settings Form; "));
}

void frmProgSettings::LoadGrid(const QString& searchText)
{
    db::Recordset rows;
    try {
        rows = department::searchProgramAccess(shared::prog().db(), searchText);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // On a failed search the grid keeps its current rows.
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    // An empty result returns before Clear, so the grid keeps the rows of the last search that
    // found any.
    if (rows.RecordCount() == 0)
        return;
    grdAccess.Clear();
    grdAccess.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // Column 0 is the narrow fixed column, then code, description and status; the bound on Cols()
    // also holds when fewer than four columns come back.
    const int widths[] = {200, 1000, 2800, 1000};
    for (int col = 0; col < 4 && col < grdAccess.Cols(); ++col)
        grdAccess.setColWidth(col, widths[col]);
}

void frmProgSettings::ChooseItem()
{
    const int row = grdAccess.Row();
    // The header row, or a grid with fewer than four columns, gives nothing to copy, so the fields
    // keep their text.
    if (row < grdAccess.FixedRows() || grdAccess.Cols() < 4)
        return;
    txtCode.setText(grdAccess.TextMatrix(row, 1).trimmed());
    txtDescription.setText(db::fromStored(grdAccess.TextMatrix(row, 2)));
    // Only a status of exactly "A" after trimming ticks "&Active"; any other value, empty
    // included, unticks it.
    chkStatus.setValue(grdAccess.TextMatrix(row, 3).trimmed() == QLatin1String("A")
                           ? ui::vbChecked
                           : ui::vbUnchecked);
}

void frmProgSettings::cmdSearch_Click()
{
    LoadGrid(txtSearchText.Text());
}

void frmProgSettings::grdAccess_Click()
{
    ChooseItem();
}

// Both key events re-read the row, so moving with the arrow keys keeps the fields on the row the
// cursor reaches.
void frmProgSettings::grdAccess_KeyDown(int& /*KeyCode*/, int /*Shift*/)
{
    ChooseItem();
}

void frmProgSettings::grdAccess_KeyUp(int& /*KeyCode*/, int /*Shift*/)
{
    ChooseItem();
}

void frmProgSettings::OpenEditArea()
{
    fmeProperties.setEnabled(true);
    cmdSave.setEnabled(true);
    cmdEdit.setEnabled(false);
    cmdAdd.setEnabled(false);
}

void frmProgSettings::cmdAdd_Click()
{
    txtCode.setText({});
    txtDescription.setText({});
    chkStatus.setValue(ui::vbChecked);
    OpenEditArea();
    // Written last, over the cleared box, so the save sees "(NEW)" as its code.
    txtCode.setText(QStringLiteral("(NEW)"));
}

void frmProgSettings::cmdEdit_Click()
{
    shared::logActivity(QStringLiteral("Click Edit; "));
    OpenEditArea();
}

void frmProgSettings::cmdSave_Click()
{
    // With log-in IDs set up, a failed or cancelled second log-in returns before anything is
    // written.
    if (department::radioSetup().SetupLoginID && !VerifyActingUser())
        return;
    try {
        department::saveProgramSettings(shared::prog().db(), {txtCode.Text(), txtDescription.Text(),
                                                              chkStatus.Value() == ui::vbChecked});
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing was written: the entries stay for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    ui::MsgBox(QStringLiteral("Record Successfully Added"), ui::vbInformation | ui::vbOKOnly);
    shared::logActivity(QStringLiteral("Click Save; "));
    // The grid is reloaded with the current search text; the edit frame stays enabled.
    LoadGrid(txtSearchText.Text());
    cmdSave.setEnabled(false);
    cmdEdit.setEnabled(true);
    cmdAdd.setEnabled(true);
}

void frmProgSettings::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit DEDUVUROZ: Access Settings Form; "));
    Unload();
}

} // namespace security
