/*
 * Looks up a department's earlier patients through a stored procedure, passing the option as text
 * and the trimmed search text in its stored form.
 */
#include "PreviousPatients.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace department {

db::Recordset searchPreviousPatient(db::Connection& conn, const QString& revenueId,
                                    const QString& patientType, int option,
                                    const QString& searchText)
{
    return conn.call(
        hospital::Database::Deduvuroz, QStringLiteral("Radio_SearchPreviousPatient"),
        {revenueId, patientType, QString::number(option), db::toStored(searchText.trimmed())});
}

} // namespace department
