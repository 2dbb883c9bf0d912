// Company receivables: the visits billed to a company account, the age of a birth date, and the
// update of a visit's receivable after its charges were posted.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Conversion.h>

#include <QDate>

namespace hospital::standin {
namespace {

// The 19 fields the billed-patient search binds by position: hospital number, visit, last,
// first and middle name, room, admission and discharge dates, the charges so far, civil status,
// sex, birth date, age (0: the caller asks Lab_GetAge), house and street, barangay, town,
// province, company and account.
db::Recordset billedPatients(db::Connection& c, const QString& search)
{
    // One select per kind of visit, so the dates keep their type.
    return c
        .cached(DB_HERE,
                "SELECT r.HospNum, r.IdNum, m.LastName, m.FirstName, m.MiddleName, "
                "COALESCE(p.RoomID, '') AS RoomID, p.AdmDate, p.DcrDate, r.TotalCharges, "
                "m.CivilStatus, m.Sex, m.BirthDate, 0 AS Age, m.HouseStreet, m.Barangay, "
                "m.Town, m.Province, r.Company, r.AccountNum "
                "FROM BILLING..tbReceivable r "
                "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = r.HospNum "
                "JOIN PATIENT_DATA..tbPatient p ON p.IDNum = r.IdNum "
                "WHERE m.LastName LIKE ?1 || '%' OR r.IdNum = ?1 "
                "UNION ALL "
                "SELECT r.HospNum, r.IdNum, m.LastName, m.FirstName, m.MiddleName, '', "
                "o.AdmDate, o.DcrDate, r.TotalCharges, m.CivilStatus, m.Sex, m.BirthDate, 0, "
                "m.HouseStreet, m.Barangay, m.Town, m.Province, r.Company, r.AccountNum "
                "FROM BILLING..tbReceivable r "
                "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = r.HospNum "
                "JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = r.IdNum "
                "WHERE m.LastName LIKE ?1 || '%' OR r.IdNum = ?1 "
                "ORDER BY 3, 4, 2")
        .bind(1, search)
        .query();
}

// Completed years from `birth` to `today`.
int completedYears(const QDate& birth, const QDate& today)
{
    int years = today.year() - birth.year();
    if (today.month() < birth.month() ||
        (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return years;
}

} // namespace

void registerReceivableProcedures(db::Connection& conn)
{
    // (search text) -> the visits with a receivable whose patient's last name begins with the
    // text, or whose visit number is the text.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spGlobal_BilledPatients"), {1},
        [](db::Connection& c, const QVariantList& a) { return billedPatients(c, text(a, 0)); });

    // (birth date "MM/dd/yyyy") -> Age, the completed years at the server's date; no row for a
    // text that is no date or a date after today.
    addReader(conn, Database::Laboratory, QStringLiteral("Lab_GetAge"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  const QDate birth = QDate::fromString(text(a, 0).trimmed().left(10),
                                                        QStringLiteral("MM/dd/yyyy"));
                  const QDate today = c.serverNow().date();
                  return c.cached(DB_HERE, "SELECT ?1 AS Age WHERE ?2 = 1")
                      .bind(1, birth.isValid() ? completedYears(birth, today) : 0)
                      .bind(2, birth.isValid() && birth <= today ? 1 : 0)
                      .query();
              });

    // (visit, 0): the visit's receivable takes the sum of the visit's charges, of an admission
    // (its number ends in a digit) or of an out-patient registration, and the date of the update.
    // A visit without a receivable is left alone.
    add(conn, Database::Billing, QStringLiteral("sp_Pars_UpdateReceivableOtherInfo"), {2},
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = text(a, 0).trimmed();
            const bool admitted = !idNum.isEmpty() && idNum.back().isDigit();
            c.cached(DB_HERE,
                     admitted ? "UPDATE BILLING..tbReceivable SET TotalCharges = "
                                "(SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbBillDailyBill "
                                "WHERE IDNum = ?1), LastChargeDate = ?2 WHERE IdNum = ?1"
                              : "UPDATE BILLING..tbReceivable SET TotalCharges = "
                                "(SELECT COALESCE(SUM(Amount), 0) FROM "
                                "BILLING..tbBillOPDailyOut WHERE IDNum = ?1), "
                                "LastChargeDate = ?2 WHERE IdNum = ?1")
                .bind(1, idNum)
                .bind(2, c.serverNow())
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
