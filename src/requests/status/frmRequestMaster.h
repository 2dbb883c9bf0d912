#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace requests::status {

namespace ui = platform::ui;

// "Requests Master File": the requests of the current department, filtered by radiologist,
// patient type and verified state and searched by hospital number or last name. The caller may
// set SearchCriteria (and the caption), shows the window modally and reads Valid; only when it
// is true are ResultCode (the patient's hospital number), RecordName, RequestCode and RadCode
// this showing's choice.
class frmRequestMaster : public ui::Form {
public:
    frmRequestMaster();

    QString RequestCode;
    QString ResultCode;
    bool Valid = false;
    QString RadCode;
    QString RecordName;
    QString SearchCriteria;

    ui::Frame fraDepartment{this, "", {120, 0, 10815, 855}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Frame fraFilter{this, "", {120, 840, 10815, 1095}};
    ui::CheckBox chkAll{&fraFilter, "Show All Doctors", {120, 240, 2295, 255}};
    ui::CheckBox chkVerified{&fraFilter, "Show Verified Results", {120, 600, 2295, 255}};
    ui::OptionButton rbInOutpatients{&fraFilter, "All Patients", {2640, 240, 1815, 255}};
    ui::OptionButton rbInpatients{&fraFilter, "Inpatients", {2640, 480, 1815, 255}};
    ui::OptionButton rbChargePatients{&fraFilter, "Charge Patients", {2640, 720, 1815, 255}};
    ui::OptionButton rbCashPatients{&fraFilter, "Cash Patients", {4560, 720, 1815, 255}};
    ui::Label Label1{&fraFilter, "Search Doctor", {4680, 240, 1335, 255}};
    ui::TextBox txtRadsCode{&fraFilter, {4680, 540, 1095, 315}};
    ui::TextBox txtRadsName{&fraFilter, {5820, 540, 4095, 315}};
    ui::CommandButton cmdSearchRad{&fraFilter, "...", {10020, 510, 495, 375}};
    ui::Frame fraSearch{this, "", {120, 1920, 10815, 975}};
    ui::Frame fraSearchBox{&fraSearch, "", {2520, 120, 5775, 735}};
    ui::Label lblLabel{&fraSearchBox, "Search by HospNum or  LastName", {120, 120, 5535, 255}};
    ui::TextBox txtSearch{&fraSearchBox, {120, 360, 5535, 315}};
    ui::Frame fraList{this, "Patient List", {120, 2880, 10815, 4095}};
    ui::FlexGrid grdTable{&fraList, {150, 300, 10515, 3495}};
    ui::Frame fraButtons{this, "", {120, 6960, 10815, 735}};
    ui::CommandButton cmdSelect{&fraButtons, "&Select", {7800, 240, 1335, 375}};
    ui::CommandButton cmdClose{&fraButtons, "&Close", {9240, 240, 1335, 375}};

    // Lists the requests that the filters and the search text select.
    void ListRequests();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void LoadLoggedInRadiologist();
    void SetColumnWidths();
    void ShowRadiologistLookUp(const QString& text);
    void chkAll_Click();
    void txtRadsCode_Change();
    void txtRadsCode_KeyDown(int& KeyCode, int Shift);
    void txtRadsCode_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void txtSearch_KeyPress(int& KeyAscii);
    void optDepartment_Click(int Index);
    void cmdSelect_Click();
    void cmdClose_Click();

    // 2 at every opening; 1 once a look-up found no radiologist record for the user, so that
    // every later one within the opening says so.
    int m_radiologistNotice = 2;
};

} // namespace requests::status
