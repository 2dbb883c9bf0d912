#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace billing::followup {

namespace ui = platform::ui;

// "Doctor Professional Fee": the professional fees of the procedures charged under one charge
// slip. It only reads.
class frmDoctorPF : public ui::Form {
public:
    frmDoctorPF();

    ui::Label lblLabel{this, "Chargslip Number:", {120, 165, 1575, 255}};
    ui::TextBox txtChargeSlip{this, {1740, 120, 2415, 315}};
    ui::CommandButton cmdFind{this, "Find", {4260, 105, 855, 345}};
    ui::FlexGrid grdDetails{this, {120, 600, 14175, 4455}};

private:
    void cmdFind_Click();
};

} // namespace billing::followup
