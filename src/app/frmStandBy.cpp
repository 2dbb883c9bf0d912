/*
 * Lays out the lock window, wires its three buttons and, on load, colours it from the shared
 * scheme and shows the logged-in user's initials. The buttons only close the window and call the
 * LogOff or ExitProgram callbacks that the main window sets. A callback left empty is skipped, so
 * an unwired button just closes the window. Unlock logs off before closing, while the other two
 * buttons close first.
 */
#include "frmStandBy.h"

#include <components/UserComponent.h>
#include <department/RadioSetup.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <platform/ui/WindowClasses.h>

namespace app {

RIS_WINDOW_CLASS(frmStandBy);

namespace scheme = shared::scheme;

frmStandBy::frmStandBy()
{
    setCaption(QStringLiteral("Deduvuroz"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6030, 2895);
    lblTitle.setAlignment(ui::vbCenter);
    lblTitle.setFontSize(18);
    lblTitle.setFontBold(true);
    Label1.setAlignment(ui::vbCenter);
    lblUser.setAlignment(ui::vbCenter);
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdChangeUser.Click = [this] { cmdChangeUser_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
}

void frmStandBy::Form_Load()
{
    // Each colour is applied only when the scheme returns one, so a missing entry leaves that part
    // in its default colour.
    if (department::radioSetup().SetupColorScheme) {
        if (const auto back = scheme::readColor(scheme::BackColor))
            setBackColor(*back);
        for (ui::Label* label : {&Label1, &lblUser}) {
            if (const auto band = scheme::readColor(scheme::BandColor))
                label->setBackColor(*band);
            if (const auto other = scheme::readColor(scheme::OtherColor))
                label->setForeColor(*other);
        }
    }
    // With no user component, the label shows its caption with nothing after it.
    const QString initials =
        shared::prog().hasUserComponent() ? shared::prog().UserComponent().Initial : QString();
    lblUser.setCaption(QStringLiteral("Current User Initials: ") + initials);
}

void frmStandBy::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Only a close from the control menu is refused; an Unload called from code, as the buttons
    // do, still goes through.
    if (UnloadMode == ui::vbFormControlMenu)
        Cancel = 1;
}

void frmStandBy::cmdOk_Click()
{
    // The log-in dialog comes up over this window; once a user is logged in again the window
    // has done its work and closes, rather than staying over the main window for good.
    if (LogOff)
        LogOff();
    // The window is unloaded only if it is still loaded once LogOff returns, so Unload is not
    // called a second time on a window that is already closed.
    if (isLoaded())
        Unload();
}

void frmStandBy::cmdChangeUser_Click()
{
    // Unlike Unlock, this button closes the window before the log-off, so the log-in dialog does
    // not come up over it.
    Unload();
    if (LogOff)
        LogOff();
}

void frmStandBy::cmdExit_Click()
{
    Unload();
    if (ExitProgram)
        ExitProgram();
}

} // namespace app
