#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>

#include "LoginAttempts.h"

namespace components {

class SecondLoginComponent;

// The second log-in dialog, titled by the caller: employee code and password. A refused attempt
// is told so and the dialog stays; Cancel closes it. While the workstation's refused attempts make
// the next one wait (LoginAttempts), OK is unavailable and the refusal says how long, as at the
// log-in.
class frmSecondLogin : public platform::ui::Form {
public:
    frmSecondLogin();

    // The component that asks; set before the dialog is shown.
    SecondLoginComponent* Component = nullptr;

    platform::ui::Label lblEmployeeCode{this, "&Employee Code", {240, 315, 1695, 255}};
    platform::ui::TextBox txtEmployeeCode{this, {2040, 270, 2535, 315}};
    platform::ui::Label lblPassword{this, "&Password", {240, 735, 1695, 255}};
    platform::ui::TextBox txtPassword{this, {2040, 690, 2535, 315}};
    platform::ui::CommandButton cmdOK{this, "&OK", {2160, 1260, 1155, 375}};
    platform::ui::CommandButton cmdCancel{this, "&Cancel", {3420, 1260, 1155, 375}};
    // Gives OK back once the wait after refused attempts is over.
    platform::ui::Timer tmrWait{this, 0, false};

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void waitForNextAttempt();

    // Whose refused attempts the dialog waits for: the workstation's until a refusal here, then
    // the refused account's.
    PasswordAccount m_heldFor;
};

} // namespace components
