/*
 * Holds the data routines behind the assessment follow-up. loadAssessmentList builds one filtered
 * query over the cashier's assessment table. assessmentStatusText turns a line's record status
 * into its Status text. checkRevoke decides whether a revoke is allowed. revokeAssessment repeats
 * that check inside an immediate transaction, so the decision and the writes see the same rows.
 * recordAssessmentReprint likewise pairs its procedure call with its audit row in one transaction.
 */
#include "AssessmentStatus.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Format.h>

#include <QDateTime>

namespace billing::followup {

namespace rt = platform::runtime;

db::Recordset loadAssessmentList(db::Connection& conn, const AssessmentFilter& filter)
{
    // Each left join may find nothing, and COALESCE takes the first description found. For doctor
    // codes, a missing doctor row makes the concatenation null, so the revenue code is shown
    // instead.
    QString sql = QStringLiteral(
        "SELECT a.assessnum AS TransNum, a.Name, a.ItemID, "
        "COALESCE(CASE WHEN a.RevenueID IN ('MD', 'RS', 'RD', 'SN') "
        "THEN 'DR. ' || SUBSTR(d.FirstName, 1, 1) || '. ' || d.LastName "
        "ELSE COALESCE(e.Description, c.ItemName, f.OtherRevenue) END, a.RevenueID) "
        "AS Description, "
        "a.refnum AS RefNum, a.Amount, a.RecordStatus, a.RevenueID, a.TransDate, a.IDNum, "
        "a.ORNumber "
        "FROM BILLING..tbCashAssessment a "
        "LEFT JOIN DEDUVUROZ..tbBillExamListing e "
        "ON e.ItemID = a.ItemID AND e.RevenueID = a.RevenueID "
        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = a.ItemID "
        "LEFT JOIN INVENTORY..tbInvMaster c ON c.ItemID = a.ItemID "
        "LEFT JOIN BUILD_FILE..tbCoOtherRevenue f "
        "ON f.OtherRevenueID = a.ItemID AND f.OtherSectionID = a.RevenueID "
        "WHERE (a.RevenueID = ? OR a.DepartmentID = ?)");
    // The revenue id is bound twice, once for each side of the OR.
    QVariantList values{filter.revenueId, filter.revenueId};
    // The prefix is trimmed and converted with db::toStored before the LIKE. A blank prefix adds
    // no condition.
    const QString name = db::toStored(filter.namePrefix.trimmed());
    if (!name.isEmpty()) {
        sql += QStringLiteral(" AND a.Name LIKE ?");
        values << name + QLatin1Char('%');
    }
    if (!filter.hospNum.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND a.HospNum = ?");
        values << filter.hospNum.trimmed();
    }
    // This is a half-open range from midnight of filter.today to midnight of the next day. A line
    // at 23:59 today is included; one at 00:00 tomorrow is not.
    if (!filter.showPrevious) {
        sql += QStringLiteral(" AND a.TransDate >= ? AND a.TransDate < ?");
        values << QDateTime(filter.today, QTime(0, 0))
               << QDateTime(filter.today.addDays(1), QTime(0, 0));
    }
    // assessnum as the last key keeps lines of the same patient and date in a fixed order.
    sql += QStringLiteral(" ORDER BY a.Name, a.TransDate, a.assessnum");
    return conn.query(sql, values);
}

QString assessmentStatusText(const QString& recordStatus, const QDateTime& transDate,
                             const QString& orNumber)
{
    // The status is trimmed and upper-cased, so "r " reads as R.
    const QString status = recordStatus.trimmed().toUpper();
    // An empty status marks an unpaid line, which shows its transaction date.
    if (status.isEmpty())
        return rt::Format(transDate, QStringLiteral("mm/dd/yyyy"));
    if (status == u"1")
        return orNumber;
    if (status == u"R")
        return QStringLiteral("REVOKED");
    if (status == u"C")
        return QStringLiteral("CANCELLED");
    if (status == u"X")
        return QStringLiteral("EXPIRED");
    return QString();
}

RevokeCheck checkRevoke(db::Connection& conn, const QString& assessmentNum)
{
    // COALESCE turns null columns into empty strings, so the checks below treat null as blank.
    db::Recordset lines = conn.cached(DB_HERE, "SELECT COALESCE(RecordStatus, '') AS RecordStatus, "
                                               "COALESCE(ORNumber, '') AS ORNumber "
                                               "FROM BILLING..tbCashAssessment WHERE refnum = ?")
                              .bind(1, assessmentNum.trimmed())
                              .query();
    if (lines.rowCount() == 0)
        return RevokeCheck::NoLines;
    bool unpaid = false;
    // The first paid line ends the scan with Paid, even if an earlier line was unpaid: statuses ""
    // then "1" give Paid. Statuses R, C and X neither pay nor count as unpaid.
    for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext()) {
        const QString status = lines.text(u"RecordStatus").trimmed();
        if (status == u"1" || !lines.text(u"ORNumber").trimmed().isEmpty())
            return RevokeCheck::Paid;
        if (status.isEmpty())
            unpaid = true;
    }
    // Lines that are all revoked, cancelled or expired give NothingUnpaid.
    return unpaid ? RevokeCheck::Revocable : RevokeCheck::NothingUnpaid;
}

RevokeCheck revokeAssessment(db::Connection& conn, const RevokeRequest& request)
{
    // The lambda's answer becomes the function's. On a refusal, the lambda returns before any call
    // is made.
    return db::withImmediateTransaction(conn, [&] {
        const RevokeCheck check = checkRevoke(conn, request.assessmentNum);
        if (check != RevokeCheck::Revocable)
            return check;
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spAssess_Revoke"),
                  {request.transNum, request.assessmentNum, request.revenueId});
        // The audit row names the trimmed assessment number and is written in the same transaction
        // as the revoke.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {request.actingEmployee, request.revenueForm,
                   QStringLiteral("REVOKE ASSESSMENT; REFNUM:") + request.assessmentNum.trimmed()});
        return check;
    });
}

void recordAssessmentReprint(db::Connection& conn, const QString& assessmentNum,
                             const QString& employee, const QString& revenueForm)
{
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_AssessmentReprint"),
                  {assessmentNum});
        // Unlike the revoke's audit text, this one carries the assessment number untrimmed.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {employee, revenueForm,
                   QStringLiteral("REPRINT ASSESSMENT SLIP; REFNUM:") + assessmentNum});
    });
}

} // namespace billing::followup
