#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace scheduling {

namespace ui = platform::ui;

// One procedure document with its print ("STANDARD OPERATING PROCEDURE DETAILS"). The list
// writes the four fields and shows it modally; afterwards CloseList tells whether the list closes
// too (Close and Print & Close) or stays (Back, the close box).
class frmSOPDetails : public ui::Form {
public:
    frmSOPDetails();

    bool CloseList = false;

    ui::Shape Shape1{this, {0, 0, 8475, 615}};
    ui::Label lblTitle{this, "STANDARD OPERATING PROCEDURE DETAILS", {120, 150, 8175, 375}};
    ui::ControlArray<ui::Label> lblField{this};
    ui::TextBox txtTitle{this, {1800, 780, 6495, 315}};
    ui::TextBox txtSOPNo{this, {1800, 1200, 2535, 315}};
    ui::TextBox txtSOPCode{this, {5760, 1200, 2535, 315}};
    ui::TextBox txtDescription{this, {1800, 1620, 6495, 2655}, ui::MultiLine};
    ui::CommandButton cmdPrint{this, "&Print && Close", {3600, 4440, 1575, 375}};
    ui::CommandButton cmdClose{this, "&Close", {5280, 4440, 1455, 375}};
    ui::CommandButton cmdBack{this, "&Back ", {6840, 4440, 1455, 375}};

protected:
    void Form_Load() override;

private:
    void cmdPrint_Click();
};

} // namespace scheduling
