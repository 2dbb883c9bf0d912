/*
 * Checks that SaveFormPosition writes a window's left, top, width, height and state under a
 * section of the "RIS" settings, and that RestoreFormPosition puts them back. SetUp points the
 * settings store at a fresh temporary folder and TearDown sets back the folder that was there
 * before, so values never carry from one test to the next. frmResizable has a known designed
 * geometry (600, 510, 6000 × 3990), so a test can tell a restored value from the design.
 */
#include <shared/FormPosition.h>

#include <platform/settings/Settings.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Form.h>
#include <support/program/ProgramFixture.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace ui = platform::ui;
namespace settings = platform::settings;

namespace {

class frmResizable : public ui::Form {
public:
    frmResizable()
    {
        setCaption("Resizable");
        setBorderStyle(ui::vbSizable);
        Move(600, 510, 6000, 3990);
    }
};

class FormPositionTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // setStoreFolder returns the folder it replaces, and TearDown hands it back.
        m_previousStore = settings::setStoreFolder(m_store.path());
    }
    void TearDown() override
    {
        settings::setStoreFolder(m_previousStore);
        ProgramFixture::TearDown();
    }
    static void store(const QString& key, const QString& value)
    {
        // Writes straight into the section that RestoreFormPosition reads, so a test can set up
        // stored values without saving a window.
        settings::SaveSetting("RIS", "Result Entry", key, value);
    }

private:
    QTemporaryDir m_store;
    QString m_previousStore;
};

TEST_F(FormPositionTest, SavedValuesComeBackAtTheNextLoad)
{
    frmResizable& w = ui::form<frmResizable>();
    w.Move(900, 705, 7200, 5100);
    shared::SaveFormPosition(w, "Result Entry");
    EXPECT_EQ(settings::GetSetting("RIS", "Result Entry", "Width"), "7200");
    EXPECT_EQ(settings::GetSetting("RIS", "Result Entry", "Left"), "900");
    // A normal window is stored with WinState "0".
    EXPECT_EQ(settings::GetSetting("RIS", "Result Entry", "WinState"), "0");
    // After Unload, ui::form gives a new instance at its designed geometry, so the values checked
    // below can only have come from the store.
    w.Unload();

    frmResizable& again = ui::form<frmResizable>();
    shared::RestoreFormPosition(again, "Result Entry");
    EXPECT_EQ(again.Left(), 900);
    EXPECT_EQ(again.Top(), 705);
    EXPECT_EQ(again.Width(), 7200);
    EXPECT_EQ(again.Height(), 5100);
    EXPECT_EQ(again.WindowState(), ui::vbNormal);
}

TEST_F(FormPositionTest, ZeroAbsentAndUnreadableValuesLeaveTheDesign)
{
    // Width 0, a height that is not a number, left 0, a negative top, and a section that was never
    // saved all leave the designed geometry as it was.
    store("Width", "0");
    store("Height", "abc");
    store("Left", "0");
    store("Top", "-300");
    frmResizable& w = ui::form<frmResizable>();
    shared::RestoreFormPosition(w, "Result Entry");
    shared::RestoreFormPosition(w, "Never Saved");
    EXPECT_EQ(w.Left(), 600);
    EXPECT_EQ(w.Top(), 510);
    EXPECT_EQ(w.Width(), 6000);
    EXPECT_EQ(w.Height(), 3990);
}

TEST_F(FormPositionTest, AFixedSingleWindowGetsItsPlaceAndStateButNotItsSize)
{
    store("Width", "9000");
    store("Height", "8000");
    store("Left", "1200");
    store("Top", "300");
    store("WinState", "2");
    frmResizable& w = ui::form<frmResizable>();
    // With a fixed single border the stored size is ignored, while the left, top and WinState 2
    // (maximized) are still applied.
    w.setBorderStyle(ui::vbFixedSingle);
    shared::RestoreFormPosition(w, "Result Entry");
    EXPECT_EQ(w.Width(), 6000);
    EXPECT_EQ(w.Height(), 3990);
    EXPECT_EQ(w.Left(), 1200);
    EXPECT_EQ(w.Top(), 300);
    EXPECT_EQ(w.WindowState(), ui::vbMaximized);
}

// A window closes where it opened most of the time: its unchanged position is not written
// again (each rewrite of the file waits for the disk), a changed one is.
TEST_F(FormPositionTest, AnUnchangedPositionIsNotWrittenAgain)
{
    // Returns the inode number of ris.ini, or 0 when stat fails. The test relies on a rewrite
    // giving the file a new inode (see the check after the move), so an unchanged number means the
    // file was not written.
    const auto fileNumber = [] {
        struct stat st {};
        const QString path = settings::storeFolder() + QStringLiteral("/ris.ini");
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    frmResizable& w = ui::form<frmResizable>();
    w.Move(900, 705, 7200, 5100);
    shared::SaveFormPosition(w, "Result Entry");
    const ino_t written = fileNumber();
    // Guards against both later comparisons being made against 0.
    ASSERT_NE(written, ino_t(0));
    shared::SaveFormPosition(w, "Result Entry");
    EXPECT_EQ(fileNumber(), written);
    w.Move(960, 705, 7200, 5100);
    shared::SaveFormPosition(w, "Result Entry");
    EXPECT_NE(fileNumber(), written);
    EXPECT_EQ(settings::GetSetting("RIS", "Result Entry", "Left"), "960");
}

} // namespace
