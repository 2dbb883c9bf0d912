// The log-in dialog against the database server of RIS_PG_URL: each database these tests use is
// one of their own on that server, created at the start and dropped at the end.
#include <components/UserComponent.h>
#include <components/frmUserLogin.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/settings/Settings.h>
#include <support/db/ServerDatabase.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::tests;
using components::frmUserLogin;
using components::UserComponent;
using db::tests::ServerDatabase;

namespace {

// A settings store of each test's own (a log-in remembers its place).
class ServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override { m_previousStore = platform::settings::setStoreFolder(m_store.path()); }
    void TearDown() override
    {
        Forms::reset();
        platform::settings::setStoreFolder(m_previousStore);
    }

    // Types the place, the server password (the server's own, if the environment has one), the
    // employee code and password, then presses Enter.
    static void fillInAndEnter(frmUserLogin& w, const QString& place, const QString& code,
                               const QString& password)
    {
        w.txtDatabase.setText(QString());
        type(w.txtDatabase, place);
        EXPECT_TRUE(w.txtServerPassword.Visible());
        type(w.txtServerPassword, qEnvironmentVariable("PGPASSWORD"));
        focus(w.txtEmployeeCode);
        type(w.txtEmployeeCode, code);
        type(w.txtPassword, password);
        pressKey(w, vbKeyReturn);
    }

    ScriptedHost host;

private:
    QTemporaryDir m_store;
    QString m_previousStore;
};

TEST_F(ServerLoginTest, AdministratorLogsInToTheServerThroughTheDialog)
{
    ServerDatabase demo("login");
    {
        db::Connection conn;
        conn.Open(db::ConnectionInfo{demo.url()});
        hospital::registerStandIns(conn);
        hospital::createSchema(conn);
        conn.createFunctionDefinitions();
        hospital::createDemoData(conn);
    }

    UserComponent user;
    user.PasswordDeptCode = "IMG";
    host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
        fillInAndEnter(w, demo.url(), "admin", "admin");
        EXPECT_FALSE(w.isLoaded());
    });
    user.ShowMain();

    ASSERT_TRUE(user.Connected);
    EXPECT_EQ(user.employeecode, "ADMIN");
    EXPECT_EQ(user.employeename, "System Administrator");
    EXPECT_EQ(user.ServerName, QUrl(demo.url()).host());
    EXPECT_EQ(user.UserID, QUrl(demo.url()).userName());
    db::Connection& conn = user.SQLConnection();
    ASSERT_EQ(conn.State(), db::Connection::StateOpen);
    EXPECT_EQ(conn.kind(), db::BackendKind::Postgres);
    EXPECT_EQ(conn.query("SELECT current_database()").text(0), demo.name());
    // Statements and stand-in procedures run on the server database.
    conn.call("DEDUVUROZ", "SP_Deduvuroz_UserLogin",
              {1, user.employeecode, "LogIn:", "12/12/2026 9:30:00 AM", ""});
    EXPECT_EQ(
        conn.query("SELECT LastName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?", {"rad001"})
            .text(0),
        "Reyes");
}

TEST_F(ServerLoginTest, AWrongDatabaseOnTheServerIsRefusedAndLeftAsItWas)
{
    ServerDatabase other("other");
    const QStringList before = other.objects();
    QUrl missingUrl(other.url());
    const QString missingName = other.name() + QStringLiteral("_missing");
    missingUrl.setPath(QLatin1Char('/') + missingName);
    const QString missing = missingUrl.toString();
    // The server's password may be written into the place; the place is opened and said
    // without it.
    QUrl withPasswordUrl(other.url());
    withPasswordUrl.setPassword(QStringLiteral("S3cr@t"));
    const QString withPassword = withPasswordUrl.toString();
    ASSERT_TRUE(withPassword.contains("S3cr%40t@")) << withPassword.toStdString();

    const struct {
        const char* name;
        QString place;
        QString message;
    } cases[] = {
        {"not a hospital database", other.url(), other.url() + " is not a hospital database."},
        {"a password in the place", withPassword, other.url() + " is not a hospital database."},
        {"no such database", missing,
         QStringLiteral("Cannot open the hospital database %1.\nCannot connect to the database "
                        "server: connection to server at \"%2\", port %3 failed: FATAL:  "
                        "database \"%4\" does not exist")
             .arg(missing, missingUrl.host())
             .arg(missingUrl.port())
             .arg(missingName)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserComponent user;
        host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
            host.expectMsgBox(c.message).icon(MsgIcon::Exclamation).title("Log In");
            fillInAndEnter(w, c.place, "ADMIN", "admin");
            EXPECT_TRUE(w.isLoaded());
            click(w.cmdCancel);
        });
        user.ShowMain();
        host.verify();
        EXPECT_FALSE(user.Connected);
        EXPECT_EQ(user.SQLConnection().State(), db::Connection::StateClosed);
    }
    EXPECT_EQ(other.objects(), before);
    EXPECT_EQ(other.admin()
                  .query("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {missingName})
                  .integer(0),
              0);
}

} // namespace
