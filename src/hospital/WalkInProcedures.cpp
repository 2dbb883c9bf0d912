// Walk-in (cash) patients: their registration, listing, loading and correction, and the patient
// list of the cash assessment (walk-ins, admissions and out-patient visits).

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>

namespace hospital::standin {
namespace {

// A birth date as the windows send it (text as typed, or "mm/dd/yyyy"); Null when it is empty
// or no date.
QVariant birthDate(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || !platform::runtime::IsDate(text))
        return QVariant();
    return QDateTime(platform::runtime::CDate(text).date(), QTime(0, 0));
}

// The columns of the cash assessment's patient list, in the order the list grids read them:
// 0 admission number ("CASH" for a walk-in), 1 hospital number, 2-4 the names, 5 sex,
// 6 birth date, 7 age, 8-11 (hidden in the lists) zip code, address, civil status and the
// requesting doctor's code, 12-16 the doctor's name, admission date, room, account, company.
const char* const kAdmittedRows =
    "SELECT p.IDNum AS IdNum, p.HospNum AS HospNum, m.LastName, m.FirstName, m.MiddleName, "
    "m.Sex, m.BirthDate, m.Age, m.ZipCode, "
    "TRIM(COALESCE(m.HouseStreet, '') || ' ' || COALESCE(m.Barangay, '') || ' ' || "
    "COALESCE(m.Town, '')) AS Address, m.CivilStatus AS CivilStatusId, "
    "p.AttendingDR1 AS ReqDocID, "
    "TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')) AS ReqDocName, "
    "p.AdmDate, p.RoomID, p.AccountNum, p.Company "
    "FROM PATIENT_DATA..tbPatient p "
    "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
    "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDR1 "
    "WHERE %1";
const char* const kOutPatientRows =
    "SELECT o.IDNum AS IdNum, o.HospNum AS HospNum, m.LastName, m.FirstName, m.MiddleName, "
    "m.Sex, m.BirthDate, m.Age, m.ZipCode, "
    "TRIM(COALESCE(m.HouseStreet, '') || ' ' || COALESCE(m.Barangay, '') || ' ' || "
    "COALESCE(m.Town, '')) AS Address, m.CivilStatus AS CivilStatusId, "
    "o.DoctorID1 AS ReqDocID, "
    "TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')) AS ReqDocName, "
    "o.AdmDate, '' AS RoomID, o.AccountNum, o.Company "
    "FROM PATIENT_DATA..tbOutPatient o "
    "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum "
    "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 "
    "WHERE %1";
const char* const kWalkInRows =
    "SELECT 'CASH' AS IdNum, k.Hospnum AS HospNum, k.LastName, k.FirstName, k.MiddleName, "
    "k.Sex, k.BirthDate, k.Age, k.ZipCode, "
    "TRIM(COALESCE(k.HouseStreet, '') || ' ' || COALESCE(k.Barangay, '') || ' ' || "
    "COALESCE(k.Town, '')) AS Address, k.CivilStatusId AS CivilStatusId, "
    "'' AS ReqDocID, '' AS ReqDocName, CAST(NULL AS DATETIME) AS AdmDate, '' AS RoomID, "
    "'' AS AccountNum, '' AS Company "
    "FROM PATIENT_DATA..tbCashPatient k "
    "WHERE %1";

// The match of a search field on the rows of one kind: `number` is the row's own number
// column (admission or visit number; a walk-in's hospital number), `hosp` and `last` its
// hospital number and last name columns.
QString matchOf(const QString& field, const QString& number, const QString& hosp,
                const QString& last)
{
    if (field == QLatin1String("1"))
        return QStringLiteral("(%1 LIKE :text || '%' OR %2 LIKE :text || '%' "
                              "OR %3 LIKE :text || '%')")
            .arg(hosp, number, last);
    if (field == QLatin1String("2"))
        return QStringLiteral("%1 = :text").arg(number);
    if (field == QLatin1String("3"))
        return QStringLiteral("%1 LIKE :text || '%'").arg(last);
    unknownMode(QStringLiteral("Radio_CashAssessmentInfo_withlastnamesearching"), field);
}

} // namespace

void registerWalkInProcedures(db::Connection& conn)
{
    // (list kind, search field, text) -> the patient list of the cash assessment (columns
    // above). Kinds: 1 walk-ins; 3 admitted now, 6 every admission; 4 out-patient visits not
    // yet discharged, 5 every visit (both with the walk-ins, who are out-patients that paid at
    // the counter). Fields: 1 hospital number, admission or visit number or last name
    // beginning with the text (the search lists' typing), 2 the
    // admission or visit number itself (a walk-in's hospital number), 3 last name beginning
    // with the text.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("Radio_CashAssessmentInfo_withlastnamesearching"),
        {3}, [](db::Connection& c, const QVariantList& a) {
            const QString kind = text(a, 0).trimmed();
            const QString field = text(a, 1).trimmed();
            const QString admitted =
                QString::fromLatin1(kAdmittedRows)
                    .arg(matchOf(field, QStringLiteral("p.IDNum"), QStringLiteral("p.HospNum"),
                                 QStringLiteral("m.LastName")));
            const QString visits =
                QString::fromLatin1(kOutPatientRows)
                    .arg(matchOf(field, QStringLiteral("o.IDNum"), QStringLiteral("o.HospNum"),
                                 QStringLiteral("m.LastName")));
            const QString walkIns =
                QString::fromLatin1(kWalkInRows)
                    .arg(matchOf(field, QStringLiteral("k.Hospnum"), QStringLiteral("k.Hospnum"),
                                 QStringLiteral("k.LastName")));
            QString sql;
            if (kind == QLatin1String("1"))
                sql = walkIns;
            else if (kind == QLatin1String("3"))
                sql = admitted + QStringLiteral(" AND p.DcrDate IS NULL");
            else if (kind == QLatin1String("6"))
                sql = admitted;
            else if (kind == QLatin1String("4"))
                sql = visits + QStringLiteral(" AND o.DcrDate IS NULL UNION ALL ") + walkIns;
            else if (kind == QLatin1String("5"))
                sql = visits + QStringLiteral(" UNION ALL ") + walkIns;
            else
                unknownMode(QStringLiteral("Radio_CashAssessmentInfo_withlastnamesearching"), kind);
            sql += QStringLiteral(" ORDER BY 3, 4, 2, 1");
            return c.cached(DB_HERE, sql).bind(u"text", text(a, 2).trimmed()).query();
        });

    // (walk-in number, last, first, middle, house and street, barangay, address code, birth
    // date as typed, civil-status code, age, sex): registers a walk-in. The walk-in number is
    // the table's key, so a number already taken fails instead of making a second patient.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_AddCashPatient"), {11},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE,
                     QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (Hospnum, LastName, "
                                    "FirstName, MiddleName, HouseStreet, Barangay, ZipCode, "
                                    "BirthDate, CivilStatusId, Age, Sex, Town, Province) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                                    "(SELECT Town FROM BUILD_FILE..tbCoAddress "
                                    "WHERE AddressID = ?7), "
                                    "(SELECT Province FROM BUILD_FILE..tbCoAddress "
                                    "WHERE AddressID = ?7))"))
                .bindAll({text(a, 0).trimmed(), text(a, 1), text(a, 2), text(a, 3), text(a, 4),
                          text(a, 5), text(a, 6), birthDate(text(a, 7)), text(a, 8), text(a, 9),
                          text(a, 10)})
                .execute();
            return db::Recordset();
        });

    // (search type "0" last name / "1" hospital number, text) -> HospNum, LastName, FirstName,
    // MiddleName, BirthDate, Age: the walk-ins whose last name or number begins with the text.
    addReader(conn, Database::PatientData, QStringLiteral("spGlobal_ListWalkIn"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  const QString type = text(a, 0).trimmed();
                  if (type != QLatin1String("0") && type != QLatin1String("1"))
                      unknownMode(QStringLiteral("spGlobal_ListWalkIn"), type);
                  const QString column = type == QLatin1String("1") ? QStringLiteral("Hospnum")
                                                                    : QStringLiteral("LastName");
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT Hospnum AS HospNum, LastName, FirstName, "
                                             "MiddleName, BirthDate, Age "
                                             "FROM PATIENT_DATA..tbCashPatient "
                                             "WHERE %1 LIKE ? || '%' "
                                             "ORDER BY LastName, FirstName, Hospnum")
                                  .arg(column))
                      .bind(1, text(a, 1))
                      .query();
              });

    // (walk-in number) -> HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex,
    // CivilStatusId, Address1 (house and street), Address2 (barangay), Address3 ("town,
    // province"), ZipCode (the address code).
    addReader(conn, Database::PatientData, QStringLiteral("spGlobal_LoadWalkIn"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral(
                                  "SELECT Hospnum AS HospNum, LastName, FirstName, MiddleName, "
                                  "BirthDate, Age, Sex, CivilStatusId, HouseStreet AS Address1, "
                                  "Barangay AS Address2, "
                                  "CASE WHEN COALESCE(Town, '') = '' THEN COALESCE(Province, '') "
                                  "WHEN COALESCE(Province, '') = '' THEN Town "
                                  "ELSE Town || ', ' || Province END AS Address3, ZipCode "
                                  "FROM PATIENT_DATA..tbCashPatient WHERE Hospnum = ?"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (walk-in number, last, first, middle, birth date "mm/dd/yyyy" or '', age, sex, civil
    // status, house and street, barangay, address code): corrects a walk-in. A number that is
    // not a walk-in fails: nothing was corrected.
    add(conn, Database::PatientData, QStringLiteral("spGlobal_UpdateWalkIn"), {11},
        [](db::Connection& c, const QVariantList& a) {
            const QString number = text(a, 0).trimmed();
            const qlonglong changed =
                c.cached(DB_HERE,
                         QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET LastName = ?1, "
                                        "FirstName = ?2, MiddleName = ?3, BirthDate = ?4, "
                                        "Age = ?5, Sex = ?6, CivilStatusId = ?7, "
                                        "HouseStreet = ?8, Barangay = ?9, ZipCode = ?10, "
                                        "Town = COALESCE((SELECT Town FROM BUILD_FILE..tbCoAddress "
                                        "WHERE AddressID = ?10), Town), "
                                        "Province = COALESCE((SELECT Province FROM "
                                        "BUILD_FILE..tbCoAddress WHERE AddressID = ?10), Province) "
                                        "WHERE Hospnum = ?11"))
                    .bindAll({text(a, 1), text(a, 2), text(a, 3), birthDate(text(a, 4)), text(a, 5),
                              text(a, 6), text(a, 7), text(a, 8), text(a, 9), text(a, 10), number})
                    .execute();
            if (changed == 0)
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("Walk-in patient %1 does not exist.").arg(number),
                    QStringLiteral("spGlobal_UpdateWalkIn"));
            return db::Recordset();
        });
}

} // namespace hospital::standin
