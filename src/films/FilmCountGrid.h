#pragma once

#include <QString>
#include <QStringList>

namespace platform::ui {
class FlexGrid;
class TextBox;
} // namespace platform::ui

namespace films {

// The film count grid of the film windows of a request: the window's grid `grdTable` only shows,
// and its text box `txtEntry` floats over the current cell as the cell's editor, writing every
// change into the cell at once. Up and Down arrows move one row (never into the heading row,
// never past the last row). Enter moves on as in the request windows: to the next count cell of
// the row, then to the first of the next row; from the last count cell the focus goes on to the
// window's next control, as Tab takes it. The editor shows the text of the cell it is placed
// over selected, so that typing replaces the count, and a click on the editor where it stands
// selects the count again. A text that is no whole count (a fraction) or whose count would not
// fit in 32 bits is refused where it is typed: the editor says so and goes back to the text it
// held before.
//
// The window keeps its handlers' names and binds them here (FilmCountGrid::bind does it).
class FilmCountGrid {
public:
    FilmCountGrid(platform::ui::FlexGrid& grid, platform::ui::TextBox& editor);

    // Binds the eight handlers to the grid's and the editor's events and gives the editor its
    // look: borderless, the tooltip colour, bold Arial 9, no Tab stop.
    void bind();

    // The window's Form_Activate. The first activation after the window filled its cells (the
    // editor is still hidden) places the editor over the current cell and keeps the counts
    // shown, for countsChanged(); a later one (the window back from a pick list or a message
    // box) leaves the focus where the person left it.
    void activated();
    // Whether a count cell differs from what the window showed when it opened.
    bool countsChanged() const;

    void grdTable_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int& KeyCode, int Shift);
    void txtEntry_KeyPress(int& KeyAscii);
    void txtEntry_MouseUp(int Button);

private:
    void moveToRow(int row);
    void moveToCell(int row, int col);
    // Enter: the next count cell, or the window's next control after the last one.
    void moveOn();
    void selectAll();
    QStringList counts() const;

    platform::ui::FlexGrid& m_grid;
    platform::ui::TextBox& m_editor;
    // The editor's last text that was a count in range: what a refused change goes back to.
    QString m_accepted;
    bool m_restoring = false;
    QStringList m_shownCounts;
};

} // namespace films
