#pragma once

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

// How many discharge notices wait for the department. Throws platform::Error.
qlonglong dischargeNoticeCount(db::Connection& conn, const QString& revenueId);

} // namespace app
