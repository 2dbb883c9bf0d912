#include "ProgramBackendTest.h"
#include "TableCounts.h"

#include <components/UserComponent.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <shared/Program.h>

namespace shared::testing {

void ProgramBackendTest::SetUp()
{
    resetProgram();
    auto user = std::make_unique<components::UserComponent>();
    db::Connection& c = user->SQLConnection();
    try {
        m_database = std::make_unique<dbtest::TestDatabase>(GetParam());
        c.Open(m_database->info());
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    c.setClockFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    hospital::registerStandIns(c);
    hospital::createSchema(c);
    c.createFunctionDefinitions();
    hospital::createDemoData(c);
    prog().setUserComponent(std::move(user));
    logInAs(QString::fromLatin1(hospital::demo::AdminCode));
}

void ProgramBackendTest::TearDown()
{
    host.verify();
    resetProgram();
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
    return conn()
        .query(QStringLiteral("SELECT OnHand FROM INVENTORY..tbinvent WHERE ItemID = ? AND "
                              "LocationID = ?"),
               {item, location})
        .number(0);
}

} // namespace shared::testing
