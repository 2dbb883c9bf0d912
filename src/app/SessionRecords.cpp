#include "SessionRecords.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

namespace app {

qlonglong recordLogIn(db::Connection& conn, const QString& employeeCode, const QString& when)
{
    const db::Recordset row =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("SP_Deduvuroz_UserLogin"),
                  {QString(), employeeCode, QStringLiteral("LogIn:"), when, QString()});
    return row.Eof() ? 0 : row.integer(0);
}

qlonglong dischargeNoticeCount(db::Connection& conn, const QString& revenueId)
{
    const db::Recordset row =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadDischargeNoticeCount"),
                  {revenueId});
    return row.Eof() ? 0 : row.integer(QStringLiteral("RecCount"));
}

} // namespace app
