// risdb against the database server of RIS_PG_URL, on databases of the tests' own there.
#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/PasswordCipher.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <db/Connection.h>
#include <support/db/ServerDatabase.h>

#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode;
    QString output;
};

ToolRun runRisdb(const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(RISDB_PATH), arguments);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
}

TEST(RisdbOnServer, DemoOnAFreshDatabaseMakesAWorkingHospitalDatabase)
{
    db::tests::ServerDatabase fresh("tool");
    const ToolRun demo = runRisdb({"demo", fresh.url()});
    ASSERT_EQ(demo.exitCode, 0) << demo.output.toStdString();

    db::Connection conn;
    hospital::registerCatalog(conn);
    fresh.open(conn);
    EXPECT_EQ(hospital::schemaVersion(conn), hospital::SchemaVersion);
    // Every table, column and index of the schema is there.
    EXPECT_EQ(hospital::upgradeSchema(conn), QStringList());
    // Codes compare without regard to case, and the password is stored in the cipher's form.
    EXPECT_EQ(
        conn.query("SELECT Password FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?", {"admin"})
            .text(0),
        hospital::passwordCipherText(hospital::demo::AdminPassword));
    // The server's own functions exist (this connection registered no stand-ins).
    EXPECT_EQ(conn.query("SELECT Deduvuroz.dbo.fn_GetDoctorsName('D001')").text(0),
              "Maria Santos Reyes");
    // The worklist has requests to show, and a stand-in procedure runs on the data.
    EXPECT_GT(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests").integer(0), 0);
    hospital::registerStandIns(conn);
    EXPECT_EQ(conn.call("Deduvuroz", "Sp_RadioSetup", {"1", "XR"}).RecordCount(), 1);

    // A second demo on the same database is refused and changes nothing.
    const ToolRun again = runRisdb({"demo", fresh.url()});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.output.contains("already holds a hospital database"))
        << again.output.toStdString();
}

TEST(RisdbOnServer, LeavesDatabasesThatAreNotHospitalDatabasesAlone)
{
    db::tests::ServerDatabase fresh("tool");
    const QStringList before = fresh.objects();
    QUrl missing(fresh.url());
    missing.setPath(QLatin1Char('/') + fresh.name() + QStringLiteral("_missing"));

    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"upgrade of a database that is not a hospital's",
         {"upgrade", fresh.url()},
         2,
         "is not a hospital database"},
        {"upgrade of a database the server lacks",
         {"upgrade", missing.toString()},
         2,
         "CREATE DATABASE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runRisdb(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.output.contains(c.says)) << run.output.toStdString();
    }
    EXPECT_EQ(fresh.objects(), before);
    EXPECT_EQ(fresh.admin()
                  .query("SELECT COUNT(*) FROM pg_database WHERE datname = ?",
                         {fresh.name() + QStringLiteral("_missing")})
                  .integer(0),
              0);
}

// A new database that the server lacks is made there first (the test server's user may create
// databases), under the name the URL gives.
TEST(RisdbOnServer, MakesTheDatabaseTheServerLacks)
{
    db::tests::ServerDatabase server("tool");
    const QString name = server.name() + QStringLiteral("_new");
    QUrl missing(server.url());
    missing.setPath(QLatin1Char('/') + name);
    const ToolRun create = runRisdb({"create", missing.toString()});
    EXPECT_EQ(create.exitCode, 0) << create.output.toStdString();
    EXPECT_TRUE(create.output.contains("made on the server")) << create.output.toStdString();
    db::Connection& admin = server.admin();
    ASSERT_EQ(admin.query("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {name}).integer(0),
              1);
    {
        db::Connection conn;
        hospital::registerCatalog(conn);
        conn.Open(db::ConnectionInfo{missing.toString()}, {},
                  db::Connection::OpenMode::ExistingOnly);
        EXPECT_EQ(hospital::schemaVersion(conn), hospital::SchemaVersion);
    }
    admin.executeScript(QStringLiteral("DROP DATABASE ") + name);
}

} // namespace
