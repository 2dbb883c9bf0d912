#pragma once

#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/TextBox.h>

namespace security {

namespace ui = platform::ui;

// "ENTER PASSWORD :", the prompt for the site's out-patient password. Enter compares the typed
// text with the stored password exactly (case and blanks count) and closes the prompt; CanAccess
// then tells whether it matched. Every showing and every key starts from CanAccess false, so a
// prompt closed without Enter never grants access. A failure to read the password is told and
// grants nothing. Refused passwords count as the log-in's do (components::LoginAttempts), against
// the site's password: while they make the next attempt wait, Enter says how long and compares
// nothing.
class frmAccess : public ui::Form {
public:
    frmAccess();

    bool CanAccess() const { return m_canAccess; }

    ui::Frame Frame1{this, "", {120, 0, 3975, 735}};
    ui::TextBox txtPassword{&Frame1, {120, 270, 3735, 315}};

protected:
    void Form_Load() override;

private:
    void txtPassword_KeyPress(int& KeyAscii);

    bool m_canAccess = false;
};

} // namespace security
