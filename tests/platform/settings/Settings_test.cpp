/*
 * Tests for the settings store. GetSetting, SaveSetting, saveSettings, GetAllSettings and
 * DeleteSetting keep text values per application, section and key, in one INI file per application
 * named by the application in lower case. The fixture points the store at a fresh temporary folder
 * through setStoreFolder, which returns the folder it replaced, and restores that folder in
 * TearDown. Names match without regard to case, values come back exactly, each save reaches disk
 * at once, and a save that changes nothing writes nothing. The files and folders the store makes
 * are the user's alone.
 */
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so nothing is saved when the temporary
        // folder could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_previous = setStoreFolder(m_dir.path());
    }
    void TearDown() override { setStoreFolder(m_previous); }

    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(SettingsTest, AbsentKeyGivesTheDefaultWithoutStoringIt)
{
    // The default comes back as given, or empty text when none is passed. Reading stores nothing,
    // so the section still lists empty.
    EXPECT_EQ(GetSetting("VANTORDEDUVUROZ", "MAINFORM", "SHOWSERVERNAME", "0"), "0");
    EXPECT_EQ(GetSetting("VANTORDEDUVUROZ", "MAINFORM", "SHOWSERVERNAME"), "");
    EXPECT_TRUE(GetAllSettings("VANTORDEDUVUROZ", "MAINFORM").isEmpty());

    SaveSetting("VANTORDEDUVUROZ", "MAINFORM", "OTHER", "x");
    // Once the section exists, an absent key still gives the default.
    EXPECT_EQ(GetSetting("VANTORDEDUVUROZ", "MAINFORM", "SHOWSERVERNAME", "1"), "1");
    EXPECT_EQ(GetAllSettings("VANTORDEDUVUROZ", "MAINFORM"), (SettingList{{"OTHER", "x"}}));
}

TEST_F(SettingsTest, TextsComeBackExactly)
{
    // Texts that an INI file would otherwise turn into lists, variants, comments or other keys.
    const char* const kValues[] = {
        "",
        "1",
        "True",
        "1, 2",
        "a,b",
        "@Invalid()",
        "@@x",
        "key=value",
        " padded  ",
        ";comment",
        "#hash",
        "say \"hi\"",
        "back\\slash",
        "line\none",
        "tab\tstop",
        "10.5",
        "12648447",
        "Ñiño – ü",
        "C:\\Deduvuroz\\Reports\\",
        "[Section]",
    };
    // Saving every row over the same key also checks that an overwrite replaces the earlier text.
    // The default "absent" would reveal a lost value, and the empty first row must come back
    // empty, not as that default.
    for (const char* value : kValues) {
        SCOPED_TRACE(value);
        SaveSetting("VANTORDEDUVUROZ", "RESULTENTRY", "VALUE", QString::fromUtf8(value));
        EXPECT_EQ(GetSetting("VANTORDEDUVUROZ", "RESULTENTRY", "VALUE", "absent"),
                  QString::fromUtf8(value));
    }
}

TEST_F(SettingsTest, NamesCompareWithoutRegardToCaseAndKeepTheFirstSpelling)
{
    SaveSetting("VantorColor", "FormColor", "BackColor", "12632256");
    EXPECT_EQ(GetSetting("VANTORCOLOR", "FORMCOLOR", "BACKCOLOR"), "12632256");
    EXPECT_EQ(GetSetting("vantorcolor", "formcolor", "backcolor"), "12632256");

    // A different spelling updates the same entry, but the key keeps its first spelling,
    // BackColor, as GetAllSettings shows.
    SaveSetting("VANTORCOLOR", "formcolor", "BACKCOLOR", "255");
    EXPECT_EQ(GetSetting("VantorColor", "FormColor", "BackColor"), "255");
    EXPECT_EQ(GetAllSettings("vantorcolor", "FORMCOLOR"), (SettingList{{"BackColor", "255"}}));
}

TEST_F(SettingsTest, ApplicationsAndSectionsAreSeparate)
{
    SaveSetting("VANTORDEDUVUROZ", "FRMSTATUSPATIENTLIST", "MYPATIENT", "1");
    // Sections that differ only by a suffix stay apart. Each application name has its own file, so
    // a name never saved gives the default.
    SaveSetting("VANTORDEDUVUROZ", "frmStatusPatientList_New", "MYPATIENT", "0");
    SaveSetting("DEDUVUROZ", "FRMSTATUSPATIENTLIST", "MYPATIENT", "2");

    EXPECT_EQ(GetSetting("VANTORDEDUVUROZ", "FRMSTATUSPATIENTLIST", "MYPATIENT"), "1");
    EXPECT_EQ(GetSetting("VANTORDEDUVUROZ", "frmStatusPatientList_New", "MYPATIENT"), "0");
    EXPECT_EQ(GetSetting("DEDUVUROZ", "FRMSTATUSPATIENTLIST", "MYPATIENT"), "2");
    EXPECT_EQ(GetSetting("RIS", "FRMSTATUSPATIENTLIST", "MYPATIENT", "none"), "none");
}

TEST_F(SettingsTest, SectionsWithBlanksAndTheWordGeneral)
{
    // A section name with a blank, and one called General, behave as ordinary sections and read
    // back in any case.
    SaveSetting("RIS", "Result Entry", "Width", "9000");
    SaveSetting("RIS", "General", "Top", "120");
    EXPECT_EQ(GetSetting("RIS", "result entry", "WIDTH"), "9000");
    EXPECT_EQ(GetSetting("RIS", "general", "top"), "120");
    EXPECT_EQ(GetAllSettings("RIS", "GENERAL"), (SettingList{{"Top", "120"}}));
}

TEST_F(SettingsTest, SavedValuesAreOnDiskAtOnce)
{
    SaveSetting("VANTORDEDUVUROZ", "REPORTING", "EXPORTENABLE", "True");
    // The file is read straight after the save, so the value must already be written without any
    // further call.
    QFile file(m_dir.filePath("vantordeduvuroz.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[REPORTING]")) << text.constData();
    EXPECT_TRUE(text.contains("EXPORTENABLE=True")) << text.constData();
}

// A window's position and size go in one write, matched to the stored spellings as one by one;
// values the file holds already are not written again (a rewrite waits for the disk), however
// they are saved.
TEST_F(SettingsTest, SeveralKeysSavedAtOnceAreOneWriteAndUnchangedOnesNone)
{
    const QString path = m_dir.filePath("vantordeduvuroz.ini");
    // A file replaced by a freshly written one gets a new inode number, so an unchanged number
    // shows that no rewrite happened.
    const auto fileNumber = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    SaveSetting("VANTORDEDUVUROZ", "frmResultEntry", "Width", "9000");
    // WIDTH updates the entry first saved as Width and keeps that spelling, while Top is new. The
    // listing comes back in key order, so Top comes before Width.
    saveSettings("VANTORDEDUVUROZ", "FRMRESULTENTRY", {{"WIDTH", "9600"}, {"Top", "120"}});
    EXPECT_EQ(GetAllSettings("vantordeduvuroz", "frmresultentry"),
              (SettingList{{"Top", "120"}, {"Width", "9600"}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Width=9600"));

    const ino_t written = fileNumber();
    ASSERT_NE(written, ino_t(0));
    // Both calls store values already on disk, in other spellings and orders, so the inode stays
    // the same; the change to 240 then forces a rewrite.
    saveSettings("VANTORDEDUVUROZ", "frmResultEntry", {{"Top", "120"}, {"Width", "9600"}});
    SaveSetting("VantorDeduvuroz", "FRMRESULTENTRY", "top", "120");
    EXPECT_EQ(fileNumber(), written);
    SaveSetting("VANTORDEDUVUROZ", "frmResultEntry", "Top", "240");
    EXPECT_NE(fileNumber(), written);
    EXPECT_EQ(GetSetting("VANTORDEDUVUROZ", "frmResultEntry", "Top"), "240");
}

TEST_F(SettingsTest, GetAllSettingsListsEveryKeyInOrder)
{
    // Saved as chkSex, chkAge and then chkHospNum, the keys list back sorted by name, not in the
    // order they were saved.
    SaveSetting("DEDUVUROZ", "DEDUVUROZMONITORINGCOLUMNS", "chkSex", "1");
    SaveSetting("DEDUVUROZ", "DEDUVUROZMONITORINGCOLUMNS", "chkAge", "0");
    SaveSetting("DEDUVUROZ", "DEDUVUROZMONITORINGCOLUMNS", "chkHospNum", "1");
    EXPECT_EQ(GetAllSettings("DEDUVUROZ", "DEDUVUROZMONITORINGCOLUMNS"),
              (SettingList{{"chkAge", "0"}, {"chkHospNum", "1"}, {"chkSex", "1"}}));
    EXPECT_TRUE(GetAllSettings("DEDUVUROZ", "NOSUCHSECTION").isEmpty());
}

TEST_F(SettingsTest, DeleteRemovesAKeyOrAWholeSection)
{
    SaveSetting("RIS", "frmRequestMaster", "Width", "100");
    SaveSetting("RIS", "frmRequestMaster", "Height", "200");
    SaveSetting("RIS", "frmMonitoringSettings", "Width", "300");

    // Delete matches names without regard to case; with no key it removes the whole section.
    DeleteSetting("RIS", "FRMREQUESTMASTER", "WIDTH");
    EXPECT_EQ(GetSetting("RIS", "frmRequestMaster", "Width", "gone"), "gone");
    EXPECT_EQ(GetSetting("RIS", "frmRequestMaster", "Height"), "200");

    DeleteSetting("RIS", "frmrequestmaster");
    EXPECT_TRUE(GetAllSettings("RIS", "frmRequestMaster").isEmpty());
    EXPECT_EQ(GetSetting("RIS", "frmMonitoringSettings", "Width"), "300");

    // Removing what is not there leaves the rest alone.
    DeleteSetting("RIS", "frmMonitoringSettings", "Top");
    // None of these throws, even for an application that has no file.
    DeleteSetting("RIS", "NoSuchSection");
    DeleteSetting("NoSuchApp", "NoSuchSection", "NoSuchKey");
    EXPECT_EQ(GetSetting("RIS", "frmMonitoringSettings", "Width"), "300");
}

TEST_F(SettingsTest, AStoreThatCannotBeWrittenRaisesAnError)
{
    // A folder below a plain file cannot be created, whoever runs the test.
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setStoreFolder(m_dir.filePath("blocker/settings"));

    try {
        // The error must carry errStoreNotWritable and name the folder it could not write. FAIL
        // runs only when the save returned normally.
        SaveSetting("RIS", "Result Entry", "Width", "9000");
        FAIL() << "SaveSetting reported success";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), errStoreNotWritable);
        EXPECT_TRUE(e.Description().contains("blocker/settings")) << e.what();
    }
    // The failed save left nothing that can be read back, so the default comes back.
    EXPECT_EQ(GetSetting("RIS", "Result Entry", "Width", "absent"), "absent");
}

// The store may hold the mail account's password: its files and the folders it makes are the
// user's alone, and a file made readable to others earlier is closed to them at its next write.
TEST_F(SettingsTest, TheStoreIsTheUsersAlone)
{
    const auto mode = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    };
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    // The temporary folder was opened to 0755 first, so that the last check below can show an
    // existing parent keeps its mode. made and made/config are both new, so each gets 0700 and the
    // file gets 0600.
    setStoreFolder(m_dir.filePath("made/config"));
    SaveSetting("VANTORDEDUVUROZ", "MAIL", "PASSWORD", "secret");
    EXPECT_EQ(mode(m_dir.filePath("made")), 0700u);
    EXPECT_EQ(mode(m_dir.filePath("made/config")), 0700u);
    EXPECT_EQ(mode(m_dir.filePath("made/config/vantordeduvuroz.ini")), 0600u);
    EXPECT_EQ(mode(m_dir.path()), 0755u) << "a folder that was there is left as it was";

    setStoreFolder(m_dir.path());
    QFile earlier(m_dir.filePath("ris.ini"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("[MAIL]\nPASSWORD=secret\n");
    earlier.close();
    ::chmod(QFile::encodeName(earlier.fileName()).constData(), 0644);
    // The earlier file was opened to 0644 by hand. Saving a different key must tighten it to 0600
    // and still keep the password already in it.
    SaveSetting("RIS", "MAIL", "USER", "clerk");
    EXPECT_EQ(mode(earlier.fileName()), 0600u);
    EXPECT_EQ(GetSetting("RIS", "MAIL", "PASSWORD"), "secret");
}

TEST_F(SettingsTest, StoreFolderCanBeRestored)
{
    EXPECT_EQ(storeFolder(), m_dir.path());
    SaveSetting("RIS", "Result Entry", "Width", "1");

    QTemporaryDir other;
    // Under the new folder the earlier value is not found, because each folder holds its own
    // files.
    EXPECT_EQ(setStoreFolder(other.path()), m_dir.path());
    EXPECT_EQ(GetSetting("RIS", "Result Entry", "Width", "elsewhere"), "elsewhere");

    // Switching back finds the value again, so it stayed in the first folder's file.
    setStoreFolder(m_dir.path());
    EXPECT_EQ(GetSetting("RIS", "Result Entry", "Width"), "1");
}

} // namespace
