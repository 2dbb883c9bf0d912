// Every way out of the program ends its main() with status 0 and nothing after it: the
// program's own main(), built with a robot that answers its windows (ExitRobot.cpp), runs in a
// process of its own on a demo database, and the test reads how that process ended.

#include <support/db/DbTest.h>
#include <support/hospital/ReadyDatabase.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace app::tests {
namespace {

using hospital::tests::Ready;

// One way of leaving the program that the robot takes. An empty open means no main-window button
// is pressed first. An empty answers means no message box is expected to be answered, as with the
// lock window's Exit and the cancelled log-in.
struct WayOut {
    const char* name;
    const char* way;     // RIS_ROBOT_WAY
    const char* open;    // the main window's button pressed before
    const char* answers; // RIS_ROBOT_ANSWERS
};

// Exit and the window close first open Results, then answer the exit question Yes.
const WayOut kWaysOut[] = {
    {"ExitButton", "exit", "Results", "Want to Exit Program?=Yes"},
    {"WindowClose", "close", "Results", "Want to Exit Program?=Yes"},
    {"LockWindowExit", "lock", "", ""},
    {"LogInCancelled", "cancel", "", ""},
};

struct Case {
    db::BackendKind kind;
    WayOut wayOut;
};

// Names each instance by way and backend, e.g. LockWindowExit on SQLite gives
// "LockWindowExit_Sqlite"; any kind other than Sqlite is named "_Postgres".
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.wayOut.name) +
           (info.param.kind == db::BackendKind::Sqlite ? "_Sqlite" : "_Postgres");
}

class ProgramExitTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramExitTest, EndsWithStatusZeroAndNothingAfter)
{
    const Case& c = GetParam();
    db::tests::TestDatabase database(c.kind, hospital::tests::readyOrigin(c.kind, Ready::Demo));
    // The place typed into "Database": the SQLite file, or the server database's address.
    const QString place = database.sharedInfo().where;

    // Each folder the program may write to (home, the XDG config, data, runtime and cache folders,
    // temp) points into this temporary directory, so a run reads and leaves no settings or log of
    // the person running the tests or of another case.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                               "XDG_CACHE_HOME", "TMPDIR"}) {
        const QString path = home.path() + QLatin1Char('/') + QLatin1String(folder);
        ASSERT_TRUE(QDir().mkpath(path));
        // Owner-only permissions, as the XDG runtime folder is required to have.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QLatin1String(folder),
                           folder == std::string("HOME") ? home.path() : path);
    }
    // The offscreen platform lets the windows open with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("RIS_ROBOT_USER"), QStringLiteral("RAD001"));
    environment.insert(QStringLiteral("RIS_ROBOT_PASSWORD"), QStringLiteral("radio"));
    environment.insert(QStringLiteral("RIS_ROBOT_DATABASE"), place);
    environment.insert(QStringLiteral("RIS_ROBOT_WAY"), QLatin1String(c.wayOut.way));
    environment.insert(QStringLiteral("RIS_ROBOT_OPEN"), QLatin1String(c.wayOut.open));
    environment.insert(QStringLiteral("RIS_ROBOT_ANSWERS"), QLatin1String(c.wayOut.answers));

    QProcess program;
    program.setProcessEnvironment(environment);
    // Standard error is kept apart from standard output so that only what the program wrote there
    // is searched below.
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral(RIS_EXIT_DRIVER), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    // A program that does not end within 90 seconds fails here instead of blocking the suite.
    ASSERT_TRUE(program.waitForFinished(90000)) << "the program did not end";
    // Read only after the process finished; it is attached to each expectation so a failure shows
    // what the program printed.
    const std::string errors = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(program.exitCode(), 0) << errors;
    // Sanitizer reports, and undefined-behaviour reports printed as "runtime error", fail the case
    // even when the exit status is 0.
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;

    // The log sits under the XDG_CONFIG_HOME set above; if the program wrote none, this check is
    // skipped.
    QFile log(home.path() + QStringLiteral("/XDG_CONFIG_HOME/Deduvuroz/ris.log"));
    if (log.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(log.readAll().contains("Fatal signal")) << errors;
    }
}

// Two backends times four ways gives eight cases, all SQLite ones first.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (db::BackendKind kind : {db::BackendKind::Sqlite, db::BackendKind::Postgres})
        for (const WayOut& wayOut : kWaysOut)
            all.push_back({kind, wayOut});
    return all;
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProgramExitTest, ::testing::ValuesIn(cases()), caseName);

} // namespace
} // namespace app::tests
