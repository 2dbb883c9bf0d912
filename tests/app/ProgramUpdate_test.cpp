/*
 * Checks the program update handed off at exit. updateBatchLines is tested alone on a fixed date.
 * The fixture moves the program folder into a temporary folder and swaps the process starter for a
 * recorder, so the batch file and its start can be read back. prepare sets the hospital's update
 * flag and the stored batch lines before start-up, and each test logs in as admin, leaves, and
 * checks the file, the recorded starts and the message boxes.
 */
#include "StartupFixture.h"

#include <app/ProgramUpdate.h>
#include <platform/system/Desktop.h>

#include <QTextStream>
#include <gtest/gtest.h>

using namespace app::tests;

namespace {

TEST(UpdateBatchLines, TheLowerCaseDateMarkerBecomesTheCopyLineAndF)
{
    // December 10 is written month first: a line ending in lower-case "{date}" becomes
    // "_12.10.2026.exe" plus the copy switches, followed by a line "F". "{DATE}", or "{date}" not
    // at the end, is left as it is.
    const QDate today(2026, 12, 10);
    struct Case {
        QStringList codes;
        QStringList lines;
    };
    const Case cases[] = {
        {{}, {}},
        {{"@echo off", "copy a b"}, {"@echo off", "copy a b"}},
        {{"xcopy \\\\srv\\ris\\ris{date}"},
         {"xcopy \\\\srv\\ris\\ris_12.10.2026.exe /c /i /q /h /r /k /y", "F"}},
        {{"{date}"}, {"_12.10.2026.exe /c /i /q /h /r /k /y", "F"}},
        {{"xcopy ris{DATE}"}, {"xcopy ris{DATE}"}},
        {{"{date} later"}, {"{date} later"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::updateBatchLines(c.codes, today), c.lines)
            << c.codes.join('|').toStdString();
}

// The exits of a logged-in user with the program folder in a folder of the test's own and the
// batch's start seen through the process seam.
class ProgramUpdateTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The notice characters the start-up loads stay reachable from the test's folder.
        const QString resources = platform::system::programFolder() + "/resources";
        // Linked before the program folder is moved, while programFolder() still names the real
        // one.
        QFile::link(resources, m_folder.filePath("resources"));
        platform::system::setProgramFolder(m_folder.path());
        // The previous starter is kept so TearDown can put it back.
        m_previousStarter = platform::system::setProcessStarter(
            [this](const QString& program, const QStringList& arguments,
                   platform::system::WindowStyle, const QString&) {
                m_started << program + " " + arguments.join(' ');
                return qint64(4242);
            });
    }
    void TearDown() override
    {
        // Restored before the base teardown, so nothing after this test starts through the
        // recorder.
        platform::system::setProcessStarter(m_previousStarter);
        StartupTest::TearDown();
    }
    void prepare(const QVariant& flag, const QStringList& codes)
    {
        onFile([&](db::Connection& c) {
            // The flag may be "1", "0", an empty string or null.
            c.execute("UPDATE PATIENT_DATA..tbHospitalInfo SET isRISUpdateAvail = ?", {flag});
            c.execute("DELETE FROM DEDUVUROZ..tblBatchLineCodes");
            // Stored out of order: the file follows lineNumber.
            for (int i = codes.size() - 1; i >= 0; --i)
                c.execute("INSERT INTO DEDUVUROZ..tblBatchLineCodes (lineNumber, lineCode) "
                          "VALUES (?, ?)",
                          {i + 1, codes[i]});
        });
    }
    QString batchPath() const { return m_folder.filePath(app::kUpdateBatchName); }
    QByteArray batch() const
    {
        QFile file(batchPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    frmMain& startAsAdmin()
    {
        expectAdmin();
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        return w;
    }
    void exitWithYes(frmMain& w)
    {
        host.expectMsgBox("Want to Exit Program?", vbYes);
        click(w.cmdExit);
        EXPECT_TRUE(w.ProgramEnded());
    }

    QTemporaryDir m_folder;
    QStringList m_started;
    platform::system::ProcessStarter m_previousStarter;
};

TEST_F(ProgramUpdateTest, AnAvailableUpdateIsWrittenAndStartedAtExit)
{
    prepare("1", {"@echo off", "copy x y"});
    // An older, longer file is left in place so the test can show the new batch replaces it whole
    // and does not keep its tail.
    QFile old(batchPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier, longer batch that must not stay\r\n");
    old.close();

    exitWithYes(startAsAdmin());
    // Lines are joined with CR LF, one after the last line too.
    EXPECT_EQ(batch(), "@echo off\r\ncopy x y\r\n");
    ASSERT_EQ(m_started.size(), 1);
    EXPECT_TRUE(m_started[0].endsWith(batchPath())) << m_started[0].toStdString();
    EXPECT_TRUE(host.boxes().size() == 1) << "only the exit question";
}

TEST_F(ProgramUpdateTest, NoFlagNoFileAndNothingStarted)
{
    // "0", an empty string and null each mean no update.
    const QVariant flags[] = {QVariant("0"), QVariant(""), QVariant()};
    bool first = true;
    for (const QVariant& flag : flags) {
        // Each flag runs on a fresh program and a fresh copy of the database.
        restart(first);
        first = false;
        prepare(flag, {"copy x y"});
        exitWithYes(startAsAdmin());
        EXPECT_FALSE(QFile::exists(batchPath()));
        EXPECT_TRUE(m_started.isEmpty());
    }
}

TEST_F(ProgramUpdateTest, ClosingTheWindowWithAConnectedUserRunsTheHandOffToo)
{
    // With no stored lines the batch is still written, empty, and still started.
    prepare("1", {});
    frmMain& w = startAsAdmin();
    host.expectMsgBox("Want to Exit Program?", vbYes);
    closeBox(w);
    expectEnded(w);
    EXPECT_EQ(batch(), "");
    EXPECT_EQ(m_started.size(), 1);
}

TEST_F(ProgramUpdateTest, AFileThatCannotBeWrittenIsToldAndTheProgramStillEnds)
{
    prepare("1", {"copy x y"});
    // A folder where the file should be: it can be neither removed as a file nor written.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(app::kUpdateBatchName));
    frmMain& w = startAsAdmin();
    host.expectMsgBox("Want to Exit Program?", vbYes);
    // The path is shown with the platform's native separators.
    host.expectMsgBox("The program update could not be started. Cannot write " +
                      QDir::toNativeSeparators(batchPath()) + ".")
        .icon(MsgIcon::Exclamation);
    click(w.cmdExit);
    EXPECT_TRUE(w.ProgramEnded());
    EXPECT_TRUE(m_started.isEmpty());
}

} // namespace
