#pragma once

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

// "Modify Requesting Doctor": finds the requests of a charge-slip or receipt number in the
// current department and gives them another requesting doctor, recorded in the audit trail.
// The save changes the requests of the number looked up, in the department it was looked up
// in; editing the number asks for a new search first. Shown modally; nothing passed in or read
// back.
class frmChangeRequestDoc : public ui::Form {
public:
    frmChangeRequestDoc();

    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Frame Frame1{this, "Chargeslip Number / OR Number", {120, 960, 6375, 735}};
    ui::TextBox Text1{&Frame1, {120, 300, 4815, 315}};
    ui::CommandButton cmdSearch{&Frame1, "Search", {5040, 240, 1215, 375}};
    ui::Frame Frame2{this, "Patient Details", {120, 1800, 6375, 1455}};
    ui::Label lblName{&Frame2, "Patient name", {120, 240, 3015, 255}};
    ui::TextBox Text2{&Frame2, {120, 480, 6135, 315}};
    ui::Label lblDate{&Frame2, "TransDate", {120, 840, 1935, 255}};
    ui::TextBox Text3{&Frame2, {120, 1080, 1935, 315}};
    ui::Label lblDoctor{&Frame2, "Doctor Name", {2160, 840, 2415, 255}};
    ui::TextBox Text4{&Frame2, {2160, 1080, 4095, 315}};
    ui::Frame Frame3{this, "Change Requesting Doctor", {120, 3360, 6375, 1215}};
    ui::TextBox txtDoctorID{&Frame3, {120, 300, 1215, 315}};
    ui::CommandButton cmdDoctor{&Frame3, "...", {1380, 300, 375, 315}};
    ui::TextBox txtDoctor{&Frame3, {1800, 300, 4455, 315}};
    ui::CommandButton cmbSave{&Frame3, "Save", {5040, 720, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void cmdSearch_Click();
    void cmdDoctor_Click();
    void cmbSave_Click();
    void Text1_Change();
    void optDepartment_Click(int Index);

    // The number and department of the last search that found requests.
    QString m_foundNumber;
    QString m_foundRevenueId;
    QString m_foundRevenueForm;
};

} // namespace requests::status
