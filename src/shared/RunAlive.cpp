/*
 * Keeps a run's log-in row current so others can tell whether the run still goes on: statements
 * stamp it with the server's time, close it at log-off, and move a returning user's ongoing-result
 * marks to his new row. liveRunCondition builds the filter other statements use to find marks held
 * by live runs.
 */
#include "RunAlive.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>

namespace shared {

void touchLoginRow(db::Connection& conn, qint64 logSequence)
{
    // The LogOutDate test keeps a late touch from reviving a row already logged off.
    conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET AliveDate = ? "
                         "WHERE LogSequence = ? AND LogOutDate IS NULL")
        .bindAll({conn.serverNow(), logSequence})
        .execute();
}

void startLoginRow(db::Connection& conn, qint64 logSequence, const QString& workstation)
{
    // Queued rather than run now; it goes out with the next statement sent on the connection.
    conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin "
                         "SET Workstation = ?, AliveDate = ? WHERE LogSequence = ?")
        .bindAll({workstation, conn.serverNow(), logSequence})
        .executeLater();
}

void writeLogOff(db::Connection& conn, qint64 logSequence)
{
    conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET LogOutDate = ? "
                         "WHERE LogSequence = ?")
        .bindAll({conn.serverNow(), logSequence})
        .execute();
}

void handOverRun(db::Connection& conn, const QString& employeeCode, qint64 from, qint64 to)
{
    db::withImmediateTransaction(conn, [&] {
        // Only this employee's marks under run `from` move; marks of other runs stay put.
        conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests SET OngoingRun = ? "
                             "WHERE isResultOngoing = ? AND OngoingRun = ?")
            .bindAll({to, employeeCode, from})
            .execute();
        // Closing `from` in the same transaction means a failure leaves both the marks and the row
        // as they were.
        writeLogOff(conn, from);
    });
}

QDateTime aliveCutOff(db::Connection& conn)
{
    // With the 300-second limit, a server time of 10:05:00 gives a cut-off of 10:00:00.
    return conn.serverNow().addSecs(-AliveLimitSeconds);
}

// The caller's column expression goes into the statement text as given.
QString liveRunCondition(const QString& runColumn)
{
    // The log-ins not closed are read through their index, once per statement, not once per
    // request.
    return QStringLiteral("(") + runColumn + QStringLiteral(" IS NULL OR ") + runColumn +
           QStringLiteral(" IN (SELECT LogSequence FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                          "WHERE LogOutDate IS NULL AND (AliveDate IS NULL OR AliveDate >= ?)))");
}

} // namespace shared
