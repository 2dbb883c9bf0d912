/*
 * Releases a printed, verified result: the department hook marks it released and an audit row
 * names the releasing user and window, both in one immediate transaction.
 */
#include "ResultReleased.h"

#include "ActivityLog.h"
#include "ReportLauncher.h"

#include <db/Connection.h>
#include <db/Transaction.h>

namespace shared {

void recordResultReleased(db::Connection& conn, const ReportHooks& hooks,
                          const ReleasedResult& result)
{
    db::withImmediateTransaction(conn, [&] {
        hooks.markReleased(conn, result.requestNum, result.hospNum, result.resultTable,
                           result.revenueId);
        // Reached only when markReleased returned; a throw there skips the audit row and rolls the
        // mark back.
        logUserUpdate(conn, result.userId, result.form,
                      QStringLiteral("RELEASED VERIFIED RESULT{") + result.requestNum +
                          QStringLiteral("}; HOSPNUM:") + result.hospNum +
                          QStringLiteral(" ;IDNUM:") + result.idNum);
    });
}

} // namespace shared
