// A log-in to a database file: another program's file is left byte for byte as it was; a
// hospital file is put in the WAL mode the workstations share it in.
#include <components/UserComponent.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/settings/Settings.h>
#include <support/db/FilePermissions.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using components::UserComponent;

namespace {

class LoginFileModeTest : public ::testing::Test {
protected:
    // Sends settings written during a log-in to a throwaway folder; TearDown puts the previous
    // folder back.
    void SetUp() override { m_previousStore = platform::settings::setStoreFolder(m_store.path()); }
    void TearDown() override { platform::settings::setStoreFolder(m_previousStore); }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        // A missing or unreadable file yields an empty array, which the callers' snapshot check
        // rejects.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString journalMode(const QString& file)
    {
        db::Connection conn;
        // ExistingOnly, so reading the mode never creates the file being checked; a fresh
        // connection reports the mode stored in the file.
        conn.Open(db::ConnectionInfo::file(file), {}, db::Connection::OpenMode::ExistingOnly);
        return conn.query("PRAGMA journal_mode").text(0);
    }

    QTemporaryDir m_dir;

private:
    QTemporaryDir m_store;
    QString m_previousStore;
};

TEST_F(LoginFileModeTest, AnotherProgramsFileIsLeftAsItWas)
{
    {
        db::Connection other;
        other.Open(db::ConnectionInfo::file(path("notes.db")), {},
                   db::Connection::OpenMode::ExistingOnly);
        other.executeScript("CREATE TABLE Notes (Body TEXT); INSERT INTO Notes VALUES ('keep')");
    }
    // The snapshot is taken after the writing connection closed at the end of the block above.
    const QByteArray before = bytes(path("notes.db"));
    ASSERT_FALSE(before.isEmpty());

    UserComponent user;
    EXPECT_EQ(user.logIn("ADMIN", "admin", path("notes.db"), {}),
              path("notes.db") + " is not a hospital database.");
    EXPECT_FALSE(user.Connected);
    // The refused log-in must not change a byte, create a WAL file or switch the journal mode.
    EXPECT_EQ(bytes(path("notes.db")), before);
    EXPECT_FALSE(QFile::exists(path("notes.db-wal")));
    EXPECT_EQ(journalMode(path("notes.db")), "delete");
}

TEST_F(LoginFileModeTest, AHospitalFileIsSharedInWalMode)
{
    {
        db::Connection conn;
        conn.Open(db::ConnectionInfo::file(path("hospital.db")));
        hospital::registerStandIns(conn);
        hospital::createSchema(conn);
        hospital::createDemoData(conn);
        // Forces the journal back to DELETE, so the log-in's switch to WAL can be observed.
        conn.executeScript("PRAGMA journal_mode=DELETE");
    }
    ASSERT_EQ(journalMode(path("hospital.db")), "delete");

    UserComponent user;
    EXPECT_EQ(user.logIn("ADMIN", "admin", path("hospital.db"), {}), std::nullopt);
    EXPECT_TRUE(user.Connected);
    EXPECT_EQ(user.SQLConnection().query("PRAGMA journal_mode").text(0), "wal");
}

// A hospital file the workstation may not write, or one in a folder it may not write, is said to
// be read-only at the log-in, not "unable to open database file".
TEST_F(LoginFileModeTest, AReadOnlyHospitalFileIsSaidToBeReadOnly)
{
    const QString file = path("hospital.db");
    {
        db::Connection conn;
        conn.Open(db::ConnectionInfo::file(file));
        hospital::registerStandIns(conn);
        hospital::createSchema(conn);
    }
    const QString folder = QFileInfo(file).absolutePath();
    // One case removes write permission from the file, the other from its folder. The folder keeps
    // ExeOwner, so the file inside can still be reached and read.
    const struct {
        const char* name;
        QString changed;
        QFileDevice::Permissions permissions;
        QString reason;
    } kCases[] = {
        {"a read-only file", file, QFileDevice::ReadOwner | QFileDevice::ReadGroup,
         "The database file " + file + " is read-only."},
        {"a read-only folder", folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner,
         "The database file " + file + " is read-only: its folder " + folder +
             " cannot be written, and the database keeps its journal files there."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Saved and restored on each pass, so the next case and the temporary directory's removal
        // start from the old permissions.
        const QFileDevice::Permissions before = QFile::permissions(c.changed);
        ASSERT_TRUE(QFile::setPermissions(c.changed, c.permissions));
        {
            db::tests::HeldToFilePermissions held;
            UserComponent user;
            EXPECT_EQ(user.logIn("ADMIN", "admin", file, {}),
                      "Cannot open the hospital database " + file + ".\n" + c.reason);
            EXPECT_FALSE(user.Connected);
        }
        QFile::setPermissions(c.changed, before);
    }
}

} // namespace
