#include "FilmCountGrid.h"

#include "FilmCounts.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/TextBox.h>

namespace films {

namespace ui = platform::ui;

FilmCountGrid::FilmCountGrid(ui::FlexGrid& grid, ui::TextBox& editor)
    : m_grid(grid), m_editor(editor)
{
}

void FilmCountGrid::bind()
{
    m_editor.setVisible(false);
    m_editor.setTabStop(false);
    m_editor.setBackColor(ui::vbInfoBackground);
    m_editor.setFontName(QStringLiteral("Arial"));
    m_editor.setFontSize(9);
    m_editor.setFontBold(true);
    m_grid.Click = [this] { grdTable_Click(); };
    m_grid.EnterCell = [this] { grdTable_EnterCell(); };
    m_grid.LeaveCell = [this] { grdTable_LeaveCell(); };
    m_editor.Change = [this] { txtEntry_Change(); };
    m_editor.GotFocus = [this] { txtEntry_GotFocus(); };
    m_editor.KeyDown.bind(this, &FilmCountGrid::txtEntry_KeyDown);
    m_editor.KeyPress.bind(this, &FilmCountGrid::txtEntry_KeyPress);
    m_editor.MouseUp = [this](int Button, int, double, double) { txtEntry_MouseUp(Button); };
}

void FilmCountGrid::grdTable_Click()
{
    grdTable_EnterCell();
}

void FilmCountGrid::grdTable_EnterCell()
{
    if (m_grid.Row() < m_grid.FixedRows() || m_grid.Col() < m_grid.FixedCols())
        return;
    m_accepted = m_grid.Text();
    m_editor.setText(m_accepted);
    const int width = m_grid.CellWidth();
    m_editor.Move(m_grid.Left() + m_grid.CellLeft(), m_grid.Top() + m_grid.CellTop(),
                  width > 0 ? width : m_editor.Width(), m_grid.CellHeight());
    m_editor.setVisible(true);
    m_editor.ZOrder(0);
    if (m_editor.Visible()) {
        m_editor.SetFocus();
        // Selected, so that what is typed replaces the count: the focus selects only when it
        // moves, and a click on the cell that already holds the editor moves none.
        selectAll();
    }
}

void FilmCountGrid::grdTable_LeaveCell()
{
    m_editor.setVisible(false);
}

void FilmCountGrid::txtEntry_Change()
{
    if (m_restoring)
        return;
    const QString text = m_editor.Text();
    if (!typedCount(text)) {
        ui::MsgBox(QString::fromLatin1(FilmCountRangeText), ui::vbExclamation);
        m_restoring = true;
        m_editor.setText(m_accepted);
        m_editor.setSelStart(int(m_accepted.size()));
        m_restoring = false;
        return;
    }
    m_accepted = text;
    m_grid.setTextMatrix(m_grid.Row(), m_grid.Col(), text);
}

void FilmCountGrid::txtEntry_GotFocus()
{
    selectAll();
}

void FilmCountGrid::txtEntry_MouseUp(int Button)
{
    // A click on the cell the editor stands over lands on the editor, whose press puts the
    // caret where it fell: the count is selected again, as a click on any other count cell
    // shows it, unless the mouse was dragged over a part of it.
    if (Button == ui::vbLeftButton && m_editor.SelLength() == 0)
        selectAll();
}

void FilmCountGrid::selectAll()
{
    m_editor.setSelStart(0);
    m_editor.setSelLength(int(m_editor.Text().size()));
}

void FilmCountGrid::txtEntry_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyUp && m_grid.Row() > m_grid.FixedRows())
        moveToRow(m_grid.Row() - 1);
    else if (KeyCode == ui::vbKeyDown && m_grid.Row() + 1 < m_grid.Rows())
        moveToRow(m_grid.Row() + 1);
}

void FilmCountGrid::txtEntry_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    moveOn();
}

void FilmCountGrid::moveOn()
{
    // The count is in its cell already: every change went there as it was typed.
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (col + 1 < m_grid.Cols())
        moveToCell(row, col + 1);
    else if (row + 1 < m_grid.Rows())
        moveToCell(row + 1, m_grid.FixedCols());
    else if (ui::Form* window = m_editor.Parent())
        window->focusNextControl();
}

void FilmCountGrid::moveToRow(int row)
{
    moveToCell(row, m_grid.Col());
}

void FilmCountGrid::moveToCell(int row, int col)
{
    // The editor moves with the keyboard in it: hidden first, it would hand the keyboard on to
    // the window's next control (and a reader would hear that control) until it is placed.
    m_grid.setRow(row);
    m_grid.setCol(col);
    grdTable_EnterCell();
}

void FilmCountGrid::activated()
{
    if (m_editor.Visible())
        return;
    m_shownCounts = counts();
    grdTable_EnterCell();
}

QStringList FilmCountGrid::counts() const
{
    QStringList texts;
    for (int row = m_grid.FixedRows(); row < m_grid.Rows(); ++row)
        for (int col = m_grid.FixedCols(); col < m_grid.Cols(); ++col)
            texts << m_grid.TextMatrix(row, col);
    return texts;
}

bool FilmCountGrid::countsChanged() const
{
    return counts() != m_shownCounts;
}

} // namespace films
