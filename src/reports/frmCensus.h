#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>

namespace reports {

namespace ui = platform::ui;

// "Inpatient Census": the census of the hospital's admitted patients on the server's current
// day, all patients in alphabetical order or grouped by nursing station. Each "&View" has the
// patient database prepare the day's census and shows its report; the window stays open for the
// other census. One instance, shown modally by the main window.
class frmCensus : public ui::Form {
public:
    frmCensus();

    ui::Shape Shape2{this, {0, 0, 5115, 495}};
    ui::Label Label6{this, "Inpatient Census", {120, 120, 4000, 255}};
    ui::Frame Frame1{this, "", {240, 690, 4635, 1215}};
    ui::ControlArray<ui::OptionButton> optCensus{this};
    ui::CommandButton cmdView{this, "&View", {2040, 2100, 1335, 495}};
    ui::CommandButton cmdClose{this, "&Close", {3540, 2100, 1335, 495}};

protected:
    void Form_Load() override;

private:
    void cmdView_Click();
    void cmdClose_Click();
    // Prepares the census of the server's day and shows it, by station or alphabetically.
    void PrintCensus();
};

} // namespace reports
