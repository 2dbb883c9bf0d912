#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>

#include <components/LoginAttempts.h>

namespace security {

namespace ui = platform::ui;

// "Password Verification": asks an employee's code and password and lets the database server
// decide whether that employee may go on in the current department. The password leaves the
// workstation only as its cipher text. A caller may put its own remark into lblRemarks before
// the showing, shows the dialog modally and then reads OKProceed and VerifyID.
class frmDeletePassword : public ui::Form {
public:
    frmDeletePassword();

    // True only after a successful check in this showing.
    bool OKProceed = false;
    // The accepted employee code, trimmed.
    QString VerifyID;
    // The name the server gave with the last accepted check.
    QString VerifyName;

    // True when the server accepts the employee code with the password for the current
    // department; fills VerifyName. A failed check throws platform::Error.
    bool GetPassword(const QString& strEmployeeID, const QString& strPassword);

    ui::Shape Shape2{this, {0, 0, 4815, 495}};
    ui::Label lblRemarks{this, "", {120, 120, 4575, 255}};
    ui::Shape Shape1{this, {120, 600, 4575, 1215}};
    ui::Label lblUserID{this, "ID", {300, 780, 1095, 255}};
    ui::TextBox txtUserID{this, {1440, 735, 3075, 315}};
    ui::Label lblPassword{this, "Password", {300, 1260, 1095, 255}};
    ui::TextBox txtPassword{this, {1440, 1215, 3075, 315}};
    ui::CommandButton cmdEnter{this, "&Enter", {3480, 1935, 1215, 375}};
    // Gives "&Enter" back once the wait after refused attempts is over.
    ui::Timer tmrWait{this, 0, false};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void txtUserID_KeyPress(int& KeyAscii);
    void txtPassword_KeyPress(int& KeyAscii);
    void txtPassword_GotFocus();
    void cmdEnter_Click();
    // "&Enter" unavailable, and the timer set, for as long as the next attempt must wait.
    void waitForNextAttempt();

    // Whose refused attempts the dialog waits for.
    components::PasswordAccount m_heldFor;
};

} // namespace security
