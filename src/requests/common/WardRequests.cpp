/*
 * Wraps the stored procedures that read a patient's ward and scheduled request lines and that
 * revoke one ward request line. Each routine takes the caller's connection, and the two readers
 * return the procedure's recordset.
 */
#include "WardRequests.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

namespace requests::common {

db::Recordset nurseRequestLines(db::Connection& conn, const QString& idNum,
                                const QString& revenueId, const QString& item)
{
    return conn.call(hospital::Database::Deduvuroz,
                     QStringLiteral("spRadio_NurseRequestByIdNum_AllSecs"),
                     {idNum, QStringLiteral("0"), revenueId, item});
}

db::Recordset scheduledRequestLines(db::Connection& conn, const QString& idNum,
                                    const QString& revenueId, const QString& scheduleNum)
{
    // The second argument is always "0". The schedule number is appended only when it is given, so
    // an empty one sends the procedure three arguments instead of four.
    QVariantList arguments{idNum, QStringLiteral("0"), revenueId};
    if (!scheduleNum.isEmpty())
        arguments << scheduleNum;
    return conn.call(hospital::Database::Deduvuroz,
                     QStringLiteral("spRadio_SchedRequestByIdNum_AllSecs"), arguments);
}

void revokeNurseRequestLine(db::Connection& conn, const QString& revenueId, const QString& code,
                            const QString& idNum)
{
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_RevokedStatusNurse"),
              {revenueId, code, idNum});
}

} // namespace requests::common
