#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace platform::ui {
class FlexGrid;
}

namespace patients {

// What the patient picker and the patient search list share: both show the rows of the cash
// assessment's patient list (clsAssessInfo::PatientList) in a grid, mark the current cell the
// same way, read a chosen row the same way and move from the first row back to the search box
// the same way.

// Binds the rows to the grid, column 0 the first column of the rows (the grid has no fixed
// column); with none the grid is emptied. The current cell goes to the first row.
void bindPatientRows(platform::ui::FlexGrid& grid, std::optional<db::Recordset> rows);

// Marks (lHigh) or unmarks the grid's current cell: the tool-tip background, or the window's.
void Emphasize(platform::ui::FlexGrid& msflexVar, bool lHigh);

// The patient of the grid's current row: column 0 the admission number or "CASH" for a
// walk-in, column 1 the hospital number. nullopt on the heading or an empty grid.
struct PatientRow {
    QString idNum;
    QString hospNum;
    bool walkIn() const { return idNum.compare(QLatin1String("CASH"), Qt::CaseInsensitive) == 0; }
};
std::optional<PatientRow> currentPatientRow(const platform::ui::FlexGrid& grid);

// Up or Page Up on the first row goes back to the search box, but only at the second press
// after the person came onto the first row from below.
class FirstRowReturn {
public:
    // The grid got the focus, or was clicked, on the first row.
    void arrivedOnFirstRow() { m_count = 1; }
    // Another row became current (the first one included, when coming from below).
    void rowChanged() { m_count = 0; }
    // Up or Page Up on the first row: true when this press goes back to the search box.
    bool pressUp();

private:
    int m_count = 0;
};

} // namespace patients
