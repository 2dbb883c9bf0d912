#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>

#include <QString>

#include <initializer_list>

namespace films::folders {

namespace ui = platform::ui;

// The options window of a lending report: "&View" shows the report of the current department in
// the order chosen ("Patient Name" when the window opens); the window stays open for another
// order.
class FilmReportOptions : public ui::Form {
public:
    ui::Shape Shape2{this, {0, 0, 4335, 495}};
    ui::Label Label6{this, "", {120, 90, 4095, 315}};
    ui::Frame fraSort{this, "", {120, 600, 4095, 3375}};
    ui::Label lblArrange{&fraSort, "Arrange report according to:", {120, 240, 3855, 255}};
    ui::ControlArray<ui::OptionButton> optSort{this};
    ui::CommandButton cmdView{this, "&View", {1680, 4080, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {3000, 4080, 1215, 375}};

protected:
    // One order of the report: the option's index is its sort letter.
    struct SortOption {
        int index;
        const char* caption;
    };
    // The options stand in the window in the order given.
    FilmReportOptions(const QString& caption, const QString& title,
                      std::initializer_list<SortOption> options);

    void Form_Load() override;
    // Shows the report sorted by `letter`.
    virtual void viewReport(const QString& letter) = 0;

private:
    void cmdView_Click();
};

} // namespace films::folders
