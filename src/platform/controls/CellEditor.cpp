/*
 * Moves one text control, and optionally extra registered controls, over the grid's current cell
 * and loads it from the cell. Its text is written back on each change or only on accept. A column
 * table, grown on demand, decides which cells open, which control floats there and how typed keys
 * are filtered. Moves between cells run through three events the window may bind, each falling
 * back to hide(), walk() or place(). keyDown() maps key codes to those moves.
 */
#include <platform/controls/CellEditor.h>

#include <platform/runtime/SoftAssert.h>
#include <platform/ui/Beep.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>

namespace platform::ui {

CellEditor::CellEditor(FlexGrid& grid, Control& textEditor, TextAccess access)
    : m_grid(grid), m_editor(textEditor), m_access(std::move(access))
{
    for (Event<>* event : {&LeaveCell, &MoveToNextCell, &EnterCell})
        event->setWindow(grid.Parent());
    Lookup.setWindow(grid.Parent());
    ValidateText.setWindow(grid.Parent());
    // Without both accessors the constructor returns here, before any key is bound.
    RIS_ASSERT(m_access.get && m_access.set, return );
    // Enter (13) accepts and Escape (27) leaves by default; setKeyAction can rebind these or add
    // others.
    m_keys[13] = KeyAction::Accept;
    m_keys[27] = KeyAction::Leave;
}

CellEditor::CellEditor(FlexGrid& grid, TextBox& textEditor)
    : CellEditor(grid, textEditor, textOf(textEditor))
{
}

CellEditor::TextAccess CellEditor::textOf(TextBox& box)
{
    // The lambdas capture the box by reference, so the box must outlive every copy of the returned
    // access.
    return {[&box] { return box.Text(); }, [&box](const QString& text) { box.setText(text); }};
}

CellEditor::TextAccess CellEditor::textOf(ComboBox& combo)
{
    return {[&combo] { return combo.Text(); },
            [&combo](const QString& text) { combo.setText(text); }};
}

void CellEditor::setOffsets(int left, int top, int width)
{
    m_dLeft = left;
    m_dTop = top;
    m_dWidth = width;
}

void CellEditor::addControl(Control& control, TextAccess access)
{
    m_others.emplace_back(&control, std::move(access));
}

void CellEditor::addControl(ComboBox& combo)
{
    addControl(combo, textOf(combo));
}

CellEditor::Column& CellEditor::column(int col)
{
    // A negative column is asserted and read as column 0. A column past the end grows the table;
    // e.g. column(5) on a 2-entry table resizes it to 6 default, open columns.
    RIS_ASSERT(col >= 0, col = 0);
    if (m_columns.size() <= std::size_t(col))
        m_columns.resize(col + 1);
    return m_columns[col];
}

const CellEditor::Column& CellEditor::column(int col) const
{
    // The const overload grows the table too, since m_columns is mutable. nextCell() and
    // filterKey() reach past the end through it.
    RIS_ASSERT(col >= 0, col = 0);
    if (m_columns.size() <= std::size_t(col))
        m_columns.resize(col + 1);
    return m_columns[col];
}

Control& CellEditor::controlFor(int col)
{
    Control* chosen = column(col).editor;
    return chosen ? *chosen : m_editor;
}

CellEditor::TextAccess CellEditor::accessFor(Control& control) const
{
    // A control that is neither the text editor nor registered with text, such as a button, gets
    // empty accessors. place() reads that as "place square, load nothing".
    if (&control == &m_editor)
        return m_access;
    for (const auto& [other, access] : m_others)
        if (other == &control)
            return access;
    return {};
}

void CellEditor::placeControl(Control& control, bool square)
{
    const int height = m_grid.CellHeight();
    // Square makes width equal the cell height. Otherwise it is the cell width plus the width
    // offset, e.g. 1200 + (-30) = 1170.
    int width = square ? height : m_grid.CellWidth() + m_dWidth;
    // A hidden or negative-width cell keeps the editor's own width.
    if (width <= 0)
        width = control.Width();
    // The cell's position inside the grid is shifted by the grid's Left/Top, giving a position in
    // the grid's parent. The offsets are added last.
    control.Move(m_grid.Left() + m_grid.CellLeft() + m_dLeft,
                 m_grid.Top() + m_grid.CellTop() + m_dTop, width, height);
}

bool CellEditor::place()
{
    const int col = m_grid.Col();
    if (column(col).locked)
        return false;
    Control& control = controlFor(col);
    const TextAccess access = accessFor(control);
    // The cell text is loaded before the control is shown, so the control never shows the previous
    // cell's text.
    placeControl(control, !access.set);
    if (access.set)
        access.set(m_grid.Text());
    control.setVisible(true);
    control.ZOrder(0);
    // SetFocus is tried only after showing, and is skipped when the control is still not visible
    // or is disabled.
    if (control.Visible() && control.Enabled())
        control.SetFocus();
    // Only the text editor gets its text selected; other floating controls keep their own
    // selection.
    if (&control == &m_editor)
        selectText();
    return true;
}

void CellEditor::selectText()
{
    if (auto* box = dynamic_cast<TextBox*>(&m_editor)) {
        box->setSelStart(0);
        box->setSelLength(int(box->Text().size()));
    }
}

void CellEditor::hide()
{
    m_editor.setVisible(false);
    for (const auto& [other, access] : m_others)
        other->setVisible(false);
    // Under OnChange the text is already in the cell, so the editor keeps it.
    if (m_commit == Commit::OnAccept)
        m_access.set(QString());
}

std::optional<std::pair<int, int>> CellEditor::nextCell() const
{
    const int cols = m_grid.Cols();
    const int row = m_grid.Row();
    for (int c = m_grid.Col() + 1; c < cols; ++c) {
        if (!column(c).locked)
            return std::pair{row, c};
    }
    // Past the last open column of the row, a grid that adds no rows stops at its last row.
    if (!m_addsRows && row >= m_grid.Rows() - 1)
        return std::nullopt;
    // The first unlocked column after the fixed columns, one row down. With Rows 3 on row 2 this
    // gives row 3, which walk() creates. If every column is locked, it gives nothing.
    for (int c = m_grid.FixedCols(); c < cols; ++c) {
        if (!column(c).locked)
            return std::pair{row + 1, c};
    }
    return std::nullopt;
}

bool CellEditor::walk()
{
    const auto next = nextCell();
    if (!next)
        return false;
    const auto [row, col] = *next;
    if (row >= m_grid.Rows())
        m_grid.setRows(row + 1);
    m_grid.setRow(row);
    m_grid.setCol(col);
    return true;
}

void CellEditor::advance()
{
    // With no bound move and no open cell ahead, the focus leaves the grid. The editor is neither
    // hidden nor moved.
    if (!MoveToNextCell.bound() && !nextCell()) {
        if (Form* window = m_grid.Parent())
            window->focusNextControl();
        return;
    }
    // Leave runs before the move, so a bound LeaveCell still sees the cell being left as the
    // current one.
    if (LeaveCell.bound())
        LeaveCell();
    else
        hide();
    if (MoveToNextCell.bound())
        MoveToNextCell();
    else
        walk();
    if (EnterCell.bound())
        EnterCell();
    else
        place();
}

void CellEditor::moveToRow(int row)
{
    // Fixed rows, rows past the end and the current row are ignored, so RowUp on the first data
    // row and RowDown on the last do nothing.
    if (row < m_grid.FixedRows() || row >= m_grid.Rows() || row == m_grid.Row())
        return;
    if (LeaveCell.bound())
        LeaveCell();
    else
        hide();
    m_grid.setRow(row);
    if (EnterCell.bound())
        EnterCell();
    else
        place();
}

void CellEditor::editorChanged()
{
    // Skipped while the editor is hidden, e.g. when place() loads the cell text before showing it,
    // so that load is not written back.
    if (m_commit == Commit::OnChange && m_editor.Visible())
        m_grid.setText(m_access.get());
}

void CellEditor::accept()
{
    m_grid.setText(m_access.get());
}

void CellEditor::filterKey(int& keyAscii) const
{
    // Codes under 32, such as Backspace 8 or Enter 13, pass unfiltered.
    if (keyAscii < 32)
        return;
    const Column& c = column(m_grid.Col());
    const QChar ch(keyAscii);
    // The allowed set is checked before upper-casing. With allowed "ABC", a typed 'a' is refused
    // and beeps, not turned into 'A'.
    if (!c.allowed.isEmpty() && !c.allowed.contains(ch)) {
        keyAscii = 0;
        Beep();
        return;
    }
    if (c.upperCase)
        keyAscii = ch.toUpper().unicode();
}

bool CellEditor::keyDown(int keyCode)
{
    const auto found = m_keys.find(keyCode);
    if (found == m_keys.end() || found->second == KeyAction::None)
        return false;
    switch (found->second) {
    case KeyAction::Advance:
        advance();
        break;
    case KeyAction::Accept: {
        const QString text = m_access.get();
        bool refuse = false;
        // A refusal leaves the cell, the editor and the current cell untouched.
        ValidateText(text, refuse);
        if (refuse)
            break;
        if (m_commit == Commit::OnAccept)
            accept();
        // Lookup gets the cell's text. Under OnAccept it was just written; under OnChange it
        // already matches the editor. The current cell does not move.
        if (column(m_grid.Col()).lookup)
            Lookup(m_grid.Text());
        else
            advance();
        break;
    }
    case KeyAction::RowUp:
        moveToRow(m_grid.Row() - 1);
        break;
    case KeyAction::RowDown:
        moveToRow(m_grid.Row() + 1);
        break;
    case KeyAction::Leave:
        if (LeaveCell.bound())
            LeaveCell();
        else
            hide();
        break;
    case KeyAction::None:
        break;
    }
    // True for every bound action, including a refused Accept.
    return true;
}

} // namespace platform::ui
