#include "FilmDepartment.h"

#include <department/DepartmentContext.h>

namespace films {

FilmDepartment CurrentFilmDepartment()
{
    const department::DepartmentContext& dept = department::departmentContext();
    return {dept.CurrentRevenueID, dept.CurrentGtype, dept.CurrentRevenueForm};
}

} // namespace films
