#include "RequestLines.h"

#include <algorithm>

namespace hospital::standin {

const char* const HighestRequestNumberSql =
    "SELECT MAX(CASE WHEN LENGTH(RequestNum) BETWEEN 1 AND 18 "
    "AND TRIM(RequestNum, '0123456789') = '' THEN CAST(RequestNum AS INTEGER) END) "
    "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ?";

namespace {

// The patient of a request line as the line keeps him.
struct Person {
    QString last, first, middle, sex;
    QVariant birth;
};

// The department's next request number, seven digits at least: one above both the last number
// drawn (the department's counter) and the highest number stored in the department, so a number
// written by another of the hospital's programs is never drawn again. The department's row stays
// locked until the caller's transaction ends, so two workstations never number two requests
// alike. The highest stored number counts only numbers of digits (up to 18, leading zeros or
// not), in the very expression that indexes them (ixRequestsDeptNumber in the schema): the
// highest is read from the end of the index, however many requests the department holds.
// The patient `hospNum` (as personOf reads him) is read with the counter.
QString nextRequestNum(db::Connection& c, const QString& revenueId, const QString& hospNum,
                       Person& person)
{
    // The department's row is locked first; the counter, the highest stored number and the
    // patient (a registered patient's columns, else a walk-in's) are read after it, with it, in
    // one exchange.
    c.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ? "
                      "FOR UPDATE")
        .bind(1, revenueId)
        .executeLater();
    static const QString columns[] = {QStringLiteral("LastName"), QStringLiteral("FirstName"),
                                      QStringLiteral("MiddleName"), QStringLiteral("BirthDate"),
                                      QStringLiteral("Sex")};
    QString patient;
    for (const QString& column : columns)
        patient += QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA..tbmaster "
                                  "WHERE HospNum = ?2) THEN (SELECT %1 FROM "
                                  "PATIENT_DATA..tbmaster WHERE HospNum = ?2 LIMIT 1) ELSE "
                                  "(SELECT %1 FROM PATIENT_DATA..tbCashPatient "
                                  "WHERE Hospnum = ?2 LIMIT 1) END")
                       .arg(column);
    const db::Recordset read =
        c.cached(DB_HERE,
                 QStringLiteral("SELECT (SELECT LastRequestNum FROM "
                                "DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ?1), (") +
                     QString::fromLatin1(HighestRequestNumberSql)
                         .replace(QLatin1Char('?'), QLatin1String("?1")) +
                     QStringLiteral(")") + patient)
            .bind(1, revenueId)
            .bind(2, hospNum)
            .query();
    person = {read.text(2), read.text(3), read.text(4), read.text(6), read.value(5)};
    const qlonglong drawn = read.isNull(0) ? 0 : read.integer(0);
    const qlonglong stored = read.isNull(1) ? 0 : read.integer(1);
    const qlonglong next = std::max(drawn, stored) + 1;
    // The count of the rows written is not needed: it goes with the next statement.
    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRevenues SET LastRequestNum = ? "
                      "WHERE RevenueID = ?")
        .bind(1, next)
        .bind(2, revenueId)
        .executeLater();
    return QStringLiteral("%1").arg(next, 7, 10, QLatin1Char('0'));
}

} // namespace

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

void readClinicalTexts(RequestLine& l, const QVariantList& a, int first, bool reasonAndHistory)
{
    QString* const texts[] = {&l.media,    &l.creatinine, &l.ekg,    &l.oximeter, &l.particular,
                              &l.relevant, &l.precaution, &l.reason, &l.history};
    const int count = reasonAndHistory ? 9 : 7;
    for (int i = 0; i < count; ++i)
        *texts[i] = text(a, first + i);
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

namespace {

// A charge-slip number proper begins with its department's code ("XR77", as site TARVO numbers
// them) and is kept as the line's slip number too; a reference that ends with the department's
// suffix ("C152X") or a receipt number is the line's reference only.
QString slipNumberOf(const RequestLine& l)
{
    return !l.revenueId.isEmpty() && l.refNum.startsWith(l.revenueId, Qt::CaseInsensitive)
               ? l.refNum
               : QString();
}

} // namespace

namespace {

// The description of a charged item (the department's price list, the stock item master, or
// the doctor's name for a doctor's fee) as one expression of the line's statement, which so
// needs no read of its own: the department (?2) and the code (?3) of the line.
const char* const kDescriptionSql =
    "CASE WHEN EXISTS (SELECT 1 FROM DEDUVUROZ..tbBillExamListing WHERE RevenueID = ?2 "
    "AND ItemID = ?3) THEN COALESCE((SELECT Description FROM DEDUVUROZ..tbBillExamListing "
    "WHERE RevenueID = ?2 AND ItemID = ?3 LIMIT 1), '') "
    "WHEN EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = ?3) "
    "THEN COALESCE((SELECT ItemName FROM INVENTORY..tbInvMaster WHERE ItemID = ?3 LIMIT 1), '') "
    "WHEN EXISTS (SELECT 1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?3) "
    "THEN (SELECT 'PROF. FEE: DR. ' || COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') "
    "FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?3 LIMIT 1) ELSE '' END";

} // namespace

void insertLine(db::Connection& c, const RequestLine& l)
{
    Person person;
    const QString requestNum = nextRequestNum(c, l.revenueId, l.hospNum, person);
    const QString& last = person.last;
    const QString& first = person.first;
    const QString& middle = person.middle;
    c.cached(
         DB_HERE,
         QStringLiteral(
             "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
             "Description, RefNum, SlipNum, TransDate, IdNum, HospNum, LastName, FirstName, "
             "MiddleName, [Patient Name], Birthdate, Sex, RoomID, RequestDoctorCode, Quantity, "
             "Amount, Status, swfin, EnteredBy, isStat, ImagingReason, particular, precaution, "
             "relevant, media, ekg, creatinine, oximeter, EmailResult, Film1, Film2, Film3, Film4, "
             "Film5, Film6, Film7, SurgicalReason) VALUES (?1, ?2, ?3, (%1), ?5, ?37, ?6, ?7, ?8, "
             "?9, "
             "?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, 'X', 'X', ?19, ?20, ?21, ?22, ?23, ?24, "
             "?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?4)")
             .arg(QLatin1String(kDescriptionSql)))
        .bind(1, requestNum)
        .bind(2, l.revenueId)
        .bind(3, l.itemId)
        .bind(4, l.history)
        .bind(5, l.refNum)
        .bind(6, c.serverNow())
        .bind(7, l.idNum)
        .bind(8, l.hospNum)
        .bind(9, last)
        .bind(10, first)
        .bind(11, middle)
        .bind(12, joinName({last + QLatin1Char(','), first, middle}))
        .bind(13, person.birth)
        .bind(14, person.sex)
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
        .executeLater();
}

// One out-patient charge under a slip.
void insertCharge(db::Connection& c, Patient kind, const QString& idNum, const QString& refNum,
                  const QString& hospNum, const QString& revenueId, const QString& itemId,
                  double quantity, double amount, const QString& user)
{
    db::Statement& insert =
        kind == Patient::In
            ? c.cached(DB_HERE, "INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, HospNum, "
                                "RevenueID, ItemID, Quantity, Amount, TransDate, UserID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            : c.cached(DB_HERE, "INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum, HospNum, "
                                "RevenueID, ItemID, Quantity, Amount, TransDate, UserID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, idNum)
        .bind(2, refNum)
        .bind(3, hospNum)
        .bind(4, revenueId)
        .bind(5, itemId)
        .bind(6, quantity)
        .bind(7, amount)
        .bind(8, c.serverNow())
        .bind(9, user)
        .executeLater();
}

} // namespace hospital::standin
