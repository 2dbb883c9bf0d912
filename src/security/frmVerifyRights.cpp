#include "frmVerifyRights.h"

#include "ActingUser.h"
#include "FingerprintWindows.h"
#include "RightsAdmin.h"
#include "RightsLists.h"
#include "UserRights.h"
#include "frmProgSettings.h"

#include <db/Values.h>
#include <department/FormFormatWindows.h>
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
    setClosesOnEscape(true, &cmdCancel);
    setCaption(QStringLiteral("Add/ Edit User Rights "));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7305, 6855);
    Shape1.setFillStyle(0);
    Shape1.setFillColor(ui::RGB(128, 128, 128));
    Shape1.setBorderColor(ui::RGB(128, 128, 128));
    lblTitle.setBackStyle(0);
    lblTitle.setForeColor(ui::vbWhite);
    lblTitle.setFontSize(12);
    lblTitle.setFontBold(true);
    txtEmployee.setLocked(true);
    txtEmployee.setTabStop(false);
    grdUsers.setRows(1);
    grdUsers.setCols(4);
    grdUsers.setFixedRows(1);
    grdUsers.setFixedCols(1);
    grdUsers.setSelectionMode(ui::flexSelectionByRow);
    fmeUsers.setVisible(false);
    cmdSave.setEnabled(false);

    cmdSearch.Click = [this] { cmdSearch_Click(); };
    txtEmployeeID.KeyPress.bind(this, &frmVerifyRights::txtEmployeeID_KeyPress);
    txtEmployeeID.KeyDown.bind(this, &frmVerifyRights::txtEmployeeID_KeyDown);
    txtEmployeeID.Change = [this] { txtEmployeeID_Change(); };
    grdUsers.DblClick = [this] { grdUsers_DblClick(); };
    grdUsers.KeyPress.bind(this, &frmVerifyRights::grdUsers_KeyPress);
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
        m_groupTypes = FillCatalogue(lstRights, DepartmentCatalogue(shared::prog().db()));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
    }
    cmdSave.setEnabled(false);
}

void frmVerifyRights::cmdSearch_Click()
{
    SearchEmployees(fmeUsers, grdUsers, txtEmployeeID.Text(), Caption(), [this] { PickUser(); });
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
    switch (KeyCode) {
    case ui::vbKeyF12:
        KeyCode = 0;
        LeaveFor([] { ui::form<frmProgSettings>().Show(ui::vbModal); });
        break;
    case ui::vbKeyF2:
        KeyCode = 0;
        LeaveFor(department::radioSetup().openSetupWindow);
        break;
    case ui::vbKeyF10:
        KeyCode = 0;
        LeaveFor(department::formFormatWindows().showFormFormats);
        break;
    case ui::vbKeyF3:
        KeyCode = 0;
        if (txtEmployeeID.Text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter employee ID."),
                       ui::vbInformation | ui::vbOKOnly,
                       QStringLiteral("Raraderizi Vozevuv Uderav"));
            txtEmployeeID.SetFocus();
            return;
        }
        LeaveFor(fingerprintWindows().showEnrolment);
        break;
    default:
        break;
    }
}

void frmVerifyRights::LeaveFor(const std::function<void()>& showOther)
{
    if (!showOther)
        return;
    Hide();
    showOther();
    Unload();
}

void frmVerifyRights::txtEmployeeID_Change()
{
    EnableSave();
}

void frmVerifyRights::grdUsers_DblClick()
{
    PickUser();
}

void frmVerifyRights::grdUsers_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    PickUser();
}

void frmVerifyRights::PickUser()
{
    const int row = grdUsers.Row();
    if (row < grdUsers.FixedRows() || row >= grdUsers.Rows() || grdUsers.Cols() < 3)
        return;
    const QString code = grdUsers.TextMatrix(row, 1).trimmed();
    QString access;
    try {
        access = SavedVerifyAccess(shared::prog().db(), code);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    // Only this employee's departments: an earlier pick's must not be saved for him.
    chkSelectAll.setValue(ui::vbUnchecked);
    SelectAll(lstRights, false);
    m_pickedCode = code;
    txtEmployeeID.setText(code);
    txtEmployee.setText(db::fromStored(grdUsers.TextMatrix(row, 2)));
    SelectSaved(lstRights, m_groupTypes, access);
    fmeUsers.setVisible(false);
    EnableSave();
}

void frmVerifyRights::EnableSave()
{
    cmdSave.setEnabled(!m_pickedCode.isEmpty() && txtEmployeeID.Text().trimmed() == m_pickedCode);
}

void frmVerifyRights::chkSelectAll_Click()
{
    SelectAll(lstRights, chkSelectAll.Value() == ui::vbChecked);
}

void frmVerifyRights::cmdSave_Click()
{
    if (m_pickedCode.isEmpty())
        return;
    const std::optional<QString> acting = ConfirmActingEmployee();
    if (!acting)
        return;
    const QString access = SelectedText(lstRights, m_groupTypes);
    try {
        SaveVerifyRights(shared::prog().db(), m_pickedCode, access,
                         {*acting, department::departmentContext().CurrentRevenueForm});
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    shared::LogActivity(QStringLiteral("Click Save and Exit User Rights Form; "));
    ui::MsgBox(QStringLiteral("User Rights Updated"), ui::vbInformation | ui::vbOKOnly,
               QStringLiteral("Message"));
    LoadUserRights();
    Unload();
}

void frmVerifyRights::cmdCancel_Click()
{
    Unload();
}

} // namespace security
