#pragma once

#include "WorklistQuery.h"

#include <QString>

namespace db {
class Connection;
}

namespace worklist {

// The sort code the printed list's template receives: 1 request date ascending, 2 descending,
// 3 patient name ascending, 4 descending.
int printSortCode(const WorklistFilter& filter);

// What a printout holds: the rows written, and whether the filters select more than one
// printout holds (the list's own limit), which the user is told before it is printed.
struct PrintFill {
    int written = 0;
    bool more = false;
};

// Writes the rows of a printout of the list into the print table under `printKey`, in the
// filter's order, in one transaction; rows of other printouts (other workstations) are left
// alone. Database errors go to the caller; nothing is then written.
PrintFill fillPrintTable(db::Connection& conn, const WorklistFilter& filter, const QDate& today,
                         const QString& printKey);
// Removes the rows of one printout.
void clearPrintTable(db::Connection& conn, const QString& printKey);

} // namespace worklist
