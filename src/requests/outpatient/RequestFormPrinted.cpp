/*
 * Database calls behind out-patient request-form printing: one sets the Printed flag of a single
 * request inside an immediate transaction, the other fetches the printable forms through a stored
 * procedure.
 */
#include "RequestFormPrinted.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>

namespace requests::outpatient {

void markRequestFormPrinted(db::Connection& conn, const QString& idNum, const QString& requestNum)
{
    db::withImmediateTransaction(conn, [&] {
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOPDCommunicationFile "
                                    "SET Printed = 'Y' WHERE IdNum = ? AND RequestNum = ?"),
                     {idNum, requestNum});
    });
}

db::Recordset listRequestForms(db::Connection& conn, const QString& category,
                               const QString& revenueId, const QString& text)
{
    // The category, revenue ID and search text are passed to the procedure by position, in this
    // order.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_OPDRequestPrinting"),
                     {category, revenueId, text});
}

} // namespace requests::outpatient
