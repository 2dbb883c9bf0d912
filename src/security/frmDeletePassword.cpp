/*
 * Collects an employee code and password and accepts the employee only when
 * checkVerifyingEmployee, given GetPassword as its callback, returns no refusal. Form_Load resets
 * the result, pre-fills the logged-in employee's code and sets up the wait left by earlier refused
 * attempts. cmdEnter_Click is reached by the button or by Enter in the password box, and it
 * refuses to check while that wait lasts. Acceptance sets OKProceed and VerifyID and unloads. A
 * refusal stores the refused account in m_heldFor, so the timer and the button follow that
 * account's wait.
 */
#include "frmDeletePassword.h"

#include "Fingerprints.h"
#include "PasswordChecks.h"

#include <components/UserComponent.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

namespace security {

RIS_WINDOW_CLASS(frmDeletePassword);

namespace {

// The mask character: a bullet in the Symbol font.
const QString kMask = QString(QChar(183));

} // namespace

frmDeletePassword::frmDeletePassword()
{
    setCaption(QStringLiteral("Password Verification"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4905, 2835);
    txtUserID.setFontName(QStringLiteral("Tahoma"));
    txtPassword.setFontName(QStringLiteral("Symbol"));
    shared::paintTitleBand(Shape2, lblRemarks);

    txtUserID.KeyPress.bind(this, &frmDeletePassword::txtUserID_KeyPress);
    txtPassword.KeyPress.bind(this, &frmDeletePassword::txtPassword_KeyPress);
    txtPassword.GotFocus = [this] { txtPassword_GotFocus(); };
    cmdEnter.Click = [this] { cmdEnter_Click(); };
    tmrWait.Tick = [this] { waitForNextAttempt(); };
}

void frmDeletePassword::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&lblRemarks});
    // Only OKProceed and VerifyID are reset; VerifyName keeps the last accepted name until a new
    // acceptance overwrites it.
    OKProceed = false;
    VerifyID.clear();
    lblRemarks.setCaption(QStringLiteral("Please input your Employee Code and Password."));
    txtUserID.setText(shared::prog().hasUserComponent()
                          ? shared::prog().UserComponent().employeecode
                          : QString());
    // The wait starts from an empty account; m_heldFor names a real one only after a refusal in
    // this showing.
    m_heldFor = {};
    waitForNextAttempt();
}

void frmDeletePassword::waitForNextAttempt()
{
    components::loginAttempts().holdUntilNextAttempt(cmdEnter, tmrWait, m_heldFor);
}

void frmDeletePassword::Form_Activate()
{
    // With the code already filled, the cursor goes straight to the password.
    if (txtUserID.Text().trimmed().isEmpty())
        txtUserID.SetFocus();
    else
        txtPassword.SetFocus();
}

void frmDeletePassword::txtPassword_GotFocus()
{
    // The mask is set again on every focus, not once.
    txtPassword.setPasswordChar(kMask);
}

void frmDeletePassword::txtUserID_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        txtPassword.SetFocus();
    } else if (KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        // Escape closes without a check, so OKProceed stays false.
        Unload();
    }
}

void frmDeletePassword::txtPassword_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        cmdEnter_Click();
    } else if (KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        Unload();
    }
}

bool frmDeletePassword::GetPassword(const QString& strEmployeeID, const QString& strPassword)
{
    // Both values are trimmed again here, so a caller passing raw box text gets the same answer as
    // cmdEnter_Click.
    const std::optional<QString> name =
        checkIfCanVerify(shared::prog().db(), department::departmentContext().BaseRevenueID,
                         strEmployeeID.trimmed(), strPassword.trimmed());
    if (!name)
        return false;
    VerifyName = *name;
    return true;
}

void frmDeletePassword::cmdEnter_Click()
{
    // Enter in the password box comes here too: nothing is checked while a wait lasts.
    if (components::loginAttempts().waitBeforeNext(m_heldFor) > 0) {
        // Holding again re-arms the timer for the wait that is left.
        waitForNextAttempt();
        return;
    }
    const QString code = txtUserID.Text().trimmed();
    const QString password = txtPassword.Text().trimmed();
    std::optional<QString> refused;
    try {
        refused = checkVerifyingEmployee(shared::prog().db(), code, password,
                                         QStringLiteral("User Name or Password may not be valid!"),
                                         [&] { return GetPassword(code, password); });
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The check itself failed: nobody is accepted.
        ui::MsgBox(e.Description(), ui::vbCritical);
        txtPassword.SetFocus();
        return;
    }
    if (!refused) {
        OKProceed = true;
        VerifyID = code;
        Unload();
        return;
    }
    // The refused account becomes the one whose wait holds the button, so the next click first
    // checks that account's remaining wait.
    m_heldFor = components::loginAttempts().lastTried();
    ui::MsgBox(*refused, ui::vbInformation);
    txtPassword.SetFocus();
    waitForNextAttempt();
}

} // namespace security
