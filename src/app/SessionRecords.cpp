#include "SessionRecords.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/system/Environment.h>
#include <shared/SaveOnce.h>

namespace app {

qlonglong recordLogIn(db::Connection& conn, const QString& employeeCode, const QString& when)
{
    const auto write = [&] {
        const db::Recordset row =
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("SP_Deduvuroz_UserLogin"),
                      {QString(), employeeCode, QStringLiteral("LogIn:"), when, QString()});
        return row.Eof() ? 0 : row.integer(0);
    };
    // A row whose commit went unanswered is looked up by its number: the log-in goes on with
    // the row it wrote, and writes one only when none stands.
    shared::SaveOnce<qlonglong> once([](db::Connection& c, const qlonglong& logSequence) {
        return !c.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                                  "WHERE LogSequence = ?")
                    .bind(1, logSequence)
                    .query()
                    .Eof();
    });
    try {
        return once.save(conn, write);
    } catch (const platform::Error& e) {
        // The connection went before the row was kept (a lost answer looked up, or a session
        // that ended): nothing of it stands, and it is written once more.
        if (e.Cause() != platform::ErrorCause::Unreachable)
            throw;
        RIS_LOG_CAUGHT(e);
        return once.save(conn, write);
    }
}

db::Read dischargeNoticeCountRead(const QString& revenueId)
{
    return db::Read::call(hospital::Database::Deduvuroz,
                          QStringLiteral("spRadio_LoadDischargeNoticeCount"), {revenueId});
}

qlonglong dischargeNoticeCount(db::Connection& conn, const QString& revenueId)
{
    const db::Recordset row = conn.read(dischargeNoticeCountRead(revenueId));
    return row.Eof() ? 0 : row.integer(QStringLiteral("RecCount"));
}

void nameSessions(db::Connection& conn, const QString& employeeCode)
{
    conn.setApplicationName(db::applicationNameOf(platform::system::computerName(), employeeCode));
}

} // namespace app
