/*
 * Issues credit memos for a receipt's cancelled exams and reads their records. issueCreditMemo
 * works inside one immediate transaction. First, creditedItem refuses when any marked item already
 * has an advice on the receipt. Then drawMemoCounter takes the memo number, the old work rows are
 * cleared, and each marked line gets its advice, its cancel call and a new work row.
 * earlierCreditMemo and cancelledExamsOfReceipt are plain reads.
 */
#include "CreditMemo.h"

#include <db/Transaction.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>

namespace billing::followup {

double creditMemoUnitPrice(const CreditMemoLine& line)
{
    // A zero quantity would divide by zero, so the whole amount is taken instead. For example,
    // amount 300 with quantity 2 gives 150, and with quantity 0 gives 300.
    return line.quantity != 0 ? line.amount / line.quantity : line.amount;
}

namespace {

// Answers the first marked item, in list order and trimmed, that already has an advice on this
// receipt; nullopt when none does.
std::optional<QString> creditedItem(db::Connection& conn, const CreditMemoIssue& issue)
{
    for (const CreditMemoLine& line : issue.marked) {
        const db::Recordset rs =
            conn.cached(DB_HERE, "SELECT COUNT(*) FROM BILLING..tbCashCreditAdvise "
                                 "WHERE ORNumber = ? AND ItemID = ?")
                .bind(1, issue.orNumber)
                .bind(2, line.itemId.trimmed())
                .query();
        if (rs.integer(0) > 0)
            return line.itemId.trimmed();
    }
    return std::nullopt;
}

// Advances the cashier's memo counter and answers the value it held; nullopt when the counter
// row is missing. The row stays locked until the caller's transaction ends.
std::optional<qlonglong> drawMemoCounter(db::Connection& conn)
{
    // The increment runs before the read. A counter of 41 is set to 42 and 41 is drawn; a null
    // counter becomes 1 and 0 is drawn.
    const qint64 changed = conn.cached(DB_HERE, "UPDATE BILLING..tbAssessmentNum "
                                                "SET CMAdvisenum = COALESCE(CMAdvisenum, 0) + 1")
                               .execute();
    if (changed == 0)
        return std::nullopt;
    // With more than one counter row, every row was advanced and the read would be ambiguous, so
    // it throws and the transaction writes nothing.
    if (changed > 1)
        throw platform::Error(platform::errnum::NoCounter,
                              QStringLiteral("The credit memo counter has more than one row."),
                              QStringLiteral("IssueCreditMemo"));
    const db::Recordset rs =
        conn.cached(DB_HERE, "SELECT CMAdvisenum - 1 FROM BILLING..tbAssessmentNum").query();
    return rs.integer(0);
}

} // namespace

CreditMemoOutcome issueCreditMemo(db::Connection& conn, const CreditMemoIssue& issue)
{
    // An empty list returns before any transaction is opened.
    if (issue.marked.isEmpty())
        return {CreditMemoOutcome::NothingMarked, {}, {}};
    return db::withImmediateTransaction(conn, [&]() -> CreditMemoOutcome {
        if (const std::optional<QString> item = creditedItem(conn, issue))
            return {CreditMemoOutcome::AlreadyIssued, *item, {}};
        const std::optional<qlonglong> counter = drawMemoCounter(conn);
        if (!counter)
            return {CreditMemoOutcome::NoCounter, {}, {}};
        // The receipt's and the user's work rows are removed first, so the memo form afterwards
        // holds only this issue's lines.
        conn.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadCreditMemo WHERE ORNum = ?")
            .bind(1, issue.orNumber)
            .execute();
        conn.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadCreditMemo WHERE UserID = ?")
            .bind(1, issue.userCode)
            .execute();
        QString memoNumber;
        for (const CreditMemoLine& line : issue.marked) {
            // Every line uses the same counter value behind its own revenue code: code R with
            // counter 41 gives R41. The outcome reports only the last line's number.
            memoNumber = line.revenueId + QString::number(*counter);
            // Amounts go as text with two decimals, so 150 is sent as "150.00". The item id is
            // sent trimmed.
            conn.call(hospital::Database::Billing, QStringLiteral("spCash_SaveCMAdvise"),
                      {line.revenueId, memoNumber, issue.orNumber, issue.patientName,
                       line.itemId.trimmed(), QString::number(creditMemoUnitPrice(line), 'f', 2),
                       QString::number(line.quantity), QString::number(line.amount, 'f', 2),
                       issue.userCode});
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_CancelCMProcedure"),
                      {line.revenueId, line.chargeSlip, line.itemId.trimmed()});
            // The work row binds the item id as given, untrimmed, unlike the advice and cancel
            // calls above.
            conn.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadCreditMemo (UserID, CsNum, ItemID, "
                                 "Description, RevenueID, Amount, Quantity, ORNum) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                .bind(1, issue.userCode)
                .bind(2, line.chargeSlip)
                .bind(3, line.itemId)
                .bind(4, line.description)
                .bind(5, line.revenueId)
                .bind(6, line.amount)
                .bind(7, line.quantity)
                .bind(8, issue.orNumber)
                .execute();
        }
        return {CreditMemoOutcome::Issued, {}, memoNumber};
    });
}

std::optional<QString> earlierCreditMemo(db::Connection& conn, const QString& orNumber)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, "SELECT A.CsNum, B.AdviseNo FROM DEDUVUROZ..tbRadCreditMemo A "
                             "LEFT JOIN BILLING..tbCashCreditAdvise B ON A.ORNum = B.ORNumber "
                             "WHERE A.ORNum = ? ORDER BY B.AdviseNo")
            .bind(1, orNumber)
            .query();
    // The join can give several rows. The answer is the second column of the first row after
    // ordering by AdviseNo.
    if (rs.Eof())
        return std::nullopt;
    return rs.text(1);
}

db::Recordset cancelledExamsOfReceipt(db::Connection& conn, const QString& orNumber)
{
    return conn.call(hospital::Database::Deduvuroz,
                     QStringLiteral("spRadio_SearchRequestCancel_CM"), {orNumber});
}

} // namespace billing::followup
