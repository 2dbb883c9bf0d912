#pragma once

#include "clsPDAF.h"

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace fund {

namespace ui = platform::ui;

// The patient's fund ("CDF") figures in the current department, read afresh at every opening:
// the department's charges of the visit, the fund allocated, its balance and the bill left after
// the fund. The opener sets HospNum and IdNum (and may set the caption), then shows it modally.
class frmPDAF : public ui::Form {
public:
    frmPDAF();

    QString HospNum;
    QString IdNum;

    ui::Frame Frame2{this, "", {120, 60, 4575, 495}};
    ui::Label lblTitle{&Frame2, "CDF Details", {120, 150, 4335, 255}};
    ui::Frame Frame1{this, "", {120, 600, 4575, 1815}};
    ui::Label lblHospBill{&Frame1, "Cost Center Charges :", {120, 270, 2295, 255}};
    ui::TextBox txtHospBill{&Frame1, {2460, 240, 1995, 315}};
    ui::Label lblTotalCDF{&Frame1, "Total CDF :", {120, 630, 2295, 255}};
    ui::TextBox txtTotalCDF{&Frame1, {2460, 600, 1995, 315}};
    ui::Label lblCDFBalance{&Frame1, "CDF Balance :", {120, 990, 2295, 255}};
    ui::TextBox txtCDFBalance{&Frame1, {2460, 960, 1995, 315}};
    ui::Label lblNetHospBill{&Frame1, "Net Hosp. Bill After CDF :", {120, 1350, 2295, 255}};
    ui::TextBox txtNetHospBill{&Frame1, {2460, 1320, 1995, 315}};
    ui::CommandButton cmdClose{this, "&Close", {3480, 2520, 1215, 375}};

protected:
    void Form_Load() override;
};

} // namespace fund
