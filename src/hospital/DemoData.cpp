/*
 * Runs the demo writer's steps in a fixed order and supplies the two insert helpers the demo
 * writers share. createDemoData wraps DemoWriter::write in one immediate transaction. write calls
 * the writer's own area methods, with the free writeDemo functions interleaved, and each step
 * reads or refers to rows an earlier one wrote. Every row here ends in insertRow, either directly
 * or through insertRequestLine, which first adds the patient columns from the patient master.
 */
#include "DemoData.h"

#include "DemoWriter.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>

namespace hospital {

namespace demodata {

// The areas in the order their rows refer to each other: the site before its staff, the
// exams before the patients' requests, the requests before their films and results.
void DemoWriter::write()
{
    site();
    departments();
    settings();
    employees();
    doctorsAndRooms();
    staffRoles();
    revenueCodesWithoutDepartment();
    exams();
    suppliesAndFilms();
    patients();
    registrations();
    backgroundPicture();
    requests();
    filmsOfRequests();
    earlierResults();
    reportData();
    notices();
    positionsAndLogIns();
    writeDemoPrintLayout(m_conn);
    requestEntry();
    writeDemoOutPatientCounter(m_conn);
    writeDemoScheduling(m_conn);
    writeDemoWardItems(m_conn);
    writeDemoAdmittedER(m_conn);
    writeDemoPackageRequest(m_conn);
    writeDemoCashier(m_conn);
    writeDemoAssessment(m_conn);
    // Reads the CT pending request that requests() wrote, so it has to stay after requests().
    writeDemoCancellation(m_conn);
    writeDemoRequestStatus(m_conn);
    writeDemoBillingFollowUp(m_conn);
}

} // namespace demodata

void insertRow(db::Connection& conn, const QString& table,
               const QList<std::pair<QString, QVariant>>& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        // The brackets let a column name hold a space, as "Patient Name" does.
        columns << QLatin1Char('[') + column + QLatin1Char(']');
        marks << QStringLiteral("?");
        bound << value;
    }
    // Two pairs give INSERT INTO t ([a], [b]) VALUES (?, ?), with the values bound in the same
    // order as the columns.
    conn.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        bound);
}

// values is taken by copy so the patient columns can be appended to it without touching the
// caller's list.
void insertRequestLine(db::Connection& conn, const QString& hospNum,
                       QList<std::pair<QString, QVariant>> values)
{
    const db::Recordset person =
        conn.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, BirthDate, Sex "
                                  "FROM PATIENT_DATA..tbmaster WHERE HospNum = ?"),
                   {hospNum});
    // Patient Name joins the master's names as last, comma, first, then middle, e.g. CASTRO,
    // MIGUEL and ONG give "CASTRO, MIGUEL ONG".
    values.append(
        {{QStringLiteral("HospNum"), hospNum},
         {QStringLiteral("LastName"), person.text(0)},
         {QStringLiteral("FirstName"), person.text(1)},
         {QStringLiteral("MiddleName"), person.text(2)},
         {QStringLiteral("Patient Name"), person.text(0) + QStringLiteral(", ") + person.text(1) +
                                              QLatin1Char(' ') + person.text(2)},
         {QStringLiteral("Birthdate"), person.value(3)},
         {QStringLiteral("Sex"), person.text(4)}});
    insertRow(conn, QStringLiteral("DEDUVUROZ..tbDeduvurozRequests"), values);
}

void createDemoData(db::Connection& conn)
{
    db::withImmediateTransaction(conn, [&] { demodata::DemoWriter(conn).write(); });
}

} // namespace hospital
