/*
 * Checks the error log that RIS_LOG_CAUGHT and writeErrorLog append to. Each caught
 * platform::Error becomes one line holding its number, description and source, and the file:line
 * of the catch. A log file is made, or reset, to mode 0600. A log path that cannot be written is
 * dropped without raising anything. The fixture saves the process-wide log path in SetUp and
 * restores it in TearDown, so each test can aim the log at its own temporary folder without
 * affecting later tests.
 */
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    // Read before any test changes the log path, so that TearDown can put the shared setting back.
    void SetUp() override { m_previous = platform::errorLogFile(); }
    void TearDown() override { platform::setErrorLogFile(m_previous); }

    QString m_previous;
};

TEST_F(ErrorLogTest, ACaughtErrorIsAppendedWithItsNumberDescriptionSourceAndPlace)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("ris.log");
    platform::setErrorLogFile(path);
    try {
        throw platform::Error(3021, "Either BOF or EOF is True", "ResultSaver");
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
    }
    // __LINE__ here is two lines below the RIS_LOG_CAUGHT call, so subtracting 2 gives the line
    // the macro records. Moving either line breaks the endsWith check below.
    const int line = __LINE__ - 2;
    try {
        throw platform::Error(platform::errnum::PathFileAccess, "Path/File access error");
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
    }

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // SkipEmptyParts drops the empty piece after the final newline, so two logged errors give
    // exactly two lines.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("Caught error 3021: Either BOF or EOF is True (ResultSaver)"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("ErrorLog_test.cpp:%1]").arg(line)))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("Caught error 75: Path/File access error ["))
        << lines[1].toStdString();
}

// The log may name employees and places: it is the user's alone, a new one and an older one.
TEST_F(ErrorLogTest, TheLogIsTheUsersAlone)
{
    const auto mode = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_mode & 0777;
    };
    QTemporaryDir folder;
    const QString made = folder.filePath("ris.log");
    platform::setErrorLogFile(made);
    platform::writeErrorLog("first", __FILE__, __LINE__);
    EXPECT_EQ(mode(made), 0600u);

    const QString older = folder.filePath("older.log");
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ::chmod(QFile::encodeName(older).constData(), 0644);
    platform::setErrorLogFile(older);
    // Pointing the log at a file that already exists tightens its mode at once, before anything is
    // written to it.
    EXPECT_EQ(mode(older), 0600u);
}

TEST_F(ErrorLogTest, ALogThatCannotBeWrittenNeverTurnsIntoAnotherError)
{
    QTemporaryDir folder;
    for (const QString& path :
         {QString(), folder.filePath("missing/folder/ris.log"), folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        platform::setErrorLogFile(path);
        EXPECT_NO_THROW(RIS_LOG_CAUGHT(platform::Error(5, "Invalid procedure call")));
    }
}

} // namespace
