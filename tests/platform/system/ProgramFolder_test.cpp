/*
 * Checks how the program folder is chosen and how files are found under it. programFolderFor picks
 * between the executable's folder and a source folder by whether a resources folder sits beside
 * it. setProgramFolder overrides the choice until an empty value is set again. programFile
 * resolves a suffix written with either separator, matching names without regard to case.
 */
#include <platform/system/ProgramFolder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::system;

namespace {

// Creates the file empty, together with any parent folders it needs.
void makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(ProgramFolderTest, ResourcesBesideTheProgramWinOverTheSourceTree)
{
    QTemporaryDir root;
    const QString installed = root.filePath("installed");
    const QString build = root.filePath("build/bin");
    const QString source = root.filePath("source");
    QDir().mkpath(installed + "/resources");
    QDir().mkpath(build);
    QDir().mkpath(source + "/resources");

    const struct {
        QString executable;
        QString source;
        QString expected;
    } kCases[] = {
        {installed, source, installed},
        {build, source, source},
        {build, root.filePath("elsewhere"), build},
        {build, QString(), build},
        {build + "/", source + "/", source},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.executable.toStdString() + " | " + c.source.toStdString());
        EXPECT_EQ(programFolderFor(c.executable, c.source), c.expected);
    }
}

TEST(ProgramFolderTest, TheFolderCanBeSetAndRestored)
{
    const QString searched = programFolder();
    EXPECT_FALSE(searched.isEmpty());
    QTemporaryDir other;
    // setProgramFolder returns the override it replaces, which is empty when none was set.
    EXPECT_EQ(setProgramFolder(other.path()), QString());
    EXPECT_EQ(programFolder(), other.path());
    // Setting an empty folder clears the override, and the searched folder comes back.
    EXPECT_EQ(setProgramFolder({}), other.path());
    EXPECT_EQ(programFolder(), searched);
}

TEST(ProgramFolderTest, FilesAreFoundWithoutRegardToCase)
{
    QTemporaryDir folder;
    makeFile(folder.filePath("Reports/RadioResult.rpt"));
    makeFile(folder.filePath("Reports/customised/ChargeSlip_NewFormat.rpt"));
    makeFile(folder.filePath("dictionaries/wl.txt"));
    makeFile(folder.filePath("Reports/Both.rpt"));
    makeFile(folder.filePath("Reports/BOTH.rpt"));
    setProgramFolder(folder.path());
    const QString base = folder.path();

    const struct {
        const char* suffix;
        QString expected;
    } kCases[] = {
        {"\\Reports\\RadioResult.rpt", base + "/Reports/RadioResult.rpt"},
        {"\\REPORTS\\radioresult.RPT", base + "/Reports/RadioResult.rpt"},
        {"\\Reports\\customised\\ChargeSlip_NewFormat.RPT",
         base + "/Reports/customised/ChargeSlip_NewFormat.rpt"},
        {"\\Reports\\customised\\", base + "/Reports/customised/"},
        {"\\Dictionaries\\WL.txt", base + "/dictionaries/wl.txt"},
        {"/Reports/BOTH.rpt", base + "/Reports/BOTH.rpt"},
        {"\\Reports\\Missing.rpt", base + "/Reports/Missing.rpt"},
        {"\\Results_PDF\\0001_12.pdf", base + "/Results_PDF/0001_12.pdf"},
        {"\\MainMenuQIRO.jpg", base + "/MainMenuQIRO.jpg"},
        {"", base},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.suffix);
        EXPECT_EQ(programFile(QString::fromUtf8(c.suffix)), c.expected);
    }
    // The override is cleared so later tests search for the folder again.
    setProgramFolder({});
}

} // namespace
