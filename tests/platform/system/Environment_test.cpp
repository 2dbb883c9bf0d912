/*
 * Checks how the user name and the computer name are found, comparing them with what the system
 * itself reports through the id command and the kernel's hostname file.
 */
#include "ScopedEnvironment.h"

#include <platform/system/Environment.h>

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace platform::system;

namespace {

// Runs a program, waits up to ten seconds, and returns its standard output trimmed; the result is
// empty if the program fails.
QString commandOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

TEST(EnvironmentTest, UserNameComesFromUSERNAMEElseTheAccount)
{
    const QString account = commandOutput(QStringLiteral("id"), {QStringLiteral("-un")});
    ASSERT_FALSE(account.isEmpty());
    const struct {
        const char* username;
        const char* user;
        QString expected;
    } kCases[] = {
        {"DR.CRUZ", "someone", QStringLiteral("DR.CRUZ")},
        {"o'neil", nullptr, QStringLiteral("o'neil")},
        {nullptr, "someone", account},
        {"", "someone", account},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each pair of environment values is set for one pass of the loop only.
        const ScopedEnvironment username("USERNAME", c.username);
        const ScopedEnvironment user("USER", c.user);
        EXPECT_EQ(userName(), c.expected);
    }
}

TEST(EnvironmentTest, ComputerNameIsTheHostName)
{
    QFile hostname(QStringLiteral("/proc/sys/kernel/hostname"));
    ASSERT_TRUE(hostname.open(QIODevice::ReadOnly));
    EXPECT_EQ(computerName(), QString::fromLocal8Bit(hostname.readAll()).trimmed());
}

} // namespace
