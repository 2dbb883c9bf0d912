/*
 * Tests the risdb command-line tool on database files in a temporary folder, and once against a
 * database server. Each test starts the built program, waits for it, and checks its exit code and
 * its merged output. It then opens the result through the hospital catalog to count or read rows.
 * The exit codes checked here are 1 for a bad command line, 2 for a refused path or database, 3
 * for a database newer than the program, and 0 for success.
 */
#include <support/db/DbTest.h>

#include <hospital/Catalog.h>
#include <hospital/Schema.h>

#include <db/Connection.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode;
    QString output;
};

ToolRun risdb(const QStringList& arguments)
{
    QProcess p;
    // Standard error is merged into the output, so a message can be searched for whichever stream
    // it went to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(RISDB_PATH), arguments);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
}

int count(const QString& path, const QString& table)
{
    // A new connection is made on every call, so each count sees what the last tool run wrote. The
    // table name is pasted into the SQL as given.
    db::Connection conn;
    hospital::registerCatalog(conn);
    conn.Open(db::ConnectionInfo::file(path));
    return int(conn.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer(0));
}

class Risdb : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Each test gets its own folder, which QTemporaryDir removes when the fixture goes, so the
    // tests can reuse file names.
    QTemporaryDir m_dir;
};

TEST_F(Risdb, RefusesBadCommandLines)
{
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{}, 1},
        {{"frobnicate", "x.db"}, 1},
        {{"create"}, 1},
        {{"create", "a.db", "b.db"}, 1},
        {{"bulk", "x.db"}, 1},
        {{"bulk", "x.db", "ten"}, 1},
        {{"bulk", "x.db", "0"}, 1},
    };
    // No command, an unknown command, a wrong number of paths, and a bulk fraction that is
    // missing, not a number or zero each end with exit code 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(risdb(c.arguments).exitCode, c.exitCode);
    }
}

TEST_F(Risdb, CreatesEmptyAndDemoDatabasesOnNewPathsOnly)
{
    ASSERT_EQ(risdb({"create", path("empty.db")}).exitCode, 0);
    // A created database has all the tables but no rows, except the single schema-version row.
    EXPECT_EQ(count(path("empty.db"), "DEDUVUROZ..tbDeduvurozRevenues"), 0);
    EXPECT_EQ(count(path("empty.db"), "DEDUVUROZ..tbSchemaVersion"), 1);

    ASSERT_EQ(risdb({"demo", path("demo.db")}).exitCode, 0);
    EXPECT_EQ(count(path("demo.db"), "PASSWORD..tbPasswordMain"), 6);
    // The spelling dictionary comes from the word list beside the program.
    EXPECT_GT(count(path("demo.db"), "BUILD_FILE..Dictionary"), 70000);

    // An existing path is never overwritten, whatever it holds.
    QFile notes(path("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("keep me");
    notes.close();
    // Running demo onto an existing file exits with 2 and leaves its bytes untouched, as the
    // read-back below shows.
    const ToolRun again = risdb({"demo", path("notes.txt")});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.output.contains("already exists")) << again.output.toStdString();
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "keep me");

    // A path whose folder does not exist fails with 2, and no file is left at that path.
    const ToolRun noFolder = risdb({"create", path("missing/folder/x.db")});
    EXPECT_EQ(noFolder.exitCode, 2);
    EXPECT_FALSE(QFile::exists(path("missing/folder/x.db")));
}

TEST_F(Risdb, UpgradesOnlyHospitalDatabasesAndKeepsTheirRows)
{
    EXPECT_EQ(risdb({"upgrade", path("none.db")}).exitCode, 2);

    QFile text(path("text.db"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a database at all, just some text in a file\n");
    text.close();
    // A plain text file is refused with 2 and the words "not a hospital database".
    const ToolRun notOurs = risdb({"upgrade", path("text.db")});
    EXPECT_EQ(notOurs.exitCode, 2);
    EXPECT_TRUE(notOurs.output.contains("not a hospital database")) << notOurs.output.toStdString();

    {
        // A real database file holding only a table that is not part of the schema is refused as
        // well.
        db::Connection other;
        hospital::registerCatalog(other);
        other.Open(db::ConnectionInfo::file(path("other.db")));
        other.execute("CREATE TABLE DEDUVUROZ..tbElse (a INTEGER)");
    }
    EXPECT_EQ(risdb({"upgrade", path("other.db")}).exitCode, 2);

    ASSERT_EQ(risdb({"demo", path("demo.db")}).exitCode, 0);
    // The request count is taken before the upgrade, to show that adding the dropped table leaves
    // the existing rows as they were.
    const int requests = count(path("demo.db"), "DEDUVUROZ..tbDeduvurozRequests");
    {
        db::Connection conn;
        hospital::registerCatalog(conn);
        conn.Open(db::ConnectionInfo::file(path("demo.db")));
        // The table is dropped so that upgrade has something to add, and the output names each
        // table it adds.
        conn.executeScript("DROP TABLE DEDUVUROZ..tbRadioDischargeClearance");
    }
    const ToolRun up = risdb({"upgrade", path("demo.db")});
    EXPECT_EQ(up.exitCode, 0);
    EXPECT_TRUE(up.output.contains("table DEDUVUROZ..tbRadioDischargeClearance added"))
        << up.output.toStdString();
    EXPECT_EQ(count(path("demo.db"), "DEDUVUROZ..tbDeduvurozRequests"), requests);
    EXPECT_EQ(count(path("demo.db"), "DEDUVUROZ..tbRadioDischargeClearance"), 0);

    // A database of a newer program is left alone: a database error.
    {
        db::Connection conn;
        hospital::registerCatalog(conn);
        conn.Open(db::ConnectionInfo::file(path("demo.db")));
        // Setting the stored version one above the program's makes upgrade exit with 3.
        conn.execute("UPDATE DEDUVUROZ..tbSchemaVersion SET Version = ?",
                     {hospital::SchemaVersion + 1});
    }
    EXPECT_EQ(risdb({"upgrade", path("demo.db")}).exitCode, 3);
}

TEST_F(Risdb, BulkAddsRequestsWithResultsAndCharges)
{
    // A thousandth of a year: about 200 requests over the last day.
    ASSERT_EQ(risdb({"bulk", path("bulk.db"), "0.001"}).exitCode, 0);
    db::Connection conn;
    hospital::registerCatalog(conn);
    conn.Open(db::ConnectionInfo::file(path("bulk.db")));
    // Bulk requests are picked out by the form of their number, nine characters beginning with
    // 000; a fraction of 0.001 gives exactly 200 of them.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum LIKE '000%' AND LENGTH(RequestNum) = 9")
                  .integer(0),
              200);
    // One paid item per request, beside the demo's receipts.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE UserID = 'CLK001'")
                  .integer(0),
              200);
    // Every request with status Y or V has a result row with the same request number and
    // department.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests r "
                         "WHERE r.Status IN ('Y', 'V') AND NOT EXISTS (SELECT 1 FROM "
                         "DEDUVUROZ..tbDeduvurozResults s WHERE s.RequestNum = r.RequestNum "
                         "AND s.RevenueID = r.RevenueID)")
                  .integer(0),
              0);
    // The indexes left out while loading are there at the end.
    EXPECT_TRUE(hospital::upgradeSchema(conn).isEmpty());
}

} // namespace

namespace {

// risdb against a database server: a database of its own on the server of RIS_PG_URL.
TEST(RisdbServer, CreatesAndUpgradesOnTheServer)
{
    // A connection whose own schemas the test database removes afterwards.
    db::tests::TestDatabase server(db::BackendKind::Postgres);
    const QString serverUrl = db::tests::testServerUrl();
    // The database is named after the process id, dropped first in case it already exists, and
    // then created empty so that demo can fill it.
    const QString name = QStringLiteral("risdb_%1").arg(QCoreApplication::applicationPid());
    db::Connection admin;
    admin.Open(server.info());
    admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    admin.executeScript(QStringLiteral("CREATE DATABASE %1").arg(name));
    QUrl url(serverUrl);
    url.setPath(QLatin1Char('/') + name);
    const QString where = url.toString();

    EXPECT_EQ(risdb({"demo", where}).exitCode, 0);
    // On a database that demo has filled, create is refused with 2, while upgrade of the current
    // schema succeeds with 0.
    EXPECT_EQ(risdb({"create", where}).exitCode, 2);
    EXPECT_EQ(risdb({"upgrade", where}).exitCode, 0);
    {
        db::Connection conn;
        hospital::registerCatalog(conn);
        conn.Open(db::ConnectionInfo{where});
        // The code is written in capitals here; the admin row must still be found.
        EXPECT_EQ(
            conn.query("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'ADMIN'")
                .integer(0),
            1);
    }
    admin.executeScript(QStringLiteral("DROP DATABASE %1").arg(name));
}

} // namespace
