/*
 * Gives each test a fresh program logged in as the demo administrator on a newly opened demo
 * database. TearDown unloads windows, then checks the scripted host, then resets the program.
 */
#include "ProgramFixture.h"
#include "TableCounts.h"

#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <shared/Program.h>
#include <support/hospital/HospitalFixture.h>

namespace shared::tests {

void ProgramFixture::SetUp()
{
    resetProgram();
    auto user = std::make_unique<components::UserComponent>();
    hospital::tests::openDemoDatabase(user->SQLConnection());
    prog().setUserComponent(std::move(user));
    logInAs(QString::fromLatin1(hospital::demo::AdminCode));
}

void ProgramFixture::TearDown()
{
    platform::ui::Forms::reset();
    host.verify();
    resetProgram();
}

void ProgramFixture::logInAs(const QString& employee)
{
    // Only the identity changes; the connection stays the one SetUp opened.
    components::UserComponent& user = prog().UserComponent();
    user.employeecode = employee;
    user.Connected = true;
}

db::Connection& ProgramFixture::conn()
{
    return prog().db();
}

int ProgramFixture::count(const QString& table, const QString& where, const QVariantList& values)
{
    return countRows(conn(), table, where, values);
}

} // namespace shared::tests
