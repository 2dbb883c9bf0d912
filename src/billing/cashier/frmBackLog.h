#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace billing::cashier {

namespace ui = platform::ui;

// "Cash Assessment Back Log Entry": posts a charge slip the cashier has been paid for under its
// official receipt number. The slip is looked up when its box is left (for any control but
// "Cancel") or "Find" is pressed; Save
// is enabled only while the slip shown in the grid is the one in the box, and posts that slip.
class frmBackLog : public ui::Form {
public:
    frmBackLog();

    ui::Label lblChargeSlip{this, "Chargslip Number:", {120, 180, 1575, 255}};
    ui::TextBox txtChargeSlip{this, {1740, 135, 2655, 315}};
    ui::CommandButton cmdFind{this, "", {4440, 90, 495, 405}};
    ui::FlexGrid grdDetails{this, {120, 600, 8655, 1215}};
    ui::Label lblORNum{this, "Manual OR Number:", {120, 1980, 1575, 255}};
    ui::TextBox txtORNum{this, {1740, 1935, 2655, 315}};
    ui::CommandButton cmdSave{this, "Save Request(s)", {5400, 1890, 1635, 405}};
    ui::CommandButton cmdClose{this, "Cancel", {7140, 1890, 1635, 405}};

protected:
    void Form_Load() override;

private:
    // False when the slip could not be looked up or is unknown (the person was told).
    bool LookUpChargeSlip();
    void txtChargeSlip_Change();
    void cmdSave_Click();

    QString m_foundSlip; // the slip the grid shows, trimmed; empty when none
};

} // namespace billing::cashier
