/*
 * Runs the stored procedure behind the list of admitted emergency-room requests and returns its
 * rows unchanged.
 */
#include "AdmittedER.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

namespace ward {

db::Recordset admittedERRequests(db::Connection& conn, const QString& criteria, const QDate& start,
                                 const QDate& end, const QString& revenueId)
{
    return conn.call(hospital::Database::Deduvuroz, "Radio_CheckAdmittedER",
                     {criteria, start, end, revenueId});
}

} // namespace ward
