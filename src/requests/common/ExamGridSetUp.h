#pragma once

#include <platform/controls/CellEditor.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <pricing/ExamGrid.h>

#include <functional>
#include <initializer_list>

namespace requests::common {

// A column the exam grid shows, with its heading and its width in twips.
struct ExamGridHeading {
    int col;
    const char* heading;
    int width;
};

// The exam grid of a request window, its floating cell editor and the two controls the editor
// places over a cell besides its text box: the Routine/Stat list and the film button.
struct ExamGridParts {
    platform::ui::FlexGrid& grid;
    platform::ui::CellEditor& editor;
    platform::ui::ComboBox& type;
    platform::ui::CommandButton& film;
};

// Ties the editor to the grid: entering a cell (a click too), leaving it and the editor's move
// to the next cell run the window's own routines; Return and Escape are the window's keys.
void connectExamGrid(const ExamGridParts& parts, std::function<void()> enterCell,
                     std::function<void()> leaveCell, std::function<void()> moveToNextCell);

// Lays the exam grid out for the current department's set-up: `columnCount` columns, each
// empty and hidden, then `shown` with their headings and widths (the film column only where
// films are entered in the grid), the reader and PF columns of a department that enters them
// per row, the mark-up working columns' headings, and one empty row with the department cell
// current. Department, code and quantity are typed, department and code looked up; the film and
// Routine cells take their controls.
void layOutExamGrid(const ExamGridParts& parts, const pricing::ExamGridColumns& cols,
                    int columnCount, std::initializer_list<ExamGridHeading> shown,
                    int doctorNameWidth);

// Whether `code` stands in the code cell of another row than the current one, the last (empty)
// row left out.
bool codeInOtherRow(const platform::ui::FlexGrid& grid, const pricing::ExamGridColumns& cols,
                    const QString& code);

// Whether the editor passes by the doctor cell `col` of `row` it comes to: a reader or PF cell
// of another department's row, or a fee cell without its doctor. Other columns are not passed.
bool doctorCellPassedBy(const platform::ui::FlexGrid& grid, const pricing::ExamGridColumns& cols,
                        int row, int col, const QString& revenueId);

// The entry of the grid's current cell yields to pending events (DoEvents). False when,
// meanwhile, the grid's window was closed or the cursor went to another cell (a click, a key
// typed ahead): that cell's own entry has run, and the one that yielded stops.
bool yieldInCell(const platform::ui::FlexGrid& grid);

// Runs `move` with the price, quantity and amount cells locked or open as they were before it.
void keepingPriceLocks(platform::ui::CellEditor& editor, const pricing::ExamGridColumns& cols,
                       const std::function<void()>& move);

} // namespace requests::common
