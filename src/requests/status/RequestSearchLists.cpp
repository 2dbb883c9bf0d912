#include "RequestSearchLists.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Values.h>

namespace requests::status {

db::Recordset searchRequestList(db::Connection& conn, const RequestListQuery& query,
                                const QString& type, const QString& text)
{
    return searchRequests(conn, query.procedure, type, query.revenueId, text);
}

db::Recordset searchRequests(db::Connection& conn, const RequestSearchProcedure& procedure,
                             const QString& mode, const QString& revenueId, const QString& number)
{
    return conn.call(procedure.database, procedure.name, {mode, revenueId, db::toStored(number)});
}

db::Recordset requestMasterList(db::Connection& conn, const RequestMasterFilter& filter)
{
    return conn.call(QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_RequestMaster_New"),
                     {filter.revenueId, db::toStored(filter.search.trimmed()), filter.radCode,
                      filter.verified ? QStringLiteral("1") : QStringLiteral("0"),
                      filter.patientType});
}

db::Recordset requestFile(db::Connection& conn, const QString& hospNum, const QString& revenueId)
{
    return conn.call(QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_RequestFile"),
                     {hospNum, revenueId});
}

db::Recordset radiologistList(db::Connection& conn, const QString& text)
{
    return conn.call(QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_SearchRadiologists"),
                     {QStringLiteral("3"), text.trimmed()});
}

std::optional<Radiologist> loggedInRadiologist(db::Connection& conn, const QString& employeeCode)
{
    db::Recordset row =
        conn.cached(DB_HERE,
                    "SELECT b.DoctorID, b.LastName, b.FirstName "
                    "FROM BUILD_FILE..tbCoDoctor b "
                    "LEFT OUTER JOIN PASSWORD..tbPasswordMain p ON b.UserID = p.EmployeeID "
                    "WHERE b.Radiologist = 'Y' AND p.EmployeeID = ? "
                    "ORDER BY b.DoctorID LIMIT 1")
            .bind(1, employeeCode)
            .query();
    if (row.Eof())
        return std::nullopt;
    return Radiologist{row.text(0), row.text(1), row.text(2)};
}

} // namespace requests::status
