#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace platform::richtext {
class RichTextBox;
}

namespace results::templates {

namespace ui = platform::ui;

// "Coded Interpretation": finds a template of the current department by a search text, narrowed
// by the exam (lblExamID), the patient's sex (lblGender) and the radiologist (txtRadioID) that
// the caller writes before showing it, and previews the highlighted one. Select answers Valid
// and ResultCode (the template's code, as text) and, when lblIndicator reads "frmRetrieve" and
// the caller gave the result's boxes, puts the template's text as formatted rich text at the
// caret of ResultText and its code into ResultCodeBox. The caller writes every input again
// before each showing.
class frmSearchInterpret : public ui::Form {
public:
    frmSearchInterpret();

    QString SearchCaption;
    QString Query;
    QString Criteria;
    QString ResultCode;
    bool Valid = false;
    // The result window's interpretation and template-code boxes; the chosen template goes there.
    platform::richtext::RichTextBox* ResultText = nullptr;
    ui::TextBox* ResultCodeBox = nullptr;
    // The department whose templates are searched (a result window's own); empty: the current
    // department. These three are forgotten when the dialog closes.
    QString RevenueID;

    ui::Shape Shape2{this, {0, 0, 9675, 615}};
    ui::Label lblSTitle{this, "", {135, 0, 9345, 660}};
    ui::Label lblTitle{this, "", {0, 15, 9600, 600}};
    ui::Label lblHospital{this, "", {780, 345, 5850, 255}};
    ui::TextBox txtSearchStr{this, {330, 645, 6525, 375}};
    ui::CommandButton cmdSelect{this, "&Select", {7950, 675, 1635, 405}};
    ui::CommandButton cmdCancel{this, "&Cancel", {7950, 1170, 1635, 405}};
    ui::Frame fraDispWinFrame{this, "Records List", {330, 1095, 6525, 5175}};
    ui::FlexGrid grdDispWindow{&fraDispWinFrame, {120, 240, 6270, 4530}};
    ui::Label lblTotalCap{&fraDispWinFrame, "Total Records:", {3720, 4830, 1455, 255}};
    ui::Label lblTotal{&fraDispWinFrame, "0", {5250, 4830, 1095, 255}};
    ui::Label Label1{this, "Interpretation Preview", {6990, 1740, 2535, 585}};
    ui::Label lblPrevInter{this, "", {6990, 2100, 2535, 3285}};
    ui::CheckBox chkViewAll{this, "View All", {7950, 5490, 1635, 210}};
    ui::CheckBox chkAutoSearch{this, "AutoSearch", {7950, 5775, 1635, 210}};
    ui::Label Label9{this, "Radiologist :", {330, 6390, 1095, 255}};
    ui::TextBox txtRadioID{this, {1440, 6330, 1095, 315}};
    ui::CommandButton cmdRadio{this, "...", {2580, 6330, 375, 315}};
    ui::TextBox txtRadio{this, {3000, 6330, 3855, 315}};
    ui::Label lblExamID{this, "", {330, 7000, 1095, 255}};
    ui::Label lblGender{this, "", {1500, 7000, 1095, 255}};
    ui::Label lblIndicator{this, "form indicator", {2700, 7000, 1095, 255}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    QString searchedDepartment() const;
    void ListTemplates();
    void PreviewTemplate();
    void LayOutTemplateList();
    void txtSearchStr_KeyPress(int& KeyAscii);
    void txtSearchStr_KeyDown(int& KeyCode, int Shift);
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    void cmdSelect_Click();
    void cmdRadio_Click();

    bool m_typed = false;
    bool m_autoSearch = false;
    bool m_listing = false;
};

} // namespace results::templates
