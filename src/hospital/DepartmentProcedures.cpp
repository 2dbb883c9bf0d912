// What the department context asks of a request or a patient: verification of a result, the
// company account and the pay class of a visit, and the request log.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {

void registerDepartmentProcedures(db::Connection& conn)
{
    // (request number, group type) -> VerifyByID of the request's result in a department of
    // that group type: no row when the request has no result, an empty verifier for a draft.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_IsResultVerified"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT r.VerifyByID "
                                                      "FROM DEDUVUROZ..tbDeduvurozResults r "
                                                      "INNER JOIN DEDUVUROZ..tbDeduvurozRevenues v "
                                                      "ON v.RevenueID = r.RevenueID "
                                                      "WHERE r.RequestNum = ? AND v.Gtype = ? "
                                                      "ORDER BY r.ResultID"))
                      .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed().toLongLong()})
                      .query();
              });

    // (visit number) -> AccountNum, company of the admission or out-patient visit.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchAccount"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT AccountNum, Company AS company "
                                             "FROM PATIENT_DATA..tbPatient WHERE IDNum = :id "
                                             "UNION ALL "
                                             "SELECT AccountNum, Company AS company "
                                             "FROM PATIENT_DATA..tbOutPatient "
                                             "WHERE IDNum = :id"))
                      .bind(u"id", text(a, 0).trimmed())
                      .query();
              });

    // (visit number) -> PatientClass ("P" pay, "S" service) of the admission or visit.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CheckPatientClass"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT PatientClass FROM "
                                             "PATIENT_DATA..tbPatient WHERE IDNum = :id "
                                             "UNION ALL "
                                             "SELECT PatientClass FROM "
                                             "PATIENT_DATA..tbOutPatient WHERE IDNum = :id"))
                      .bind(u"id", text(a, 0).trimmed())
                      .query();
              });

    // (employee, request number, ID number, hospital number, revenue, item, remarks): one row
    // of the request log, stamped with the server's time.
    add(conn, Database::Deduvuroz, QStringLiteral("sp_Radio_InsertLogRemarks"), {7},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioRequestLog "
                                             "(EmployeeID, RequestNum, IdNum, HospNum, RevenueID, "
                                             "ItemID, Remarks, LogDate) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
                .bindAll({text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5),
                          text(a, 6), c.serverNow()})
                .executeLater();
            return db::Recordset();
        });

    // (employee, module, action): the audit row of a save, print or cancellation, stamped with
    // the server's time. The log rows go to the server with the end of the procedure's
    // transaction (or the next statement of the caller's).
    add(conn, Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"), {3},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, QStringLiteral("INSERT INTO BUILD_FILE..tbUserUpdateLog "
                                             "(EmployeeID, Module, Action, LogDate) "
                                             "VALUES (?, ?, ?, ?)"))
                .bindAll({text(a, 0), text(a, 1), text(a, 2), c.serverNow()})
                .executeLater();
            return db::Recordset();
        });
}

} // namespace hospital::standin
