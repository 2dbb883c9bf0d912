// Request entry for admitted patients: the section charge of an admission, the ward requests of
// an admission as exam-grid rows, the refusal of a ward request line, and the cashier's
// assessment lines of a request sent for payment.

#include "RequestLines.h"
#include "StandInSupport.h"

#include <QDate>

namespace hospital::standin {
namespace {

const QString kDept = QStringLiteral("DEDUVUROZ");

// 36 arguments (sites QW and ZEL add 2 and 3): group type, admission, code, name, quantity,
// amount, hospital number, doctor, room, acting employee, reference, films 1 to 7,
// classification, doctor's name, department, portable, department, ward request number, the
// seven clinical texts, reason, brief history, STAT, STAT, reader.
void saveInCharge(db::Connection& c, const QVariantList& a)
{
    RequestLine l;
    l.idNum = text(a, 1).trimmed();
    l.itemId = text(a, 2);
    l.quantity = number(a, 4);
    l.amount = number(a, 5);
    l.hospNum = text(a, 6).trimmed();
    l.doctor = text(a, 7).trimmed();
    l.room = text(a, 8).trimmed();
    l.enteredBy = text(a, 9);
    l.refNum = text(a, 10);
    for (int i = 0; i < 7; ++i)
        l.films[i] = filmOf(a, 11 + i);
    l.revenueId = text(a, 20);
    readClinicalTexts(l, a, 24);
    l.stat = text(a, 33) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    insertLine(c, l);
    insertCharge(c, Patient::In, l.idNum, l.refNum, l.hospNum, l.revenueId, l.itemId, l.quantity,
                 l.amount, l.enteredBy);
}

// The date an assessment line carries: the "MM/dd/yyyy" the route sent, else the server's day.
QVariant assessmentDate(db::Connection& c, const QString& sent)
{
    const QDate day = QDate::fromString(sent.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(c.serverNow());
}

struct AssessmentLine {
    QString refNum, name, hospNum, idNum, itemId, revenueId, departmentId, user;
    double quantity = 0, amount = 0;
    QVariant transDate;
    QString remarks, readerCode, emailCharge;
};

// The arguments both assessment entries begin with: patient name, date, department, code,
// quantity, amount, acting employee and assessment number.
AssessmentLine assessmentHead(db::Connection& c, const QVariantList& a)
{
    AssessmentLine l;
    l.name = text(a, 1);
    l.transDate = assessmentDate(c, text(a, 2));
    l.revenueId = text(a, 3);
    l.itemId = text(a, 4);
    l.quantity = number(a, 5);
    l.amount = number(a, 6);
    l.user = text(a, 7);
    l.refNum = text(a, 8);
    return l;
}

void insertAssessment(db::Connection& c, const AssessmentLine& l)
{
    c.cached(DB_HERE, "INSERT INTO BILLING..tbCashAssessment (refnum, Name, HospNum, IDNum, "
                      "ItemID, RevenueID, DepartmentID, Quantity, Amount, RecordStatus, "
                      "TransDate, UserID, Remarks, ReaderCode, EmailCharge) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?)")
        .bindAll({l.refNum, l.name, l.hospNum, l.idNum, l.itemId, l.revenueId, l.departmentId,
                  l.quantity, l.amount, l.transDate, l.user, l.remarks, l.readerCode,
                  l.emailCharge})
        .execute();
}

// The ward requests of an admission in the exam grid's column order (columns 1 to 40), then
// the fields the window reads by name.
const char* const kNurseRequestGrid =
    "SELECT n.RevenueID AS Department, n.ItemID AS Code, "
    "COALESCE(l.Description, '') AS Exam, "
    "CASE WHEN n.Quantity > 0 THEN n.Amount / n.Quantity ELSE n.Amount END AS Price, "
    "n.Quantity AS Quantity, n.Amount AS Amount, COALESCE(l.Classification, 'A') AS "
    "Classification, '' AS EnterFilm, 'N' AS CanEdit, "
    "CASE WHEN n.Quantity > 0 THEN n.Amount / n.Quantity ELSE n.Amount END AS RegularPrice, "
    "'0.00' AS PortablePrice, '' AS Film1, '' AS Film2, '' AS Film3, '' AS Film4, '' AS Film5, "
    "'' AS Film6, '' AS Film7, 'False' AS FixRate, '' AS Location, '' AS InventoryCode, "
    "'0.00' AS HighestMarkUpLimit, '0.00' AS BeyondRegularHrs, '0.00' AS CompanyMarkUp, "
    "'0.00' AS StatMarkUp, '0.00' AS ERPatient, '0.00' AS Holiday, '' AS StatFlag, "
    "n.RequestNum AS WardRequestNum, '' AS Col30, '' AS Col31, '' AS Col32, '' AS Col33, "
    "'0' AS Reader, '' AS ReaderName, '0' AS ReaderFee, '0' AS PF, '' AS PFName, '0' AS PFFee, "
    "'Routine' AS Routine, "
    "n.RequestNum AS RequestNum, n.RequestDoctorID AS DoctorID, "
    "COALESCE(d.LastName || ', ' || d.FirstName, '') AS DoctorName, "
    "COALESCE(n.isPortable, 0) AS isportable, n.Stat AS Stat, n.Reason AS reason "
    "FROM STATION..tbNurseCommunicationFile n "
    "LEFT JOIN DEDUVUROZ..tbBillExamListing l ON l.RevenueID = n.RevenueID AND l.ItemID = n.ItemID "
    "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = n.RequestDoctorID "
    "WHERE n.IDNum = ?1 AND n.RevenueID = ?2 AND (n.ItemID = ?3 OR ?3 = '') "
    "AND COALESCE(n.RecordStatus, '') = '' ORDER BY n.RequestNum, n.ItemID";

} // namespace

void registerInPatientProcedures(db::Connection& conn)
{
    add(conn, kDept, QStringLiteral("spRadio_SaveInCharge"), {36, 38, 39},
        [](db::Connection& c, const QVariantList& a) {
            saveInCharge(c, a);
            return db::Recordset();
        });

    // (admission, '0', department, item or '' for all) -> the pending ward request lines of the
    // admission in the department as exam-grid rows.
    addReader(conn, kDept, QStringLiteral("spRadio_NurseRequestByIdNum_AllSecs"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  return c.cached(DB_HERE, kNurseRequestGrid)
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 2).trimmed())
                      .bind(3, text(a, 3).trimmed())
                      .query();
              });

    // (department, item, admission or visit): the pending ward request line is refused.
    add(conn, kDept, QStringLiteral("spRadio_RevokedStatusNurse"), {3},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, "UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', "
                              "ProcessDate = ? WHERE RevenueID = ? AND ItemID = ? AND IDNum = ? "
                              "AND COALESCE(RecordStatus, '') = ''")
                .bindAll({c.serverNow(), text(a, 0), text(a, 1).trimmed(), text(a, 2).trimmed()})
                .execute();
            return db::Recordset();
        });

    // 30 arguments (the assessment window sends 31 or 32 with the technologist): group type,
    // patient name, date, department, code, quantity, amount, acting employee, assessment
    // number, ID number, hospital number, doctor, doctor's name, current department, films 1 to
    // 7, reason, brief history, "0", "0", remarks, reader, "0", e-mail charge, queue number.
    add(conn, kDept, QStringLiteral("spRadio_AssessmentEntry"), {30, 31, 32},
        [](db::Connection& c, const QVariantList& a) {
            AssessmentLine l = assessmentHead(c, a);
            l.idNum = text(a, 9);
            l.hospNum = text(a, 10);
            l.departmentId = text(a, 13);
            l.remarks = text(a, 25);
            l.readerCode = text(a, 26);
            l.emailCharge = text(a, 28);
            insertAssessment(c, l);
            return db::Recordset();
        });

    // 15 arguments: group type, patient name, date, "MD", reader, "1", fee, user, assessment
    // number, hospital number, ID number, doctor, doctor's name, reader, fee: the reader's fee.
    add(conn, kDept, QStringLiteral("spRadio_AssessmentEntryDoctor"), {15},
        [](db::Connection& c, const QVariantList& a) {
            AssessmentLine l = assessmentHead(c, a);
            l.departmentId = text(a, 3);
            l.hospNum = text(a, 9);
            l.idNum = text(a, 10);
            l.readerCode = text(a, 13);
            insertAssessment(c, l);
            return db::Recordset();
        });
}

} // namespace hospital::standin
