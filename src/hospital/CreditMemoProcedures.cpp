// Credit memos: the exams paid under one official receipt that may be credited back, the
// cashier's credit advice of one item, and the cancellation of a credited exam.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Error.h>

namespace hospital::standin {
namespace {

double creditMemoMoney(const QVariantList& a, int index, const QString& procedure)
{
    bool ok = false;
    const double value = text(a, index).trimmed().toDouble(&ok);
    if (!ok)
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("The value '%1' is not a number.").arg(text(a, index)),
                              procedure);
    return value;
}

} // namespace

void registerCreditMemoProcedures(db::Connection& conn)
{
    // (receipt number) -> CsNum, Adm #, HospNum, Patient Name, Transaction Date, RequestNum,
    // Quantity, ItemID, Amount, Description, ORNumber, Status, RevenueID: the cashier's paid
    // lines of the receipt whose exam is not cancelled, each with the slip it was charged under
    // (the receipt itself for an exam paid before it was charged). The credit memo reads the
    // columns by position.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchRequestCancel_CM"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(
                          DB_HERE,
                          "SELECT COALESCE(q.RefNum, a.ORNumber) AS CsNum, a.IDNum AS \"Adm #\", "
                          "a.HospNum AS HospNum, a.Name AS \"Patient Name\", "
                          "a.TransDate AS \"Transaction Date\", q.RequestNum AS RequestNum, "
                          "a.Quantity AS Quantity, a.ItemID AS ItemID, a.Amount AS Amount, "
                          "COALESCE(q.Description, l.Description, a.ItemID) AS Description, "
                          "a.ORNumber AS ORNumber, a.RecordStatus AS Status, "
                          "a.RevenueID AS RevenueID "
                          "FROM BILLING..tbCashAssessment a "
                          "LEFT JOIN DEDUVUROZ..tbDeduvurozRequests q ON q.RefNum = a.ORNumber "
                          "AND q.RevenueID = a.RevenueID AND q.ItemID = a.ItemID "
                          "LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                          "ON l.RevenueID = a.RevenueID AND l.ItemID = a.ItemID "
                          "WHERE a.ORNumber = ? AND a.RecordStatus = '1' "
                          "AND COALESCE(q.swfin, '') <> 'C' ORDER BY a.assessnum")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (department, charge slip[, item]): the credited exam is cancelled. With the item only that
    // exam of the slip; without it every line of the slip in the department.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_CancelCMProcedure"), {2, 3},
        [](db::Connection& c, const QVariantList& a) {
            const QString item = a.size() > 2 ? text(a, 2).trimmed() : QString();
            c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'C', "
                              "CancelReason = 'CREDIT MEMO' WHERE RevenueID = ? AND RefNum = ? "
                              "AND (? = '' OR ItemID = ?)")
                .bind(1, text(a, 0).trimmed())
                .bind(2, text(a, 1).trimmed())
                .bind(3, item)
                .bind(4, item)
                .execute();
            return db::Recordset();
        });

    // (department, memo number, receipt, patient, item, unit price, quantity, amount, user): one
    // credit advice of the cashier.
    add(conn, Database::Billing, QStringLiteral("spCash_SaveCMAdvise"), {9},
        [](db::Connection& c, const QVariantList& a) {
            const QString procedure = QStringLiteral("spCash_SaveCMAdvise");
            c.cached(DB_HERE, "INSERT INTO BILLING..tbCashCreditAdvise (RevenueID, AdviseNo, "
                              "ORNumber, PatientName, ItemID, UnitPrice, Quantity, Amount, UserID, "
                              "AdviseDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .bind(1, text(a, 0).trimmed())
                .bind(2, text(a, 1).trimmed())
                .bind(3, text(a, 2).trimmed())
                .bind(4, text(a, 3))
                .bind(5, text(a, 4).trimmed())
                .bind(6, creditMemoMoney(a, 5, procedure))
                .bind(7, creditMemoMoney(a, 6, procedure))
                .bind(8, creditMemoMoney(a, 7, procedure))
                .bind(9, text(a, 8))
                .bind(10, c.serverNow())
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
