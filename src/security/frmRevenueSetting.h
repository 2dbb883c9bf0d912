#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/TextBox.h>

namespace security {

namespace ui = platform::ui;

// " RIS Modality Setting Form": the imaging departments. "New" proposes the next type and a
// department is built on a hospital revenue code picked in the search panel (Enter in the
// description box; Escape there closes it); a double-click on the list edits a department; "Save"
// stores it (and, when asked, the revenue code's department code) after the required fields and,
// for a new department, a revenue ID not listed yet. A failed save is shown and the boxes stay.
class frmRevenueSetting : public ui::Form {
public:
    frmRevenueSetting();

    ui::Label lblDescription{this, "List of Revenue Codes", {120, 120, 6015, 375}};
    ui::FlexGrid grdRevenues{this, {120, 540, 11895, 3255}};

    ui::Label lblTypeID{this, "Type ID : ", {120, 4005, 1335, 255}};
    ui::TextBox txtTypeID{this, {1500, 3960, 1335, 315}};
    ui::Label lblRevenueID{this, "RevenueID : ", {4080, 4005, 1335, 255}};
    ui::TextBox txtRevenueID{this, {5460, 3960, 1335, 315}};
    ui::Label lblLocationID{this, "Loc. ID :", {8040, 4005, 1335, 255}};
    ui::TextBox txtLocationID{this, {9420, 3960, 1335, 315}};
    ui::Label lblDesc{this, "Description : ", {120, 4425, 1335, 255}};
    ui::TextBox txtDescription{this, {1500, 4380, 6375, 315}};
    ui::Label lblSysDeptID{this, "U.M.DeptID : ", {8040, 4425, 1335, 255}};
    ui::TextBox txtSysDeptID{this, {9420, 4380, 1335, 315}};
    ui::Label lblForm{this, "Form : ", {120, 4845, 1335, 255}};
    ui::TextBox txtForm{this, {1500, 4800, 2415, 315}};
    ui::Label lblSuffix{this, "Suffix : ", {4080, 4845, 1335, 255}};
    ui::TextBox txtSuffix{this, {5460, 4800, 1335, 315}};
    ui::Label lblSectionName{this, "Section Name : ", {8040, 4845, 1335, 255}};
    ui::TextBox txtSectionName{this, {9420, 4800, 2595, 315}};
    ui::CheckBox chkActive{this, "Active", {1500, 5265, 1095, 255}};
    ui::CheckBox chkCommon{this, "Common", {2700, 5265, 1215, 255}};
    ui::CheckBox chkDepartmenCode{
        this, "Update tbcorevenuecode.DEPARTMENTCODE same as RevenueID", {4080, 5265, 6015, 255}};
    ui::CommandButton cmdAdd{this, "New", {7800, 5700, 1335, 375}};
    ui::CommandButton cmdSave{this, "Save", {9240, 5700, 1335, 375}};
    ui::CommandButton cmdCancel{this, "Cancel", {10680, 5700, 1335, 375}};

    // The revenue-code search, shown from the description box.
    ui::PictureBox pctAddRevenueList{this, {1500, 540, 6615, 3375}};
    ui::Label lblRevenueList{&pctAddRevenueList, "Revenues", {120, 60, 3015, 255}};
    ui::Image imgClosePrevious{&pctAddRevenueList, {6120, 60, 375, 255}};
    ui::TextBox txtRevenueSearch{&pctAddRevenueList, {120, 360, 6375, 315}};
    ui::FlexGrid grdAddRevenue{&pctAddRevenueList, {120, 720, 6375, 2535}};

protected:
    void Form_Load() override;

private:
    void LoadRevenues();
    void SetRevenueGridColumns();
    void ClearRevenueFields();
    void SearchRevenueCodes();
    bool IsRevenueListed(const QString& revenueId) const;
    void setEditing(bool editing);

    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void grdRevenues_DblClick();
    void txtDescription_KeyPress(int& KeyAscii);
    void txtRevenueSearch_Change();
    void txtRevenueSearch_KeyPress(int& KeyAscii);
    void txtRevenueSearch_KeyDown(int& KeyCode, int Shift);
    void grdAddRevenue_DblClick();
    void imgClosePrevious_Click();
    void chkActive_Click();
    void moveOnEnter(ui::TextBox& box, ui::TextBox& next);
    void upperCaseOnLeaving(ui::TextBox& box);

    bool IsNewRevenue = false;
};

} // namespace security
