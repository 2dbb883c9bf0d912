// Scalar functions that give a doctor's or an employee's display name inside a SELECT.
// On SQLite they are native functions over the connection; on PostgreSQL SQL functions with the
// same body, defined right beside them.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {
namespace {

QVariant employeeName(db::Connection& c, const QVariantList& a)
{
    db::Recordset rs = c.cached(DB_HERE, QStringLiteral("SELECT FirstName, MiddleName, LastName "
                                                        "FROM PASSWORD..tbPasswordMain "
                                                        "WHERE EmployeeID = ?"))
                           .bind(1, text(a, 0).trimmed())
                           .query();
    if (rs.Eof())
        return {};
    return joinName({rs.text(0), rs.text(1), rs.text(2)});
}

QString employeeNameDefinition(const QString& database)
{
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION %1..fn_GetEmployeeName(code TEXT NOCASE) RETURNS text\n"
               "LANGUAGE sql STABLE\n"
               "BEGIN ATOMIC\n"
               "    SELECT NULLIF(CONCAT_WS(' ', NULLIF(TRIM(FirstName), ''),\n"
               "                            NULLIF(TRIM(MiddleName), ''), NULLIF(TRIM(LastName), "
               "'')), '')\n"
               "      FROM PASSWORD..tbPasswordMain WHERE EmployeeID = TRIM(code) LIMIT 1;\n"
               "END")
        .arg(database);
}

} // namespace

void registerNameFunctions(db::Connection& conn)
{
    // fn_GetDoctorsName(doctor code) -> "First Middle Last" of the doctor; Null for no doctor.
    conn.registerFunction(db::ScalarFunction{
        Database::Deduvuroz, QStringLiteral("fn_GetDoctorsName"), 1,
        [](db::Connection& c, const QVariantList& a) -> QVariant {
            db::Recordset rs =
                c.cached(DB_HERE, QStringLiteral("SELECT FirstName, Middlename, LastName "
                                                 "FROM BUILD_FILE..tbCoDoctor "
                                                 "WHERE DoctorID = ?"))
                    .bind(1, text(a, 0).trimmed())
                    .query();
            if (rs.Eof())
                return {};
            return joinName({rs.text(0), rs.text(1), rs.text(2)});
        },
        QStringLiteral("CREATE OR REPLACE FUNCTION DEDUVUROZ..fn_GetDoctorsName(code TEXT NOCASE) "
                       "RETURNS text\n"
                       "LANGUAGE sql STABLE\n"
                       "BEGIN ATOMIC\n"
                       "    SELECT NULLIF(CONCAT_WS(' ', NULLIF(TRIM(FirstName), ''),\n"
                       "                            NULLIF(TRIM(Middlename), ''), "
                       "NULLIF(TRIM(LastName), '')), '')\n"
                       "      FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = TRIM(code) LIMIT 1;\n"
                       "END")});

    // fn_GetEmployeeName(employee code) -> "First Middle Last" of the employee; Null for none.
    // Both databases offer it under this name.
    for (const QString& database : {Database::Deduvuroz, Database::PatientData})
        conn.registerFunction(db::ScalarFunction{database, QStringLiteral("fn_GetEmployeeName"), 1,
                                                 employeeName, employeeNameDefinition(database)});
}

} // namespace hospital::standin
