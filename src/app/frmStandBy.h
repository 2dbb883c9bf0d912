#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>

#include <functional>

namespace app {

namespace ui = platform::ui;

// The lock window ("STAND-BY MODE"): shown modally over the main window by its "Lock Window"
// item and by Ctrl+Shift+L. Its buttons log the user off and on again, or end the program at
// once. The main window gives it what the buttons do.
class frmStandBy : public ui::Form {
public:
    frmStandBy();

    // "&Unlock" and "&Login / Log Out": the main window's log-off followed by a new log-in.
    std::function<void()> LogOff;
    // "&Exit Program": ends the program at once, without a question or the update hand-off.
    std::function<void()> ExitProgram;

    ui::Label lblTitle{this, "STAND-BY MODE", {240, 240, 5415, 495}};
    ui::Label Label1{this, "SYSTEM IDLE Auto-Lock", {240, 780, 5415, 375}};
    ui::Label lblUser{this, "", {240, 1260, 5415, 315}};
    ui::CommandButton cmdOk{this, "&Unlock", {240, 1800, 1695, 495}};
    ui::CommandButton cmdChangeUser{this, "&Login / Log Out", {2100, 1800, 1695, 495}};
    ui::CommandButton cmdExit{this, "&Exit Program", {3960, 1800, 1695, 495}};

protected:
    void Form_Load() override;
    // The close box (and Alt+F4) are refused: the window locks the session, and only its
    // buttons may end that.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void cmdOk_Click();
    void cmdChangeUser_Click();
    void cmdExit_Click();
};

} // namespace app
