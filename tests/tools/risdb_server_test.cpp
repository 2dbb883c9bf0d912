// risdb against the database server of RIS_PG_URL, on databases of the tests' own there.
#include <hospital/DemoData.h>
#include <hospital/PasswordCipher.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <db/Connection.h>

#include <QProcess>
#include <QUrl>
#include <QUuid>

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

// A fresh database of its own on the test server, made from template0 (nothing in it, not even
// an extension), dropped with whatever is connected to it when it goes.
class FreshServerDatabase {
public:
    FreshServerDatabase()
        : m_name(QStringLiteral("ris_tool_%1")
                     .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)))
    {
        const QString server = qEnvironmentVariable("RIS_PG_URL");
        if (server.isEmpty())
            throw std::runtime_error(
                "PostgreSQL test server not available: run scripts/test or set RIS_PG_URL");
        m_admin.Open(db::ConnectionInfo{server}, {}, db::Connection::OpenMode::ExistingOnly);
        m_admin.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(m_name));
        QUrl url(server);
        url.setPath(QLatin1Char('/') + m_name);
        m_url = url.toString();
    }
    ~FreshServerDatabase()
    {
        try {
            m_admin.executeScript(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (const platform::Error& e) {
            ADD_FAILURE() << "could not drop " << m_name.toStdString() << ": "
                          << e.Description().toStdString();
        }
    }
    FreshServerDatabase(const FreshServerDatabase&) = delete;
    FreshServerDatabase& operator=(const FreshServerDatabase&) = delete;

    const QString& name() const { return m_name; }
    const QString& url() const { return m_url; }
    db::Connection& admin() { return m_admin; }

    // A connection that changes nothing by opening.
    void open(db::Connection& conn) const
    {
        conn.Open(db::ConnectionInfo{m_url}, {}, db::Connection::OpenMode::ExistingOnly);
    }
    // The database's schemas and extensions.
    QStringList objects() const
    {
        db::Connection conn;
        open(conn);
        const db::Recordset rs =
            conn.query("SELECT 'schema ' || nspname FROM pg_namespace UNION ALL "
                       "SELECT 'extension ' || extname FROM pg_extension ORDER BY 1");
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.at(r, 0).toString();
        return out;
    }

private:
    QString m_name;
    QString m_url;
    db::Connection m_admin;
};

TEST(RisdbOnServer, DemoOnAFreshDatabaseMakesAWorkingHospitalDatabase)
{
    FreshServerDatabase fresh;
    const ToolRun demo = runRisdb({"demo", fresh.url()});
    ASSERT_EQ(demo.exitCode, 0) << demo.output.toStdString();

    db::Connection conn;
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
    FreshServerDatabase fresh;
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
        {"demo on a database the server lacks",
         {"demo", missing.toString()},
         2,
         "cannot be opened"},
        {"upgrade of a database the server lacks",
         {"upgrade", missing.toString()},
         2,
         "does not exist"},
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

} // namespace
