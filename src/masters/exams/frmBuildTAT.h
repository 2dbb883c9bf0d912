#pragma once

#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace masters::exams {

namespace ui = platform::ui;

// "Build File - Deduvuroz Turn Around Time": the result turnaround targets of one exam of the
// current department, for an uncomplicated and a complicated case, and whether they are in
// force. "..." or Enter in the code box chooses the exam and shows its targets; "Save" stores
// what the boxes hold for the exam in the code box.
class frmBuildTAT : public ui::Form {
public:
    frmBuildTAT();

    // The typed character to keep: KeyIn when it is one of ValidateString's (case ignored), or
    // Backspace when Editable; otherwise 0.
    int ValiText(int KeyIn, const QString& ValidateString, bool Editable) const;

    ui::Shape Shape1{this, {0, 0, 6135, 495}};
    ui::Label lblTitle{this, "Build File - Deduvuroz Turn Around Time", {120, 90, 5895, 315}};
    ui::Label lblExamID{this, "Exam Code", {120, 705, 1215, 255}};
    ui::TextBox txtExamID{this, {1380, 660, 1455, 315}};
    ui::CommandButton cmdExam{this, "...", {2880, 660, 375, 315}};
    ui::Label lblExam{this, "Examination", {120, 1065, 1215, 255}};
    ui::TextBox txtExam{this, {1380, 1020, 4575, 315}};
    ui::Frame fraTarget{this, "Result Availabilty", {120, 1440, 5835, 1395}};
    ui::Label lblHours{&fraTarget, "Hours", {1920, 240, 1095, 255}};
    ui::Label lblMinutes{&fraTarget, "Minutes", {3240, 240, 1095, 255}};
    ui::Label lblOut{&fraTarget, "Uncomplicated", {120, 585, 1695, 255}};
    ui::TextBox txtOutHours{&fraTarget, {1920, 540, 1095, 315}};
    ui::TextBox txtOutMinutes{&fraTarget, {3240, 540, 1095, 315}};
    ui::Label lblIn{&fraTarget, "Complicated", {120, 945, 1695, 255}};
    ui::TextBox txtInHours{&fraTarget, {1920, 900, 1095, 315}};
    ui::TextBox txtInMinutes{&fraTarget, {3240, 900, 1095, 315}};
    ui::CheckBox chkActive{this, "Active", {1380, 2940, 1215, 255}};
    ui::CommandButton cmdSave{this, "Save", {4740, 3300, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void ChooseExam();
    void txtExamID_KeyPress(int& KeyAscii);
    void targetKeyPress(int& KeyAscii);
    void cmdSave_Click();

    // The exam chosen last in the picker (both empty when the window opens).
    QString m_examCode;
    QString m_examName;
};

inline constexpr char NoTargetDataText[] = "No Data to be saved!";
inline constexpr char TargetSavedText[] =
    "Record has been successfully saved. Press OK to continue.";

} // namespace masters::exams
