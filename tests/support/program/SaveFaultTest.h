#pragma once

#include <support/db/InjectedFault.h>
#include <support/db/ServerProxy.h>
#include <support/program/ProgramBackendTest.h>

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Control;
}

namespace shared::tests {

// A statement of a save that a test makes fail: the table (DATABASE..object) and the write.
struct SaveStatement {
    const char* table;
    const char* operation; // "INSERT", "UPDATE" or "DELETE"
};

// One failure of a save to run: a statement of it meets an engine failure.
struct SaveFault {
    SaveStatement statement;
    db::tests::EngineFault fault;
};

// A window's save meeting the engine's failures, on each backend: ProgramBackendTest with no
// window loaded before or after each test, a settings store of the test's own, and the session a
// log-in to a department makes.
//
//     TEST_P(MySaveFaults, EveryStatementOfTheSave)
//     {
//         for (const SaveFault& f : faults({{"DEDUVUROZ..tbX", "INSERT"}, ...})) {
//             SCOPED_TRACE(trace(f));
//             pressMeeting(f, w.cmdSave);
//             ... nothing half-written: EXPECT_EQ(rowCounts(tables), before) ...
//         }
//         expectNothingTechnicalShown();
//     }
class SaveFaultTest : public ProgramBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the main window's start-up loads for a log-in of `employee` to department
    // `revenueId`: the acting employee, the site record, the feature switches, the department
    // list (all of them, or the active ones only) and the department chosen.
    void logInToDepartment(const QString& employee, const QString& revenueId,
                           bool activeOnly = false);

    // Each statement with an engine failure of this backend, in turn, so that every statement
    // fails and every failure is met at least once.
    std::vector<SaveFault> faults(const std::vector<SaveStatement>& statements) const;
    static std::string trace(const SaveFault& f);
    // What the save says of `f`: the failure in plain words, then that nothing was saved.
    static QString told(const SaveFault& f);
    // Presses `save` with `f` injected, expecting the critical box that tells it.
    void pressMeeting(const SaveFault& f, platform::ui::Control& save);
    // The rows each of `tables` holds, to compare before and after a save.
    std::map<std::string, int> rowCounts(const std::vector<const char*>& tables);
    // No message box shown so far names a statement, a table, a procedure or the engine's own
    // words.
    void expectNothingTechnicalShown();
    // What another workstation reads: on the server, a connection of its own; the embedded
    // database lives in this process's memory, where only the program's connection reaches it.
    db::Connection& anotherWorkstation();

    // On the server: the program's connection goes through `network` (with a statement time of
    // one second), and the next save's audit row (spBuild_LogUserUpdate, a save's last write)
    // arms the network to lose what loseAtTheNextCommit asked: the save's own commit.
    void reachThrough(db::tests::ServerProxy& network);
    void loseAtTheNextCommit(db::tests::ServerProxy::Lost lost, bool thenAway);

private:
    QTemporaryDir m_store;
    QString m_previousStore;
    std::unique_ptr<db::Connection> m_other;
    db::tests::ServerProxy* m_network = nullptr;
    struct Loss {
        db::tests::ServerProxy::Lost lost;
        bool thenAway;
    };
    std::optional<Loss> m_loss;
};

} // namespace shared::tests
