// The second identity checks: an employee's password for verifying, and the search of the
// department's employees whose fingerprints are enrolled.

#include "StandInSupport.h"

namespace hospital::standin {

void registerVerificationProcedures(db::Connection& conn)
{
    // (revenue ID, employee code, cipher text of the password) -> VerifyName: one row when the
    // employee of the imaging department may verify with that password, none otherwise.
    addReader(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_CheckIfCanVerify"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT TRIM(COALESCE(FirstName, '') || ' ' || "
                                             "COALESCE(LastName, '')) AS VerifyName "
                                             "FROM PASSWORD..tbPasswordMain "
                                             "WHERE EmployeeID = ? AND Password = ? "
                                             "AND OriginalDepartment IN ('IMG', '00')"))
                      .bind(1, text(a, 1).trimmed())
                      .bind(2, text(a, 2))
                      .query();
              });

    // (revenue ID, typed text) -> employee code, name, position: the imaging department's
    // employees whose code, last name or first name begins with the text, by name.
    addReader(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_SearcRadioUsers"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral(
                                  "SELECT e.EmployeeID AS EmployeeCode, "
                                  "COALESCE(e.LastName, '') || ', ' || COALESCE(e.FirstName, '') "
                                  "AS EmployeeName, "
                                  "COALESCE((SELECT MAX(d.Position) FROM BUILD_FILE..tbCoDoctor d "
                                  "WHERE d.UserID = e.EmployeeID), '') AS Position "
                                  "FROM PASSWORD..tbPasswordMain e "
                                  "WHERE e.OriginalDepartment IN ('IMG', '00') "
                                  "AND (e.EmployeeID LIKE ?1 || '%' OR e.LastName LIKE ?1 || '%' "
                                  "OR e.FirstName LIKE ?1 || '%') "
                                  "ORDER BY e.LastName, e.FirstName, e.EmployeeID"))
                      .bind(1, text(a, 1).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
