// What the hospital's out-patient registration offers the department: the list of registered
// out-patient visits.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Values.h>

namespace hospital::standin {

void registerRegistrationProcedures(db::Connection& conn)
{
    // (current-only flag, search type, criteria) -> the registered out-patient visits: IdNum,
    // LastName, FirstName, MiddleName, AdmDate first (lists show them by position), then HospNum,
    // AccountNum, company, DcrDate, BillingDate, Sex, BirthDate, Age, HouseStreet, Barangay, Town,
    // Province, CivilStatus. Type "1" searches visit numbers, any other type last names, both by
    // the beginning of the text; flag "1" keeps the visits not yet discharged. The criteria come
    // in as typed: an apostrophe is matched as the grave accent the rows hold.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spGlobal_RegisteredOPD"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(
                          DB_HERE,
                          QStringLiteral(
                              "SELECT o.IDNum AS IdNum, m.LastName AS LastName, "
                              "m.FirstName AS FirstName, m.MiddleName AS MiddleName, "
                              "o.AdmDate AS AdmDate, o.HospNum AS HospNum, "
                              "o.AccountNum AS AccountNum, o.Company AS company, "
                              "o.DcrDate AS DcrDate, o.BillingDate AS BillingDate, m.Sex AS Sex, "
                              "m.BirthDate AS BirthDate, m.Age AS Age, "
                              "m.HouseStreet AS HouseStreet, m.Barangay AS Barangay, "
                              "m.Town AS Town, m.Province AS Province, "
                              "m.CivilStatus AS CivilStatus "
                              "FROM PATIENT_DATA..tbOutPatient o "
                              "INNER JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum "
                              "WHERE (:Current <> '1' OR o.DcrDate IS NULL) "
                              "AND ((:Type = '1' AND o.IDNum LIKE :Criteria || '%') "
                              "OR (:Type <> '1' AND m.LastName LIKE :Criteria || '%')) "
                              "ORDER BY m.LastName, m.FirstName, o.AdmDate DESC, o.IDNum"))
                      .bind(u"Current", text(a, 0).trimmed())
                      .bind(u"Type", text(a, 1).trimmed())
                      .bind(u"Criteria", db::toStored(text(a, 2)))
                      .query();
              });
}

} // namespace hospital::standin
