// The cashier's paid assessments seen from the department: the list of the paid lines of a
// department, and the posting after the fact of a charge slip paid under a receipt.

#include <hospital/names/Databases.h>
#include "RequestLines.h"
#include "StandInSupport.h"

#include <platform/runtime/Error.h>

namespace hospital::standin {

void registerPaidAssessmentProcedures(db::Connection& conn)
{
    // (department, search text) -> Patient Name, HospNum, OR Number, ItemID, Description, Amount,
    // AssessID, RevenueID, IDNum, TransDate, Quantity: the department's paid lines, the newest
    // first, at most 500; a search text keeps the lines whose patient name begins with it or
    // whose hospital or receipt number is the text. Each part is read newest first from its own
    // index and stops at 500 lines.
    addReader(
        conn, QString(), QStringLiteral("spGlobal_CashCommunication"), {2},
        [](db::Connection& c, const QVariantList& a) {
            const QString search = text(a, 1).trimmed();
            const QString columns = QStringLiteral(
                "SELECT x.Name AS \"Patient Name\", x.HospNum AS HospNum, "
                "x.ORNumber AS \"OR Number\", x.ItemID AS ItemID, "
                "COALESCE(l.Description, '') AS Description, x.Amount AS Amount, "
                "x.AssessID AS AssessID, x.RevenueID AS RevenueID, x.IDNum AS IDNum, "
                "x.TransDate AS TransDate, x.Quantity AS Quantity ");
            const QString tail =
                QStringLiteral("LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                               "ON l.RevenueID = x.RevenueID AND l.ItemID = x.ItemID "
                               "ORDER BY x.assessnum DESC LIMIT 500");
            if (search.isEmpty())
                return c
                    .cached(DB_HERE,
                            columns +
                                QStringLiteral("FROM (SELECT * FROM BILLING..tbCashAssessment "
                                               "WHERE RevenueID = :dept AND RecordStatus = '1' "
                                               "ORDER BY assessnum DESC LIMIT 500) x ") +
                                tail)
                    .bind(u"dept", text(a, 0).trimmed())
                    .query();
            const QString part =
                QStringLiteral("SELECT * FROM (SELECT assessnum FROM BILLING..tbCashAssessment "
                               "WHERE %1 AND RevenueID = :dept AND RecordStatus = '1' "
                               "ORDER BY assessnum DESC LIMIT 500) %2 ");
            return c
                .cached(
                    DB_HERE,
                    columns + QStringLiteral("FROM (") +
                        part.arg(QStringLiteral("Name LIKE :pattern"), QStringLiteral("byName")) +
                        QStringLiteral("UNION ") +
                        part.arg(QStringLiteral("HospNum = :text"), QStringLiteral("byHospNum")) +
                        QStringLiteral("UNION ") +
                        part.arg(QStringLiteral("ORNumber = :text"), QStringLiteral("byReceipt")) +
                        QStringLiteral(") k JOIN BILLING..tbCashAssessment x "
                                       "ON x.assessnum = k.assessnum ") +
                        tail)
                .bind(u"dept", text(a, 0).trimmed())
                .bind(u"text", search)
                .bind(u"pattern", search + QLatin1Char('%'))
                .query();
        });

    // (charge slip, receipt number): the slip's lines that are neither revoked, cancelled nor
    // expired nor charged yet become paid under the receipt and are charged to the department:
    // one request line each. A slip with no such line is an error.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_BackEntry"), {2},
        [](db::Connection& c, const QVariantList& a) {
            const QString slip = text(a, 0).trimmed();
            const QString receipt = text(a, 1).trimmed();
            if (slip.isEmpty() || receipt.isEmpty())
                throw platform::Error(5, QStringLiteral("spRadio_BackEntry: a charge slip and a "
                                                        "receipt number are required."));
            db::Recordset lines =
                c.cached(DB_HERE, "SELECT assessnum, RevenueID, ItemID, IDNum, HospNum, Quantity, "
                                  "Amount, UserID FROM BILLING..tbCashAssessment "
                                  "WHERE refnum = ? AND COALESCE(RecordStatus, '') IN ('', '1') "
                                  "AND COALESCE(Posted, '') <> '1' ORDER BY assessnum")
                    .bind(1, slip)
                    .query();
            if (lines.Eof())
                throw platform::Error(
                    5, QStringLiteral("Charge slip %1 has no line left to post.").arg(slip));
            for (; !lines.Eof(); lines.MoveNext()) {
                RequestLine l;
                l.revenueId = lines.text(1);
                l.itemId = lines.text(2);
                l.idNum = lines.text(3);
                l.hospNum = lines.text(4);
                l.quantity = lines.value(5).toDouble();
                l.amount = lines.value(6).toDouble();
                l.enteredBy = lines.text(7);
                l.refNum = receipt;
                insertLine(c, l);
                c.cached(DB_HERE, "UPDATE BILLING..tbCashAssessment SET RecordStatus = '1', "
                                  "ORNumber = ?, Posted = '1' WHERE assessnum = ?")
                    .bind(1, receipt)
                    .bind(2, lines.value(0))
                    .execute();
            }
            return db::Recordset();
        });
}

} // namespace hospital::standin
