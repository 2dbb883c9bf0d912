#pragma once

#include "FlexGrid.h"

namespace platform::ui {

// The grid's redraw off for the life of a scope, and put back as it was however the scope is
// left, so that an error while rows are filled never leaves a grid that no longer paints.
class GridRedrawOff {
public:
    explicit GridRedrawOff(FlexGrid& grid) : m_grid(grid), m_previous(grid.Redraw())
    {
        grid.setRedraw(false);
    }
    ~GridRedrawOff() { m_grid.setRedraw(m_previous); }
    GridRedrawOff(const GridRedrawOff&) = delete;
    GridRedrawOff& operator=(const GridRedrawOff&) = delete;

private:
    FlexGrid& m_grid;
    bool m_previous;
};

} // namespace platform::ui
