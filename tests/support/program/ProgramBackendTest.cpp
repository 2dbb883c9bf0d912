/*
 * Sets up each backend's demo database for the program. SetUp prepares a connection, opens a copy
 * of the ready demo database on it, gives it to the program and logs in as the administrator.
 * TearDown checks the scripted host, then releases the database after the program.
 */
#include "ProgramBackendTest.h"
#include "TableCounts.h"

#include <components/UserComponent.h>
#include <hospital/DemoData.h>
#include <shared/Program.h>
#include <support/hospital/ReadyDatabase.h>

namespace shared::tests {

void ProgramBackendTest::SetUp()
{
    resetProgram();
    auto user = std::make_unique<components::UserComponent>();
    db::Connection& c = user->SQLConnection();
    // The connection is prepared before the copy is opened on it, and the schema is learned only
    // after that.
    hospital::tests::prepareConnection(c);
    // What throws here ends the SetUp of every subclass too (GoogleTest reports a
    // std::exception as a failure, with its text).
    m_database = std::make_unique<db::tests::TestDatabase>(
        GetParam(), hospital::tests::readyOrigin(GetParam(), hospital::tests::Ready::Demo));
    m_database->open(c);
    hospital::tests::learnSchema(c);
    prog().setUserComponent(std::move(user));
    logInAs(QString::fromLatin1(hospital::demo::AdminCode));
}

void ProgramBackendTest::TearDown()
{
    host.verify();
    resetProgram();
    // The database goes last, once the program holding a connection to it has been reset.
    m_database.reset();
}

void ProgramBackendTest::logInAs(const QString& employee)
{
    components::UserComponent& user = prog().UserComponent();
    user.employeecode = employee;
    user.Connected = true;
}

db::Connection& ProgramBackendTest::conn()
{
    return prog().db();
}

const db::ConnectionInfo& ProgramBackendTest::databaseInfo() const
{
    return m_database->info();
}

int ProgramBackendTest::count(const QString& table, const QString& where,
                              const QVariantList& values)
{
    return countRows(conn(), table, where, values);
}

double ProgramBackendTest::onHand(const QString& item, const QString& location)
{
    // number(0) is the first column of the first row, so an item holding 4 at location 117 gives
    // 4.
    return conn()
        .query(QStringLiteral("SELECT OnHand FROM INVENTORY..tbinvent WHERE ItemID = ? AND "
                              "LocationID = ?"),
               {item, location})
        .number(0);
}

} // namespace shared::tests
