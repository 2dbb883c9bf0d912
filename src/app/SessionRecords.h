#pragma once

#include <db/ReadAhead.h>

#include <QString>

namespace db {
class Connection;
}

namespace app {

// Writes the log-in's row for `employeeCode` at `when` (the workstation's clock, as the log
// writes it) and returns the number the database gives it, or 0 when it gives none. When the
// answer to its commit is lost, the row is looked up by that number and, when none stands,
// written once more. Throws platform::Error.
qlonglong recordLogIn(db::Connection& conn, const QString& employeeCode, const QString& when);

// Names the connection's sessions after the workstation and `employeeCode`, so that other
// workstations waiting for what this one holds are told who holds it.
void nameSessions(db::Connection& conn, const QString& employeeCode);

// How many discharge notices wait for the department. Throws platform::Error.
qlonglong dischargeNoticeCount(db::Connection& conn, const QString& revenueId);
// What dischargeNoticeCount reads, as data.
db::Read dischargeNoticeCountRead(const QString& revenueId);

} // namespace app
