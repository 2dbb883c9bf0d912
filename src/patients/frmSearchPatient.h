#pragma once

#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// Finds one admitted patient or out-patient by admission number and shows the name and both
// numbers; a number that is not exactly one patient opens the patient search list to pick one.
class frmSearchPatient : public ui::Form {
public:
    frmSearchPatient();

    bool SearchNow = false;

    ui::Frame Frame1{this, "Search Patient", {120, 120, 6015, 2175}};
    ui::Label lblPatientCode{&Frame1, "Patient Code:", {120, 330, 1455, 255}};
    ui::ComboBox cmbPatientCode{&Frame1, {1680, 270, 1815, 315}, 2};
    ui::Label lblIDNum{&Frame1, "Admission No.:", {120, 750, 1455, 255}};
    ui::TextBox txtIDNum{&Frame1, {1680, 690, 2415, 315}};
    ui::CommandButton cmdFind{&Frame1, "...", {4155, 690, 450, 315}};
    ui::Label lblHospNum{&Frame1, "Hospital No.:", {120, 1170, 1455, 255}};
    ui::TextBox txtHospNum{&Frame1, {1680, 1110, 2415, 315}};
    ui::Label lblPatientName{&Frame1, "Patient Name:", {120, 1590, 1455, 255}};
    ui::TextBox txtPatientName{&Frame1, {1680, 1530, 4215, 315}};
    ui::CommandButton cmdClose{this, "&Close", {4920, 2415, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void cmbPatientCode_KeyPress(int& KeyAscii);
    void txtIDNum_KeyPress(int& KeyAscii);
    void cmdFind_Click();
    void cmdClose_Click();
};

} // namespace patients
