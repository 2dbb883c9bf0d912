#pragma once

#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace security {

namespace ui = platform::ui;

// "Tag Doctor as": Enter in the code box finds a doctor through the doctor picker and shows the
// log-in ID the doctor works under and the doctor's tags, reader (radiologist or
// interventionist) and resident (or typist), each ticked on its own; "Update" stores them,
// after a second log-in when the set-up asks for one. A code that is no doctor is said so and
// nothing is written.
class frmRadiologist : public ui::Form {
public:
    frmRadiologist();

    ui::Label lblDoctorID{this, "Doctor's Code : ", {120, 195, 1335, 255}};
    ui::TextBox txtDoctorID{this, {1500, 150, 1455, 315}};
    ui::Label lblDoctorName{this, "Doctor's Name :", {120, 585, 1335, 255}};
    ui::TextBox txtDoctorName{this, {1500, 540, 4215, 315}};
    ui::Label lblEmployeeCode{this, "LogIn ID : ", {120, 975, 1335, 255}};
    ui::TextBox txtEmployeeCode{this, {1500, 930, 1455, 315}};
    ui::ControlArray<ui::CheckBox> chkRadiologist{this};
    ui::CommandButton cmdTagRad{this, "Update", {3180, 2160, 1215, 375}};
    ui::CommandButton cmdCancel{this, "Cancel", {4500, 2160, 1215, 375}};

protected:
    void Form_Activate() override;

private:
    void txtDoctorID_KeyPress(int& KeyAscii);
    void cmdTagRad_Click();
    void cmdCancel_Click();
};

} // namespace security
