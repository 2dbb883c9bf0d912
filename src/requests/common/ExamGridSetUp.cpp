/*
 * Prepares and steers a request window's exam grid and its floating cell editor. connectExamGrid
 * wires the window's cell routines to both the grid and the editor. layOutExamGrid sets each
 * column's heading, width and editing rules from the department's radiology set-up. The other
 * helpers serve the window's cell routines: finding a duplicate code, deciding which doctor cells
 * the editor skips, yielding to events without losing the current cell, and keeping the price
 * locks across a move.
 */
#include "ExamGridSetUp.h"

#include <department/RadioSetup.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>

#include <utility>

namespace requests::common {

namespace ui = platform::ui;

void connectExamGrid(const ExamGridParts& parts, std::function<void()> enterCell,
                     std::function<void()> leaveCell, std::function<void()> moveToNextCell)
{
    // leaveCell is copied here and moved into the grid only at the end, while enterCell is copied
    // to all three of its handlers; moving either one earlier would leave the later handlers
    // empty.
    parts.editor.LeaveCell = leaveCell;
    parts.editor.MoveToNextCell = std::move(moveToNextCell);
    parts.editor.EnterCell = enterCell;
    // The type list and the film button become controls the editor can place over a cell;
    // layOutExamGrid assigns them to the Routine and film columns.
    parts.editor.addControl(parts.type);
    parts.editor.addControl(parts.film);
    // KeyAction::None keeps the editor from acting on Return and Escape itself, leaving both keys
    // to the window's handling (see takeCellKey).
    parts.editor.setKeyAction(ui::vbKeyReturn, ui::CellEditor::KeyAction::None);
    parts.editor.setKeyAction(ui::vbKeyEscape, ui::CellEditor::KeyAction::None);
    parts.grid.EnterCell = enterCell;
    // A click runs the same routine as entering a cell.
    parts.grid.Click = enterCell;
    parts.grid.LeaveCell = std::move(leaveCell);
}

void layOutExamGrid(const ExamGridParts& parts, const pricing::ExamGridColumns& cols,
                    int columnCount, std::initializer_list<ExamGridHeading> shown,
                    int doctorNameWidth)
{
    const department::RadioSetup& setup = department::radioSetup();
    // Films are entered in the grid only where the set-up uses films without the film stock card.
    const bool films = setup.SetupFilm && !setup.SetupFilmStockCard;
    ui::FlexGrid& grid = parts.grid;
    grid.setCols(columnCount);
    grid.setFixedCols(1);
    // Two rows: the fixed heading row and one empty entry row.
    grid.setRows(2);
    grid.setFixedRows(1);
    for (int col = 0; col < columnCount; ++col) {
        grid.setTextMatrix(0, col, QString());
        grid.setTextMatrix(1, col, QString());
        // Every column starts blank and zero width, so a column not listed in `shown` or among the
        // doctor columns stays hidden.
        grid.setColWidth(col, 0);
        ui::CellEditor::Column& c = parts.editor.column(col);
        // Only department, code and quantity are typed by default, so price stays locked; the
        // doctor loop below opens the code and fee cells.
        c.locked = !(col == cols.Department || col == cols.Code || col == cols.Quantity);
        c.lookup = col == cols.Department || col == cols.Code;
        c.upperCase = col == cols.Department || col == cols.Code;
        // Exam quantities are whole numbers.
        c.allowed = col == cols.Price      ? QStringLiteral("1234567890.+")
                    : col == cols.Quantity ? QStringLiteral("1234567890")
                                           : QString();
        // Clearing each column's editor drops any control an earlier layout assigned; the film and
        // Routine columns get theirs back below.
        c.editor = nullptr;
    }
    // The mark-up working columns are hidden under their headings.
    const std::pair<int, const char*> markUps[] = {{cols.Limit, "Highest Mark-up Limit"},
                                                   {cols.BeyondHours, "Beyond Regular Hrs Mark-up"},
                                                   {cols.Company, "Company Mark-up"},
                                                   {cols.Stat, "Stat Mark-up"},
                                                   {cols.ER, "ER Patient"},
                                                   {cols.Holiday, "Holiday"}};
    // Headings only: these columns keep the zero width set above.
    for (const auto& [col, heading] : markUps)
        grid.setTextMatrix(0, col, QString::fromLatin1(heading));
    for (const ExamGridHeading& s : shown) {
        grid.setTextMatrix(0, s.col, QString::fromLatin1(s.heading));
        // The film column keeps width 0 when films are not entered in the grid, even when `shown`
        // lists it.
        grid.setColWidth(s.col, s.col == cols.Film && !films ? 0 : s.width);
    }
    // The film cell is locked in that same case, so the editor does not open a hidden column.
    parts.editor.column(cols.Film).locked = !films;
    parts.editor.column(cols.Film).editor = &parts.film;
    parts.editor.column(cols.Routine).editor = &parts.type;
    const struct {
        bool on;
        int code, name, fee;
        const char *codeHeading, *nameHeading, *feeHeading;
    } doctors[] = {
        {setup.SetupItemReader, cols.Reader, cols.ReaderName, cols.ReaderFee, "Reader",
         "Reader Name", "ReaderFee"},
        {setup.SetupItemPF, cols.PF, cols.PFName, cols.PFFee, "PF", "PFName", "PFFee"},
    };
    // For each doctor kind the set-up enters per item, the code, name and fee columns get headings
    // and widths. The code and fee become typed cells, the code also looked up, while the name
    // cell stays locked.
    for (const auto& d : doctors) {
        if (!d.on)
            continue;
        grid.setTextMatrix(0, d.code, QString::fromLatin1(d.codeHeading));
        grid.setTextMatrix(0, d.name, QString::fromLatin1(d.nameHeading));
        grid.setTextMatrix(0, d.fee, QString::fromLatin1(d.feeHeading));
        grid.setColWidth(d.code, 1000);
        grid.setColWidth(d.name, doctorNameWidth);
        grid.setColWidth(d.fee, 1000);
        parts.editor.column(d.code).locked = false;
        parts.editor.column(d.fee).locked = false;
        parts.editor.column(d.code).lookup = true;
    }
    // Row 1 at the department column: the entry row's first typed cell becomes current.
    grid.setRow(1);
    grid.setCol(cols.Department);
}

bool codeInOtherRow(const ui::FlexGrid& grid, const pricing::ExamGridColumns& cols,
                    const QString& code)
{
    const int current = grid.Row();
    for (int row = 1; row < grid.Rows() - 1; ++row) {
        // Codes are compared trimmed, so " X1" and "X1 " match.
        if (row != current && grid.TextMatrix(row, cols.Code).trimmed() == code.trimmed())
            return true;
    }
    return false;
}

bool doctorCellPassedBy(const ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row,
                        int col, const QString& revenueId)
{
    // A row whose department cell differs from revenueId belongs to another department. A doctor
    // code of "0" stands for none, so its fee cell is passed by as well.
    const bool otherDepartment = grid.TextMatrix(row, cols.Department) != revenueId;
    if (col == cols.Reader || col == cols.PF)
        return otherDepartment;
    if (col == cols.ReaderFee)
        return otherDepartment || grid.TextMatrix(row, cols.Reader) == QLatin1String("0");
    if (col == cols.PFFee)
        return otherDepartment || grid.TextMatrix(row, cols.PF) == QLatin1String("0");
    return false;
}

bool yieldInCell(const ui::FlexGrid& grid)
{
    const int row = grid.Row();
    const int col = grid.Col();
    // DoEvents may run a click or keystroke handler that moves the cursor or closes the window;
    // the row and column taken before it reveal that.
    ui::DoEvents();
    return !pricing::gridWindowClosed(grid) && grid.Row() == row && grid.Col() == col;
}

void keepingPriceLocks(ui::CellEditor& editor, const pricing::ExamGridColumns& cols,
                       const std::function<void()>& move)
{
    // `move` may lock or open these columns; each one's state is read first and restored after it.
    const bool price = editor.ColumnLocked(cols.Price);
    const bool quantity = editor.ColumnLocked(cols.Quantity);
    const bool amount = editor.ColumnLocked(cols.Amount);
    move();
    editor.setColumnLocked(cols.Price, price);
    editor.setColumnLocked(cols.Quantity, quantity);
    editor.setColumnLocked(cols.Amount, amount);
}

} // namespace requests::common
