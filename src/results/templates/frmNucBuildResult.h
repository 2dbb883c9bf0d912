#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/TextBox.h>

namespace results::templates {

namespace ui = platform::ui;

// "Result Entry Build File": the reference values of a nuclear-medicine exam. The exam is
// picked, then rows of minimum, maximum and normal value, units, sex and guide are added and
// listed; nothing here changes or removes a row. The minimum and maximum are checked when the
// row is added, so any number (a negative one, ".5") can be typed.
class frmNucBuildResult : public ui::Form {
public:
    frmNucBuildResult();

    ui::Label lblExam{this, "Exam", {120, 180, 1335, 255}};
    ui::TextBox txtExamName{this, {1500, 120, 4575, 315}};
    ui::CommandButton cmdSearchExam{this, "...", {6120, 120, 375, 315}};
    ui::Label lblMinValue{this, "Minimum Value", {120, 570, 1335, 255}};
    ui::TextBox txtMinValue{this, {1500, 510, 1575, 315}};
    ui::Label lblMaxValue{this, "Maximum Value", {3240, 570, 1335, 255}};
    ui::TextBox txtMaxValue{this, {4560, 510, 1935, 315}};
    ui::Label lblNormalValue{this, "Normal Value", {120, 960, 1335, 255}};
    ui::TextBox txtNormalValue{this, {1500, 900, 4995, 675}, ui::MultiLine};
    ui::Label lblUnits{this, "Units", {120, 1710, 1335, 255}};
    ui::TextBox txtUnits{this, {1500, 1650, 4995, 315}};
    ui::Label lblGuide{this, "Guide", {120, 2100, 1335, 255}};
    ui::TextBox txtGuide{this, {1500, 2040, 4995, 315}};
    ui::Label lblGender{this, "Gender", {120, 2490, 1335, 255}};
    ui::OptionButton Option1{this, "Male", {1500, 2460, 1095, 285}};
    ui::OptionButton Option2{this, "Female", {2700, 2460, 1095, 285}};
    ui::CommandButton cmdAdd{this, "Add", {5280, 2400, 1215, 375}};
    ui::Frame fraResults{this, "Results", {120, 2880, 6375, 2895}};
    ui::FlexGrid MSHFlexGrid1{&fraResults, {120, 240, 6135, 2535}};
    ui::TextBox txtExamID{this, {6600, 120, 375, 315}};

protected:
    void Form_Load() override;

private:
    void cmdSearchExam_Click();
    void txtExamName_Click();
    void cmdAdd_Click();
    void LoadReferenceRows(const QString& examCode);
    bool NumberIsValid(ui::TextBox& box, const QString& what);
};

} // namespace results::templates
