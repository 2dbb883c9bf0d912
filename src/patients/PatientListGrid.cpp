/*
 * Grid helpers the patient picker and search list share: binding a recordset as the grid's data
 * source, colouring the current cell, reading the current row's two numbers, and counting Up
 * presses on the first row.
 */
#include "PatientListGrid.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/Colors.h>
#include <shared/RecordsetTable.h>

namespace patients {

namespace ui = platform::ui;

void bindPatientRows(ui::FlexGrid& grid, std::optional<db::Recordset> rows)
{
    // The recordset is moved into a RecordsetTable that the grid holds through a shared pointer;
    // nullopt gives the grid no source at all.
    if (rows)
        grid.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(*rows)));
    else
        grid.setDataSource(nullptr);
}

void Emphasize(ui::FlexGrid& msflexVar, bool lHigh)
{
    // Leaves the grid untouched when it has only heading rows, has no columns, or its current cell
    // is outside the body.
    if (msflexVar.Rows() <= msflexVar.FixedRows() || msflexVar.Cols() == 0 ||
        msflexVar.Row() < msflexVar.FixedRows() || msflexVar.Col() >= msflexVar.Cols())
        return;
    msflexVar.setCellBackColor(lHigh ? ui::vbInfoBackground : ui::vbWindowBackground);
    msflexVar.setCellForeColor(ui::vbWindowText);
}

std::optional<PatientRow> currentPatientRow(const ui::FlexGrid& grid)
{
    const int row = grid.Row();
    if (row < grid.FixedRows() || row >= grid.Rows() || grid.Cols() < 2)
        return std::nullopt;
    // Both numbers are trimmed, and a row where both are blank counts as no patient.
    PatientRow patient{grid.TextMatrix(row, 0).trimmed(), grid.TextMatrix(row, 1).trimmed()};
    if (patient.idNum.isEmpty() && patient.hospNum.isEmpty())
        return std::nullopt;
    return patient;
}

// After arrivedOnFirstRow (count 1), the first press answers true and resets to 0. After
// rowChanged (count 0), the first press only raises the count to 1 and the second answers true.
bool FirstRowReturn::pressUp()
{
    if (m_count == 1) {
        m_count = 0;
        return true;
    }
    ++m_count;
    return false;
}

} // namespace patients
