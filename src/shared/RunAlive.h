#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// Whether the run that set a request's "open" mark is still going on. A running program shows it
// is alive by touching its log-in row (DEDUVUROZ..tbDeduvuroz_UserLogin.AliveDate, the server's
// time) every AliveTouchSeconds. A run whose row was last touched more than AliveLimitSeconds
// ago, or that has logged off, has ended, and the marks it left are free. A run whose row was
// never touched (a program that does not show it) and a mark that names no run cannot be told
// ended: they hold.
namespace shared {

inline constexpr int AliveTouchSeconds = 60;
inline constexpr int AliveLimitSeconds = 5 * 60;

// Touches the run's log-in row with the server's time. Database errors go to the caller.
void touchLoginRow(db::Connection& conn, qint64 logSequence);

// Writes the run's workstation on its new log-in row and touches it (inside a transaction, with
// the next statement sent). Database errors go to the caller.
void startLoginRow(db::Connection& conn, qint64 logSequence, const QString& workstation);

// Writes the server's time as the log-in row's log-off. Database errors go to the caller.
void writeLogOff(db::Connection& conn, qint64 logSequence);

// The user of run `from` goes on under a new log-in row `to` (his return to a workstation left
// locked or idle): the ongoing-result marks he holds from `from` move to `to`, and `from`'s row
// is closed, in one transaction. Database errors go to the caller, with nothing changed.
void handOverRun(db::Connection& conn, const QString& employeeCode, qint64 from, qint64 to);

// The server's time less the limit: a run last touched before it has ended.
QDateTime aliveCutOff(db::Connection& conn);

// A condition for a statement: true when the mark whose run is the column `runColumn` (as the
// statement names it, e.g. "A.OngoingRun") is held by a run that may still be going on. It has
// one parameter, to be bound to aliveCutOff.
QString liveRunCondition(const QString& runColumn);

} // namespace shared
