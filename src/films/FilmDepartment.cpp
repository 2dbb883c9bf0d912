/*
 * Copies the current department's ID, group type and form into a FilmDepartment.
 */
#include "FilmDepartment.h"

#include <department/DepartmentContext.h>

namespace films {

FilmDepartment currentFilmDepartment()
{
    const department::DepartmentContext& dept = department::departmentContext();
    return {dept.CurrentRevenueID, dept.CurrentGtype, dept.CurrentRevenueForm};
}

} // namespace films
