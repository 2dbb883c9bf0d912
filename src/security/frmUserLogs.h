#pragma once

#include <department/DepartmentButtons.h>
#include <platform/controls/FlexGrid.h>
#include <platform/controls/MaskEdBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/TextBox.h>

#include <QDate>

#include <optional>

namespace security {

namespace ui = platform::ui;

struct LogModule;

// "User Logs Viewer": the log-ins of the users whose code or last name begins with the text
// typed, over a date range, of every module, of the communication module or of the current
// department; a log-in's times and activities; the printed log of every log-in, of those of the
// dates, or of the one log-in shown. The list follows the text as it
// is typed; with sections unified one option per department of the user switches the program's
// department. A failed search is shown and the window stays; a malformed date searches nothing.
class frmUserLogs : public ui::Form {
public:
    frmUserLogs();

    ui::Label lblUser{this, "USER I.D.", {120, 165, 1095, 255}};
    ui::TextBox txtSearch{this, {1260, 120, 2415, 315}};
    ui::Label lblDates{this, "DATE RANGE", {3840, 165, 1215, 255}};
    ui::MaskEdBox txtStartDate{this, {5100, 120, 1335, 315}};
    ui::Label lblTo{this, "-", {6480, 165, 135, 255}};
    ui::MaskEdBox txtEndDate{this, {6660, 120, 1335, 315}};
    ui::CommandButton cmdSearch{this, "SEARCH", {8160, 90, 1215, 375}};
    ui::Frame fraModule{this, "", {120, 540, 10815, 615}};
    ui::OptionButton optAllDept{&fraModule, "[ALL]", {120, 240, 975, 255}};
    ui::OptionButton optCommu{&fraModule, "Communication", {1140, 240, 1575, 255}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Label lblList{
        this, "To view details of the user logs, click on the item below.", {120, 1260, 6015, 255}};
    ui::FlexGrid gridLog{this, {120, 1560, 10815, 3495}};
    ui::Frame fraDetails{this, "", {120, 5160, 10815, 2175}};
    ui::Label lblUserID{&fraDetails, "User ID", {120, 300, 1095, 255}};
    ui::TextBox txtUserID{&fraDetails, {1260, 270, 2055, 315}};
    ui::Label lblName{&fraDetails, "User Name", {3480, 300, 1095, 255}};
    ui::TextBox txtName{&fraDetails, {4620, 270, 6015, 315}};
    ui::Label lblLogin{&fraDetails, "Login Date", {120, 690, 1095, 255}};
    ui::TextBox txtLogin{&fraDetails, {1260, 660, 2415, 315}};
    ui::Label lblLogout{&fraDetails, "Logout Date", {3840, 690, 1095, 255}};
    ui::TextBox txtLogout{&fraDetails, {5040, 660, 2415, 315}};
    ui::Label lblActivities{&fraDetails, "Activities", {120, 1080, 1095, 255}};
    ui::TextBox txtActivities{&fraDetails, {1260, 1050, 9375, 975}, ui::MultiLine};
    ui::CommandButton cmdClear{this, "CLEAR", {6360, 7440, 1335, 375}};
    ui::CommandButton cmdPrint{this, "PRINT", {7980, 7440, 1335, 375}};
    ui::CommandButton cmdClose{this, "CANCEL", {9600, 7440, 1335, 375}};
    ui::Frame frPrint{this, "PRINTING OPTIONS", {2880, 1800, 4815, 2295}};
    // What moves down for a second row of department buttons.
    department::DepartmentRowRoom m_departmentRoom{
        this, {&lblList, &gridLog, &fraDetails, &cmdClear, &cmdPrint, &cmdClose, &frPrint}};
    ui::OptionButton optSelect{&frPrint, "Print Selected User Log", {240, 360, 4335, 255}};
    ui::OptionButton optAll{&frPrint, "Print All User's Logs", {240, 720, 4335, 255}};
    ui::OptionButton optUser{&frPrint, "Print User's Logs w/ date", {240, 1080, 4335, 255}};
    ui::CommandButton cmdPrint1{&frPrint, "PRINT", {1920, 1680, 1215, 375}};
    ui::CommandButton cmdCancel{&frPrint, "CANCEL", {3240, 1680, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdSearch_Click();
    void txtSearch_Change();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_GotFocus();
    void gridLog_Click();
    void gridLog_KeyUp(int& KeyCode, int Shift);
    void gridLog_MouseUp(int Button, int Shift, double X, double Y);
    void optDepartment_Click(int index);
    void cmdClear_Click();
    void cmdPrint_Click();
    void cmdPrint1_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

    // Runs the search; false (list empty) for a malformed date, told only when `tell`.
    bool Search(bool tell);
    void LocateTypedUser();
    void ShowDetails();
    void SetColumnWidths();
    LogModule Module() const;

    // The log-in whose details the boxes show (its LogSequence); empty when they show none.
    QString m_shownLogIn;
    std::optional<QDate> StartDate() const;
    std::optional<QDate> EndDate() const;
};

} // namespace security
