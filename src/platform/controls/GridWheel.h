#pragma once

#include <QPoint>

class QWidget;

namespace platform::ui {

class FlexGrid;

// What a list window needs to scroll the grid under the pointer by one page per wheel step.

// Whether the screen point lies inside the window's rectangle, edges included.
bool IsPointInWindow(const QWidget* window, QPoint screenPoint);

// Scrolls `grid` by one page: up (towards row 1) when `rotation` is above 0, down otherwise. A
// page is as many rows of row 0's height as the grid is high, less the rows that would not be
// in view; a grid whose rows all fit does not move. The top row stays between 1 and Rows - 1.
void WheelScrollFlexGrid(FlexGrid& grid, int rotation);

} // namespace platform::ui
