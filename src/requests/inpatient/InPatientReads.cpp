/*
 * Reads an admission's discharge clearance by one department through a single stored-procedure
 * call, passing the admission number and then the department.
 */
#include "InPatientReads.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

namespace requests::inpatient {

db::Recordset admissionClearance(db::Connection& conn, const QString& admNo,
                                 const QString& department)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_CheckClearance"),
                     {admNo, department});
}

} // namespace requests::inpatient
