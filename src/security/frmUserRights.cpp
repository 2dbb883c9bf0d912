/*
 * Runs the user-rights dialog. A search fills grdUsers, shown over the lists. A pick loads that
 * employee's saved rights and sections into the two multi-select lists, and Save writes the ticked
 * entries back. m_pickedCode ties the steps together: Form_Load clears it, only PickUser sets it,
 * and EnableSave allows saving only while the code box still reads that code. Form_Load must fill
 * the catalogues first, because the id lists it keeps are what later picks and saves match the
 * list entries against.
 */
#include "frmUserRights.h"

#include "ActingUser.h"
#include "RightsAdmin.h"
#include "RightsLists.h"
#include "UserRights.h"

#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace security {

RIS_WINDOW_CLASS(frmUserRights);

frmUserRights::frmUserRights()
{
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Add/ Edit User Rights "));
    setBorderStyle(ui::vbFixedDialog);
    // Key preview lets Form_KeyDown see keys before the focused control, so the exit keys work
    // from any field.
    setKeyPreview(true);
    Move(0, 0, 9345, 7215);
    shared::paintTitleBand(Shape1, lblTitle, 12);
    txtEmployee.setLocked(true);
    txtEmployee.setTabStop(false);
    layOutEmployeeGrid(grdUsers);
    fmeUsers.setVisible(false);
    Label5.setVisible(false);
    // The rights frame stays disabled until a pick, so nothing can be ticked before an employee is
    // chosen.
    fraRights.setEnabled(false);
    cmdSave.setEnabled(false);

    cmdSearch.Click = [this] { cmdSearch_Click(); };
    txtEmployeeID.KeyPress.bind(this, &frmUserRights::txtEmployeeID_KeyPress);
    txtEmployeeID.Change = [this] { txtEmployeeID_Change(); };
    txtEmployeeID.GotFocus = [this] { txtEmployeeID_GotFocus(); };
    txtEmployeeID.LostFocus = [this] { txtEmployeeID_LostFocus(); };
    grdUsers.DblClick = [this] { grdUsers_DblClick(); };
    grdUsers.setPicksOnEnter(true);
    chkSelectAll.Click = [this] { chkSelectAll_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmUserRights::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
    m_pickedCode.clear();
    try {
        db::Connection& conn = shared::prog().db();
        // m_rightIds and m_sectionIds are what selectSaved and selectedEntriesText later match the
        // entries of lstRights and lstSection against.
        m_rightIds = fillCatalogue(lstRights, rightsCatalogue(conn));
        m_sectionIds = fillCatalogue(lstSection, sectionCatalogue(conn));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
    }
    shared::logActivity(QStringLiteral("Open User Rights Form; "));
    fraRights.setEnabled(false);
    cmdSave.setEnabled(false);
}

void frmUserRights::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit User Rights Form; "));
}

void frmUserRights::cmdSearch_Click()
{
    searchEmployees(fmeUsers, grdUsers, txtEmployeeID.Text(), Caption(), [this] { PickUser(); });
}

void frmUserRights::txtEmployeeID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Zeroing KeyAscii swallows the Enter, so the text box does not act on it as well.
    KeyAscii = 0;
    cmdSearch_Click();
}

void frmUserRights::txtEmployeeID_Change()
{
    EnableSave();
}

void frmUserRights::txtEmployeeID_GotFocus()
{
    shared::HighlightBox(txtEmployeeID);
    // The shortcut line is shown only while the code box has focus.
    Label5.setVisible(true);
}

void frmUserRights::txtEmployeeID_LostFocus()
{
    shared::UnhighlightBox(txtEmployeeID);
    Label5.setVisible(false);
}

void frmUserRights::grdUsers_DblClick()
{
    PickUser();
}

void frmUserRights::PickUser()
{
    // Empty when the current grid row holds no employee; then nothing changes.
    const std::optional<GridEmployee> picked = employeeOnRow(grdUsers);
    if (!picked)
        return;
    const QString code = picked->code;
    SavedChoices saved;
    try {
        saved = savedUserChoices(shared::prog().db(), code);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        // After a failed read, the earlier pick, its ticks and m_pickedCode are left as they were.
        return;
    }
    // Only this employee's choices: what an earlier pick showed must not be saved for him.
    chkSelectAll.setValue(ui::vbUnchecked);
    selectAllEntries(lstRights, false);
    selectAllEntries(lstSection, false);
    // Set before the code box is filled, so the EnableSave at the end compares the box with this
    // pick.
    m_pickedCode = code;
    txtEmployeeID.setText(code);
    txtEmployee.setText(picked->name);
    selectSaved(lstRights, m_rightIds, saved.rights);
    selectSaved(lstSection, m_sectionIds, saved.sections);
    fmeUsers.setVisible(false);
    fraRights.setEnabled(true);
    EnableSave();
}

void frmUserRights::EnableSave()
{
    // Example: after picking "E100", typing "E1001" disables Save, while "E100 " still matches
    // after trimming.
    cmdSave.setEnabled(!m_pickedCode.isEmpty() && txtEmployeeID.Text().trimmed() == m_pickedCode);
}

void frmUserRights::chkSelectAll_Click()
{
    selectAllEntries(lstRights, chkSelectAll.Value() == ui::vbChecked);
}

void frmUserRights::cmdSave_Click()
{
    // There is nothing to save before a pick.
    if (m_pickedCode.isEmpty())
        return;
    const std::optional<QString> acting = confirmActingEmployee();
    // An empty result stops the save before anything is written.
    if (!acting)
        return;
    const QString rights = selectedEntriesText(lstRights, m_rightIds);
    const QString sections = selectedEntriesText(lstSection, m_sectionIds);
    try {
        // The acting employee and the current revenue form go with the save as who made it and
        // from where.
        saveUserRights(shared::prog().db(), m_pickedCode, rights, sections,
                       {*acting, department::departmentContext().CurrentRevenueForm});
    } catch (const platform::Error& e) {
        // The window stays open and the ticks stay, so the same save can be tried again.
        RIS_LOG_CAUGHT(e);
        // Nothing was written: the choices stay for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    shared::logActivity(QStringLiteral("Click Save and Exit User Rights Form; "));
    ui::MsgBox(QStringLiteral("User Rights Updated"), ui::vbInformation | ui::vbOKOnly,
               QStringLiteral("Message"));
    // The employee just saved may be the logged-in user, so the logged-in user's rights are read
    // again before closing.
    LoadUserRights();
    Unload();
}

void frmUserRights::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit User Rights Form; "));
    Unload();
}

void frmUserRights::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    // The function keys leave for the other set-up windows through leaveByKey.
    leaveByKey(*this, txtEmployeeID, KeyCode);
}

} // namespace security
