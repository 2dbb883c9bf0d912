#pragma once

#include <platform/controls/SSTab.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>

namespace app {

namespace ui = platform::ui;

// "Shortcut Keys": the fixed lists of the function keys of the main screen (tab 0) and of
// result entry (tab 1). The opener sets SSTab1's Tab, then shows it modally; Escape closes it.
class frmHelp : public ui::Form {
public:
    frmHelp();

    ui::Shape Shape2{this, {0, 0, 9615, 495}};
    ui::Label Label6{this, "Result Entry", {3270, 60, 3135, 300}};
    ui::SSTab SSTab1{this, {0, 480, 6585, 4665}, 2};
    ui::Frame Frame1{ui::Place(&SSTab1, SSTab1.page(0)), "", {120, 120, 6300, 4095}};
    ui::Frame Frame2{ui::Place(&SSTab1, SSTab1.page(1)), "", {120, 120, 6300, 4095}};
    // Each row of a list: the key, "=", the description; rows 0-11 on Frame1, 12-23 on Frame2.
    ui::ControlArray<ui::Label> lblKey{this};
    ui::ControlArray<ui::Label> lblEquals{this};
    ui::ControlArray<ui::Label> lblDescription{this};

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void SSTab1_KeyDown(int& KeyCode, int Shift);
};

} // namespace app
