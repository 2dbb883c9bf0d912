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

// The departments (by group type) in which an employee may verify results: an administrator
// searches an employee, picks him, ticks departments and saves (after a second log-in when the
// set-up asks for one), which loads the logged-in user's rights again. "Save" waits for a pick
// and saves for the employee picked; each pick shows only that employee's departments. A failed
// search or save is shown, writes nothing and keeps the window open. In the code box F12, F2,
// F10 and F3 leave for the other set-up windows as in frmUserRights.
class frmVerifyRights : public ui::Form {
public:
    frmVerifyRights();

    ui::Shape Shape1{this, {0, 0, 7215, 615}};
    ui::Label lblTitle{this, "Verify Rights", {120, 150, 5055, 375}};
    ui::Frame fraSearch{this, "1. Search User", {120, 720, 6975, 735}};
    ui::TextBox txtEmployeeID{&fraSearch, {120, 270, 1695, 315}};
    ui::CommandButton cmdSearch{&fraSearch, "...", {1860, 270, 435, 315}};
    ui::TextBox txtEmployee{&fraSearch, {2400, 270, 4455, 315}};
    ui::Frame fraRights{this, "2. Select User Rights", {120, 1560, 6975, 4215}};
    ui::ListBox lstRights{&fraRights, {120, 270, 6735, 3405}, ui::vbMultiSelectSimple};
    ui::CheckBox chkSelectAll{&fraRights, "Select &All", {120, 3780, 1815, 315}};
    ui::Frame fmeUsers{this, "User", {120, 1560, 6975, 4215}};
    ui::FlexGrid grdUsers{&fmeUsers, {120, 270, 6735, 3825}};
    ui::CommandButton cmdSave{this, "Save", {4800, 5880, 1095, 375}};
    ui::CommandButton cmdCancel{this, "Cancel", {6000, 5880, 1095, 375}};

protected:
    void Form_Load() override;

private:
    void cmdSearch_Click();
    void txtEmployeeID_KeyPress(int& KeyAscii);
    void txtEmployeeID_KeyDown(int& KeyCode, int Shift);
    void txtEmployeeID_Change();
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void PickUser();
    void EnableSave();

    QStringList m_groupTypes;
    QString m_pickedCode; // empty until an employee is picked
};

} // namespace security
