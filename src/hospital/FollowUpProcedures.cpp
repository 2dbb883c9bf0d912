// What the counter's follow-up of charges calls: the revoke and the reprint of a cashier's
// assessment, a patient's charges of one department and the ledger prepared for printing.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {
namespace {

// The description of a charged item: the department's exam, the inventory item, the other
// revenue, the doctor of a fee; the code itself when none is found. `line` is the alias of the
// charged row, which has ItemID and RevenueID.
QString followUpItemDescription(const QString& line)
{
    return QStringLiteral(
               "COALESCE(e.Description, i.ItemName, o.OtherRevenue, "
               "CASE WHEN d.DoctorID IS NULL THEN NULL "
               "ELSE 'DR. ' || COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '') END, "
               "%1.ItemID)")
        .arg(line);
}

QString followUpDescriptionJoins(const QString& line)
{
    return QStringLiteral(
               " LEFT JOIN DEDUVUROZ..tbBillExamListing e ON e.ItemID = %1.ItemID "
               "AND e.RevenueID = %1.RevenueID "
               "LEFT JOIN INVENTORY..tbInvMaster i ON i.ItemID = %1.ItemID "
               "LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = %1.ItemID "
               "AND o.OtherSectionID = %1.RevenueID "
               "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = %1.ItemID ")
        .arg(line);
}

} // namespace

void registerFollowUpProcedures(db::Connection& conn)
{
    // ('NULL' or a line's transaction number, assessment number, revenue code): every line of
    // the assessment still waiting for payment becomes revoked ('R'); paid, cancelled and expired
    // lines stay as they are. Without an assessment number, the one line named by the first
    // argument.
    add(conn, Database::Deduvuroz, QStringLiteral("spAssess_Revoke"), {3},
        [](db::Connection& c, const QVariantList& a) {
            const QString refNum = text(a, 1).trimmed();
            if (!refNum.isEmpty()) {
                c.cached(DB_HERE, "UPDATE BILLING..tbCashAssessment SET RecordStatus = 'R' "
                                  "WHERE refnum = ? AND COALESCE(RecordStatus, '') = '' "
                                  "AND COALESCE(ORNumber, '') = ''")
                    .bind(1, refNum)
                    .execute();
                return db::Recordset();
            }
            bool isLine = false;
            const qlonglong line = text(a, 0).trimmed().toLongLong(&isLine);
            if (isLine)
                c.cached(DB_HERE, "UPDATE BILLING..tbCashAssessment SET RecordStatus = 'R' "
                                  "WHERE assessnum = ? AND COALESCE(RecordStatus, '') = '' "
                                  "AND COALESCE(ORNumber, '') = ''")
                    .bind(1, line)
                    .execute();
            return db::Recordset();
        });

    // (assessment number) -> the assessment's lines: Code, Description, Quantity, Amount.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_AssessmentReprint"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT a.ItemID AS Code, ") +
                                  followUpItemDescription(QStringLiteral("a")) +
                                  QStringLiteral(" AS Description, a.Quantity, a.Amount "
                                                 "FROM BILLING..tbCashAssessment a") +
                                  followUpDescriptionJoins(QStringLiteral("a")) +
                                  QStringLiteral("WHERE a.refnum = ? ORDER BY a.assessnum"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (revenue code, admission or visit number) -> the department's charges of the patient
    // under that number, cancelled lines left out: RefNum, TransDate, ItemID, Description,
    // Quantity, Amount, UserID.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_ChargesbyPatient"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT RefNum, TransDate, ItemID, Description, Quantity, Amount, "
                              "EnteredBy AS UserID FROM DEDUVUROZ..tbDeduvurozRequests "
                              "WHERE IdNum = ? AND RevenueID = ? "
                              "AND COALESCE(swfin, '') <> 'C' ORDER BY TransDate, LineID")
                      .bindAll({text(a, 1).trimmed(), text(a, 0).trimmed()})
                      .query();
              });

    // (patient kind "I"/"O", admission or visit number, revenue code, employee): replaces the
    // employee's ledger lines with the department's charges of that admission or visit,
    // cancelled lines left out; the department ledger prints them.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_Ledger"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const QString user = text(a, 3).trimmed();
            c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadioLedger WHERE UserID = ?")
                .bind(1, user)
                .execute();
            c.cached(DB_HERE,
                     "INSERT INTO DEDUVUROZ..tbRadioLedger (UserID, PatientType, IdNum, "
                     "RevenueID, LineID, TransDate, RefNum, ItemID, Description, Quantity, "
                     "Amount) "
                     "SELECT ?, ?, IdNum, RevenueID, LineID, TransDate, RefNum, ItemID, "
                     "Description, Quantity, Amount FROM DEDUVUROZ..tbDeduvurozRequests "
                     "WHERE IdNum = ? AND RevenueID = ? AND COALESCE(swfin, '') <> 'C'")
                .bindAll({user, text(a, 0).trimmed().toUpper(), text(a, 1).trimmed(),
                          text(a, 2).trimmed()})
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
