#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>

namespace films::folders {

namespace ui = platform::ui;

// "Returned Films Report Options": "&View" shows the returned films report of the current
// department in the order chosen
// ("Patient Name" when the window opens); the window stays open for another order.
class frmReturnReport : public ui::Form {
public:
    frmReturnReport();

    ui::Shape Shape2{this, {0, 0, 4335, 495}};
    ui::Label Label6{this, "Returned Films Report", {120, 90, 4095, 315}};
    ui::Frame fraSort{this, "", {120, 600, 4095, 3375}};
    ui::Label lblArrange{&fraSort, "Arrange report according to:", {120, 240, 3855, 255}};
    ui::ControlArray<ui::OptionButton> optSort{this};
    ui::CommandButton cmdView{this, "&View", {1680, 4080, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {3000, 4080, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void cmdView_Click();
};

} // namespace films::folders
