#include "GridWheel.h"

#include "FlexGrid.h"

#include <QWidget>

#include <algorithm>

namespace platform::ui {

bool IsPointInWindow(const QWidget* window, QPoint screenPoint)
{
    if (!window)
        return false;
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    const int right = topLeft.x() + window->width();
    const int bottom = topLeft.y() + window->height();
    return screenPoint.x() >= topLeft.x() && screenPoint.x() <= right &&
           screenPoint.y() >= topLeft.y() && screenPoint.y() <= bottom;
}

void WheelScrollFlexGrid(FlexGrid& grid, int rotation)
{
    const int rowHeight = grid.RowHeight(0);
    if (rowHeight <= 0)
        return;
    int page = grid.Height() / rowHeight;
    const int rows = grid.Rows();
    if (page > rows)
        return;
    const int top = grid.TopRow();
    // Down to the rows that are really in view; a page of 0 (the top row itself) ends the
    // search, so a grid whose top row is out of view cannot keep it going.
    while (page > 0 && (top + page >= rows || !grid.RowIsVisible(top + page)))
        --page;
    const int newTop = rotation > 0 ? std::max(1, top - page) : std::min(rows - 1, top + page);
    grid.setTopRow(newTop);
}

} // namespace platform::ui
