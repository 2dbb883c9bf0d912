#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// Registers one new walk-in (cash) patient under the next free walk-in number and closes. The
// opener reads NewEntry after the window closes (true after a save). An opener that sets
// FromAssessment before showing it gets the new number handed to the patient picker and the cash
// assessment window; the window clears FromAssessment when it closes, so that a later opener
// hands nothing on unless it asks.
class frmWalkIn : public ui::Form {
public:
    frmWalkIn();

    bool NewEntry = false;
    bool FromAssessment = false;
    // The number of the last walk-in this window registered.
    QString WalkInNumber;

    ui::Shape Shape1{this, {0, 0, 6855, 615}};
    ui::Label lblTitle{this, "Walk-In Patient Entry", {120, 150, 6495, 375}};

    ui::Frame fraName{this, "Patient's Name", {120, 720, 6525, 975}};
    ui::Label lblSname{&fraName, "Last Name", {120, 240, 2055, 255}};
    ui::Label lblFname{&fraName, "First Name", {2235, 240, 2055, 255}};
    ui::Label lblMname{&fraName, "Middle Name", {4350, 240, 2055, 255}};
    ui::TextBox txtSname{&fraName, {120, 510, 2055, 315}};
    ui::TextBox txtFname{&fraName, {2235, 510, 2055, 315}};
    ui::TextBox txtMname{&fraName, {4350, 510, 2055, 315}};

    ui::Frame fraSex{this, "Sex", {120, 1800, 2055, 975}};
    ui::ControlArray<ui::OptionButton> optSex{this};
    ui::Frame fraBirth{this, "Birth Date", {2280, 1800, 2295, 975}};
    ui::TextBox txtBirth{&fraBirth, {120, 330, 2055, 315}};
    ui::Label lblBirthHint{&fraBirth, "mm/dd/yyyy", {120, 660, 2055, 255}};
    ui::Frame fraAge{this, "Age", {4680, 1800, 1965, 975}};
    ui::TextBox txtAge{&fraAge, {120, 330, 1725, 315}};

    ui::Frame fraCivil{this, "Civil Status", {120, 2880, 6525, 855}};
    ui::ControlArray<ui::OptionButton> optCivil{this};

    ui::Frame fraAddress{this, "Address", {120, 3840, 6525, 1575}};
    ui::Label lblHouse{&fraAddress, "House No./Street", {120, 240, 3135, 255}};
    ui::TextBox txtHouse{&fraAddress, {120, 510, 3135, 315}};
    ui::Label lblBarangay{&fraAddress, "Barangay", {3360, 240, 3045, 255}};
    ui::TextBox txtBarangay{&fraAddress, {3360, 510, 3045, 315}};
    ui::Label lblTown{&fraAddress, "Province/Town", {120, 900, 3135, 255}};
    ui::TextBox txtTown{&fraAddress, {120, 1140, 5775, 315}};
    ui::CommandButton cmdAddress{&fraAddress, "...", {5955, 1140, 450, 315}};

    ui::CommandButton cmdSave{this, "&Save", {4200, 5535, 1155, 375}};
    ui::CommandButton cmdClose{this, "&Close", {5490, 5535, 1155, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void textBox_KeyPress(int& KeyAscii);
    void txtBirth_KeyPress(int& KeyAscii);
    void cmdAddress_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void handOver(const QString& number);

    QString m_addressCode;
};

} // namespace patients
