/*
 * Runs a fixed-size dialog that checks an employee code and password through Component->verify and
 * closes when they are accepted. The constructor wires OK, Cancel and the wait timer. Form_Load,
 * each timer tick and each refusal call waitForNextAttempt, which passes cmdOK, tmrWait and
 * m_heldFor to loginAttempts().holdUntilNextAttempt. A refusal, whether verify returns it or
 * throws it as platform::Error, stores loginAttempts().lastTried() in m_heldFor, so later holds
 * use that account.
 */
#include "frmSecondLogin.h"

#include "LoginAttempts.h"
#include "SecondLoginComponent.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/SoftAssert.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>

namespace ui = platform::ui;

namespace components {

RIS_WINDOW_CLASS(frmSecondLogin);

frmSecondLogin::frmSecondLogin()
{
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4935, 2160);
    txtPassword.setPasswordChar("*");
    cmdOK.setDefault(true);
    cmdCancel.setCancel(true);
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { Unload(); };
    tmrWait.Tick = [this] { waitForNextAttempt(); };
}

void frmSecondLogin::Form_Load()
{
    waitForNextAttempt();
}

void frmSecondLogin::waitForNextAttempt()
{
    loginAttempts().holdUntilNextAttempt(cmdOK, tmrWait, m_heldFor);
}

void frmSecondLogin::cmdOK_Click()
{
    RIS_ASSERT(Component, return );
    // A positive remaining wait, for example when Enter reaches the default OK button, only renews
    // the hold and skips verification.
    if (loginAttempts().waitBeforeNext(m_heldFor) > 0) {
        waitForNextAttempt();
        return;
    }
    std::optional<QString> refused;
    try {
        refused = Component->verify(txtEmployeeCode.Text(), txtPassword.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A thrown error counts as a refusal: its description is shown and the refused account is
        // held.
        refused = e.Description();
    }
    if (refused) {
        // This is set before waitForNextAttempt so that the hold applies to the refused account.
        m_heldFor = loginAttempts().lastTried();
        ui::MsgBox(*refused, ui::vbExclamation, Caption());
        txtPassword.setText(QString());
        txtPassword.SetFocus();
        waitForNextAttempt();
        return;
    }
    Unload();
}

} // namespace components
