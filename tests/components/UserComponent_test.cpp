#include <support/components/LoginWorkstation.h>

#include <components/DatabasePlace.h>
#include <components/LoginAttempts.h>
#include <components/UserComponent.h>
#include <components/frmUserLogin.h>
#include <hospital/DemoData.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <support/hospital/ReadyDatabase.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::ui;
using namespace platform::ui::tests;
using components::DatabasePlace;
using components::frmUserLogin;
using components::UserComponent;

namespace {

const QString kRefused = "The employee code or password is not correct.";

// One demo hospital database file for the whole suite (log-ins only read it), and a settings
// store of each test's own.
class UserLoginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(QFile::copy(hospital::tests::readyDatabaseFile(hospital::tests::Ready::Demo),
                                demoPath()));
        QFile plain(s_dir->filePath("plain.db"));
        plain.open(QIODevice::WriteOnly);
        plain.close();
        db::Connection other;
        other.Open(db::ConnectionInfo::file(s_dir->filePath("other.db")));
        other.execute("CREATE TABLE Notes (Body TEXT)");
    }
    static void TearDownTestSuite() { s_dir.reset(); }
    static QString demoPath() { return s_dir->filePath("hospital.db"); }
    static QString dirPath(const QString& name) { return s_dir->filePath(name); }

    void TearDown() override { Forms::reset(); }
    QString logText() const { return workstation.logText(); }
    QString storedText() const { return workstation.storedText(); }

    // Fills the dialog as a person does: the cursor starts in the employee code, Tab moves on
    // to the password, the database box is typed over, Enter logs in.
    static void fillIn(frmUserLogin& w, const QString& code, const QString& password,
                       const QString& place)
    {
        w.txtDatabase.setText(QString());
        type(w.txtDatabase, place);
        focus(w.txtEmployeeCode);
        type(w.txtEmployeeCode, code);
        pressKey(w, vbKeyTab);
        EXPECT_EQ(w.ActiveControl(), &w.txtPassword);
        type(w.txtPassword, password);
    }

    // Logs in through the dialog and returns whether the dialog closed by itself.
    // A refusal message, when given, is expected after Enter.
    bool logIn(UserComponent& user, const QString& code, const QString& password,
               const QString& place = demoPath(), const QString& refusal = {})
    {
        bool closed = false;
        host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
            fillIn(w, code, password, place);
            if (!refusal.isEmpty())
                host.expectMsgBox(refusal);
            pressKey(w, vbKeyReturn);
            closed = !w.isLoaded();
            if (!closed)
                click(w.cmdCancel);
        });
        user.ShowMain();
        return closed;
    }

    ScriptedHost host;
    // The refused log-ins of this test, on a clock it moves.
    components::tests::LoginWorkstation workstation;
    qint64& now = workstation.now;
    components::LoginAttempts* attempts = &workstation.attempts();

private:
    static inline std::unique_ptr<QTemporaryDir> s_dir;
};

TEST_F(UserLoginTest, AdministratorLogsInWithTheKeyboardAndGetsHisIdentityAndConnection)
{
    UserComponent user;
    user.PasswordDeptCode = "IMG";
    host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
        EXPECT_EQ(w.ActiveControl(), &w.txtEmployeeCode);
        EXPECT_FALSE(w.txtServerPassword.Visible());
        fillIn(w, "admin", "admin", demoPath());
        pressKey(w, vbKeyReturn);
        EXPECT_FALSE(w.isLoaded());
    });
    user.ShowMain();

    EXPECT_TRUE(user.Connected);
    EXPECT_EQ(user.employeecode, "ADMIN");
    EXPECT_EQ(user.employeename, "System Administrator");
    EXPECT_EQ(user.Initial, "SA");
    EXPECT_EQ(user.ServerName, demoPath());
    EXPECT_EQ(user.serverpassword, "");
    EXPECT_EQ(user.Database, "DEDUVUROZ");
    ASSERT_EQ(user.SQLConnection().State(), db::Connection::StateOpen);
    EXPECT_EQ(&user.Connection(), &user.SQLConnection());
    // The log-in row the program writes next goes through a hospital procedure.
    user.SQLConnection().call("DEDUVUROZ", "SP_Deduvuroz_UserLogin",
                              {1, user.employeecode, "LogIn:", "12/12/2026 9:30:00 AM", ""});
    EXPECT_EQ(
        user.SQLConnection()
            .query("SELECT LastName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?", {"RAD001"})
            .text(0),
        "Reyes");
}

TEST_F(UserLoginTest, NameAndInitialsComeFromTheEmployeeRecord)
{
    UserComponent user;
    user.PasswordDeptCode = "IMG";
    ASSERT_TRUE(logIn(user, "rad001", "radio"));
    EXPECT_EQ(user.employeecode, "RAD001");
    EXPECT_EQ(user.employeename, "Maria S. Reyes");
    EXPECT_EQ(user.Initial, "MSR");
}

TEST_F(UserLoginTest, EachRefusalIsExplainedAndTheDialogStays)
{
    const struct {
        const char* name;
        const char* code;
        const char* password;
        QString place;
        QString message;
    } cases[] = {
        // One answer for the three: none tells which codes are employees' or whose password
        // is right.
        {"unknown employee", "NOBODY", "x", demoPath(), kRefused},
        {"quote in the code", "ADMIN' OR '1'='1", "admin", demoPath(), kRefused},
        {"wrong password", "ADMIN", "Admin", demoPath(), kRefused},
        {"other department", "NUR001", "nurse", demoPath(), kRefused},
        {"missing file", "ADMIN", "admin", dirPath("missing.db"),
         "The hospital database " + dirPath("missing.db") + " does not exist."},
        {"empty file", "ADMIN", "admin", dirPath("plain.db"),
         dirPath("plain.db") + " is not a hospital database."},
        {"another database", "ADMIN", "admin", dirPath("other.db"),
         dirPath("other.db") + " is not a hospital database."},
        {"no employee code", "", "admin", demoPath(), "Please enter your employee code."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attempts->admitted({}); // each case the first attempt: no wait
        UserComponent user;
        user.PasswordDeptCode = "IMG";
        host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
            fillIn(w, c.code, c.password, c.place);
            host.expectMsgBox(c.message).icon(MsgIcon::Exclamation).title("Log In");
            pressKey(w, vbKeyReturn);
            EXPECT_TRUE(w.isLoaded());
            EXPECT_TRUE(w.shownModally());
            click(w.cmdCancel);
        });
        user.ShowMain();
        host.verify();
        EXPECT_FALSE(user.Connected);
        EXPECT_EQ(user.employeecode, "");
    }
    EXPECT_FALSE(QFile::exists(dirPath("missing.db"))); // not created by the attempt
}

// Wrong passwords in a row, at one dialog or the next (an unlock's), wait longer each time
// before the next attempt: OK is unavailable meanwhile, the dialog stays usable, and each
// refusal is recorded with the code typed and never the password. A log-in forgets them.
TEST_F(UserLoginTest, RefusedLogInsInARowWaitLongerEachTimeAndAreRecorded)
{
    UserComponent user;
    user.PasswordDeptCode = "IMG";
    const qint64 kWaits[] = {0, 0, 1000, 2000, 4000, 8000};
    host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
        w.txtDatabase.setText(demoPath());
        w.txtEmployeeCode.setText("ADMIN");
        int attempt = 0;
        for (const qint64 wait : kWaits) {
            SCOPED_TRACE(++attempt);
            type(w.txtPassword, "Wr0ngPass");
            QString message = kRefused;
            if (wait > 0)
                message += QStringLiteral("\nPlease wait %1 %2 before trying again.")
                               .arg(wait / 1000)
                               .arg(wait == 1000 ? "second" : "seconds");
            host.expectMsgBox(message).icon(MsgIcon::Exclamation);
            pressKey(w, vbKeyReturn);
            host.verify();
            EXPECT_EQ(w.cmdOK.Enabled(), wait == 0);
            EXPECT_EQ(w.tmrWait.running(), wait > 0);
            if (wait == 0 || attempt == 6)
                continue;
            // Enter does nothing while the wait lasts; the timer gives OK back when it is over.
            type(w.txtPassword, "admin");
            pressKey(w, vbKeyReturn);
            w.txtPassword.setText(QString());
            now += wait - 1;
            tick(w.tmrWait);
            EXPECT_FALSE(w.cmdOK.Enabled());
            now += 1;
            tick(w.tmrWait);
            EXPECT_TRUE(w.cmdOK.Enabled());
            EXPECT_FALSE(w.tmrWait.running());
        }
        click(w.cmdCancel);
    });
    user.ShowMain();
    EXPECT_FALSE(user.Connected);
    EXPECT_EQ(attempts->refusedInARow(), 6);

    // The unlock's dialog opens while the sixth refusal's wait lasts.
    host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
        EXPECT_FALSE(w.cmdOK.Enabled());
        now += 8000;
        tick(w.tmrWait);
        EXPECT_TRUE(w.cmdOK.Enabled());
        fillIn(w, "ADMIN", "admin", demoPath());
        pressKey(w, vbKeyReturn);
        EXPECT_FALSE(w.isLoaded());
    });
    user.ShowMain();
    EXPECT_TRUE(user.Connected);
    EXPECT_EQ(attempts->refusedInARow(), 0);
    EXPECT_EQ(attempts->waitBeforeNext(), 0);

    const QString log = logText();
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(log.contains(QStringLiteral("Log-in refused for employee code \"ADMIN\" (%1 "
                                                "in a row): The employee code or password is "
                                                "not correct.")
                                     .arg(n)))
            << log.toStdString();
    EXPECT_FALSE(log.contains("Wr0ngPass"));
    EXPECT_FALSE(log.contains("admin"));

    const struct {
        int refused;
        qint64 wait;
    } kLonger[] = {{7, 16000}, {8, 30000}, {40, 30000}};
    for (const auto& c : kLonger)
        EXPECT_EQ(components::LoginAttempts::waitAfter(c.refused), c.wait) << c.refused;
}

// A server password typed inside the place, in any spelling the server's client takes, goes to
// the server and is kept out of sight: moved into "Server Password", never remembered, shown in
// a message or logged. A place an earlier version remembered with its password is remembered
// again without it.
TEST_F(UserLoginTest, APasswordInThePlaceIsNeitherStoredNorShown)
{
    const struct {
        QString typed;
        QString shown;
        QString password;
    } cases[] = {
        {"postgresql://ris:S3cr%40t@127.0.0.1:1/hospital", "postgresql://ris@127.0.0.1:1/hospital",
         "S3cr@t"},
        {"postgresql://uq:S3cr?t7@127.0.0.1:1/hospital", "postgresql://uq@127.0.0.1:1/hospital",
         "S3cr?t7"},
        {"postgresql://uq:S3cr/t7@127.0.0.1:1/hospital", "postgresql://uq@127.0.0.1:1/hospital",
         "S3cr/t7"},
        {"host=127.0.0.1 port=1 password='S3cr t\\'7' dbname=hospital",
         "host=127.0.0.1 port=1 dbname=hospital", "S3cr t'7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Nothing answers on port 1: the log-in is refused with what the server's client says.
        QString refusal;
        try {
            db::Connection probe;
            probe.Open(db::ConnectionInfo{c.shown});
        } catch (const platform::Error& e) {
            refusal = "Cannot open the hospital database " + c.shown + ".\n" + e.Description();
        }
        ASSERT_FALSE(refusal.isEmpty());

        UserComponent user;
        host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
            fillIn(w, "ADMIN", "admin", c.typed);
            EXPECT_TRUE(w.txtServerPassword.Visible());
            host.expectMsgBox(refusal);
            pressKey(w, vbKeyReturn);
            EXPECT_EQ(w.txtDatabase.Text(), c.shown);
            EXPECT_EQ(w.txtServerPassword.Text(), c.password);
            click(w.cmdCancel);
        });
        user.ShowMain();
        host.verify();
        EXPECT_FALSE(logText().isEmpty());
        EXPECT_FALSE(logText().contains("S3cr")) << logText().toStdString();

        platform::settings::SaveSetting("VANTORDEDUVUROZ", "USERLOGIN", "DATABASEPLACE", c.typed);
        host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
            EXPECT_EQ(w.txtDatabase.Text(), c.shown);
            click(w.cmdCancel);
        });
        user.ShowMain();
        EXPECT_FALSE(storedText().contains("S3cr")) << storedText().toStdString();
        EXPECT_TRUE(storedText().contains(c.shown)) << storedText().toStdString();
    }
}

// A place that cannot be read may hold the password anywhere: it is refused without being
// quoted, taken off the screen, and neither logged nor remembered; one remembered by an earlier
// version is forgotten.
TEST_F(UserLoginTest, APlaceThatCannotBeReadIsRefusedWithoutShowingIt)
{
    const char* cases[] = {
        "postgresql://ris:S3cret@127.0.0.1:1/hospital?sslmod=x",
        "postgresql://127.0.0.1:S3cret/hospital",
        "host=127.0.0.1 password='S3cret",
        "dbserver password=S3cret",
    };
    for (const char* typed : cases) {
        SCOPED_TRACE(typed);
        UserComponent user;
        host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
            fillIn(w, "ADMIN", "admin", typed);
            host.expectMsgBox(components::placeUnreadableMessage())
                .icon(MsgIcon::Exclamation)
                .title("Log In");
            pressKey(w, vbKeyReturn);
            EXPECT_EQ(w.txtDatabase.Text(), "");
            EXPECT_EQ(w.ActiveControl(), &w.txtDatabase);
            click(w.cmdCancel);
        });
        user.ShowMain();
        host.verify();
        EXPECT_FALSE(user.Connected);
        // given to the component without the dialog, it is refused the same way.
        EXPECT_EQ(user.logIn("ADMIN", "admin", typed, {}), components::placeUnreadableMessage());
        EXPECT_FALSE(logText().contains("S3cret")) << logText().toStdString();

        platform::settings::SaveSetting("VANTORDEDUVUROZ", "USERLOGIN", "DATABASEPLACE", typed);
        EXPECT_EQ(DatabasePlace::rememberedText(), DatabasePlace::defaultText());
        EXPECT_FALSE(storedText().contains("S3cret")) << storedText().toStdString();
    }
}

// The wait after refused log-ins is kept with the workstation's settings: the program started
// again (a new count read from the store) waits the rest of it, and a clock set back meanwhile
// does not make it longer.
TEST_F(UserLoginTest, TheWaitAfterRefusedLogInsOutlastsARestart)
{
    for (int n = 0; n < 4; ++n)
        attempts->refused("Log-in", "ADMIN", components::PasswordAccount::employee("ADMIN"),
                          kRefused);
    ASSERT_EQ(attempts->waitBeforeNext(), 2000);
    now += 500;

    components::LoginAttempts& restarted = workstation.restart();
    EXPECT_EQ(restarted.refusedInARow(), 4);
    EXPECT_EQ(restarted.waitBeforeNext(), 1500);
    host.expectModal<frmUserLogin>([&](frmUserLogin& w) {
        EXPECT_FALSE(w.cmdOK.Enabled());
        EXPECT_TRUE(w.tmrWait.running());
        click(w.cmdCancel);
    });
    UserComponent().ShowMain();

    now -= 3600 * 1000;
    EXPECT_EQ(workstation.restart().waitBeforeNext(), 2000);
    now += 3600 * 1000 + 1500;
    EXPECT_EQ(workstation.restart().waitBeforeNext(), 0);
    workstation.attempts().admitted(components::PasswordAccount::employee("admin"));
    EXPECT_EQ(workstation.restart().refusedInARow(), 0);
    EXPECT_EQ(workstation.attempts().refusedInARow(components::PasswordAccount::employee("ADMIN")),
              0);
}

TEST_F(UserLoginTest, CancelLeavesTheComponentUnconnected)
{
    UserComponent user;
    host.expectModal<frmUserLogin>([](frmUserLogin& w) { pressKey(w, vbKeyEscape); });
    user.ShowMain();
    EXPECT_FALSE(user.Connected);
    EXPECT_EQ(user.employeecode, "");
    EXPECT_FALSE(user.CheckUserSettings());
    EXPECT_FALSE(user.HAVE_RIGHTS("A"));
}

TEST_F(UserLoginTest, ThePlaceOfTheLastLogInIsOfferedAndReopenedNextTime)
{
    host.expectModal<frmUserLogin>([](frmUserLogin& w) {
        EXPECT_EQ(w.txtDatabase.Text(), DatabasePlace::defaultText());
        click(w.cmdCancel);
    });
    UserComponent().ShowMain();

    UserComponent first;
    ASSERT_TRUE(logIn(first, "ADMIN", "admin"));

    UserComponent next;
    next.SQLConnection().Open();
    EXPECT_EQ(next.SQLConnection().State(), db::Connection::StateOpen);
    EXPECT_FALSE(next.Connected);
    host.expectModal<frmUserLogin>([](frmUserLogin& w) {
        EXPECT_EQ(w.txtDatabase.Text(), demoPath());
        click(w.cmdCancel);
    });
    next.ShowMain();
}

TEST_F(UserLoginTest, ARefusedPlaceIsNotRemembered)
{
    UserComponent user;
    EXPECT_FALSE(logIn(user, "ADMIN", "admin", dirPath("missing.db"),
                       "The hospital database " + dirPath("missing.db") + " does not exist."));
    EXPECT_EQ(DatabasePlace::rememberedText(), DatabasePlace::defaultText());
}

TEST_F(UserLoginTest, AnyDepartmentCodeAdmitsTheImagingEmployeesOnly)
{
    const struct {
        const char* deptCode;
        const char* code;
        const char* password;
        bool admitted;
    } cases[] = {
        {"IMG", "TEC001", "tech", true},
        {"XR", "RAD001", "radio", true}, // a department's revenue ID
        {"CT", "CLK001", "clerk", true},
        {"XR", "NUR001", "nurse", false},
        {"NUR", "NUR001", "nurse", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.deptCode) + " " + c.code);
        UserComponent user;
        user.PasswordDeptCode = c.deptCode;
        const QString refusal = c.admitted ? QString() : kRefused;
        EXPECT_EQ(logIn(user, c.code, c.password, demoPath(), refusal), c.admitted);
        EXPECT_EQ(user.Connected, c.admitted);
        host.verify();
    }
}

TEST_F(UserLoginTest, SettingsAndRightsLettersFollowTheEmployeeRecord)
{
    const struct {
        const char* code;
        const char* password;
        bool settings;
        QString letters; // letters answered True, of A, S, X
    } cases[] = {
        {"ADMIN", "admin", true, "AS"},
        {"CLK001", "clerk", false, "A"},
        {"RAD001", "radio", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        UserComponent user;
        ASSERT_TRUE(logIn(user, c.code, c.password));
        EXPECT_EQ(user.CheckUserSettings(), c.settings);
        QString held;
        for (const QString letter : {"A", "S", "X"}) {
            if (user.HAVE_RIGHTS(letter))
                held += letter;
            EXPECT_EQ(user.HAVE_RIGHTS(letter.toLower()), user.HAVE_RIGHTS(letter));
        }
        EXPECT_EQ(held, c.letters);
        EXPECT_FALSE(user.HAVE_RIGHTS(""));
        EXPECT_FALSE(user.HAVE_RIGHTS("AS"));
    }
}

TEST_F(UserLoginTest, RightsAreReadAtEachQuestion)
{
    UserComponent user;
    ASSERT_TRUE(logIn(user, "CLK001", "clerk"));
    user.SQLConnection().execute(
        "UPDATE PASSWORD..tbPasswordMain SET UserSettings = 1, RightsLetters = 'S' "
        "WHERE EmployeeID = 'CLK001'");
    EXPECT_TRUE(user.CheckUserSettings());
    EXPECT_TRUE(user.HAVE_RIGHTS("S"));
    EXPECT_FALSE(user.HAVE_RIGHTS("A"));
    user.SQLConnection().execute(
        "UPDATE PASSWORD..tbPasswordMain SET UserSettings = 0, RightsLetters = 'A' "
        "WHERE EmployeeID = 'CLK001'");
}

TEST_F(UserLoginTest, TheServerPasswordIsAskedForAServerOnly)
{
    host.expectModal<frmUserLogin>([](frmUserLogin& w) {
        const struct {
            const char* place;
            bool server;
        } cases[] = {
            {"/var/lib/ris/ris.db", false},
            {"ris.db", false},
            {"postgresql://ris@db1/ris", true},
            {"dbserver", true},
            {"dbserver:5433", true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.place);
            w.txtDatabase.setText(c.place);
            EXPECT_EQ(w.txtServerPassword.Visible(), c.server);
            EXPECT_EQ(w.lblServerPassword.Visible(), c.server);
        }
        click(w.cmdCancel);
    });
    UserComponent().ShowMain();
}

TEST(DatabasePlaceTest, ServerPlacesGiveHostPortAndUser)
{
    const struct {
        const char* text;
        const char* host;
        int port;
        const char* serverName;
        const char* user;
    } cases[] = {
        {"dbserver", "dbserver", 0, "dbserver", ""},
        {" dbserver:5433 ", "dbserver", 5433, "dbserver", ""},
        {"postgresql://ris@db1.hospital:5432/ris", "", 0, "db1.hospital", "ris"},
        {"host=db1.hospital port=5433 user=ris", "", 0, "db1.hospital", "ris"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DatabasePlace place(c.text);
        ASSERT_TRUE(place.isServer());
        const db::ConnectionInfo info = place.connectionInfo();
        EXPECT_EQ(info.kind(), db::BackendKind::Postgres);
        EXPECT_EQ(info.host, c.host);
        EXPECT_EQ(info.port, c.port);
        EXPECT_EQ(place.serverName(), c.serverName);
        EXPECT_EQ(place.userName(), c.user);
    }
}

// The server password a URL carries is taken out of the place, whichever way it is written.
TEST(DatabasePlaceTest, AServerPasswordIsTakenOutOfThePlace)
{
    const struct {
        const char* typed;
        const char* place;
        const char* password;
    } cases[] = {
        {"postgresql://ris:s3cret@db1:5432/ris", "postgresql://ris@db1:5432/ris", "s3cret"},
        {" postgres://ris:p%40ss%2Fw%3A@db1/ris ", "postgres://ris@db1/ris", "p@ss/w:"},
        {"postgresql://ris:p@ss@db1/ris", "postgresql://ris@db1/ris", "p@ss"},
        {"postgresql://:s3cret@db1/ris", "postgresql://@db1/ris", "s3cret"},
        {"postgresql://ris@db1/ris?sslmode=require&password=x%26y",
         "postgresql://ris@db1/ris?sslmode=require", "x&y"},
        {"postgresql://ris:first@db1/ris?password=second", "postgresql://ris@db1/ris", "second"},
        {"postgresql://db1:5432/ri@s", "postgresql://db1:5432/ri@s", ""},
        {"postgresql://ris@[::1]:5432/ris", "postgresql://ris@[::1]:5432/ris", ""},
        {"postgresql://ris@db1/ris", "postgresql://ris@db1/ris", ""},
        {"/home/clerk/ris:db@x.db", "/home/clerk/ris:db@x.db", ""},
        {"dbserver:5433", "dbserver:5433", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const DatabasePlace place(c.typed);
        EXPECT_EQ(place.text(), c.place);
        EXPECT_EQ(place.password(), c.password);
    }
}

// A text that is neither a connection string, a file nor a host is not read at all: it may be
// a password typed in the wrong place.
TEST(DatabasePlaceTest, OnlyFilesHostsAndConnectionStringsAreRead)
{
    const struct {
        const char* text;
        bool readable;
        bool server;
    } cases[] = {
        {"/var/lib/ris/ris.db", true, false},
        {"ris.db", true, false},
        {"db-1.hospital:5432", true, true},
        {"host=db1 password=x", true, true},
        {"dbserver password=S3cret", false, false},
        {"db server", false, false},
        {"db1:S3cret", false, false},
        {"", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DatabasePlace place(c.text);
        EXPECT_EQ(place.readable(), c.readable);
        EXPECT_EQ(place.isServer(), c.server);
        if (!c.readable) {
            EXPECT_EQ(place.text(), "");
            EXPECT_EQ(place.password(), "");
        }
    }
}

TEST_F(UserLoginTest, TheDialogIsDrawnOffscreen)
{
    host.expectModal<frmUserLogin>([](frmUserLogin& w) {
        const QImage picture = grab(w);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(picture.width(), 200);
        EXPECT_GT(picture.height(), 100);
        // Boxes and captions are drawn: more than the one colour of an empty window.
        const QRgb first = picture.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < picture.height() && !varied; y += 3)
            for (int x = 0; x < picture.width() && !varied; x += 3)
                varied = picture.pixel(x, y) != first;
        EXPECT_TRUE(varied);
        click(w.cmdCancel);
    });
    UserComponent().ShowMain();
}

} // namespace
