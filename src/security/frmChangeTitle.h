#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/TextBox.h>

namespace security {

namespace ui = platform::ui;

// "Doctor's Title and Position": "..." (or Enter in the code box) finds a doctor through the
// doctor picker and, when the doctor is tagged as a radiologist, shows the position and the
// title and enables "&Save", which stores both with an audit row of the change and empties the
// window. A code that is no radiologist disables "&Save"; a save that finds the radiologist gone
// is said so and writes nothing.
class frmChangeTitle : public ui::Form {
public:
    frmChangeTitle();

    ui::Frame fraSearch{this, "Search Doctor", {120, 120, 6615, 735}};
    ui::TextBox txtDoctorID{&fraSearch, {120, 300, 1215, 315}};
    ui::CommandButton cmdDoctor{&fraSearch, "...", {1380, 300, 435, 315}};
    ui::TextBox txtDoctor{&fraSearch, {1860, 300, 4635, 315}};
    ui::Frame fraTitle{this, "DOCTOR TITLE", {120, 960, 6615, 735}};
    ui::TextBox txtTitle{&fraTitle, {120, 300, 6375, 315}};
    ui::Frame fraExtension{this, "DOCTOR EXTENSION", {120, 1800, 6615, 735}};
    ui::TextBox Text1{&fraExtension, {120, 300, 6375, 315}};
    ui::CommandButton cmbSave{this, "&Save", {5520, 2640, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void txtDoctorID_KeyPress(int& KeyAscii);
    void cmdDoctor_Click();
    void cmbSave_Click();

    QString m_doctorId; // the radiologist the last look-up found, whatever the box holds now
    QString m_doctorName;
    QString m_oldPosition; // as the last look-up found them
    QString m_oldTitle;
};

} // namespace security
