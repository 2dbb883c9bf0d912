/*
 * Tests for the window that rebuilds or extends the dictionary table from word list files. Each
 * test points the program folder at a temporary directory with a "dictionaries" subfolder and
 * writes the lists there, and TearDown restores the previous folder. Long runs report progress in
 * the status label and let input through; statusesDuring samples that label at each DoEvents. A
 * stop check box ends a run early and is cleared afterwards.
 */
#include <hospital/DemoData.h>
#include <platform/system/ProgramFolder.h>
#include <results/spelling/Dictionary.h>
#include <results/spelling/frmSpellCheckOptions.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace results::spelling;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The options window with the word lists in a program folder of the test's own.
class frmSpellCheckOptionsTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        QDir(m_folder.path()).mkpath("dictionaries");
        // Returns the folder in use before, which TearDown puts back.
        m_previous = platform::system::setProgramFolder(m_folder.path());
        // Two words, so the tests can tell a replaced table (liver gone) from an untouched one
        // (count 2).
        recreateDictionary(conn(), {"liver", "lung"});
    }
    void TearDown() override
    {
        platform::system::setProgramFolder(m_previous);
        ProgramFixture::TearDown();
    }

    void writeList(const QString& name, const QStringList& words)
    {
        QFile file(m_folder.filePath("dictionaries/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF and written as Latin-1, with no line break after the last
        // word.
        file.write(words.join("\r\n").toLatin1());
    }

    static QStringList numbered(int count, const QString& stem = "word")
    {
        QStringList words;
        // E.g. a count of 3 gives word0, word1, word2.
        for (int i = 0; i < count; ++i)
            words << stem + QString::number(i);
        return words;
    }

    // The window with its commands shown, as an administrator has them.
    frmSpellCheckOptions& open()
    {
        frmSpellCheckOptions& w = form<frmSpellCheckOptions>();
        w.Show();
        // The fixture's default user may change settings, so the frame shows here; 459 checks a
        // radiologist sees it hidden.
        click(w.cmdAdmin);
        EXPECT_TRUE(w.fraOptions.Visible());
        return w;
    }

    // Each different status the window shows while a run lets input through.
    QStringList statusesDuring(frmSpellCheckOptions& w, CommandButton& command)
    {
        QStringList seen;
        host.onDoEvents = [&] {
            // Records a caption only when it differs from the last one recorded, so repeated polls
            // of one status count once.
            if (seen.isEmpty() || seen.last() != w.lblStatus.Caption())
                seen << w.lblStatus.Caption();
        };
        click(command);
        // Cleared so the hook cannot run during later steps of the test.
        host.onDoEvents = {};
        return seen;
    }

    QTemporaryDir m_folder;
    QString m_previous;
};

TEST_F(frmSpellCheckOptionsTest, TheCommandsShowOnlyForAUserWhoMayChangeSettings)
{
    frmSpellCheckOptions& w = open();
    EXPECT_TRUE(w.fraOptions.Visible());
    EXPECT_EQ(w.lblFile.Caption(), m_folder.filePath("dictionaries/wlupdate.txt"));

    w.Unload();
    logInAs(hospital::demo::RadiologistCode);
    w.Show();
    click(w.cmdAdmin);
    EXPECT_FALSE(w.fraOptions.Visible());
}

TEST_F(frmSpellCheckOptionsTest, RecreatingCountsEveryThousandWordsAndReplacesTheDictionary)
{
    writeList("wl.txt", numbered(2500));
    frmSpellCheckOptions& w = open();
    const QStringList seen = statusesDuring(w, w.cmdCreateDictionary);
    EXPECT_TRUE(seen.contains("Added...1000 words.")) << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains("Added...2000 words.")) << seen.join(" | ").toStdString();
    EXPECT_EQ(w.lblStatus.Caption(), "Database created! 2500 words were added.");
    EXPECT_EQ(count("BUILD_FILE..Dictionary"), 2500);
    // A recreate replaces the table rather than adding to it: the earlier "liver" is gone.
    EXPECT_EQ(count("BUILD_FILE..Dictionary", "Word = ?", {"liver"}), 0);
    // The run leaves the stop box unchecked.
    EXPECT_EQ(w.chkStop.Value(), vbUnchecked);
}

TEST_F(frmSpellCheckOptionsTest, AMissingWordListSaysSoAndLeavesTheDictionaryWhole)
{
    frmSpellCheckOptions& w = open();
    host.expectMsgBox("File not found: " + m_folder.filePath("dictionaries/wl.txt") +
                      ". Nothing was saved.")
        .title("Deduvuroz");
    click(w.cmdCreateDictionary);
    // The missing list leaves the two original words in place.
    EXPECT_EQ(count("BUILD_FILE..Dictionary"), 2);
}

TEST_F(frmSpellCheckOptionsTest, StopEndsARunAndKeepsWhatItAdded)
{
    writeList("wl.txt", numbered(3000));
    frmSpellCheckOptions& w = open();
    host.onDoEvents = [&] {
        // Ticks stop at the first progress message, so the run ends after more than 1000 words but
        // before all 3000.
        if (w.lblStatus.Caption() == "Added...1000 words.")
            w.chkStop.setValue(vbChecked);
    };
    click(w.cmdCreateDictionary);
    host.onDoEvents = {};
    const int added = count("BUILD_FILE..Dictionary");
    EXPECT_GT(added, 1000);
    EXPECT_LT(added, 3000);
    EXPECT_EQ(w.lblStatus.Caption(),
              "Database created! " + QString::number(added) + " words were added.");
    EXPECT_EQ(w.chkStop.Value(), vbUnchecked);
}

TEST_F(frmSpellCheckOptionsTest, UpdatingAddsOnlyNewWordsFromTheChosenList)
{
    recreateDictionary(conn(), numbered(1200));
    // Of the three extra lines, "Word5" differs from the stored "word5" only by case and is not
    // added. "pleura" is added, and "don't" is stored as "dont", giving 1200 + 2 = 1202.
    writeList("terms.txt", numbered(1200) + QStringList{"Word5", "pleura", "don't"});
    frmSpellCheckOptions& w = open();
    host.expectFileDialog(m_folder.filePath("dictionaries/terms.txt"));
    click(w.cmdSelectFile);
    EXPECT_EQ(w.lblFile.Caption(), m_folder.filePath("dictionaries/terms.txt"));

    const QStringList seen = statusesDuring(w, w.cmdUpdateDictionary);
    // After the first 1000 lines every word already exists, so the progress shows no new ones yet.
    EXPECT_TRUE(seen.contains("checking... exists:1000.  new:0")) << seen.join(" | ").toStdString();
    EXPECT_EQ(w.lblStatus.Caption(), "Database Updated! ");
    EXPECT_EQ(count("BUILD_FILE..Dictionary"), 1202);
    EXPECT_EQ(count("BUILD_FILE..Dictionary", "Word = ? AND Soundex = ?", {"dont", "D53 "}), 1);
}

TEST_F(frmSpellCheckOptionsTest, ACancelledFileBoxKeepsTheListShown)
{
    frmSpellCheckOptions& w = open();
    host.expectFileDialog(std::nullopt);
    click(w.cmdSelectFile);
    // Cancelling the file box keeps the default list, wlupdate.txt.
    EXPECT_EQ(w.lblFile.Caption(), m_folder.filePath("dictionaries/wlupdate.txt"));
}

} // namespace
