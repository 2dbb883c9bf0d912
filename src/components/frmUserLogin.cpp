/*
 * Runs the log-in dialog: employee code, password, database place, and a server password when the
 * place is a server. The constructor wires the text change, OK, Cancel and the wait timer.
 * Form_Load fills the remembered place and sets up the hold on OK through waitForNextAttempt.
 * cmdOK_Click checks the wait, the employee code and whether the place is readable, and may
 * rewrite the place, before it calls Component->logIn. A returned refusal stores the refused
 * account in m_heldFor. The dialog closes only when the component reports it is connected.
 */
#include "frmUserLogin.h"

#include "DatabasePlace.h"
#include "LoginAttempts.h"
#include "UserComponent.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/SoftAssert.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>

namespace ui = platform::ui;

namespace components {

RIS_WINDOW_CLASS(frmUserLogin);

frmUserLogin::frmUserLogin()
{
    setCaption("Log In");
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5535, 3000);
    txtPassword.setPasswordChar("*");
    txtServerPassword.setPasswordChar("*");
    cmdOK.setDefault(true);
    cmdCancel.setCancel(true);
    txtDatabase.Change = [this] { txtDatabase_Change(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { Unload(); };
    tmrWait.Tick = [this] { tmrWait_Timer(); };
}

void frmUserLogin::Form_Load()
{
    txtDatabase.setText(DatabasePlace::rememberedText());
    // Called directly so that the server-password label and box match the remembered place from
    // the start.
    txtDatabase_Change();
    waitForNextAttempt();
}

void frmUserLogin::waitForNextAttempt()
{
    loginAttempts().holdUntilNextAttempt(cmdOK, tmrWait, m_heldFor);
}

void frmUserLogin::tmrWait_Timer()
{
    waitForNextAttempt();
}

void frmUserLogin::txtDatabase_Change()
{
    // The server password is asked only for a server; it is never stored.
    const bool server = DatabasePlace(txtDatabase.Text()).isServer();
    lblServerPassword.setVisible(server);
    txtServerPassword.setVisible(server);
}

void frmUserLogin::cmdOK_Click()
{
    RIS_ASSERT(Component, return );
    // If a wait is still running, pressing OK only renews the hold.
    if (loginAttempts().waitBeforeNext(m_heldFor) > 0) {
        waitForNextAttempt();
        return;
    }
    // Only the employee code is checked for blank, and only after trimming; an empty password
    // still goes to logIn.
    if (txtEmployeeCode.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter your employee code."), ui::vbExclamation,
                   Caption());
        txtEmployeeCode.SetFocus();
        return;
    }
    // The password goes where passwords go, out of sight; the place keeps the rest.
    const DatabasePlace place(txtDatabase.Text());
    if (!place.readable()) {
        // Where its password is cannot be told: none of the text stays on the screen.
        txtDatabase.setText(QString());
        ui::MsgBox(placeUnreadableMessage(), ui::vbExclamation, Caption());
        txtDatabase.SetFocus();
        return;
    }
    // If DatabasePlace rewrote the text, the rewritten place replaces what was typed. A password
    // taken from the place fills Server Password only if that box is empty, so a password typed
    // there wins.
    if (place.text() != txtDatabase.Text().trimmed()) {
        if (txtServerPassword.Text().isEmpty())
            txtServerPassword.setText(place.password());
        txtDatabase.setText(place.text());
    }
    std::optional<QString> refused;
    try {
        refused = Component->logIn(txtEmployeeCode.Text(), txtPassword.Text(), txtDatabase.Text(),
                                   txtServerPassword.Text());
    } catch (const platform::Error& e) {
        // Unlike a returned refusal, a thrown error is only shown. `refused` stays empty, so no
        // account is held and no wait starts.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, Caption());
    }
    if (refused) {
        // The refused account is stored before waitForNextAttempt so that the hold follows it.
        m_heldFor = loginAttempts().lastTried();
        ui::MsgBox(*refused, ui::vbExclamation, Caption());
        txtPassword.setText(QString());
        txtPassword.SetFocus();
        waitForNextAttempt();
        return;
    }
    // A log-in that neither refused nor connected, or one that threw, leaves the dialog open.
    if (Component->Connected)
        Unload();
}

} // namespace components
