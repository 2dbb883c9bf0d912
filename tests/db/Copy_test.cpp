/*
 * Checks saveCopy and loadCopy on a connection. A file written by one in-memory database loads
 * into another, replacing everything that database held, and the loaded data stays apart from both
 * the file and the source. CopyTest gives each test a temporary folder and builds file paths
 * inside it. Other tests check that statements cached before a load read the loaded data, and that
 * each listed failure throws platform::Error and leaves the table's one row in place.
 * ServerCopyTest runs on each backend and expects a copy to or from a file to work only on SQLite.
 */
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A database copied whole to a file and back into another (in-memory) database.
class CopyTest : public db::tests::MemoryDbTest {
protected:
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so no copy
    // file outlives its test.
    QTemporaryDir dir;
    // A name with a missing subfolder, such as "missing/none.db", gives a path whose folder does
    // not exist, and the failure cases rely on that.
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(CopyTest, SavedCopyLoadsIntoAnotherDatabaseWithEverythingInIt)
{
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbCopy (N INTEGER, T TEXT); "
                       "CREATE VIEW DEDUVUROZ..vwCopy AS SELECT N FROM DEDUVUROZ..tbCopy");
    conn.execute("INSERT INTO DEDUVUROZ..tbCopy VALUES (1, 'one'), (2, 'two')");
    conn.saveCopy(file("copy.db"));

    db::Connection other;
    other.setCatalog(db::tests::catalog());
    other.Open(db::ConnectionInfo::memory());
    // This table is made before the load so the test can show that loadCopy drops objects the file
    // does not hold.
    other.executeScript("CREATE TABLE DEDUVUROZ..tbOnlyHere (N INTEGER)");
    other.loadCopy(file("copy.db"));
    EXPECT_EQ(other.query("SELECT T FROM DEDUVUROZ..tbCopy WHERE N = 2").text(0), "two");
    // The view came through with the table: 1 + 2 = 3 over the two copied rows.
    EXPECT_EQ(other.query("SELECT SUM(N) FROM DEDUVUROZ..vwCopy").integer(0), 3);
    // Everything the database held before is replaced.
    EXPECT_FALSE(other.hasObject("DEDUVUROZ..tbOnlyHere"));

    // The copy is the loading database's own: a write there leaves the file and the first
    // database alone.
    other.execute("DELETE FROM DEDUVUROZ..tbCopy");
    // A fresh database that loads the same file still finds both rows, so the DELETE in other
    // reached neither the file nor conn.
    db::Connection third;
    third.setCatalog(db::tests::catalog());
    third.Open(db::ConnectionInfo::memory());
    third.loadCopy(file("copy.db"));
    EXPECT_EQ(third.query("SELECT COUNT(*) FROM DEDUVUROZ..tbCopy").integer(0), 2);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbCopy").integer(0), 2);
}

TEST_F(CopyTest, StatementsPreparedBeforeALoadSeeTheLoadedDatabase)
{
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbCopy (N INTEGER)");
    conn.execute("INSERT INTO DEDUVUROZ..tbCopy VALUES (7)");
    conn.saveCopy(file("copy.db"));
    // After this update the live row holds 8 while the file holds 7, so the two reads below tell
    // which database the cached statement sees.
    conn.execute("UPDATE DEDUVUROZ..tbCopy SET N = 8");
    const QString sql = "SELECT N FROM DEDUVUROZ..tbCopy";
    // The statement is cached under DB_HERE before the load, and the same site and SQL are used
    // after it.
    EXPECT_EQ(conn.cached(DB_HERE, sql).query().integer(0), 8);
    conn.loadCopy(file("copy.db"));
    EXPECT_EQ(conn.cached(DB_HERE, sql).query().integer(0), 7);
}

TEST_F(CopyTest, FailedCopyThrowsAndLeavesTheDatabaseAsItWas)
{
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbCopy (N INTEGER)");
    conn.execute("INSERT INTO DEDUVUROZ..tbCopy VALUES (1)");
    QFile notADatabase(file("not-a-database"));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();
    // This is a valid database file, so the transaction case fails for being inside a transaction
    // and not for its file.
    conn.saveCopy(file("other.db"));

    const struct {
        const char* name;
        std::function<void()> copy;
    } cases[] = {
        {"load from a missing file", [&] { conn.loadCopy(file("missing/none.db")); }},
        {"load from a file that is not a database",
         [&] { conn.loadCopy(notADatabase.fileName()); }},
        {"save into a missing folder", [&] { conn.saveCopy(file("missing/none.db")); }},
        {"inside a transaction",
         [&] {
             db::Transaction t(conn);
             conn.loadCopy(file("other.db"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.copy(), platform::Error);
        // The single original row must still be there after each failure, so no failed copy may
        // have emptied or replaced the database first.
        EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbCopy").integer(0), 1);
    }
}

class ServerCopyTest : public db::tests::BackendTest {};

TEST_P(ServerCopyTest, OnlyTheEmbeddedDatabaseIsCopied)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("copy.db");
    if (kind() == db::BackendKind::Sqlite) {
        conn.saveCopy(file);
        conn.loadCopy(file);
        return;
    }
    try {
        conn.saveCopy(file);
        FAIL() << "copied the server's database";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::Statement);
        EXPECT_EQ(e.Description(), "Only the embedded database is copied to or from a file.");
    }
    // The refused save must leave no file behind, and a load from that path is refused as well.
    EXPECT_THROW(conn.loadCopy(file), platform::Error);
    EXPECT_FALSE(QFile::exists(file));
}

RIS_DB_INSTANTIATE_BACKENDS(ServerCopyTest);

} // namespace
