// Log-in rows and the activity log appended to them.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {

void registerLoginProcedures(db::Connection& conn)
{
    // (sequence, employee, "LogIn:", workstation date and time, '') -> LogSequence of the new row.
    // The database numbers the row itself: a sequence read by the program beforehand could be
    // drawn by two workstations at once, so the first argument is ignored and the row's number
    // is returned for the program to remember as this run's log-in. The log-in time is the
    // server's, not the workstation's text.
    add(conn, Database::Deduvuroz, QStringLiteral("SP_Deduvuroz_UserLogin"), {5},
        [](db::Connection& c, const QVariantList& a) {
            return c
                .cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbDeduvuroz_UserLogin "
                                                "(EmployeeID, LogInDate, Remarks) VALUES (?, ?, ?) "
                                                "RETURNING LogSequence"))
                .bindAll({text(a, 1), c.serverNow(), text(a, 2)})
                .query();
        });

    // (employee, text) appends the text to the employee's latest open log-in row; with a third
    // argument, the log-in row of that LogSequence (this run's), whoever else is logged in. One
    // statement, so two windows appending at once lose nothing.
    add(conn, Database::Deduvuroz, QStringLiteral("sp_Radio_UpdateLogRemarks"), {2},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE,
                     QStringLiteral("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin "
                                    "SET Remarks = COALESCE(Remarks, '') || :text "
                                    "WHERE LogSequence = (SELECT MAX(LogSequence) "
                                    "FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                                    "WHERE EmployeeID = :employee AND LogOutDate IS NULL)"))
                .bind(u"text", text(a, 1))
                .bind(u"employee", text(a, 0))
                .executeLater();
            return db::Recordset();
        });
    add(conn, Database::Deduvuroz, QStringLiteral("sp_Radio_UpdateLogRemarks"), {3},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin "
                                             "SET Remarks = COALESCE(Remarks, '') || ? "
                                             "WHERE LogSequence = ? AND EmployeeID = ?"))
                .bindAll({text(a, 1), text(a, 2).toLongLong(), text(a, 0)})
                .executeLater();
            return db::Recordset();
        });
}

} // namespace hospital::standin
