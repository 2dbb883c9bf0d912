// The second identity check of an employee's password for verifying. The search of the
// department's employees is the rights windows' (RightsProcedures.cpp).

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {

void registerVerificationProcedures(db::Connection& conn)
{
    // (revenue ID, employee code, cipher text of the password) -> VerifyName: one row when the
    // employee of the imaging department may verify with that password, none otherwise.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CheckIfCanVerify"), {3},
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
}

} // namespace hospital::standin
