/*
 * Tests InstanceLock and instanceName across processes, pairing a lock in this process with the
 * helper program started as a second process. In "hold" mode the helper keeps its claim until its
 * stdin closes; in "check" mode it reports and exits. Either way it prints "prev=1" when the name
 * was already claimed and "prev=0" otherwise. Each test makes its lock name unique with this
 * process's id. Environment variables change only through ScopedEnvironment objects, so every case
 * and loop pass gets its old values back when it ends.
 */
#include "ScopedEnvironment.h"

#include <platform/system/SingleInstance.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::system;

namespace {

// A lock name no other run of these tests uses at the same time.
QString uniqueName(const char* what)
{
    // The process id keeps concurrent runs apart: what "killed" and pid 4242 give is
    // "ris-test-killed-4242".
    return QStringLiteral("ris-test-%1-%2").arg(what).arg(QCoreApplication::applicationPid());
}

// Starts the helper holding `name` and returns once it has claimed it.
void startHolder(QProcess& helper, const QString& name)
{
    // The helper prints only after its lock is built, so reading "prev=0" here proves it holds the
    // name before the caller goes on.
    helper.start(QStringLiteral(SYSTEM_TEST_HELPER), {QStringLiteral("hold"), name});
    ASSERT_TRUE(helper.waitForStarted(10000)) << helper.errorString().toStdString();
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    ASSERT_EQ(helper.readLine().trimmed(), "prev=0");
}

// Runs the helper in "check" mode and returns its trimmed output. If it fails to finish in time,
// whatever it printed so far (possibly nothing) fails the caller's comparison.
QByteArray checkInOtherProcess(const QString& name)
{
    QProcess helper;
    helper.start(QStringLiteral(SYSTEM_TEST_HELPER), {QStringLiteral("check"), name});
    helper.waitForFinished(10000);
    return helper.readAllStandardOutput().trimmed();
}

TEST(SingleInstanceTest, SecondProcessLearnsTheFirstRuns)
{
    const QString name = uniqueName("first-here");
    {
        const InstanceLock lock(name);
        EXPECT_FALSE(lock.PrevInstance());
        EXPECT_EQ(checkInOtherProcess(name), "prev=1");
    }
    // The lock's scope has ended, so its claim is gone and a fresh process may take the name.
    EXPECT_EQ(checkInOtherProcess(name), "prev=0");
}

TEST(SingleInstanceTest, ThisProcessLearnsAnotherRunsUntilItEnds)
{
    const QString name = uniqueName("other-here");
    QProcess helper;
    startHolder(helper, name);
    // A temporary lock asks and then releases at the end of the statement, leaving the helper's
    // claim untouched.
    EXPECT_TRUE(InstanceLock(name).PrevInstance());

    // Closing the channel gives the helper end-of-file on stdin, which ends its read loop and lets
    // its lock go as it returns.
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(10000));
    EXPECT_FALSE(InstanceLock(name).PrevInstance());
}

TEST(SingleInstanceTest, ACopyThatDiedLeavesNoClaim)
{
    const QString name = uniqueName("killed");
    QProcess helper;
    startHolder(helper, name);
    // A temporary lock in this process reports the file path, which the test relies on being the
    // helper's path for the same name.
    const QString lockFile = InstanceLock(name).fileName();
    ASSERT_TRUE(QFile::exists(lockFile));

    // A kill runs no cleanup in the helper, so its file stays behind; the next lines check that a
    // leftover file alone is no claim.
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(lockFile)) << "a killed process cannot remove its lock file";
    EXPECT_FALSE(InstanceLock(name).PrevInstance());
}

TEST(SingleInstanceTest, ALongRunningCopyKeepsItsClaim)
{
    const QString name = uniqueName("long-running");
    QProcess helper;
    startHolder(helper, name);

    // As if the first copy had been running all morning.
    const QString lockFile = InstanceLock(name).fileName();
    // Backdates the held lock file by 4 * 3600 = 14400 seconds; age alone must neither void the
    // claim nor get the file removed.
    QFile file(lockFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-4 * 3600),
                                 QFileDevice::FileModificationTime));
    file.close();

    EXPECT_TRUE(InstanceLock(name).PrevInstance());
    EXPECT_TRUE(QFile::exists(lockFile));
    helper.closeWriteChannel();
    // Lets the helper end so its claim does not outlive the test.
    helper.waitForFinished(10000);
}

// Anyone may write in the shared temporary folder: a lock planted there under the lock's name
// (here one this process holds) must not keep the program from starting. The lock lives in a
// folder only the user may write in: his runtime folder when it is his alone, else a private one
// among his cached files.
TEST(SingleInstanceTest, ALockPlantedInTheSharedTemporaryFolderDoesNotCount)
{
    const QString name = uniqueName("planted");
    QLockFile planted(QDir::temp().filePath(name + QStringLiteral(".lock")));
    // The planted lock is taken with a zero timeout, so the test fails at once rather than waiting
    // if the name is already taken.
    ASSERT_TRUE(planted.tryLock(0));
    QTemporaryDir cache;
    QTemporaryDir runtime;
    // Owner-only permissions make this folder count as the user's own runtime folder in the third
    // case.
    ASSERT_TRUE(QFile::setPermissions(
        runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Points the cache root at a temporary folder so the fallback "instance-locks" folder is
    // created inside it.
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path().toUtf8().constData());
    const struct {
        const char* name;
        QByteArray runtime; // XDG_RUNTIME_DIR; empty: unset
        QString folder;     // where the lock is
    } cases[] = {
        {"no runtime folder", {}, cache.filePath(QStringLiteral("instance-locks"))},
        {"a shared runtime folder", QDir::tempPath().toUtf8(),
         cache.filePath(QStringLiteral("instance-locks"))},
        {"the user's runtime folder", runtime.path().toUtf8(), runtime.path()},
    };
    // Each pass releases its lock at the end of the iteration, so the next case starts unclaimed.
    // The helper started per pass inherits this environment and resolves the same folder, hence
    // "prev=1".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR",
                                           c.runtime.isEmpty() ? nullptr : c.runtime.constData());
        const InstanceLock lock(name);
        EXPECT_FALSE(lock.PrevInstance());
        EXPECT_EQ(QFileInfo(lock.fileName()).path(), c.folder);
        // Neither group nor others may write in the chosen folder.
        EXPECT_EQ(QFileInfo(c.folder).permissions() &
                      (QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        EXPECT_EQ(checkInOtherProcess(name), "prev=1");
    }
}

TEST(SingleInstanceTest, NameSeparatesUsersAndDisplays)
{
    const struct {
        const char* user;
        const char* display;
        const char* wayland;
    } kPlaces[] = {
        {"jdoe", ":0", nullptr},        {"jdoe", ":1", nullptr},    {"mreyes", ":0", nullptr},
        {"jdoe", nullptr, "wayland-0"}, {"jdoe", nullptr, nullptr}, {"o'neil/x", ":0", nullptr},
    };
    QStringList names;
    // Every place must yield a name that is stable across calls, keeps the prefix, holds no '/'
    // even for a user name containing one, and differs from every earlier place.
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.user);
        const ScopedEnvironment user("USERNAME", place.user);
        const ScopedEnvironment display("DISPLAY", place.display);
        const ScopedEnvironment wayland("WAYLAND_DISPLAY", place.wayland);
        const QString name = instanceName(QStringLiteral("Deduvuroz"));
        EXPECT_EQ(name, instanceName(QStringLiteral("Deduvuroz")));
        EXPECT_TRUE(name.startsWith(QLatin1String("Deduvuroz"))) << name.toStdString();
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.append(name);
    }
}

} // namespace
