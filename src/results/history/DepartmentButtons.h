#pragma once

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

// Buttons 1 to 20, hidden and without caption: 1 to 11 in one row at `top` (left edges 240,
// 1020, ... 8010, 780 x 405 twips, grey with light bold Arial 12 pt text), 12 to 20 in a second
// row under it.
void createDepartmentButtons(ui::ControlArray<ui::OptionButton>& buttons, ui::Place place, int top);

// The height of the band the rows of buttons sit in, and what the second row adds when shown.
inline constexpr int kBandHeight = 1140;
inline constexpr int kSecondButtonRow = 450;

// Reloads the user's list of active departments and shows one button per department up to the
// first empty entry (caption and tag the RevenueID, tool tip the section name); the others are
// hidden. Returns how many are shown. Database errors go to the caller.
int showDepartmentButtons(ui::ControlArray<ui::OptionButton>& buttons);

// The shown button whose tag is `revenueId`; 0 when there is none.
int departmentButtonOf(const ui::ControlArray<ui::OptionButton>& buttons, const QString& revenueId);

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
