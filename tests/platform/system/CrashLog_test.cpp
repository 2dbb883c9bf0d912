/*
 * Checks the crash log written on a fatal signal, by running the test helper in a child process
 * that crashes in a chosen way. crashHelper starts the child with fork and execv and hands back
 * the raw wait status, so the tests can tell whether the child died by a signal and by which one.
 * The log is then read back line by line to check its format and that earlier content was kept,
 * and a second test checks the permissions of a log the crash creates.
 */
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the helper's "crash HOW LOG" and returns its wait status.
int crashHelper(const QString& how, const QString& log)
{
    // All arguments are built before fork, so the child has nothing left to do but call execv, or
    // _exit if that fails.
    const QByteArray program = SYSTEM_TEST_HELPER;
    const QByteArray howArg = how.toUtf8();
    const QByteArray logArg = QFile::encodeName(log);
    const pid_t child = ::fork();
    if (child == 0) {
        // Nothing but the crash line: the child says nothing of its own on the way out.
        char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("crash"),
                              const_cast<char*>(howArg.constData()),
                              const_cast<char*>(logArg.constData()), nullptr};
        ::execv(program.constData(), argv);
        ::_exit(127);
    }
    // The raw status from waitpid, read by the callers with the WIF* and WTERM* macros.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Returns the file's non-empty lines, or an empty list when it cannot be opened; a trailing
// newline adds no empty entry, so "a\nb\n" gives two lines.
QStringList lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A fatal signal leaves one line after what the log held, with the time, the signal and a stack
// that names the function that crashed; the program still ends by that signal.
TEST(CrashLogTest, AFatalSignalWritesOneLineWithItsStackAndEndsTheProgramByIt)
{
    const struct {
        const char* how;
        int signal;
        const char* name;
    } kCases[] = {
        {"fault", SIGSEGV, "SIGSEGV"}, {"abort", SIGABRT, "SIGABRT"},
        {"trap", SIGILL, "SIGILL"},    {"raise-7", SIGBUS, "SIGBUS"},
        {"raise-8", SIGFPE, "SIGFPE"}, {"overflow", SIGSEGV, "SIGSEGV"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.how);
        QTemporaryDir folder;
        const QString log = folder.filePath("ris.log");
        {
            QFile earlier(log);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            // An earlier line already in the log shows that the crash line is appended rather than
            // written over the file.
            earlier.write("2026-12-14 08:00:00 an earlier line [here.cpp:1]\n");
        }

        const int status = crashHelper(QString::fromLatin1(c.how), log);
        // The handler must leave the process ending by the signal itself; if it exits normally
        // instead, the exit code is printed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const QStringList written = lines(log);
        ASSERT_EQ(written.size(), 2) << written.join('\n').toStdString();
        EXPECT_EQ(written[0], "2026-12-14 08:00:00 an earlier line [here.cpp:1]");
        const QString& line = written[1];
        // The stack part must hold at least two frames joined by " | ".
        EXPECT_TRUE(line.contains(QRegularExpression(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Fatal signal %1 \\(%2\\) "
                           "in .*: the program ends\\. Stack: .+ \\| .+")
                .arg(c.signal)
                .arg(QLatin1String(c.name)))))
            << line.toStdString();
        // The helper's crashing function must appear by name in the stack.
        EXPECT_TRUE(line.contains("crashNow")) << line.toStdString();
    }
}

TEST(CrashLogTest, TheLogItMakesIsTheUsersAlone)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("ris.log");
    const int status = crashHelper("abort", log);
    ASSERT_TRUE(WIFSIGNALED(status));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &st), 0);
    // Masking with 0777 keeps only the permission bits, so 0600 means that only the owner can read
    // and write the log.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The log did not exist before, so the crash line is its only content.
    EXPECT_EQ(lines(log).size(), 1);
}

} // namespace
