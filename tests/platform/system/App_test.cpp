/*
 * Checks what App() reports about the running program: version parts split from the application
 * version, the folder, executable name and title, and whether an earlier instance holds the
 * single-instance claim. Each test changes global application state (version, name, program
 * folder) and restores it before it ends, so later tests in the same binary see the values they
 * started with.
 */
#include <platform/system/App.h>
#include <platform/system/ProgramFolder.h>
#include <platform/system/SingleInstance.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::system;

namespace {

// Each dot-separated part is read on its own and a part that is no number counts as 0, so "2.x.5"
// gives 2, 0, 5; missing parts, or an empty version, also give 0.
TEST(AppTest, VersionPartsComeFromTheApplicationVersion)
{
    // Saved so the global version can be put back after the loop; EXPECT failures do not leave the
    // test early, so the restore always runs.
    const QString saved = QCoreApplication::applicationVersion();
    const struct {
        const char* version;
        int major, minor, revision;
    } kVersions[] = {
        {"6.2.408", 6, 2, 408}, {"1.0", 1, 0, 0}, {"7", 7, 0, 0}, {"", 0, 0, 0}, {"2.x.5", 2, 0, 5},
    };
    for (const auto& v : kVersions) {
        SCOPED_TRACE(v.version);
        QCoreApplication::setApplicationVersion(QString::fromUtf8(v.version));
        const AppInfo app = App();
        EXPECT_EQ(app.Major, v.major);
        EXPECT_EQ(app.Minor, v.minor);
        EXPECT_EQ(app.Revision, v.revision);
    }
    QCoreApplication::setApplicationVersion(saved);
}

TEST(AppTest, PathNameAndTitleDescribeTheRunningProgram)
{
    QTemporaryDir folder;
    // The override is cleared again before the checks, so a failed expectation cannot leave it set
    // for the tests that follow.
    setProgramFolder(folder.path());
    const AppInfo app = App();
    setProgramFolder({});
    EXPECT_EQ(app.Path, folder.path());
    // The name of this test binary itself, without its folder.
    EXPECT_EQ(app.EXEName, QStringLiteral("test_platform_system"));
    EXPECT_EQ(app.Title, QCoreApplication::applicationName());
}

TEST(AppTest, PrevInstanceReportsWhatTheClaimFound)
{
    // A name of its own, so parallel runs of this test do not meet each other.
    const QString savedName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(
        QStringLiteral("ris-app-test-%1").arg(QCoreApplication::applicationPid()));
    // Before any claim, and after this process has claimed twice, no earlier instance is seen, so
    // a repeated claim by the same process is not counted as a rival.
    EXPECT_FALSE(App().PrevInstance);
    EXPECT_FALSE(claimSingleInstance());
    EXPECT_FALSE(App().PrevInstance);
    EXPECT_FALSE(claimSingleInstance());

    QProcess second;
    // A separate process checks the same instance name while this one still holds the claim, and
    // is expected to answer "prev=1".
    second.start(QStringLiteral(SYSTEM_TEST_HELPER),
                 {QStringLiteral("check"), instanceName(QCoreApplication::applicationName())});
    second.waitForFinished(10000);
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), "prev=1");
    QCoreApplication::setApplicationName(savedName);
}

} // namespace
