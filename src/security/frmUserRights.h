#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/ListBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QStringList>

#include <functional>

namespace security {

namespace ui = platform::ui;

// "Add/ Edit User Rights ": an administrator searches an employee of the base department,
// picks him, ticks his rights and sections and saves them (after a second log-in when the
// set-up asks for one), which loads the logged-in user's rights again. Each pick shows only the
// picked employee's saved choices, and the save goes to the employee picked: editing the code
// box afterwards disables "&Save" until the next pick. A failed search or save is shown, writes
// nothing and keeps the window open. F12, F2, F10 and F3 (with an employee code typed) leave
// for the access settings, the department set-up, the form formats and the fingerprint
// enrolment windows, those that this program has.
class frmUserRights : public ui::Form {
public:
    frmUserRights();

    ui::Shape Shape1{this, {0, 0, 9255, 615}};
    ui::Label lblTitle{this, "Add/ Edit User Rights", {120, 150, 6015, 375}};
    ui::Frame fraSearch{this, "1. Search User", {120, 720, 9015, 735}};
    ui::TextBox txtEmployeeID{&fraSearch, {120, 270, 1935, 315}};
    ui::CommandButton cmdSearch{&fraSearch, "...", {2100, 270, 435, 315}};
    ui::TextBox txtEmployee{&fraSearch, {2640, 270, 6255, 315}};
    ui::Frame fraRights{this, "2. Select User Rights", {120, 1560, 5055, 4575}};
    ui::ListBox lstRights{&fraRights, {120, 270, 4815, 3765}, ui::vbMultiSelectSimple};
    ui::CheckBox chkSelectAll{&fraRights, "Select &All", {120, 4140, 1815, 315}};
    ui::Frame fraSection{this, "3. Search Section", {5280, 1560, 3855, 4575}};
    ui::ListBox lstSection{&fraSection, {120, 270, 3615, 4185}, ui::vbMultiSelectSimple};
    // Over the lists while a search shows its employees.
    ui::Frame fmeUsers{this, "User", {120, 1560, 9015, 4575}};
    ui::FlexGrid grdUsers{&fmeUsers, {120, 270, 8775, 4185}};
    ui::Label Label4{this, "Shortcut keys", {120, 6240, 1335, 255}};
    ui::Label Label5{this,
                     "F12 - Add Rights  |   F2 - Setup  |   F10 - Build Form Formats   |  F3 - "
                     "Register Finger Print",
                     {120, 6525, 6615, 255}};
    ui::CommandButton cmdSave{this, "&Save", {6840, 6240, 1095, 375}};
    ui::CommandButton cmdClose{this, "&Close", {8040, 6240, 1095, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void cmdSearch_Click();
    void txtEmployeeID_KeyPress(int& KeyAscii);
    void txtEmployeeID_Change();
    void txtEmployeeID_GotFocus();
    void txtEmployeeID_LostFocus();
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void PickUser();
    void EnableSave();

    QStringList m_rightIds;
    QStringList m_sectionIds;
    QString m_pickedCode; // empty until an employee is picked
};

} // namespace security
