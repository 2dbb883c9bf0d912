#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>

namespace app {

namespace ui = platform::ui;

// "DEDUVUROZ: Color Selection": the user picks the three colours of his scheme on their swatches
// and stores them with "&Apply "; "&Close" stores nothing. Each opening starts from the stored
// colours when the department's scheme is on, from the designed ones otherwise.
class frmColorScheme : public ui::Form {
public:
    frmColorScheme();

    ui::Label lblBand{this, " Color Scheme", {0, 0, 4335, 375}};
    ui::Label Label1{this, "BackColor : ", {240, 600, 1335, 255}};
    ui::Label lblBackColor{this, "", {1680, 540, 2295, 375}};
    ui::Label Label2{this, "BandColor :", {240, 1080, 1335, 255}};
    ui::Label lblBandColor{this, "", {1680, 1020, 2295, 375}};
    ui::Label Label3{this, "ForeColor : ", {240, 1560, 1335, 255}};
    ui::Label lblOther{this, "", {1680, 1500, 2295, 375}};
    ui::CommandButton cmdApply{this, "&Apply ", {1200, 2160, 1335, 375}};
    ui::CommandButton cmdClose{this, "&Close", {2640, 2160, 1335, 375}};

protected:
    void Form_Load() override;

private:
    // Asks the colour dialog, starting on its last choice; empty when cancelled.
    std::optional<ui::OleColor> pickColor();
    void lblBackColor_Click();
    void lblBandColor_Click();
    void lblOther_Click();
    void cmdApply_Click();
    void cmdClose_Click();

    ui::OleColor m_dialogColor = ui::vbBlack;
};

} // namespace app
