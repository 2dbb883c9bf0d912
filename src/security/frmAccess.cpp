#include "frmAccess.h"
#include "PasswordChecks.h"
#include "SitePassword.h"

#include <components/LoginAttempts.h>
#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

namespace security {

RIS_WINDOW_CLASS(frmAccess);

frmAccess::frmAccess()
{
    // Nothing on the window names this for assistive tools.
    txtPassword.widget()->setAccessibleName(QStringLiteral("Password"));
    setClosesOnEscape(true);
    setCaption(QStringLiteral("ENTER PASSWORD :"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4305, 1230);
    txtPassword.setPasswordChar(QStringLiteral("*"));
    txtPassword.KeyPress.bind(this, &frmAccess::txtPassword_KeyPress);
}

void frmAccess::Form_Load()
{
    // A prompt closed from its title bar must not report an earlier showing's answer.
    m_canAccess = false;
    txtPassword.setText(QString());
}

void frmAccess::txtPassword_KeyPress(int& KeyAscii)
{
    m_canAccess = false;
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    // While the refusals before make the next attempt wait, Enter says how long and the prompt
    // stays for the next Enter; nothing is compared.
    const components::PasswordAccount site = components::PasswordAccount::sitePassword();
    if (const qint64 wait = components::loginAttempts().waitBeforeNext(site); wait > 0) {
        ui::MsgBox(components::waitMessage(wait), ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Message"));
        return;
    }
    try {
        // The caller answers a refusal: the prompt closes either way.
        m_canAccess = !checkSitePassword(QStringLiteral("Out-patient password prompt"),
                                         txtPassword.Text(), siteOPDPassword(shared::prog().db()),
                                         QStringLiteral("Access Denied!"));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, QStringLiteral("Message"));
    }
    Unload();
}

} // namespace security
