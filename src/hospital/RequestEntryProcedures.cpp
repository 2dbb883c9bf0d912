// Request entry at the counters: the request lines and charges of an out-patient request, its
// doctors' fees, the hand-back of a paid cash request, the patient's e-mail addresses, the
// brief history of a visit and the file-number set-up.

#include <hospital/names/Databases.h>
#include "RequestLines.h"
#include "StandInSupport.h"

#include <platform/runtime/Error.h>

namespace hospital::standin {
namespace {

QString hospNumOfVisit(db::Connection& c, const QString& idNum)
{
    const db::Recordset visit = c.cached(DB_HERE, "SELECT HospNum FROM PATIENT_DATA..tbOutPatient "
                                                  "WHERE IDNum = ?")
                                    .bind(1, idNum)
                                    .query();
    return visit.Eof() ? QString() : visit.text(0);
}

QString hospNumOfAdmission(db::Connection& c, const QString& idNum)
{
    const db::Recordset admission =
        c.cached(DB_HERE, "SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?")
            .bind(1, idNum.trimmed())
            .query();
    return admission.Eof() ? QString() : admission.text(0);
}

void saveOutCharge(db::Connection& c, const QVariantList& a)
{
    RequestLine l;
    l.idNum = text(a, 1);
    l.itemId = text(a, 2);
    l.quantity = number(a, 3);
    l.amount = number(a, 4);
    l.hospNum = text(a, 5);
    l.doctor = text(a, 6);
    l.enteredBy = text(a, 7);
    l.refNum = text(a, 8);
    l.room = text(a, 9);
    for (int i = 0; i < 7; ++i)
        l.films[i] = filmOf(a, 10 + i);
    l.revenueId = text(a, 20);
    readClinicalTexts(l, a, 22);
    l.stat = text(a, 31) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    l.emailResult = text(a, 35);
    insertLine(c, l);
    insertCharge(c, Patient::Out, l.idNum, l.refNum, l.hospNum, l.revenueId, l.itemId, l.quantity,
                 l.amount, l.enteredBy);
}

void saveRequestOnly(db::Connection& c, const QVariantList& a)
{
    RequestLine l;
    l.hospNum = text(a, 1);
    l.idNum = text(a, 2);
    l.itemId = text(a, 3);
    l.doctor = text(a, 4);
    l.quantity = number(a, 5);
    l.amount = number(a, 6);
    l.room = text(a, 7);
    l.refNum = text(a, 8);
    l.revenueId = text(a, 9);
    l.enteredBy = text(a, 10);
    if (a.size() == 22) {
        readClinicalTexts(l, a, 11);
        l.stat = text(a, 20);
    } else if (a.size() == 20) {
        // A stocked item of another department: the clinical texts without reason and history.
        readClinicalTexts(l, a, 11, false);
        l.stat = text(a, 18);
    } else {
        l.stat = text(a, 11);
    }
    insertLine(c, l);
}

} // namespace

void registerRequestEntryProcedures(db::Connection& conn)
{
    // The own department's exam of an out-patient: its request line (status X, for the
    // worklist) and its charge. 37 arguments; sites QW and ZEL add four more, the company
    // receivables send 21 (see the catalogue for the order).
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveOutCharge"), {37, 41, 21},
        [](db::Connection& c, const QVariantList& a) {
            saveOutCharge(c, a);
            return db::Recordset();
        });

    // A request line without a charge of the department: another department's item or a
    // doctor's fee. (department, hospital number, visit, code, requesting doctor, quantity,
    // amount, room, reference, line department, user, ...): 22 arguments for a doctor's fee row,
    // 20 for a stocked item, 14 for a reader's fee (with the transplant index), 13 for a fee.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveRequestOnly"), {22, 20, 14, 13},
        [](db::Connection& c, const QVariantList& a) {
            saveRequestOnly(c, a);
            return db::Recordset();
        });

    // ("O" or "I", reference, visit or admission, doctor, amount, acting employee, fee
    // department): a doctor's fee charged on its own row. ("I", reference, admission, doctor,
    // fee, user): the reader's or professional fee of an admitted patient's exam.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge"), {7, 6},
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = text(a, 2);
            const bool in = text(a, 0) == QLatin1String("I");
            const QString department = a.size() == 7 ? text(a, 6) : QStringLiteral("MD");
            insertCharge(c, in ? Patient::In : Patient::Out, idNum, text(a, 1),
                         in ? hospNumOfAdmission(c, idNum) : hospNumOfVisit(c, idNum), department,
                         text(a, 3), 1, number(a, 4), text(a, 5));
            return db::Recordset();
        });

    // ("O", reference, visit, doctor, fee, user, hospital number, account): the reader's or the
    // professional fee of an exam.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge1"), {8},
        [](db::Connection& c, const QVariantList& a) {
            insertCharge(c, Patient::Out, text(a, 2), text(a, 1), text(a, 6), QStringLiteral("MD"),
                         text(a, 3), 1, number(a, 4), text(a, 5));
            return db::Recordset();
        });

    // (receipt number, code, department): the paid line of the receipt is charged now.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_CashUpdate"), {3},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, "UPDATE BILLING..tbCashAssessment SET Posted = '1' "
                              "WHERE ORNumber = ? AND ItemID = ? AND RevenueID = ?")
                .bind(1, text(a, 0).trimmed())
                .bind(2, text(a, 1))
                .bind(3, text(a, 2))
                .execute();
            return db::Recordset();
        });

    // (receipt number, department): the paid request is handed back to the cashier, every line
    // of the receipt in the department charged.
    add(conn, Database::Deduvuroz, QStringLiteral("Radio_UpdateCashCommunicationFile"), {2},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, "UPDATE BILLING..tbCashAssessment SET Posted = '1' "
                              "WHERE ORNumber = ? AND RevenueID = ?")
                .bind(1, text(a, 0).trimmed())
                .bind(2, text(a, 1))
                .execute();
            return db::Recordset();
        });

    // (receipt number, group type) -> Code, Description, Price, Quantity, Amount: the paid,
    // not yet charged lines of the receipt in the departments of the group type.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_ListOutExams"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT a.ItemID AS Code, l.Description AS Description, "
                              "CASE WHEN a.Quantity > 0 THEN a.Amount / a.Quantity "
                              "ELSE a.Amount END AS Price, a.Quantity AS Quantity, "
                              "a.Amount AS Amount FROM BILLING..tbCashAssessment a "
                              "JOIN DEDUVUROZ..tbDeduvurozRevenues r ON r.RevenueID = a.RevenueID "
                              "LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                              "ON l.RevenueID = a.RevenueID AND l.ItemID = a.ItemID "
                              "WHERE a.ORNumber = ? AND CAST(r.Gtype AS TEXT) = ? "
                              "AND a.RecordStatus = '1' AND COALESCE(a.Posted, '') <> '1' "
                              "ORDER BY a.assessnum")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (hospital number, reference, address, box index): one of the patient's e-mail addresses.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveEmailAddresses"), {4},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, "
                              "RefNum, EmailAddress, SortOrder) VALUES (?, ?, ?, ?)")
                .bind(1, text(a, 0))
                .bind(2, text(a, 1))
                .bind(3, text(a, 2))
                .bind(4, int(number(a, 3)))
                .execute();
            return db::Recordset();
        });

    // (hospital number, visit, item, department, ward request number): the ward request line
    // is processed.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_InNurseUpdate"), {5},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, "UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', "
                              "ProcessDate = ? WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                              "AND RequestNum = ?")
                .bind(1, c.serverNow())
                .bind(2, text(a, 1))
                .bind(3, text(a, 2))
                .bind(4, text(a, 3))
                .bind(5, text(a, 4).trimmed())
                .execute();
            return db::Recordset();
        });

    // ('0', visit, reason, brief history) -> ChiefComplaint, Reason, SurgicalReason,
    // AdmDiagnosis, ImagingReason: the clinical texts recorded for the visit.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Radio_BriefHistory"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  if (text(a, 0) != QLatin1String("0"))
                      unknownMode(QStringLiteral("Radio_BriefHistory"), text(a, 0));
                  return c
                      .cached(DB_HERE,
                              "SELECT COALESCE(o.ChiefComplaints, h.ChiefComplaint, '') "
                              "AS ChiefComplaint, '' AS Reason, "
                              "COALESCE(h.BriefHistory, '') AS SurgicalReason, "
                              "COALESCE(h.AdmDiagnosis, '') AS AdmDiagnosis, "
                              "'' AS ImagingReason FROM PATIENT_DATA..tboutpatienthistory o "
                              "LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.idnum = o.idnum "
                              "WHERE o.idnum = ?1 "
                              "UNION ALL SELECT COALESCE(h.ChiefComplaint, ''), '', "
                              "COALESCE(h.BriefHistory, ''), COALESCE(h.AdmDiagnosis, ''), '' "
                              "FROM PATIENT_DATA..tbPatientHistory h WHERE h.idnum = ?1 "
                              "AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tboutpatienthistory o "
                              "WHERE o.idnum = ?1)")
                      .bind(1, text(a, 1).trimmed())
                      .query();
              });

    // (category, department, search text) -> Hosp. No., Adm. No., Patient Name, RevenueID,
    // Item Code, Description, Quantity, Amount, Printed, Request Num: the out-patient requests of
    // the department whose request forms the hospital's out-patient side keeps, all of them
    // ('0'), or those whose last name ('1'), visit number ('2') or hospital number ('3') begins
    // with the text.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_OPDRequestPrinting"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  const QString category = text(a, 0).trimmed();
                  if (category != QLatin1String("0") && category != QLatin1String("1") &&
                      category != QLatin1String("2") && category != QLatin1String("3"))
                      unknownMode(QStringLiteral("spRadio_OPDRequestPrinting"), category);
                  return c
                      .cached(
                          DB_HERE,
                          "SELECT o.HospNum AS \"Hosp. No.\", o.IdNum AS \"Adm. No.\", "
                          "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                          "COALESCE(m.MiddleName, '') AS \"Patient Name\", o.RevenueID, "
                          "o.ItemID AS \"Item Code\", COALESCE(l.Description, '') AS Description, "
                          "o.Quantity, o.Amount, COALESCE(o.Printed, '') AS Printed, "
                          "o.RequestNum AS \"Request Num\" "
                          "FROM PATIENT_DATA..tbOPDCommunicationFile o "
                          "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum "
                          "LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                          "ON l.RevenueID = o.RevenueID AND l.ItemID = o.ItemID "
                          "WHERE o.RevenueID = ?2 AND (?1 = '0' "
                          "OR (?1 = '1' AND m.LastName LIKE ?3 || '%') "
                          "OR (?1 = '2' AND o.IdNum LIKE ?3 || '%') "
                          "OR (?1 = '3' AND o.HospNum LIKE ?3 || '%')) "
                          "ORDER BY o.IdNum, o.RequestNum, o.ItemID")
                      .bind(1, category)
                      .bind(2, text(a, 1).trimmed())
                      .bind(3, text(a, 2).trimmed())
                      .query();
              });

    // (department) -> FileNumber, FileNoPrefix: the last film file number given and the text
    // put before new ones.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Sp_RadioFileNoSetup"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT FileNumber, FileNoPrefix FROM "
                                       "DEDUVUROZ..tbRadioSetup WHERE Department = ?")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
