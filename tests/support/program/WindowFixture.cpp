/*
 * Gives window tests a program started from nothing on a per-test copy of the ready demo database.
 * SetUp resets program-wide state, moves the settings store into the test's temporary folder and
 * copies the database file. logInAs and logInToDepartment then open the copy for the program.
 * TearDown releases the look-up components if they were made, checks the scripted host and resets
 * again. The session and look-up helpers are also free functions for other fixtures.
 */
#include "WindowFixture.h"
#include "TableCounts.h"

#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <components/Registry.h>
#include <components/UserComponent.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/LookupWindows.h>
#include <department/SiteRecord.h>
#include <hospital/StandIns.h>
#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Form.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <support/hospital/ReadyDatabase.h>

#include <QFile>

#include <memory>

namespace shared::tests {

namespace {

void openCopy(db::Connection& conn, const QString& path)
{
    hospital::registerStandIns(conn);
    conn.Open(db::ConnectionInfo::file(path));
}

} // namespace

void loadDepartmentSession(const QString& employee, const QString& revenueId, bool activeOnly)
{
    // The employee code is set first, and the department is chosen only after the list is loaded.
    shared::loginSession().CurrentEmployeeCode = employee;
    department::LoadHospitalInfo(prog().db());
    department::LoadFeatureSettings();
    department::LoadRevenueList(activeOnly);
    department::SelectRevenue(revenueId);
}

void makeLookupComponents(db::Connection& conn)
{
    auto& components = shared::hospitalComponents();
    components.LookupComponent = std::make_unique<components::LookupComponent>();
    // Each component is initialised before it is given the host and the connection.
    components.LookupComponent->Initialize_Classes();
    components.LookupComponent->setHost(&department::programLookupHost());
    components.LookupComponent->setInitConnection(conn);
    components.MasterFilePicker = std::make_unique<components::MasterFilePicker>();
    components.MasterFilePicker->Initialize_Classes();
    components.MasterFilePicker->setHost(&department::programLookupHost());
    components.MasterFilePicker->setConnection(conn);
}

void releaseLookupComponents()
{
    shared::hospitalComponents().LookupComponent.reset();
    shared::hospitalComponents().MasterFilePicker.reset();
}

QString WindowFixture::demoDatabase()
{
    return hospital::tests::readyDatabaseFile(hospital::tests::Ready::Demo);
}

void WindowFixture::SetUp()
{
    resetProgramState();
    // A test that starts again within itself keeps its settings, as a workstation does.
    m_previousStore = platform::settings::setStoreFolder(m_dir.filePath(QStringLiteral("store")));
    m_databasePath = m_dir.filePath(QStringLiteral("hospital.db"));
    // QFile::copy does not overwrite, so a restart within the test removes the earlier copy first.
    QFile::remove(m_databasePath);
    ASSERT_TRUE(QFile::copy(demoDatabase(), m_databasePath));
}

void WindowFixture::TearDown()
{
    // Released only when this fixture made them, and before the program is reset.
    if (m_lookupComponents) {
        releaseLookupComponents();
        m_lookupComponents = false;
    }
    host.verify();
    resetProgramState();
    platform::settings::setStoreFolder(m_previousStore);
}

void WindowFixture::resetProgramState()
{
    platform::ui::Forms::reset();
    shared::resetProgram();
    components::Registry::restoreDefaults();
    platform::system::setProgramFolder(QString());
}

void WindowFixture::logInAs(const QString& employee)
{
    // Each call opens a new connection on the copy, with the server clock fixed, and replaces the
    // program's user component.
    auto user = std::make_unique<components::UserComponent>();
    openCopy(user->SQLConnection(), m_databasePath);
    user->SQLConnection().setClockFixed(hospital::tests::testServerClock());
    user->employeecode = employee;
    user->Connected = true;
    prog().setUserComponent(std::move(user));
}

void WindowFixture::logInToDepartment(const QString& employee, const QString& revenueId,
                                      bool activeOnly)
{
    logInAs(employee);
    loadDepartmentSession(employee, revenueId, activeOnly);
}

void WindowFixture::makeLookupComponents()
{
    shared::tests::makeLookupComponents(conn());
    m_lookupComponents = true;
}

db::Connection& WindowFixture::conn()
{
    return prog().db();
}

int WindowFixture::count(const QString& table, const QString& where, const QVariantList& values)
{
    return countRows(conn(), table, where, values);
}

void WindowFixture::onDatabase(const std::function<void(db::Connection&)>& work)
{
    // This connection exists only for the call, apart from the program's.
    db::Connection conn;
    openCopy(conn, m_databasePath);
    work(conn);
}

} // namespace shared::tests
