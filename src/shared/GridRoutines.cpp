/*
 * Gives entry boxes and list grids their shared behaviour: capitalised keys, whole-text selection,
 * tinted backgrounds and header-click sorting. The sort keeps its last column and order in a
 * GridSortState obtained through prog().loginState. SortGridColumn reads that state to choose the
 * direction and find the old header mark, then updates it. resetGridSort clears the column so the
 * next sort starts ascending.
 */
#include "GridRoutines.h"

#include "Program.h"
#include "ReportLauncher.h"

#include <platform/controls/FlexGrid.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Host.h>
#include <platform/ui/TextBox.h>

#include <QChar>

namespace shared {

namespace ui = platform::ui;

namespace {

const QString kAscending = QStringLiteral("> ");
const QString kDescending = QStringLiteral("< ");

} // namespace

int UpperKeyAscii(int keyAscii)
{
    // Zero, negative codes and codes beyond one UTF-16 unit are returned unchanged, because QChar
    // holds a single unit.
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return keyAscii;
    // Example: 97 ('a') gives 65 ('A').
    return QChar(char16_t(keyAscii)).toUpper().unicode();
}

void SelectAllText(ui::TextBox& box)
{
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
}

void HighlightBox(ui::TextBox& box)
{
    box.setBackColor(ui::RGB(255, 255, 192));
}

void UnhighlightBox(ui::TextBox& box)
{
    box.setBackColor(ui::RGB(255, 255, 255));
}

GridSortState& gridSortState()
{
    return prog().loginState<GridSortState>();
}

void resetGridSort()
{
    gridSortState().GridSortColumn = -1;
}

void SortGridColumn(int col, ui::FlexGrid& grid)
{
    GridSortState& sort = gridSortState();
    // The grid stays hidden while its column, selection and sort change, and it is shown again
    // after the try block whether or not the sort failed.
    grid.setVisible(false);
    try {
        // Selecting the column from row 0 to row 0 makes setSort act on that one column.
        grid.setCol(col);
        grid.setColSel(col);
        grid.setRow(0);
        grid.setRowSel(0);
        // Example: clicking column 3 right after an ascending sort of column 3 gives 2
        // (descending); clicking any other column starts at 1.
        const int order = col == sort.GridSortColumn ? (sort.GridSortOrder == 1 ? 2 : 1) : 1;
        sort.GridSortOrder = order;
        grid.setSort(order == 1 ? ui::flexSortGenericAscending : ui::flexSortGenericDescending);

        // The list may have been reloaded since: only a mark that is there comes off.
        if (sort.GridSortColumn >= 0 && sort.GridSortColumn < grid.Cols()) {
            const QString old = grid.TextMatrix(0, sort.GridSortColumn);
            // Both marks are two characters long, so mid(2) restores the bare header.
            if (old.startsWith(kAscending) || old.startsWith(kDescending))
                grid.setTextMatrix(0, sort.GridSortColumn, old.mid(2));
        }
        sort.GridSortColumn = col;
        // A header "Name" becomes "> Name" after an ascending sort.
        grid.setTextMatrix(0, col,
                           (order == 1 ? kAscending : kDescending) + grid.TextMatrix(0, col));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("There was a problem sorting the list. ") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, QString::fromLatin1(ReportMessageTitle));
    }
    grid.setVisible(true);
}

void SortGridColumnH(int col, ui::FlexGrid& grid)
{
    SortGridColumn(col, grid);
}

} // namespace shared
