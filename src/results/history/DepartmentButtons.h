#pragma once

#include <department/DepartmentButtons.h>
#include <platform/controls/FlexGrid.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>

#include <QString>

// The row of department buttons the result-history windows show when the department's sections
// are unified: one option button per active department of the user, captioned with its
// RevenueID. The user's list holds up to twenty departments; all of them get a button.
namespace results::history {

namespace ui = platform::ui;

// Where the department buttons sit, under `top`: up to 11 in a row, 780 x 405 twips, the
// second row 450 twips under the first.
department::DepartmentButtonRows historyButtonRows(int top);

// Buttons 1 to 20 in the rows at `top`, hidden and without caption, grey with light bold Arial
// 12 pt text.
void createHistoryButtons(ui::ControlArray<ui::OptionButton>& buttons, ui::Place place, int top);

// The height of the band the rows of buttons sit in, and what the second row adds when shown.
inline constexpr int kBandHeight = 1140;
inline constexpr int kSecondButtonRow = 450;

// The parts both result-history windows share: the header band with its title and department
// buttons, the list in its frame on the left and the result text in its frame beside it,
// narrower and shorter than its frame's room by the two insets.
struct HistoryParts {
    ui::Shape& header;
    ui::Label& title;
    ui::ControlArray<ui::OptionButton>& buttons;
    ui::Shape& listFrame;
    platform::ui::FlexGrid& list;
    ui::Shape& textFrame;
    platform::richtext::RichTextBox& text;
    int textWidthInset;
    int textHeightInset;
};
// The windows' constructor look: the grey band with its white title, the department buttons
// (hidden), the list selecting whole rows.
void styleHistoryParts(ui::Form& window, const HistoryParts& parts);
// With the set-up's colour scheme on, paints the band, frames and buttons; then shows the user's
// department buttons, deepening the band for a second row. Returns how many are shown. Database
// errors go to the caller.
int showHistoryDepartments(const HistoryParts& parts);
// Fits the parts to the window's size.
void fitHistoryLayout(const ui::Form& window, const HistoryParts& parts);

} // namespace results::history
