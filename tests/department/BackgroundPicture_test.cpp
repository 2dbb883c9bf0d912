/*
 * Tests the main-menu background picture kept in DEDUVUROZ..tbRadBG: the workstation's own copy of
 * it, which is fetched once from the table and reused, and the set-up preview that chooses a JPEG
 * file and stores it. The fixture points the settings store at a temporary folder in SetUp and
 * puts the old one back in TearDown, so each test begins with no copy on disk. Pictures are
 * compared by size or by their exact bytes against storedBytes, and the window tests script every
 * file dialog and message box in advance through host.
 */
#include <department/BackgroundPicture.h>

#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Frame.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace department;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

// Draws a solid image of the given size and encodes it as JPEG in memory. The tests compare stored
// bytes with a second call of the same size, so they rely on the encoder giving equal bytes for
// equal input.
QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The demo database holds a 900 x 560 picture, stored by ADMIN. The workstation's settings (and
// so its picture copy) are in a folder of the test's own.
class BackgroundPictureTest : public shared::tests::ProgramFixture {
protected:
    // The base set-up runs first. setStoreFolder hands back the folder it replaces, and that
    // folder is kept so TearDown can restore it.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_previousStore = platform::settings::setStoreFolder(m_store.path());
    }
    // The steps run in the reverse order of SetUp, so the store folder is put back before the base
    // fixture tears down.
    void TearDown() override
    {
        platform::settings::setStoreFolder(m_previousStore);
        ProgramFixture::TearDown();
    }
    // DEMO is the site code of the demo database, so this is the copy GetPhoto reads and writes in
    // these tests.
    QString copyPath() const { return backgroundPictureCacheFile("DEMO"); }
    // An ASSERT here only leaves this helper, and the calling test carries on.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads the first row only, which is enough because the store tests below keep the table at
    // one row.
    QByteArray storedBytes()
    {
        return conn().query("SELECT BGImage FROM DEDUVUROZ..tbRadBG").bytes(0);
    }

    QTemporaryDir m_store;
    QString m_previousStore;
};

TEST_F(BackgroundPictureTest, TheCopyIsKeptBesideTheWorkstationsSettings)
{
    // Each character that could leave the folder is replaced by an underscore. For example, the
    // six characters of "../x y" become "___x_y", so the copy stays inside Pictures.
    EXPECT_EQ(backgroundPictureCacheFile("QIRO"), m_store.path() + "/Pictures/MainMenuQIRO.jpg");
    // A site code cannot lead the copy out of its folder.
    EXPECT_EQ(backgroundPictureCacheFile("../x y"),
              m_store.path() + "/Pictures/MainMenu___x_y.jpg");
}

TEST_F(BackgroundPictureTest, AMissingCopyIsFetchedOnceAndThenUsed)
{
    ASSERT_FALSE(QFile::exists(copyPath()));
    const ui::Picture first = GetPhoto(conn(), "DEMO");
    EXPECT_EQ(first.image().size(), QSize(900, 560));
    ASSERT_TRUE(QFile::exists(copyPath()));
    QFile copy(copyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), storedBytes());

    // A new stored picture does not replace a copy the workstation has.
    storeBackgroundPicture(conn(), "RAD001", jpeg(40, 30));
    // The stored picture is now 40 x 30, but the 900 x 560 copy on disk is still the one used.
    // Only after the copy is removed does the next call fetch the new picture.
    EXPECT_EQ(GetPhoto(conn(), "DEMO").image().size(), QSize(900, 560));
    QFile::remove(copyPath());
    EXPECT_EQ(GetPhoto(conn(), "DEMO").image().size(), QSize(40, 30));
}

TEST_F(BackgroundPictureTest, NoStoredPictureGivesNoPictureAndNoCopy)
{
    const struct {
        const char* name;
        const char* change;
    } cases[] = {
        {"no row", "DELETE FROM DEDUVUROZ..tbRadBG"},
        {"Null", "UPDATE DEDUVUROZ..tbRadBG SET BGImage = NULL"},
        {"no picture", "UPDATE DEDUVUROZ..tbRadBG SET BGImage = X'00010203'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(c.change);
        EXPECT_TRUE(GetPhoto(conn(), "DEMO").isNull());
        // When no picture is loaded, no copy file is written, so the next call goes to the
        // database again.
        EXPECT_FALSE(QFile::exists(copyPath()));
    }
}

TEST_F(BackgroundPictureTest, ACopyThatHoldsNoPictureIsReplaced)
{
    // writeFile does not create folders, so the Pictures folder is made first to hold the
    // unreadable copy.
    QDir().mkpath(m_store.path() + "/Pictures");
    writeFile(copyPath(), "half a picture");
    EXPECT_EQ(GetPhoto(conn(), "DEMO").image().size(), QSize(900, 560));
    QFile copy(copyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), storedBytes());
}

TEST_F(BackgroundPictureTest, StoringReplacesTheFirstPictureAndKeepsItsFirstUploader)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbRadBG");
    // The table is empty here, so RAD001's store inserts the row. ADMIN's store then changes only
    // the image and leaves userid as RAD001.
    storeBackgroundPicture(conn(), "RAD001", jpeg(10, 10));
    storeBackgroundPicture(conn(), "ADMIN", jpeg(20, 10));
    const db::Recordset rows = conn().query("SELECT userid, BGImage FROM DEDUVUROZ..tbRadBG");
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.text(0), "RAD001");
    EXPECT_EQ(rows.bytes(1), jpeg(20, 10));
}

// A set-up window with its outer tab control and the preview panel.
class frmPictureSetup : public ui::Form {
public:
    frmPictureSetup()
    {
        setCaption("Setup");
        Move(0, 0, 12000, 9000);
    }
    // The frame is 11000 x 8000, and the centring checks below work from these two numbers.
    ui::Frame SSTab1{this, "", {0, 0, 11000, 8000}};
    BackgroundPicturePreview preview{*this};
};

TEST_F(BackgroundPictureTest, ChoosingPreviewsThePictureCentredOverTheTabs)
{
    frmPictureSetup& w = ui::form<frmPictureSetup>();
    w.Show();
    BackgroundPicturePreview& p = w.preview;
    EXPECT_FALSE(p.pctPreview.Visible());

    // Cancelled at the first use: an empty preview.
    host.expectFileDialog(std::nullopt);
    p.cmdAddPicture_Click(w.SSTab1);
    EXPECT_EQ(host.fileDialogs().last().filter, "JPEG Files (*.jpg)|*.jpg;|");
    EXPECT_TRUE(p.pctPreview.Visible());
    EXPECT_TRUE(p.imgPhoto.Picture().isNull());
    // The preview is centred over the frame it is passed: Left = 11000 / 2 - Width / 2 in integer
    // division, that is 5500 less half the preview's width.
    EXPECT_EQ(p.pctPreview.Left(), 11000 / 2 - p.pctPreview.Width() / 2);
    EXPECT_EQ(p.pctPreview.Top(), 8000 / 2 - p.pctPreview.Height() / 2);
    click(p.Image7);
    EXPECT_FALSE(p.pctPreview.Visible());

    const QString file = m_store.filePath("site.jpg");
    writeFile(file, jpeg(64, 48));
    host.expectFileDialog(file);
    p.cmdAddPicture_Click(w.SSTab1);
    EXPECT_EQ(p.PicturePath(), file);
    EXPECT_EQ(p.imgPhoto.Picture().image().size(), QSize(64, 48));
    // Cancelled later: the file chosen before stays.
    host.expectFileDialog(std::nullopt);
    p.cmdAddPicture_Click(w.SSTab1);
    EXPECT_EQ(p.imgPhoto.Picture().image().size(), QSize(64, 48));

    // A file that is no picture: told, the preview stays as it was.
    const QString text = m_store.filePath("notes.jpg");
    writeFile(text, "not a picture");
    host.expectFileDialog(text);
    QString refusal;
    // The expected text is taken from LoadPicture itself, so the message check follows whatever
    // wording it uses.
    try {
        ui::LoadPicture(text);
    } catch (const platform::Error& e) {
        refusal = e.Description();
    }
    host.expectMsgBox("ERROR: " + refusal).buttons(ui::vbOKOnly);
    p.cmdAddPicture_Click(w.SSTab1);
    EXPECT_EQ(p.imgPhoto.Picture().image().size(), QSize(64, 48));
}

TEST_F(BackgroundPictureTest, SavingStoresOnlyAChosenPicture)
{
    frmPictureSetup& w = ui::form<frmPictureSetup>();
    w.Show();
    BackgroundPicturePreview& p = w.preview;
    const QByteArray before = storedBytes();

    host.expectMsgBox("Please choose a picture first.").icon(ui::MsgIcon::Exclamation);
    // With no file chosen, SavePhoto shows this warning and returns false.
    EXPECT_FALSE(p.SavePhoto("RAD001"));

    // A chosen file that holds no picture is remembered but never stored.
    const QString text = m_store.filePath("notes.jpg");
    writeFile(text, "not a picture");
    host.expectFileDialog(text);
    QString refusal;
    try {
        ui::LoadPicture(text);
    } catch (const platform::Error& e) {
        refusal = e.Description();
    }
    host.expectMsgBox("ERROR: " + refusal);
    p.cmdAddPicture_Click(w.SSTab1);
    // The unreadable file is remembered, so the save names its path in the message and stores
    // nothing.
    host.expectMsgBox("The picture was not saved. The file " + text +
                      " holds no picture that can be read.");
    EXPECT_FALSE(p.SavePhoto("RAD001"));
    EXPECT_EQ(storedBytes(), before);

    const QString file = m_store.filePath("site.jpg");
    writeFile(file, jpeg(64, 48));
    host.expectFileDialog(file);
    p.cmdAddPicture_Click(w.SSTab1);
    EXPECT_TRUE(p.SavePhoto("RAD001"));
    EXPECT_EQ(storedBytes(), jpeg(64, 48));
    // The demo row was stored by ADMIN, and a later save keeps the first uploader, so userid is
    // still the admin code.
    EXPECT_EQ(conn().query("SELECT userid FROM DEDUVUROZ..tbRadBG").text(0),
              hospital::demo::AdminCode);

    // A failure to store is told.
    conn().execute("DROP TABLE DEDUVUROZ..tbRadBG");
    QString failure;
    try {
        storeBackgroundPicture(conn(), "RAD001", jpeg(64, 48));
    } catch (const platform::Error& e) {
        failure = e.Description();
    }
    ASSERT_FALSE(failure.isEmpty());
    host.expectMsgBox(failure + " Nothing was saved.").icon(ui::MsgIcon::Critical);
    EXPECT_FALSE(p.SavePhoto("RAD001"));
}

} // namespace
