#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace billing::followup {

namespace ui = platform::ui;

// "Charge Slip Verification": the charges the database holds under a typed charge slip number.
// With unified sections the user's departments are offered as option buttons; choosing one
// makes it the program's current department.
class frmVerifySlip : public ui::Form {
public:
    frmVerifySlip();

    ui::Shape Shape2{this, {0, 0, 9735, 495}};
    ui::Label Label6{this, "Charge Slip Verification     ", {120, 90, 6000, 315}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Label Label1{this, "Charge Slip #", {120, 1350, 1215, 255}};
    ui::TextBox txtRefNum{this, {1380, 1305, 2415, 315}};
    ui::CommandButton cmdSearch{this, "...", {3840, 1290, 435, 345}};
    ui::FlexGrid grdSlip{this, {120, 1740, 9495, 3615}};
    ui::CommandButton cmdReset{this, "&Reset", {7080, 5460, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {8400, 5460, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void optDepartment_Click(int Index);
    void txtRefNum_KeyPress(int& KeyAscii);
    void cmdSearch_Click();
    void cmdReset_Click();
    void setSlipWidths();
};

} // namespace billing::followup
