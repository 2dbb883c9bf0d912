#pragma once

#include <platform/controls/CellEditor.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>

namespace results::editor {

namespace ui = platform::ui;

// The quantitative measurement table (captions, values and normal values, two sets side by
// side) in a grid whose every data cell can be typed over, for filling in values while an
// interpretation is written. Nothing typed is saved: each opening shows the table as stored.
// Enter in a cell moves on to the next cell, then to the next row; from the last cell the
// keyboard goes on to the window's next control.
class frmResultTables : public ui::Form {
public:
    frmResultTables();

    ui::FlexGrid grdTable{this, {120, 120, 10335, 5175}};
    ui::TextBox txtEntry{this, {120, 120, 1200, 285}};

protected:
    void Form_Load() override;

private:
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_Change();

    ui::CellEditor m_cells{grdTable, txtEntry};
};

} // namespace results::editor
