/*
 * Looks up a verified result for the cancellation window and takes it back. findResult needs two
 * reads to agree: the inquiry procedure finds the result by group type and request, and a direct
 * check on the results table ties that request to the department and patient. cancelResult runs
 * the check of other users' ongoing marks, the deletion and the audit log inside one transaction.
 * A refusal or any failure therefore throws out of the transaction before or instead of the
 * writes.
 */
#include "ResultCancellation.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <shared/RunAlive.h>

namespace results::history {

std::optional<RetrievedResult> findResult(db::Connection& conn, const QString& gtype,
                                          const QString& revenueId, const QString& requestNum,
                                          const QString& hospNum)
{
    // The inquiry is keyed only by group type and request number; the patient is checked below.
    db::Recordset row = conn.call(hospital::Database::Deduvuroz,
                                  QStringLiteral("spRadio_InquiryResult"), {gtype, requestNum});
    if (row.Eof())
        return std::nullopt;
    // Request, department and patient must match a stored result row. A request found by the
    // inquiry but belonging to another patient still returns nothing.
    const bool patientsResult =
        !conn.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbDeduvurozResults "
                              "WHERE RequestNum = ? AND RevenueID = ? AND HospNum = ?")
             .bindAll({requestNum.trimmed(), revenueId, hospNum.trimmed()})
             .query()
             .Eof();
    if (!patientsResult)
        return std::nullopt;
    return RetrievedResult{row.text(u"Examination"), row.text(u"Radiologist"),
                           db::Recordset::toDateTime(row.value(u"ResultDate"))};
}

void cancelResult(db::Connection& conn, const Cancellation& c)
{
    db::withImmediateTransaction(conn, [&] {
        // A result open in another user's result window is not pulled from under him; a mark
        // left by a run that has ended holds nothing.
        const db::Recordset marked = conn.query(
            QStringLiteral("SELECT COALESCE(isResultOngoing, '') "
                           "FROM DEDUVUROZ..tbDeduvurozRequests "
                           "WHERE RequestNum = ? AND RevenueID = ? AND HospNum = ? "
                           "AND COALESCE(isResultOngoing, '') <> '' AND ") +
                shared::liveRunCondition(QStringLiteral("OngoingRun")) +
                QStringLiteral(" ORDER BY LineID"),
            {c.requestNum.trimmed(), c.revenueId, c.hospNum.trimmed(), shared::aliveCutOff(conn)});
        // Only the first marked row by LineID counts; no row means no holder.
        const QString holder = marked.Eof() ? QString() : marked.text(0).trimmed();
        // The user's own mark does not block him, because the comparison ignores case: a holder
        // "ABC" matches employee "abc".
        if (!holder.isEmpty() && holder.compare(c.employee, Qt::CaseInsensitive) != 0)
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The result of request %1 is open at another "
                                                 "workstation (%2). It was not cancelled.")
                                      .arg(c.requestNum.trimmed(), holder),
                                  QStringLiteral("cancelResult"));
        // The reason goes through db::toStored. The identifiers are passed as given, untrimmed,
        // unlike in the check above.
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_DeleteWrongResult"),
                  {c.requestNum, c.revenueId, c.hospNum, c.employee, db::toStored(c.reason)});
        // The audit row names the acting employee, who may differ from the one cancelling, with
        // text such as "CANCEL RESULT (R1); HOSPNUM:42".
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {c.actingEmployee, c.module,
                   QStringLiteral("CANCEL RESULT (") + c.requestNum +
                       QStringLiteral("); HOSPNUM:") + c.hospNum});
    });
}

} // namespace results::history
