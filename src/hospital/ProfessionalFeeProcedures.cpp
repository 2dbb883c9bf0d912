// Radiologists' professional fees: a fee is a request line of the department whose item is the
// doctor's code, charged on its own row (revenue MD) under the slip of the exam it belongs to,
// which is the line entered just before it. A fee is settled by a manual bill that names the
// visit or admission, the doctor and the official receipt (RefNum) it was paid under.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/Strings.h>

#include <QDate>

namespace hospital::standin {
namespace {

// The date a fee without a settlement carries as its settlement date.
QDateTime feeNotSettled()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

// The exam a fee line belongs to: the line entered just before it under the same slip.
const char kFeeExamSql[] = "(SELECT e.%1 FROM DEDUVUROZ..tbDeduvurozRequests e "
                           "WHERE e.RefNum = q.RefNum AND e.RevenueID = q.RevenueID "
                           "AND e.LineID < q.LineID ORDER BY e.LineID DESC LIMIT 1)";

// The latest manual bill that settles the fee line `q`.
const char kFeePaymentSql[] = "(SELECT p.%1 FROM DEDUVUROZ..tbRadManualBill p "
                              "WHERE p.IDNum = q.IdNum AND p.DoctorCode = q.ItemID "
                              "ORDER BY p.DateSettled DESC LIMIT 1)";

QString examOfFee(const char* column)
{
    return QString::fromLatin1(kFeeExamSql).arg(QLatin1String(column));
}

QString paymentOfFee(const char* column)
{
    return QString::fromLatin1(kFeePaymentSql).arg(QLatin1String(column));
}

QDate feeCensusDate(const QVariantList& a, int index)
{
    const QDate date = QDate::fromString(text(a, index).trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw platform::Error(
            platform::errnum::TypeMismatch,
            QStringLiteral("The date '%1' is not written mm/dd/yyyy.").arg(text(a, index)),
            QStringLiteral("Radio_SearchDailyCensusPF"));
    return date;
}

// The next sequence number of the manual bills: one above the highest of digits only.
QString nextBillSequence(db::Connection& c)
{
    const db::Recordset rs =
        c.cached(DB_HERE,
                 "SELECT COALESCE(MAX(CAST(SequenceNum AS INTEGER)), 0) + 1 "
                 "FROM DEDUVUROZ..tbRadManualBill WHERE LENGTH(SequenceNum) BETWEEN 1 AND 18 "
                 "AND TRIM(SequenceNum, '0123456789') = ''")
            .query();
    return QString::number(rs.integer(0));
}

double manualBillAmount(const QVariantList& a)
{
    bool ok = false;
    const double value = text(a, 3).trimmed().toDouble(&ok);
    if (!ok)
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("The amount '%1' is not a number.").arg(text(a, 3)),
                              QStringLiteral("Radio_ManualInsertBill"));
    return value;
}

QVariant manualBillDate(const QString& value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return {};
    for (const QString& format :
         {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("MM/dd/yyyy h:mm:ss AP"),
          QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("MM/dd/yyyy"),
          QStringLiteral("M/d/yyyy")}) {
        const QDateTime d = QDateTime::fromString(t, format);
        if (d.isValid())
            return d;
    }
    throw platform::Error(platform::errnum::TypeMismatch,
                          QStringLiteral("The date '%1' is not a date.").arg(value),
                          QStringLiteral("Radio_ManualInsertBill"));
}

} // namespace

void registerProfessionalFeeProcedures(db::Connection& conn)
{
    // (start mm/dd/yyyy, end, department, criteria "Lastname, Firstname") -> Name, IdNum,
    // Description, DoctorsName, TransDate, RefNum, ORNum, DateSettled, ItemPrice, ProfFee,
    // PaymentType, SectionID: the department's fees of the days, with the exam each belongs to
    // and the manual bills that settled it, one row each (DateSettled 1/1/1900 when none did).
    addReader(conn, Database::Deduvuroz, QStringLiteral("Radio_SearchDailyCensusPF"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  const QString criteria = platform::runtime::toStored(text(a, 3).trimmed());
                  const QString last = criteria.section(QLatin1Char(','), 0, 0).trimmed();
                  const QString first = criteria.section(QLatin1Char(','), 1).trimmed();
                  return c
                      .cached(DB_HERE,
                              QStringLiteral(
                                  "SELECT q.[Patient Name] AS Name, q.IdNum AS IdNum, "
                                  "COALESCE(%1, '') AS Description, "
                                  "COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '') "
                                  "AS DoctorsName, q.TransDate AS TransDate, q.RefNum AS RefNum, "
                                  "p.RefNum AS ORNum, "
                                  "COALESCE(p.DateSettled, :unsettled) AS DateSettled, "
                                  "q.Amount AS ItemPrice, p.Amount AS ProfFee, "
                                  "CASE WHEN p.RefNum IS NULL THEN '' ELSE 'MANUAL' END "
                                  "AS PaymentType, q.RevenueID AS SectionID "
                                  "FROM DEDUVUROZ..tbDeduvurozRequests q "
                                  "JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.ItemID "
                                  "LEFT JOIN DEDUVUROZ..tbRadManualBill p ON p.IDNum = q.IdNum "
                                  "AND p.DoctorCode = q.ItemID "
                                  "WHERE q.RevenueID = :rev AND q.TransDate >= :from "
                                  "AND q.TransDate < :to AND COALESCE(q.swfin, '') <> 'C' "
                                  "AND (:last = '' OR q.LastName LIKE :last || '%') "
                                  "AND (:first = '' OR q.FirstName LIKE :first || '%') "
                                  "ORDER BY q.TransDate, q.LineID, p.SequenceNum")
                                  .arg(examOfFee("Description")))
                      .bind(u"unsettled", feeNotSettled())
                      .bind(u"rev", text(a, 2).trimmed())
                      .bind(u"from", QDateTime(feeCensusDate(a, 0), QTime(0, 0)))
                      .bind(u"to", QDateTime(feeCensusDate(a, 1).addDays(1), QTime(0, 0)))
                      .bind(u"last", last)
                      .bind(u"first", first)
                      .query();
              });

    // (visit or admission) -> Name, IdNum, DoctorsName, TransDate, RefNum, Amount,
    // DepartmentName: the professional fees charged to the patient, oldest first.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Radio_SearchPFCharges"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT q.[Patient Name] AS Name, q.IdNum AS IdNum, "
                              "COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '') "
                              "AS DoctorsName, q.TransDate AS TransDate, q.RefNum AS RefNum, "
                              "q.Amount AS Amount, r.Description AS DepartmentName "
                              "FROM DEDUVUROZ..tbDeduvurozRequests q "
                              "JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.ItemID "
                              "LEFT JOIN DEDUVUROZ..tbDeduvurozRevenues r "
                              "ON r.RevenueID = q.RevenueID "
                              "WHERE q.IdNum = ? AND COALESCE(q.swfin, '') <> 'C' "
                              "ORDER BY q.TransDate, q.LineID")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (visit or admission) -> Name, IdNum, DoctorsName, TransDate, RefNum (the receipt),
    // Amount, DepartmentName, SequenceNum, ItemID (the doctor): the manual bills of the patient.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Radio_SearchPFPayments"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(
                          DB_HERE,
                          "SELECT (SELECT q.[Patient Name] FROM DEDUVUROZ..tbDeduvurozRequests q "
                          "WHERE q.IdNum = p.IDNum ORDER BY q.LineID LIMIT 1) AS Name, "
                          "p.IDNum AS IdNum, "
                          "COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '') "
                          "AS DoctorsName, p.TransDate AS TransDate, p.RefNum AS RefNum, "
                          "p.Amount AS Amount, (SELECT r.Description "
                          "FROM DEDUVUROZ..tbDeduvurozRequests q "
                          "JOIN DEDUVUROZ..tbDeduvurozRevenues r ON r.RevenueID = q.RevenueID "
                          "WHERE q.IdNum = p.IDNum AND q.ItemID = p.DoctorCode "
                          "ORDER BY q.LineID LIMIT 1) AS DepartmentName, "
                          "p.SequenceNum AS SequenceNum, p.DoctorCode AS ItemID "
                          "FROM DEDUVUROZ..tbRadManualBill p "
                          "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.DoctorCode "
                          "WHERE p.IDNum = ? ORDER BY p.DateSettled, p.SequenceNum")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (visit, doctor, receipt, amount, fee's date, date settled, encoder, sequence, insert-new
    // answer, remove flag): a manual bill. The remove flag "1" removes the bill of the sequence
    // number; a sequence number corrects that bill; without one the answer "0" corrects the
    // patient's bill of the same receipt when there is one, and anything else adds a new bill.
    add(conn, Database::Deduvuroz, QStringLiteral("Radio_ManualInsertBill"), {10},
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = text(a, 0).trimmed();
            QString sequence = text(a, 7).trimmed();
            if (text(a, 9).trimmed() == QLatin1String("1")) {
                c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadManualBill "
                                  "WHERE IDNum = ? AND SequenceNum = ?")
                    .bind(1, idNum)
                    .bind(2, sequence)
                    .execute();
                return db::Recordset();
            }
            const double amount = manualBillAmount(a);
            const QString receipt = text(a, 2).trimmed();
            if (sequence.isEmpty() && text(a, 8).trimmed() == QLatin1String("0")) {
                const db::Recordset earlier =
                    c.cached(DB_HERE, "SELECT SequenceNum FROM DEDUVUROZ..tbRadManualBill "
                                      "WHERE IDNum = ? AND RefNum = ? ORDER BY SequenceNum")
                        .bind(1, idNum)
                        .bind(2, receipt)
                        .query();
                if (!earlier.Eof())
                    sequence = earlier.text(0);
            }
            const QVariant feeDate = manualBillDate(text(a, 4));
            const QVariant settled = manualBillDate(text(a, 5));
            if (!sequence.isEmpty()) {
                const qint64 changed =
                    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbRadManualBill SET DoctorCode = ?, "
                                      "RefNum = ?, ORNum = ?, Amount = ?, TransDate = ?, "
                                      "DateSettled = ?, EncoderID = ? "
                                      "WHERE IDNum = ? AND SequenceNum = ?")
                        .bind(1, text(a, 1).trimmed())
                        .bind(2, receipt)
                        .bind(3, receipt)
                        .bind(4, amount)
                        .bind(5, feeDate)
                        .bind(6, settled)
                        .bind(7, text(a, 6))
                        .bind(8, idNum)
                        .bind(9, sequence)
                        .execute();
                if (changed == 0)
                    throw platform::Error(platform::errnum::NoCurrentRecord,
                                          QStringLiteral("The payment %1 of %2 is not on record.")
                                              .arg(sequence, idNum),
                                          QStringLiteral("Radio_ManualInsertBill"));
                return db::Recordset();
            }
            c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadManualBill (IDNum, RefNum, DoctorCode, "
                              "ORNum, Amount, TransDate, DateSettled, EncoderID, SequenceNum) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .bind(1, idNum)
                .bind(2, receipt)
                .bind(3, text(a, 1).trimmed())
                .bind(4, receipt)
                .bind(5, amount)
                .bind(6, feeDate)
                .bind(7, settled)
                .bind(8, text(a, 6))
                .bind(9, nextBillSequence(c))
                .execute();
            return db::Recordset();
        });

    // (charge slip) -> Charge Slip, Patient Name, IDNum, Date, Code, Procedure, Section, Line,
    // Doctor, Professional Fee, OR Number, DoctorID: the professional fees charged under the
    // slip, each with its exam and the receipt of the manual bill that settled it.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_Procedure_PF"), {1},
        [](db::Connection& c, const QVariantList& a) {
            return c
                .cached(
                    DB_HERE,
                    QStringLiteral("SELECT q.RefNum AS \"Charge Slip\", "
                                   "q.[Patient Name] AS \"Patient Name\", q.IdNum AS IDNum, "
                                   "q.TransDate AS \"Date\", COALESCE(%1, '') AS Code, "
                                   "COALESCE(%2, '') AS \"Procedure\", q.RevenueID AS Section, "
                                   "q.LineID AS Line, "
                                   "COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '') "
                                   "AS Doctor, q.Amount AS \"Professional Fee\", "
                                   "COALESCE(%3, '') AS \"OR Number\", q.ItemID AS DoctorID "
                                   "FROM DEDUVUROZ..tbDeduvurozRequests q "
                                   "JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.ItemID "
                                   "WHERE q.RefNum = ? AND COALESCE(q.swfin, '') <> 'C' "
                                   "ORDER BY q.LineID")
                        .arg(examOfFee("ItemID"), examOfFee("Description"), paymentOfFee("RefNum")))
                .bind(1, text(a, 0))
                .query();
        });

    // (charge slip, as typed) -> Code, Section, Description, Quantity, Amount, Date, Status: the
    // lines charged under the slip.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_VerifySlip"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT q.ItemID AS Code, q.RevenueID AS Section, "
                              "q.Description AS Description, q.Quantity AS Quantity, "
                              "q.Amount AS Amount, q.TransDate AS \"Date\", "
                              "CASE WHEN q.swfin = 'C' THEN 'CANCELLED' ELSE 'CHARGED' END "
                              "AS Status FROM DEDUVUROZ..tbDeduvurozRequests q "
                              "WHERE q.LineID IN (SELECT s.LineID "
                              "FROM DEDUVUROZ..tbDeduvurozRequests s WHERE s.RefNum = ?1 "
                              "UNION SELECT s.LineID FROM DEDUVUROZ..tbDeduvurozRequests s "
                              "WHERE s.SlipNum = ?1) ORDER BY q.LineID")
                      .bind(1, text(a, 0))
                      .query();
              });
}

} // namespace hospital::standin
