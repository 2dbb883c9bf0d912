#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>
#include <support/db/FilePermissions.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

// A program's connection to an embedded database file of the test's own, with one row saved.
class DatabaseFileTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open(db::Connection::OpenMode mode = db::Connection::OpenMode::CreateDatabases)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        path = m_dir->filePath(QStringLiteral("hospital.db"));
        conn = std::make_unique<db::Connection>();
        conn->setCatalog(db::tests::catalog());
        conn->Open(db::ConnectionInfo::file(path), {}, mode);
        conn->executeScript(QStringLiteral("CREATE TABLE DEDUVUROZ..tbSaved (Text TEXT)"));
        save(QStringLiteral("first"));
    }

    void save(const QString& text)
    {
        db::withImmediateTransaction(*conn, [&] {
            conn->execute(QStringLiteral("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES (?)"),
                          {text});
        });
    }
    // The message of a write refused as the database's, or "" when it went through.
    static QString refusal(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), db::errnum::Connection) << e.what();
            return e.Description();
        }
        return {};
    }
    QStringList saved()
    {
        QStringList rows;
        for (db::Recordset rs = conn->query("SELECT Text FROM DEDUVUROZ..tbSaved ORDER BY Text");
             !rs.Eof(); rs.MoveNext())
            rows << rs.text(0);
        return rows;
    }

    QString path;
    std::unique_ptr<db::Connection> conn;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The system drops every lock a process holds on a file when the process closes any descriptor
// of it. After that the program would write into a database that other programs take for
// unused (the last of them to end removes its WAL file): every later write is refused, as a
// save in a transaction or a statement on its own; reading goes on. SQLite holds no lock on the
// WAL file itself, so opening that one loses nothing.
TEST_F(DatabaseFileTest, AWriteAfterTheFileWasOpenedAndClosedBesideSQLiteIsRefused)
{
    const struct {
        const char* opened;
        bool refused;
    } kCases[] = {{"", true}, {"-shm", true}, {"-wal", false}};
    bool first = true;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("hospital.db") + c.opened);
        if (!first)
            open();
        first = false;
        {
            QFile stray(path + QLatin1String(c.opened));
            ASSERT_TRUE(stray.open(QIODevice::ReadOnly));
        }
        if (!c.refused) {
            EXPECT_EQ(refusal([&] { save("second"); }), "");
            EXPECT_EQ(saved(), QStringList({"first", "second"}));
            continue;
        }
        const QString lost = "The program has lost its lock on the database file " + path +
                             ", so other programs no longer see that it is in use. Nothing was "
                             "saved. Please close the program and start it again.";
        EXPECT_EQ(refusal([&] { save("second"); }), lost);
        EXPECT_EQ(refusal([&] { conn->execute("UPDATE DEDUVUROZ..tbSaved SET Text = 'changed'"); }),
                  lost);
        EXPECT_EQ(refusal([&] { save("third"); }), lost);
        EXPECT_EQ(saved(), QStringList({"first"}));
    }
}

// A file moved, renamed or removed under the program takes no save: the save is refused with a
// message, and put back where it was opened, the file takes saves again.
TEST_F(DatabaseFileTest, AFileThatIsNoLongerWhereItWasOpenedTakesNoSave)
{
    const QString moved = QFileInfo(path).absolutePath() + QStringLiteral("/moved.db");
    const QString gone = "The database file " + path +
                         " is no longer where it was opened: it was moved, renamed or removed. "
                         "Nothing was saved.";

    ASSERT_TRUE(QFile::rename(path, moved));
    EXPECT_EQ(refusal([&] { save("while moved"); }), gone);
    EXPECT_EQ(refusal([&] { conn->execute("DELETE FROM DEDUVUROZ..tbSaved"); }), gone);
    EXPECT_EQ(saved(), QStringList({"first"}));
    ASSERT_TRUE(QFile::rename(moved, path));
    EXPECT_EQ(refusal([&] { save("back"); }), "");
    EXPECT_EQ(saved(), QStringList({"back", "first"}));

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(refusal([&] { save("while removed"); }), gone);
}

// A database the program may not write is said to be read-only, at opening and at a save,
// rather than "unable to open database file" or "attempt to write a readonly database".
TEST_F(DatabaseFileTest, AReadOnlyFileOrFolderIsSaidToBeReadOnly)
{
    const QString folder = QFileInfo(path).absolutePath();
    conn.reset();
    const QString readOnlyFile = "The database file " + path + " is read-only.";
    const QString readOnlyFolder = "The database file " + path + " is read-only: its folder " +
                                   folder +
                                   " cannot be written, and the database keeps its journal "
                                   "files there.";
    const struct {
        const char* name;
        QString file;
        QFileDevice::Permissions permissions;
        QString message;
    } kCases[] = {
        {"file", path, QFileDevice::ReadOwner | QFileDevice::ReadGroup, readOnlyFile},
        {"folder", folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner, readOnlyFolder},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const QFileDevice::Permissions before = QFile::permissions(c.file);
        ASSERT_TRUE(QFile::setPermissions(c.file, c.permissions));
        {
            db::tests::HeldToFilePermissions held;
            db::Connection opening;
            opening.setCatalog(db::tests::catalog());
            EXPECT_EQ(refusal([&] { opening.Open(db::ConnectionInfo::file(path)); }), c.message);
            EXPECT_EQ(opening.State(), db::Connection::StateClosed);
        }
        QFile::setPermissions(c.file, before);
    }

    // A database in SQLite's own journal mode (opened as it was found) makes its journal beside
    // it at each save.
    open(db::Connection::OpenMode::ExistingOnly);
    const QString journalFolder = QFileInfo(path).absolutePath();
    const QFileDevice::Permissions before = QFile::permissions(journalFolder);
    ASSERT_TRUE(
        QFile::setPermissions(journalFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        db::tests::HeldToFilePermissions held;
        EXPECT_EQ(refusal([&] { save("second"); }),
                  "The database file " + path + " is read-only: its folder " + journalFolder +
                      " cannot be written, and the database keeps its journal files there. "
                      "Nothing was saved.");
        EXPECT_EQ(saved(), QStringList({"first"}));
    }
    QFile::setPermissions(journalFolder, before);
}

// The files of a database the program makes hold the hospital's patients: the user's alone, as
// are the files SQLite keeps beside it and a copy written to a new file.
TEST_F(DatabaseFileTest, AFileTheProgramMakesIsTheUsersAlone)
{
    const auto mode = [](const QString& file) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return st.st_mode & 0777;
    };
    conn->saveCopy(path + ".copy");
    for (const QString& file : {path, path + "-wal", path + "-shm", path + ".copy"}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(mode(file), 0600u);
    }
}

// A database of the user's that others could read, as an earlier version or a copy left it, is
// his alone from the moment the program opens it, and so are the files SQLite keeps beside it.
TEST_F(DatabaseFileTest, ADatabaseOthersCouldReadIsMadeTheUsersAloneWhenOpened)
{
    conn.reset();
    const QString files[] = {path, path + "-wal", path + "-shm"};
    for (const QString& file : files) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::Append));
        made.close();
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    }
    conn = std::make_unique<db::Connection>();
    conn->setCatalog(db::tests::catalog());
    conn->Open(db::ConnectionInfo::file(path), {}, db::Connection::OpenMode::ExistingOnly);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(saved(), QStringList({"first"}));
}

} // namespace
