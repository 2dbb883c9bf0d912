/*
 * Keeps the film list of the current department's group type, with an entry box that adds one film
 * or updates one. Form_Load runs OpenFilms, which loads the grid. A department choice resets the
 * entry and reloads the list. A grid click fills the entry and locks the code for Update, while
 * Add unlocks the code and offers the next one for Save. Every query reads the group type again
 * from the department context through currentGtype and runs on the program's connection, and both
 * writes first confirm the acting employee.
 */
#include "frmBuildFilms.h"

#include "FilmMaster.h"
#include "FilmWindowSupport.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace films {

RIS_WINDOW_CLASS(frmBuildFilms);

namespace {

// This is the caption of the information boxes; the duplicate-code boxes on Save use their own
// "MESSAGE" caption.
const QString kMessage = QStringLiteral("Message");

// Every film query of this window goes through this one program-wide connection.
db::Connection& conn()
{
    return shared::prog().db();
}

} // namespace

frmBuildFilms::frmBuildFilms()
{
    // Escape works like a click on Close.
    setClosesOnEscape(true, &cmdClose);
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6705, 6840);
    shared::paintTitleBand(Shape1, lblTitle, 11.25);
    department::createDepartmentButtons(optDepartment, this,
                                        {120, 600, 600, 255, 630, 10, 300, false});
    // The grid starts with its header row only, and the entry frame stays off until Add or a grid
    // click opens it.
    grdList.setRows(1);
    grdList.setFixedRows(1);
    grdList.setFixedCols(1);
    grdList.setSelectionMode(ui::flexSelectionByRow);
    cmdUpdate.setVisible(false);
    cmdSave.setEnabled(false);
    fraEntry.setEnabled(false);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    grdList.Click = [this] { grdList_Click(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    txtCode.LostFocus = [this] { txtCode_LostFocus(); };
    txtCode.KeyPress.bind(this, &frmBuildFilms::entryKeyPress);
    txtDescription.KeyPress.bind(this, &frmBuildFilms::entryKeyPress);
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdUpdate.Click = [this] { cmdUpdate_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

// The group type is read again on every call, so each query follows the department that
// optDepartment_Click last selected. A group type that is not a number reads as 0.
int frmBuildFilms::currentGtype() const
{
    return department::departmentContext().CurrentGtype.toInt();
}

void frmBuildFilms::Form_Load()
{
    OpenFilms();
}

void frmBuildFilms::OpenFilms()
{
    // The colour scheme is applied again each time this runs, on load and after an update.
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
    shared::logActivity(QStringLiteral("Open Build Films; "));
    cmdSave.setEnabled(false);
    // The department options are offered only when sections are unified.
    if (department::radioSetup().SetupUnifiedSections) {
        department::offerDepartments(optDepartment);
    }
    LoadList();
    cmdAdd.setEnabled(true);
    cmdSave.setEnabled(false);
}

void frmBuildFilms::LoadList()
{
    // Each call gives the grid a new table, which replaces the previous rows.
    grdList.setDataSource(
        std::make_shared<shared::RecordsetTable>(listFilms(conn(), currentGtype())));
    const int widths[] = {100, 800, 2500, 800};
    // Widths are set only for columns the result really has, so a result with fewer than four
    // columns does not index past the grid.
    for (int col = 0; col < 4 && col < grdList.Cols(); ++col)
        grdList.setColWidth(col, widths[col]);
}

// The entry of one department does not carry over to another: the code offered and the film
// chosen belong to the group type they were read for.
void frmBuildFilms::ResetEntry()
{
    txtCode.setText(QString());
    txtDescription.setText(QString());
    chkActive.setValue(ui::vbUnchecked);
    cmdUpdate.setVisible(false);
    fraEntry.setEnabled(false);
    cmdAdd.setEnabled(true);
    cmdSave.setEnabled(false);
}

void frmBuildFilms::optDepartment_Click(int Index)
{
    const std::optional<department::SetupRecord> loaded =
        department::SelectRevenue(optDepartment(Index).Tag());
    // A missing setup record only informs the user. The entry is still reset and the list reloaded
    // for whatever department the context now holds.
    if (loaded == department::SetupRecord::Missing)
        ui::MsgBox(department::noSetupRecordText(department::departmentContext().CurrentRevenueID),
                   ui::vbInformation | ui::vbOKOnly);
    ResetEntry();
    LoadList();
}

void frmBuildFilms::grdList_Click()
{
    const int row = grdList.Row();
    // A click on the header row, on a result with fewer than four columns, or on a row with a
    // blank description is ignored. Column 1 holds the code, 2 the description and 3 the active
    // flag ("1" for active).
    if (row < grdList.FixedRows() || grdList.Cols() < 4 ||
        grdList.TextMatrix(row, 2).trimmed().isEmpty())
        return;
    txtCode.setText(grdList.TextMatrix(row, 1));
    txtDescription.setText(db::fromStored(grdList.TextMatrix(row, 2)));
    chkActive.setValue(grdList.TextMatrix(row, 3) == QLatin1String("1") ? ui::vbChecked
                                                                        : ui::vbUnchecked);
    cmdUpdate.setVisible(true);
    fraEntry.setEnabled(true);
    // The code is locked because Update finds the film by it, and Save stays off so only Update
    // can store this entry.
    txtCode.setEnabled(false);
    cmdSave.setEnabled(false);
    cmdAdd.setEnabled(true);
}

void frmBuildFilms::cmdAdd_Click()
{
    fraEntry.setEnabled(true);
    cmdSave.setEnabled(true);
    cmdAdd.setEnabled(false);
    txtCode.setText(QString());
    txtDescription.setText(QString());
    chkActive.setValue(ui::vbUnchecked);
    cmdUpdate.setVisible(false);
    txtCode.setEnabled(true);
    // The boxes are emptied first, so the only value left in the entry is the offered code.
    txtCode.setText(nextFilmCode(conn(), currentGtype()));
}

void frmBuildFilms::txtCode_LostFocus()
{
    // The check runs only while the code box is enabled, that is after Add. A film opened from the
    // grid is never reported as already existing.
    if (!txtCode.Enabled() || txtCode.Text().trimmed().isEmpty())
        return;
    if (filmCodeExists(conn(), currentGtype(), txtCode.Text())) {
        ui::MsgBox(QStringLiteral("Code already exist."), ui::vbInformation, kMessage);
        txtCode.setText(QString());
    }
}

void frmBuildFilms::entryKeyPress(int& KeyAscii)
{
    // Enter is swallowed (KeyAscii set to 0) and moves focus to the next control. Every other key
    // is upper-cased.
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        focusNextControl();
        return;
    }
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
}

void frmBuildFilms::cmdSave_Click()
{
    if (const std::optional<QString> problem =
            filmEntryProblem(txtCode.Text(), txtDescription.Text())) {
        ui::MsgBox(*problem, ui::vbInformation, kMessage);
        (problem == QLatin1String(FilmCodeDigitsText) ? txtCode : txtDescription).SetFocus();
        return;
    }
    try {
        // The code is checked again here because the user may press Save without ever leaving the
        // code box.
        if (filmCodeExists(conn(), currentGtype(), txtCode.Text())) {
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        // The acting scope lasts to the end of the try block. When no employee is confirmed, the
        // save stops without a message.
        security::ActingScope acting;
        if (!security::confirmActingEmployee())
            return;
        if (!addFilm(conn(), currentGtype(), txtCode.Text(), txtDescription.Text(),
                     chkActive.Value() == ui::vbChecked,
                     department::departmentContext().CurrentRevenueID)) {
            // Another workstation took the code since the check.
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    // On success the entry returns to the Add state, but the entry frame stays enabled.
    ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation, kMessage);
    cmdAdd.setEnabled(true);
    cmdSave.setEnabled(false);
}

void frmBuildFilms::cmdUpdate_Click()
{
    // Only the description is checked, because the code came from the grid and cannot be edited.
    if (txtDescription.Text().trimmed().isEmpty()) {
        ui::MsgBox(QString::fromLatin1(FilmDescriptionText), ui::vbInformation, kMessage);
        txtDescription.SetFocus();
        return;
    }
    security::ActingScope acting;
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    try {
        // A false result means the group type has no film with this code. The confirmed employee
        // and the current revenue form go with the update.
        if (!updateFilm(conn(), currentGtype(), txtCode.Text(), txtDescription.Text(),
                        chkActive.Value() == ui::vbChecked, *employee,
                        department::departmentContext().CurrentRevenueForm)) {
            ui::MsgBox(QStringLiteral("The film %1 is not in the film list; nothing was saved.")
                           .arg(txtCode.Text().trimmed()),
                       ui::vbExclamation, kMessage);
            return;
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    // OpenFilms reloads the list and re-offers the departments. The entry keeps the values that
    // were just saved.
    OpenFilms();
    shared::logActivity(QStringLiteral("Click Save; "));
    ui::MsgBox(QStringLiteral("Data successfully saved."), ui::vbInformation,
               QStringLiteral("Save"));
    cmdUpdate.setVisible(false);
}

void frmBuildFilms::cmdClose_Click()
{
    // This logs the exit and then unloads.
    shared::logActivity(QStringLiteral("Exit Build Films; "));
    Unload();
}

void frmBuildFilms::Form_Unload(int& /*Cancel*/)
{
    // This runs on every unload, however the window is closed.
    shared::logActivity(QStringLiteral("Exit Build Films; "));
}

} // namespace films
