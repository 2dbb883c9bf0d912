/*
 * Checks the file-system helpers against a temporary folder that the fixture fills before every
 * test with one visible file, one hidden file and some nested folders. The tests cover telling
 * files from folders, making folder trees, deleting files and finding the temporary folder.
 * Failures are expected to show up as platform::Error, with errPathFileAccess where a folder
 * cannot be made.
 */
#include <platform/runtime/Error.h>
#include <platform/system/Files.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::system;

namespace {

// Each test gets a fresh temporary folder holding Report.rpt, .hidden.rpt, Reports/customised and
// .cache.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        write("Report.rpt");
        write(".hidden.rpt");
        QDir(m_dir.path()).mkpath("Reports/customised");
        QDir(m_dir.path()).mkpath(".cache");
    }
    void write(const QString& name)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QString at(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(FilesTest, FilesAndFoldersAreToldApartHiddenOnesToo)
{
    const struct {
        QString path;
        bool file;
        bool folder;
    } kCases[] = {
        {at("Report.rpt"), true, false},
        {at(".hidden.rpt"), true, false},
        {at("Reports"), false, true},
        {at("Reports/customised/"), false, true},
        {at(".cache"), false, true},
        {at("Missing.rpt"), false, false},
        {at("Report.rpt/inside"), false, false},
        {QString(), false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FileExists(c.path), c.file);
        EXPECT_EQ(folderExists(c.path), c.folder);
    }
}

TEST_F(FilesTest, MakeFolderCreatesParentsAndAcceptsAnExistingOne)
{
    makeFolder(at("Results_PDF/2026/12"));
    EXPECT_TRUE(folderExists(at("Results_PDF/2026/12")));
    // Asking for a folder that already exists is no error and leaves what is inside it alone.
    makeFolder(at("Results_PDF"));
    EXPECT_TRUE(folderExists(at("Results_PDF/2026")));
}

TEST_F(FilesTest, MakeFolderFailsLoudly)
{
    // A path under a file, a path that is a file, and an empty path all fail with
    // errPathFileAccess.
    for (const QString& path : {at("Report.rpt/sub"), at("Report.rpt"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        try {
            makeFolder(path);
            ADD_FAILURE() << "MakeFolder reported success";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), errPathFileAccess);
        }
    }
}

TEST_F(FilesTest, DeleteFileRemovesWhatIsThere)
{
    deleteFile(at("Report.rpt"));
    deleteFile(at(".hidden.rpt"));
    EXPECT_FALSE(FileExists(at("Report.rpt")));
    EXPECT_FALSE(FileExists(at(".hidden.rpt")));
    // Deleting a file that is not there is no error.
    deleteFile(at("Report.rpt"));
    deleteFile(at("never-there.bmp"));

    // The link points at a target that does not exist; deleting it removes the link itself, which
    // is why isSymLink is checked rather than FileExists.
    ASSERT_TRUE(QFile::link(at("gone.bmp"), at("dangling.bmp")));
    deleteFile(at("dangling.bmp"));
    EXPECT_FALSE(QFileInfo(at("dangling.bmp")).isSymLink());
}

TEST_F(FilesTest, DeleteFileRefusesAFolder)
{
    // A folder is refused with an error, and its contents stay in place.
    EXPECT_THROW(deleteFile(at("Reports")), platform::Error);
    EXPECT_TRUE(folderExists(at("Reports/customised")));
}

TEST_F(FilesTest, TemporaryFolderIsWritable)
{
    const QString folder = temporaryFolder();
    EXPECT_TRUE(folderExists(folder));
    // There is no trailing separator, except when the folder is the root itself.
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/')) && folder != QLatin1String("/"));
    // The process id in the name keeps parallel runs from using the same probe file.
    QFile probe(QDir(folder).filePath(
        QStringLiteral("ris-files-test-probe.%1").arg(QCoreApplication::applicationPid())));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.remove();
}

} // namespace
