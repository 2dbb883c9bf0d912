#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

// What the request windows read of a ward's (nurse's) request for the department, and its
// cancellation. Data routines: they take the connection and show nothing; each throws
// platform::Error.
namespace requests::common {

// The lines of the ward's pending request for admission or visit `idNum`: every line, or only
// the exam `item` when it is not empty.
db::Recordset nurseRequestLines(db::Connection& conn, const QString& idNum,
                                const QString& revenueId, const QString& item);

// The lines of the scheduled request for `idNum`: the schedule `scheduleNum`, or any when it is
// empty.
db::Recordset scheduledRequestLines(db::Connection& conn, const QString& idNum,
                                    const QString& revenueId, const QString& scheduleNum);

// Cancels the ward's request of the exam `code` for `idNum`.
void revokeNurseRequestLine(db::Connection& conn, const QString& revenueId, const QString& code,
                            const QString& idNum);

} // namespace requests::common
