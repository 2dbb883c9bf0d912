// Request entry at the counters: the request lines and charges of an out-patient request, its
// doctors' fees, the hand-back of a paid cash request, the patient's e-mail addresses, the
// brief history of a visit, the default supplies of an exam and the file-number set-up.

#include "StandInSupport.h"

#include <platform/runtime/Error.h>

namespace hospital::standin {
namespace {

const QString kDept = QStringLiteral("DEDUVUROZ");

// The patient's names, birth date and sex: a registered patient's, else a walk-in's.
db::Recordset personOf(db::Connection& c, const QString& hospNum)
{
    db::Recordset person =
        c.cached(DB_HERE, "SELECT LastName, FirstName, MiddleName, BirthDate, Sex "
                          "FROM PATIENT_DATA..tbmaster WHERE HospNum = ?")
            .bind(1, hospNum)
            .query();
    if (!person.Eof())
        return person;
    return c
        .cached(DB_HERE, "SELECT LastName, FirstName, MiddleName, BirthDate, Sex "
                         "FROM PATIENT_DATA..tbCashPatient WHERE Hospnum = ?")
        .bind(1, hospNum)
        .query();
}

// The description of a charged item: the department's price list, the stock item master, or
// the doctor's name for a doctor's fee.
QString descriptionOf(db::Connection& c, const QString& revenueId, const QString& code)
{
    db::Recordset listed = c.cached(DB_HERE, "SELECT Description FROM DEDUVUROZ..tbBillExamListing "
                                             "WHERE RevenueID = ? AND ItemID = ?")
                               .bind(1, revenueId)
                               .bind(2, code)
                               .query();
    if (!listed.Eof())
        return listed.text(0);
    db::Recordset item = c.cached(DB_HERE, "SELECT ItemName FROM INVENTORY..tbInvMaster "
                                           "WHERE ItemID = ?")
                             .bind(1, code)
                             .query();
    if (!item.Eof())
        return item.text(0);
    db::Recordset doctor = c.cached(DB_HERE, "SELECT LastName, FirstName FROM "
                                             "BUILD_FILE..tbCoDoctor WHERE DoctorID = ?")
                               .bind(1, code)
                               .query();
    if (!doctor.Eof())
        return QStringLiteral("PROF. FEE: DR. ") + doctor.text(0) + QStringLiteral(", ") +
               doctor.text(1);
    return {};
}

// The department's next request number, seven digits at least. The department's row holds the
// last number drawn and stays locked until the caller's transaction ends, so two workstations
// never number two requests alike. The highest stored number is read only when no number was
// drawn yet, or when the next one is already taken (requests written by other programs).
QString nextRequestNum(db::Connection& c, const QString& revenueId)
{
    const db::Recordset counter =
        c.cached(DB_HERE, "SELECT LastRequestNum FROM DEDUVUROZ..tbDeduvurozRevenues "
                          "WHERE RevenueID = ? FOR UPDATE")
            .bind(1, revenueId)
            .query();
    const auto format = [](qlonglong n) {
        return QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
    };
    const auto taken = [&](qlonglong n) {
        return !c.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbDeduvurozRequests "
                                  "WHERE RequestNum = ? AND RevenueID = ? LIMIT 1")
                    .bind(1, format(n))
                    .bind(2, revenueId)
                    .query()
                    .Eof();
    };
    qlonglong next = counter.Eof() || counter.isNull(0) ? 0 : counter.integer(0) + 1;
    if (next == 0 || taken(next)) {
        const db::Recordset last =
            c.cached(DB_HERE, "SELECT MAX(CAST(RequestNum AS INTEGER)) FROM "
                              "DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ?")
                .bind(1, revenueId)
                .query();
        next = (last.Eof() ? 0 : last.integer(0)) + 1;
    }
    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRevenues SET LastRequestNum = ? "
                      "WHERE RevenueID = ?")
        .bind(1, next)
        .bind(2, revenueId)
        .execute();
    return format(next);
}

double number(const QVariantList& a, int index)
{
    bool ok = false;
    const double value = text(a, index).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

QVariant filmOf(const QVariantList& a, int index)
{
    const QString value = text(a, index).trimmed();
    return value.isEmpty() ? QVariant() : QVariant(number(a, index));
}

// One request line of the worklist.
struct RequestLine {
    QString revenueId, itemId, refNum, idNum, hospNum, room, doctor, enteredBy;
    double quantity = 0, amount = 0;
    QString stat = QStringLiteral("0");
    QString reason, history, media, creatinine, ekg, oximeter, particular, relevant, precaution;
    QVariantList films{QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant(), QVariant()};
    QString emailResult;
};

// A charge-slip number proper begins with its department's code ("XR77", as site TARVO numbers
// them) and is kept as the line's slip number too; a reference that ends with the department's
// suffix ("C152X") or a receipt number is the line's reference only.
QString slipNumberOf(const RequestLine& l)
{
    return !l.revenueId.isEmpty() && l.refNum.startsWith(l.revenueId, Qt::CaseInsensitive)
               ? l.refNum
               : QString();
}

void insertLine(db::Connection& c, const RequestLine& l)
{
    const db::Recordset person = personOf(c, l.hospNum);
    const QString last = person.Eof() ? QString() : person.text(0);
    const QString first = person.Eof() ? QString() : person.text(1);
    const QString middle = person.Eof() ? QString() : person.text(2);
    c.cached(DB_HERE,
             "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
             "Description, RefNum, SlipNum, TransDate, IdNum, HospNum, LastName, FirstName, "
             "MiddleName, [Patient Name], Birthdate, Sex, RoomID, RequestDoctorCode, Quantity, "
             "Amount, Status, swfin, EnteredBy, isStat, ImagingReason, particular, precaution, "
             "relevant, media, ekg, creatinine, oximeter, EmailResult, Film1, Film2, Film3, Film4, "
             "Film5, Film6, Film7) VALUES (?1, ?2, ?3, ?4, ?5, ?37, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
             "?13, ?14, ?15, ?16, ?17, ?18, 'X', 'X', ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, "
             "?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36)")
        .bind(1, nextRequestNum(c, l.revenueId))
        .bind(2, l.revenueId)
        .bind(3, l.itemId)
        .bind(4, descriptionOf(c, l.revenueId, l.itemId))
        .bind(5, l.refNum)
        .bind(6, c.serverNow())
        .bind(7, l.idNum)
        .bind(8, l.hospNum)
        .bind(9, last)
        .bind(10, first)
        .bind(11, middle)
        .bind(12, joinName({last + QLatin1Char(','), first, middle}))
        .bind(13, person.Eof() ? QVariant() : person.value(3))
        .bind(14, person.Eof() ? QString() : person.text(4))
        .bind(15, l.room)
        .bind(16, l.doctor)
        .bind(17, l.quantity)
        .bind(18, l.amount)
        .bind(19, l.enteredBy)
        .bind(20, l.stat)
        .bind(21, l.reason)
        .bind(22, l.particular)
        .bind(23, l.precaution)
        .bind(24, l.relevant)
        .bind(25, l.media)
        .bind(26, l.ekg)
        .bind(27, l.creatinine)
        .bind(28, l.oximeter)
        .bind(29, l.emailResult)
        .bind(30, l.films.at(0))
        .bind(31, l.films.at(1))
        .bind(32, l.films.at(2))
        .bind(33, l.films.at(3))
        .bind(34, l.films.at(4))
        .bind(35, l.films.at(5))
        .bind(36, l.films.at(6))
        .bind(37, slipNumberOf(l))
        .execute();
}

// One out-patient charge under a slip.
void insertCharge(db::Connection& c, const QString& idNum, const QString& refNum,
                  const QString& hospNum, const QString& revenueId, const QString& itemId,
                  double quantity, double amount, const QString& user)
{
    c.cached(DB_HERE, "INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum, HospNum, RevenueID, "
                      "ItemID, Quantity, Amount, TransDate, UserID) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, idNum)
        .bind(2, refNum)
        .bind(3, hospNum)
        .bind(4, revenueId)
        .bind(5, itemId)
        .bind(6, quantity)
        .bind(7, amount)
        .bind(8, c.serverNow())
        .bind(9, user)
        .execute();
}

QString hospNumOfVisit(db::Connection& c, const QString& idNum)
{
    const db::Recordset visit = c.cached(DB_HERE, "SELECT HospNum FROM PATIENT_DATA..tbOutPatient "
                                                  "WHERE IDNum = ?")
                                    .bind(1, idNum)
                                    .query();
    return visit.Eof() ? QString() : visit.text(0);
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
    l.media = text(a, 22);
    l.creatinine = text(a, 23);
    l.ekg = text(a, 24);
    l.oximeter = text(a, 25);
    l.particular = text(a, 26);
    l.relevant = text(a, 27);
    l.precaution = text(a, 28);
    l.reason = text(a, 29);
    l.history = text(a, 30);
    l.stat = text(a, 31) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    l.emailResult = text(a, 35);
    insertLine(c, l);
    insertCharge(c, l.idNum, l.refNum, l.hospNum, l.revenueId, l.itemId, l.quantity, l.amount,
                 l.enteredBy);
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
        l.media = text(a, 11);
        l.creatinine = text(a, 12);
        l.ekg = text(a, 13);
        l.oximeter = text(a, 14);
        l.particular = text(a, 15);
        l.relevant = text(a, 16);
        l.precaution = text(a, 17);
        l.reason = text(a, 18);
        l.history = text(a, 19);
        l.stat = text(a, 20);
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
    add(conn, kDept, QStringLiteral("spRadio_SaveOutCharge"), {37, 41},
        [](db::Connection& c, const QVariantList& a) {
            saveOutCharge(c, a);
            return db::Recordset();
        });

    // A request line without a charge of the department: another department's item or a
    // doctor's fee. (department, hospital number, visit, code, requesting doctor, quantity,
    // amount, room, reference, line department, user, ...) with 22 or 13 arguments.
    add(conn, kDept, QStringLiteral("spRadio_SaveRequestOnly"), {22, 13},
        [](db::Connection& c, const QVariantList& a) {
            saveRequestOnly(c, a);
            return db::Recordset();
        });

    // ("O", reference, visit, doctor, amount, acting employee, fee department): a doctor's fee
    // charged on its own row.
    add(conn, kDept, QStringLiteral("spRadio_DoctorCharge"), {7},
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = text(a, 2);
            insertCharge(c, idNum, text(a, 1), hospNumOfVisit(c, idNum), text(a, 6), text(a, 3), 1,
                         number(a, 4), text(a, 5));
            return db::Recordset();
        });

    // ("O", reference, visit, doctor, fee, user, hospital number, account): the reader's or the
    // professional fee of an exam.
    add(conn, kDept, QStringLiteral("spRadio_DoctorCharge1"), {8},
        [](db::Connection& c, const QVariantList& a) {
            insertCharge(c, text(a, 2), text(a, 1), text(a, 6), QStringLiteral("MD"), text(a, 3), 1,
                         number(a, 4), text(a, 5));
            return db::Recordset();
        });

    // (receipt number, code, department): the paid line of the receipt is charged now.
    add(conn, kDept, QStringLiteral("spRadio_CashUpdate"), {3},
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
    add(conn, kDept, QStringLiteral("Radio_UpdateCashCommunicationFile"), {2},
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
    addReader(conn, kDept, QStringLiteral("spRadio_ListOutExams"), {2},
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
    add(conn, kDept, QStringLiteral("spRadio_SaveEmailAddresses"), {4},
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
    add(conn, kDept, QStringLiteral("spRadio_InNurseUpdate"), {5},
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
    addReader(conn, kDept, QStringLiteral("Radio_BriefHistory"), {4},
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
    addReader(conn, kDept, QStringLiteral("spRadio_OPDRequestPrinting"), {3},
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

    // ('0', department, exam) -> RevenueID, ItemID, Itemdesc, Quantity, Location,
    // InventoryCode, ExamCode: the supplies the exam uses up by default.
    addReader(conn, kDept, QStringLiteral("Radio_SaveBuildSupplies"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  if (text(a, 0) != QLatin1String("0"))
                      unknownMode(QStringLiteral("Radio_SaveBuildSupplies"), text(a, 0));
                  return c
                      .cached(DB_HERE, "SELECT Department AS RevenueID, ItemID, Itemdesc, "
                                       "Quantity, Location, InventoryCode, ExamCode "
                                       "FROM DEDUVUROZ..tbRadioBuildSupplies "
                                       "WHERE RevenueID = ? AND ExamCode = ? ORDER BY ItemID")
                      .bind(1, text(a, 1).trimmed())
                      .bind(2, text(a, 2).trimmed())
                      .query();
              });

    // (department) -> FileNumber, FileNoPrefix: the last film file number given and the text
    // put before new ones.
    addReader(conn, kDept, QStringLiteral("Sp_RadioFileNoSetup"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT FileNumber, FileNoPrefix FROM "
                                       "DEDUVUROZ..tbRadioSetup WHERE Department = ?")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
