#pragma once

namespace platform::ui {
class FlexGrid;
class TextBox;
} // namespace platform::ui

namespace shared {

// The feel shared by entry fields and list grids: capitals as typed, the whole text selected on
// entry, the field with the focus tinted, and a list sorted by a click on a column header.

// The code of the typed character's capital; every other key (digits, Enter, Backspace...)
// unchanged.
int UpperKeyAscii(int keyAscii);

// Selects the box's whole text (nothing in an empty box).
void SelectAllText(platform::ui::TextBox& box);

// Light yellow while the box has the focus; white after.
void HighlightBox(platform::ui::TextBox& box);
void UnhighlightBox(platform::ui::TextBox& box);

// The last header sort of any list: one for the whole program. A list window resets it when it
// loads (resetGridSort), so that its first sort starts ascending.
struct GridSortState {
    int GridSortColumn = -1; // negative: none
    int GridSortOrder = 1;   // 1 ascending, 2 descending
};
GridSortState& gridSortState();
void resetGridSort();

// Sorts the grid's data rows by column `col`: ascending, or the other way round when `col` was
// the last column sorted; moves the "> " (ascending) or "< " (descending) mark in front of the
// header text (row 0) from the last sorted column to this one. A failure is shown ("There was a
// problem sorting the list. ") and the grid stays shown. Windows call it when the mouse is
// released on the header row, with the column under the pointer.
void SortGridColumn(int col, platform::ui::FlexGrid& grid);
// The same; the request monitoring list's entry.
void SortGridColumnH(int col, platform::ui::FlexGrid& grid);

} // namespace shared
