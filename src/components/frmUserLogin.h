#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>

#include "LoginAttempts.h"

namespace components {

class UserComponent;

// The user component's log-in dialog: employee code, password and where the hospital database
// is (with the server password when the place is a server). It opens with the cursor in the
// employee code; Tab moves on to the password; Enter logs in. A refused log-in shows why and
// the dialog stays; Cancel closes it. A server password typed inside the place is moved into
// "Server Password" when OK is pressed; a place that cannot be read is emptied, with a message
// that does not quote it. While the workstation's refused log-ins make the next attempt wait
// (LoginAttempts), OK is unavailable and the refusal says how long.
class frmUserLogin : public platform::ui::Form {
public:
    frmUserLogin();

    // The component that logs in; set before the dialog is shown.
    UserComponent* Component = nullptr;

    platform::ui::Label lblEmployeeCode{this, "&Employee Code", {240, 315, 1695, 255}};
    platform::ui::TextBox txtEmployeeCode{this, {2040, 270, 3135, 315}};
    platform::ui::Label lblPassword{this, "&Password", {240, 735, 1695, 255}};
    platform::ui::TextBox txtPassword{this, {2040, 690, 3135, 315}};
    platform::ui::Label lblDatabase{this, "&Database", {240, 1155, 1695, 255}};
    platform::ui::TextBox txtDatabase{this, {2040, 1110, 3135, 315}};
    platform::ui::Label lblServerPassword{this, "&Server Password", {240, 1575, 1695, 255}};
    platform::ui::TextBox txtServerPassword{this, {2040, 1530, 3135, 315}};
    platform::ui::CommandButton cmdOK{this, "&OK", {2760, 2100, 1155, 375}};
    platform::ui::CommandButton cmdCancel{this, "&Cancel", {4020, 2100, 1155, 375}};
    // Gives OK back once the wait after refused log-ins is over.
    platform::ui::Timer tmrWait{this, 0, false};

protected:
    void Form_Load() override;

private:
    void txtDatabase_Change();
    void cmdOK_Click();
    void tmrWait_Timer();
    // OK unavailable, and the timer set, for as long as the next attempt must wait.
    void waitForNextAttempt();

    // Whose refused attempts the dialog waits for: the workstation's until a refusal here, then
    // the refused account's.
    PasswordAccount m_heldFor;
};

} // namespace components
