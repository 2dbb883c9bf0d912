/*
 * Thin wrappers that each run one stored procedure on the same hospital database through the
 * caller's connection and return its recordset, passing their arguments through in the order
 * given.
 */
#include "ProfessionalFees.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

namespace billing::followup {

db::Recordset chargeSlipFees(db::Connection& conn, const QString& chargeSlip)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_Procedure_PF"),
                     {chargeSlip});
}

db::Recordset feeCensus(db::Connection& conn, const QString& first, const QString& last,
                        const QString& revenueId, const QString& criteria)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SearchDailyCensusPF"),
                     {first, last, revenueId, criteria});
}

db::Recordset patientFeeLines(db::Connection& conn, const QString& procedure, const QString& idNum)
{
    // The caller names the procedure, so this one wrapper serves either fee listing, with the
    // patient's number as the only argument.
    return conn.call(hospital::Database::Deduvuroz, procedure, {idNum});
}

} // namespace billing::followup
