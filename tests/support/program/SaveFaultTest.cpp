/*
 * Runs a window's save against injected engine failures. faults pairs the save's statements with
 * this backend's failures, and pressMeeting injects one pair for a single click and expects its
 * critical box. rowCounts and expectNothingTechnicalShown then check what the save left behind. On
 * the server, reachThrough routes the program's connection through a proxy, and
 * loseAtTheNextCommit arms it, through the audit procedure, to lose the next save's commit.
 */
#include "SaveFaultTest.h"

#include <db/Errors.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Form.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <algorithm>

namespace shared::tests {

void SaveFaultTest::SetUp()
{
    platform::ui::Forms::reset();
    // Switched before the base SetUp so the program starts on the test's own store; the old folder
    // is put back after the base TearDown.
    m_previousStore = platform::settings::setStoreFolder(m_store.path());
    ProgramBackendTest::SetUp();
}

void SaveFaultTest::TearDown()
{
    // The second connection is dropped before the base releases the database.
    m_other.reset();
    platform::ui::Forms::reset();
    ProgramBackendTest::TearDown();
    platform::settings::setStoreFolder(m_previousStore);
}

void SaveFaultTest::logInToDepartment(const QString& employee, const QString& revenueId,
                                      bool activeOnly)
{
    logInAs(employee);
    loadDepartmentSession(employee, revenueId, activeOnly);
}

void SaveFaultTest::pressMeeting(const SaveFault& f, platform::ui::Control& save)
{
    // The fault lasts until this method returns, so only this click meets it; the box is expected
    // before the click because it opens during it.
    const db::tests::InjectedFault injected(conn(), f.statement.table, f.statement.operation,
                                            f.fault);
    host.expectMsgBox(told(f)).icon(platform::ui::MsgIcon::Critical);
    platform::ui::tests::click(save);
}

std::map<std::string, int> SaveFaultTest::rowCounts(const std::vector<const char*>& tables)
{
    std::map<std::string, int> rows;
    for (const char* table : tables)
        rows[table] = count(QString::fromLatin1(table));
    return rows;
}

db::Connection& SaveFaultTest::anotherWorkstation()
{
    if (GetParam() != db::BackendKind::Postgres)
        return conn();
    if (!m_other) {
        m_other = std::make_unique<db::Connection>();
        // Uses the same catalog as the program's connection; it is opened once and reused for the
        // rest of the test.
        m_other->setCatalog(conn().catalog());
        m_other->Open(databaseInfo());
    }
    return *m_other;
}

void SaveFaultTest::reachThrough(db::tests::ServerProxy& network)
{
    m_network = &network;
    conn().Close();
    conn().Open(network.through(databaseInfo()));
    // The proxy is kept by address, so it must outlive the test's use of the connection.
    conn().setCommandTimeout(1);
    conn().registerProcedure(
        "BUILD_FILE", "spBuild_LogUserUpdate", 3, [this](db::Connection& c, const QVariantList& a) {
            c.executeLater("INSERT INTO BUILD_FILE..tbUserUpdateLog "
                           "(EmployeeID, Module, Action, LogDate) "
                           "VALUES (?, ?, ?, ?)",
                           {a.value(0), a.value(1), a.value(2), c.serverNow()});
            // The loss is armed once and then cleared, so only the first save after
            // loseAtTheNextCommit loses its commit.
            if (m_loss && m_network) {
                m_network->loseAt("COMMIT", m_loss->lost, m_loss->thenAway);
                m_loss.reset();
            }
            return db::Recordset();
        });
}

void SaveFaultTest::loseAtTheNextCommit(db::tests::ServerProxy::Lost lost, bool thenAway)
{
    m_loss = Loss{lost, thenAway};
}

std::vector<SaveFault> SaveFaultTest::faults(const std::vector<SaveStatement>& statements) const
{
    const std::vector<db::tests::EngineFault> engine = db::tests::engineFaults(GetParam());
    std::vector<SaveFault> out;
    // Each list repeats until the longer one ends: 3 statements and 2 failures give (s0,e0),
    // (s1,e1), (s2,e0).
    const size_t runs = std::max(statements.size(), engine.size());
    for (size_t i = 0; i < runs; ++i)
        out.push_back({statements[i % statements.size()], engine[i % engine.size()]});
    return out;
}

std::string SaveFaultTest::trace(const SaveFault& f)
{
    return std::string(f.statement.operation) + " " + f.statement.table + ": " + f.fault.name;
}

QString SaveFaultTest::told(const SaveFault& f)
{
    return db::causeText(f.fault.cause) + QStringLiteral(" Nothing was saved.");
}

void SaveFaultTest::expectNothingTechnicalShown()
{
    static const char* const technical[] = {
        "INSERT",   "UPDATE",           "DELETE",     "SELECT",  "COMMIT",
        "..",       "[statement",       "[procedure", "spRadio", "spBuild",
        "sp_",      "tbDeduvuroz",      "SQLSTATE",   "SQLite",  "constraint",
        "disk I/O", "database or disk", "readonly",   "locked",  "serialize",
        "No space"};
    for (const platform::ui::MsgBoxRequest& box : host.boxes()) {
        for (const char* word : technical)
            EXPECT_FALSE(box.prompt.contains(QLatin1String(word), Qt::CaseSensitive))
                << "a message box shows \"" << word << "\": " << box.prompt.toStdString();
    }
}

} // namespace shared::tests
