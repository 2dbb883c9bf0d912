#pragma once

#include <QString>

namespace films {

// The department whose request a film window reads and writes: its ID, its group type and its
// form (XRAY, CTSCAN, ...). A window opened for a result works in the result's department,
// whatever department is current.
struct FilmDepartment {
    QString revenueId;
    QString gtype;
    QString form;
};

// The current department.
FilmDepartment currentFilmDepartment();

} // namespace films
