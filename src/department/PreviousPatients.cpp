#include "PreviousPatients.h"

#include <db/Connection.h>
#include <db/Values.h>

namespace department {

db::Recordset SearchPreviousPatient(db::Connection& conn, const QString& revenueId,
                                    const QString& patientType, int option,
                                    const QString& searchText)
{
    return conn.call(
        QStringLiteral("DEDUVUROZ"), QStringLiteral("Radio_SearchPreviousPatient"),
        {revenueId, patientType, QString::number(option), db::toStored(searchText.trimmed())});
}

} // namespace department
