#pragma once

#include <platform/controls/FlexGrid.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform::ui {

class ComboBox;
class TextBox;

// The floating cell editor of an entry grid: the window's editor controls (a text box, and in
// some windows a combo box or a small button) placed over the grid's current cell, the
// window-wide column table that says where they may open, and the moves between cells.
//
// The window keeps its own handlers, named as the old window names them, and calls the steps it
// needs: place() from its EnterCell, hide() from its LeaveCell, walk() from its MoveToNextCell,
// advance() to pass on (LeaveCell, MoveToNextCell, EnterCell in that order, through the events
// below so the window's own handlers run), editorChanged() from the editor's Change,
// filterKey() from its KeyPress and keyDown() from its KeyDown.
class CellEditor {
public:
    // Reads and writes the text of an editor control.
    struct TextAccess {
        std::function<QString()> get;
        std::function<void(const QString&)> set;
    };
    // Where the editor's text goes.
    enum class Commit {
        OnChange, // every change of the editor's text is written into the cell at once
        OnAccept, // only accept() writes it; leaving the cell drops what was typed
    };
    // What a key does in keyDown().
    enum class KeyAction {
        None,
        Advance, // pass on to the next open cell
        Accept,  // validate, write the text (Commit::OnAccept), then lookup or pass on
        RowUp,   // leave, one row up (not into the fixed rows), enter
        RowDown, // leave, one row down (never adds a row), enter
        Leave,   // leave the cell: the editor hides, the grid keeps the cell
    };
    struct Column {
        bool locked = false; // no editor opens; the walk passes the column by
        bool lookup = false; // Accept hands the text to Lookup instead of passing on
        bool upperCase = false;
        QString allowed;           // when not empty, typed characters outside it are refused
        Control* editor = nullptr; // the control that floats here; nullptr: the text editor
    };

    CellEditor(FlexGrid& grid, Control& textEditor, TextAccess access);
    // The usual case: the window's text box floats.
    CellEditor(FlexGrid& grid, TextBox& textEditor);

    static TextAccess textOf(TextBox& box);
    static TextAccess textOf(ComboBox& combo);

    FlexGrid& grid() { return m_grid; }
    Control& textEditor() { return m_editor; }

    void setCommit(Commit commit) { m_commit = commit; }
    Commit commit() const { return m_commit; }
    // Twips added to the cell's left and top and to its width where the editor is placed.
    void setOffsets(int left, int top, int width);
    // Registers another control that floats (a combo box, a square button) with its text access
    // (none for a button). Hidden by hide() with the text editor.
    void addControl(Control& control, TextAccess access = {});
    void addControl(ComboBox& combo);

    // The window-wide column table (grows as columns are named).
    Column& column(int col);
    const Column& column(int col) const;
    bool ColumnLocked(int col) const { return column(col).locked; }
    void setColumnLocked(int col, bool locked) { column(col).locked = locked; }

    // Places the current column's control over the current cell, loads it with the cell's text
    // (selected, so that typing replaces it, as in any grid), shows it and gives it the focus when
    // it can take it. A locked column shows nothing and returns false (the grid keeps the focus).
    // A button is placed square, as high as the cell.
    bool place();
    // Selects the whole text of the text editor: what is typed next replaces it. For a window
    // that puts a text of its own into the editor once it has the focus.
    void selectText();
    // Only positions and sizes a control over the current cell.
    void placeControl(Control& control, bool square = false);
    // Hides every floating control; with Commit::OnAccept the typed text is dropped.
    void hide();
    // Moves the current cell to the next open column of the row; past the last one, to the
    // first open column of the next row, adding an empty row below the last unless
    // setAddsRows(false). Returns false (nothing moves) when no column is open, or at the last
    // open cell of a grid that adds no rows.
    bool walk();
    // Whether walk() adds a row below the last (an entry grid) or stops there (a table of a
    // fixed size). On by default.
    void setAddsRows(bool adds) { m_addsRows = adds; }
    // Passes on: LeaveCell, MoveToNextCell, EnterCell (each the bound handler, else hide(),
    // walk(), place()). From the last cell of a grid that adds no rows (MoveToNextCell unbound)
    // the keyboard goes on to the window's next control, as Tab takes it, and the editor stays.
    void advance();
    // Leaves the current cell, moves to `row` (same column) and enters it.
    void moveToRow(int row);

    // The editor's text changed (call from its Change): OnChange writes it into the cell.
    void editorChanged();
    // Writes the editor's text into the current cell.
    void accept();
    // The column's key filter on a KeyPress character code (printable characters only; control
    // characters such as Backspace pass): refused (0, with a beep) or upper-cased.
    void filterKey(int& keyAscii) const;
    // Runs the action bound to a key code; returns true when it had one. (Tab never reaches
    // it: as everywhere, Tab moves the focus on and the editor stays where it is.)
    bool keyDown(int keyCode);
    void setKeyAction(int keyCode, KeyAction action) { m_keys[keyCode] = action; }

    // The window's steps of passing on; unbound steps use the built-in ones.
    Event<> LeaveCell;
    Event<> MoveToNextCell;
    Event<> EnterCell;
    // Accept on a lookup column: the window's code entry, given the cell's text.
    Event<const QString&> Lookup;
    // Accept asks it first; setting the flag refuses the text (nothing is written or moved).
    Event<const QString&, bool&> ValidateText;

private:
    Control& controlFor(int col);
    // The cell walk() moves to: row and column (the row may be one past the last); nullopt when
    // it moves nowhere.
    std::optional<std::pair<int, int>> nextCell() const;
    TextAccess accessFor(Control& control) const;

    FlexGrid& m_grid;
    Control& m_editor;
    TextAccess m_access;
    std::vector<std::pair<Control*, TextAccess>> m_others;
    Commit m_commit = Commit::OnChange;
    bool m_addsRows = true;
    int m_dLeft = 0;
    int m_dTop = 0;
    int m_dWidth = 0;
    mutable std::vector<Column> m_columns;
    std::map<int, KeyAction> m_keys;
};

} // namespace platform::ui
