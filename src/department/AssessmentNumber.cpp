/*
 * Draws a department's next assessment number from a single counter inside the caller's open
 * transaction. It loops until the revenue ID followed by the counter value names no cashier
 * assessment row.
 */
#include "AssessmentNumber.h"

#include <db/Connection.h>
#include <db/Counter.h>
#include <platform/runtime/Error.h>

namespace department {

QString drawAssessmentNumber(db::Connection& connection, const QString& revenueId)
{
    // This check comes before any draw, so no counter value is taken outside a transaction that
    // the route could roll back.
    if (connection.transactionDepth() == 0)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("An assessment number is drawn only inside the "
                                             "route's transaction."),
                              QStringLiteral("DrawAssessmentNumber"));
    // Each pass draws a fresh value, and a number already in use is passed by. The loop ends only
    // by returning an unused number or by a throw.
    for (;;) {
        const std::optional<qlonglong> value = db::drawCounterAtCommit(
            connection, QStringLiteral("BILLING..tbAssessmentNum"), QStringLiteral("AssessmentNum"),
            QStringLiteral("AssessmentNum IS NOT NULL"));
        if (!value)
            throw platform::Error(
                platform::errnum::NoCounter,
                QStringLiteral("Cannot send the request: the assessment counter is not set up.\n"
                               "Please contact IT department."),
                QStringLiteral("BILLING..tbAssessmentNum.AssessmentNum"));
        // The value is appended with no padding: revenue ID "RAD" and value 152 give "RAD152".
        const QString number = revenueId + QString::number(*value);
        const bool used = !connection
                               .cached(DB_HERE, "SELECT 1 FROM BILLING..tbCashAssessment "
                                                "WHERE refnum = ? LIMIT 1")
                               .bind(1, number)
                               .query()
                               .Eof();
        if (!used)
            return number;
    }
}

} // namespace department
