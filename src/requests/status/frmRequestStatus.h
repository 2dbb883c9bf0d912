#pragma once

#include <platform/controls/DTPicker.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace requests::status {

namespace ui = platform::ui;

// "Request Status": the current department's requests of a date range, narrowed by the
// beginning of a last name, each row in the colour of its status. Shown modally by the main
// window; nothing is passed in or read back.
class frmRequestStatus : public ui::Form {
public:
    frmRequestStatus();

    ui::Frame fraBGSearchFields{this, "", {0, 0, 15360, 1935}};
    ui::Frame fraSearchFields{&fraBGSearchFields, "", {1260, 60, 12855, 1815}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Frame Frame2{&fraSearchFields, "", {120, 780, 12615, 975}};
    ui::Frame Frame3{&Frame2, "Date Range", {120, 120, 3855, 735}};
    ui::DTPicker dtStartDate{&Frame3, {120, 300, 1575, 315}};
    ui::Label lblTo{&Frame3, "to", {1800, 330, 255, 255}};
    ui::DTPicker DTEndDate{&Frame3, {2160, 300, 1575, 315}};
    ui::Label lblSearch{&Frame2, "Search Patient", {4080, 150, 1815, 255}};
    ui::TextBox txtSearch{&Frame2, {4080, 420, 3735, 315}};
    ui::CommandButton Command1{&Frame2, "Search", {7920, 360, 1095, 435}};
    ui::CommandButton CmdToday{&Frame2, "TODAY", {9120, 360, 1095, 435}};
    ui::CommandButton cmdYesterday{&Frame2, "YESTERDAY", {10320, 360, 1215, 435}};
    ui::CheckBox chkAllDates{&Frame2, "All Dates", {11640, 420, 975, 255}};
    ui::FlexGrid grdRequest{this, {240, 2040, 14775, 6015}};
    ui::Frame fraBottom{this, "", {1680, 8160, 12015, 735}};
    ui::ControlArray<ui::Shape> shpLegend{this};
    ui::ControlArray<ui::Label> lblLegend{this};
    ui::CommandButton cmdClose{&fraBottom, "&Close", {10560, 180, 1335, 435}};

    // Runs the list for the current filters and shows it.
    void LoadStatusList();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void InitStatusGrid();
    void ColorStatusRows();
    void SetColumnWidths();
    void CaptionForDepartment();
    void Command1_Click();
    void CmdToday_Click();
    void cmdYesterday_Click();
    void chkAllDates_Click();
    void optDepartment_Click(int Index);
    void grdRequest_MouseUp(int Button, int Shift, double X, double Y);
    void txtSearch_KeyPress(int& KeyAscii);
    void setBothDates(const QDate& date);
};

} // namespace requests::status
