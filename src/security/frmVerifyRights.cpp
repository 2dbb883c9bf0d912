/*
 * Runs the verify-rights dialog on the same search, pick and save pattern as frmUserRights, but
 * with one list. The department catalogue fills lstRights and m_groupTypes. A pick ticks the
 * departments saved for that employee, and Save writes the ticked ones through saveVerifyRights.
 * m_pickedCode, which only PickUser sets, decides together with the code box whether Save is
 * enabled. The exit keys are handled only by the code box's KeyDown, and opening the form logs no
 * activity.
 */
#include "frmVerifyRights.h"

#include "ActingUser.h"
#include "RightsAdmin.h"
#include "RightsLists.h"
#include "UserRights.h"

#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace security {

RIS_WINDOW_CLASS(frmVerifyRights);

frmVerifyRights::frmVerifyRights()
{
    // Escape is tied to cmdCancel.
    setClosesOnEscape(true, &cmdCancel);
    setCaption(QStringLiteral("Add/ Edit User Rights "));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7305, 6855);
    shared::paintTitleBand(Shape1, lblTitle, 12);
    txtEmployee.setLocked(true);
    txtEmployee.setTabStop(false);
    layOutEmployeeGrid(grdUsers);
    fmeUsers.setVisible(false);
    // Save stays off until PickUser sets m_pickedCode.
    cmdSave.setEnabled(false);

    cmdSearch.Click = [this] { cmdSearch_Click(); };
    txtEmployeeID.KeyPress.bind(this, &frmVerifyRights::txtEmployeeID_KeyPress);
    // There is no key preview here, so the exit keys work only while the code box has focus.
    txtEmployeeID.KeyDown.bind(this, &frmVerifyRights::txtEmployeeID_KeyDown);
    txtEmployeeID.Change = [this] { txtEmployeeID_Change(); };
    grdUsers.DblClick = [this] { grdUsers_DblClick(); };
    grdUsers.setPicksOnEnter(true);
    chkSelectAll.Click = [this] { chkSelectAll_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmVerifyRights::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
    m_pickedCode.clear();
    try {
        // m_groupTypes holds what selectSaved and selectedEntriesText match the entries of
        // lstRights against.
        m_groupTypes = fillCatalogue(lstRights, departmentCatalogue(shared::prog().db()));
    } catch (const platform::Error& e) {
        // The failure is shown, and the window stays open.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
    }
    cmdSave.setEnabled(false);
}

void frmVerifyRights::cmdSearch_Click()
{
    searchEmployees(fmeUsers, grdUsers, txtEmployeeID.Text(), Caption(), [this] { PickUser(); });
}

void frmVerifyRights::txtEmployeeID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    cmdSearch_Click();
}

void frmVerifyRights::txtEmployeeID_KeyDown(int& KeyCode, int /*Shift*/)
{
    leaveByKey(*this, txtEmployeeID, KeyCode);
}

void frmVerifyRights::txtEmployeeID_Change()
{
    EnableSave();
}

void frmVerifyRights::grdUsers_DblClick()
{
    PickUser();
}

void frmVerifyRights::PickUser()
{
    const std::optional<GridEmployee> picked = employeeOnRow(grdUsers);
    // A grid row without an employee leaves everything as it was.
    if (!picked)
        return;
    const QString code = picked->code;
    QString access;
    try {
        // The employee's saved departments come back as one text, which selectSaved ticks in
        // lstRights.
        access = savedVerifyAccess(shared::prog().db(), code);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        // A failed read keeps the earlier pick and its ticks.
        return;
    }
    // Only this employee's departments: an earlier pick's must not be saved for him.
    chkSelectAll.setValue(ui::vbUnchecked);
    selectAllEntries(lstRights, false);
    m_pickedCode = code;
    txtEmployeeID.setText(code);
    txtEmployee.setText(picked->name);
    selectSaved(lstRights, m_groupTypes, access);
    fmeUsers.setVisible(false);
    EnableSave();
}

void frmVerifyRights::EnableSave()
{
    // This is the same rule as in frmUserRights: a box reading "E10" after picking "E100" disables
    // Save.
    cmdSave.setEnabled(!m_pickedCode.isEmpty() && txtEmployeeID.Text().trimmed() == m_pickedCode);
}

void frmVerifyRights::chkSelectAll_Click()
{
    selectAllEntries(lstRights, chkSelectAll.Value() == ui::vbChecked);
}

void frmVerifyRights::cmdSave_Click()
{
    // There is nothing to save before a pick.
    if (m_pickedCode.isEmpty())
        return;
    const std::optional<QString> acting = confirmActingEmployee();
    // An empty result stops the save before anything is written.
    if (!acting)
        return;
    // The ticked entries become one text in the form that saveVerifyRights stores.
    const QString access = selectedEntriesText(lstRights, m_groupTypes);
    try {
        saveVerifyRights(shared::prog().db(), m_pickedCode, access,
                         {*acting, department::departmentContext().CurrentRevenueForm});
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbExclamation | ui::vbOKOnly, Caption());
        // Nothing is written, and the ticks stay for another try.
        return;
    }
    shared::logActivity(QStringLiteral("Click Save and Exit User Rights Form; "));
    ui::MsgBox(QStringLiteral("User Rights Updated"), ui::vbInformation | ui::vbOKOnly,
               QStringLiteral("Message"));
    // The employee saved may be the logged-in user, so that user's rights are read again.
    LoadUserRights();
    Unload();
}

void frmVerifyRights::cmdCancel_Click()
{
    // Closes without saving or logging.
    Unload();
}

} // namespace security
