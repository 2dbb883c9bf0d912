#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace masters::exams {

namespace ui = platform::ui;

// "Default Radiologist" of the current department: a last name typed and left chooses the
// doctor from the doctor picker; "&Save" stores him (adding the department's row when it has
// none) with an audit row, makes him the running program's default radiologist and closes.
class frmDefaultRadio : public ui::Form {
public:
    frmDefaultRadio();

    ui::Shape Shape1{this, {0, 0, 5775, 495}};
    ui::Label lblTitle{this, "Default Radiologist", {120, 90, 5535, 315}};
    ui::Shape Shape2{this, {120, 600, 5535, 1815}};
    ui::Label lblCode{this, "Doctors Code", {240, 765, 1335, 255}};
    ui::TextBox txtCode{this, {1620, 720, 1335, 315}};
    ui::Label lblLastName{this, "Last Name", {240, 1125, 1335, 255}};
    ui::TextBox txtLastName{this, {1620, 1080, 3855, 315}};
    ui::Label lblFirstName{this, "First Name", {240, 1485, 1335, 255}};
    ui::TextBox txtFirstName{this, {1620, 1440, 3855, 315}};
    ui::Label lblMiddleName{this, "Middle Name", {240, 1845, 1335, 255}};
    ui::TextBox txtMiddleName{this, {1620, 1800, 3855, 315}};
    ui::CommandButton cmdSave{this, "&Save", {3060, 2580, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {4440, 2580, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void txtLastName_KeyPress(int& KeyAscii);
    void txtLastName_LostFocus();
    void cmdSave_Click();
    void cmdClose_Click();

    // Whether the last name was typed since the boxes were filled: only a typed name is looked
    // up when the box is left.
    bool m_nameTyped = false;
};

inline constexpr char ChooseRadiologistText[] = "Please choose the default radiologist.";

} // namespace masters::exams
