#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>
#include <support/db/ServerProxy.h>

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kUnreachable = QStringLiteral("The database server cannot be reached. Nothing was "
                                            "saved.");

// The program's connection to the database server, and a second connection of the test's own
// (an administrator's) to end the program's session from outside, as a server restart does.
class ServerConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_database = std::make_unique<db::tests::TestDatabase>(db::BackendKind::Postgres);
        for (db::Connection* c : {&conn, &admin}) {
            c->setCatalog(db::tests::catalog());
            c->Open(m_database->info());
        }
        conn.executeScript(QStringLiteral("CREATE TABLE DEDUVUROZ..tbSaved (Text TEXT)"));
    }
    void TearDown() override
    {
        conn.Close();
        admin.Close();
        m_database.reset();
    }

    const db::ConnectionInfo& info() const { return m_database->info(); }

    qlonglong session(db::Connection& c) { return c.query("SELECT pg_backend_pid()").integer(0); }
    // Ends the program's session on the server and waits until it is gone.
    void endSession()
    {
        const qlonglong pid = session(conn);
        ASSERT_EQ(admin.query("SELECT pg_terminate_backend(?)", {pid}).integer(0), 1);
        QElapsedTimer waited;
        waited.start();
        while (!admin.query("SELECT 1 FROM pg_stat_activity WHERE pid = ?", {pid}).Eof()) {
            ASSERT_LT(waited.elapsed(), 10000);
            QThread::msleep(20);
        }
    }
    void save(db::Connection& c, const QString& text)
    {
        db::withImmediateTransaction(c, [&] {
            c.execute(QStringLiteral("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES (?)"), {text});
        });
    }
    // What the server keeps, as another connection reads it.
    QStringList saved()
    {
        QStringList rows;
        for (db::Recordset rs = admin.query("SELECT Text FROM DEDUVUROZ..tbSaved ORDER BY Text");
             !rs.Eof(); rs.MoveNext())
            rows << rs.text(0);
        return rows;
    }
    // The message of a failure said as the database's, or "" when `work` succeeded.
    static QString failure(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), db::errnum::Connection) << e.what();
            return e.Description();
        }
        return {};
    }

    db::Connection conn;
    db::Connection admin;

private:
    std::unique_ptr<db::tests::TestDatabase> m_database;
};

// A session the server ended between two statements (a restart, a terminated backend) is made
// again for the next statement, settings and kept statements included.
TEST_F(ServerConnectionTest, AnEndedSessionIsMadeAgainForTheNextStatement)
{
    conn.setCommandTimeout(7);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved WHERE Text <> ?");
    for (int run = 0; run < 3; ++run) // kept prepared on the server from the second run
        EXPECT_EQ(conn.cached(DB_HERE, sql).bind(1, "x").query().integer(0), 0);
    const qlonglong before = session(conn);

    endSession();
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0), 0);
    EXPECT_NE(session(conn), before);
    save(conn, "after the restart");
    // A lone change is sent on a new session too: the old one was known to be gone before it
    // was sent.
    endSession();
    EXPECT_EQ(conn.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('lone')"), 1);
    conn.execute("DELETE FROM DEDUVUROZ..tbSaved WHERE Text = 'lone'");
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(conn.cached(DB_HERE, sql).bind(1, "x").query().integer(0), 1);
    EXPECT_EQ(conn.query("SHOW statement_timeout").text(0), "7s");

    // The start of a transaction, and a procedure, after another restart.
    endSession();
    save(conn, "second");
    conn.registerProcedure("DEDUVUROZ", "spCount", 0, [](db::Connection& c, const QVariantList&) {
        return c.query("SELECT COUNT(*) AS N FROM DEDUVUROZ..tbSaved");
    });
    endSession();
    EXPECT_EQ(conn.call("DEDUVUROZ", "spCount").integer(0), 2);
    EXPECT_EQ(saved(), QStringList({"after the restart", "second"}));
}

// A save whose session ends in the middle is never run again on a new session: it is refused
// with a message that shows no statement, and nothing of it is kept; the next save goes through.
// A session that ends at the commit leaves the save's fate unknown, and says so.
TEST_F(ServerConnectionTest, ASaveWhoseSessionEndedIsRefusedAndLeavesNothingHalfWritten)
{
    const struct {
        const char* name;
        bool atCommit;
        QString message;
    } kCases[] = {
        {"a statement after the end", false, kUnreachable},
        {"the commit after the end", true,
         "The database server cannot be reached. The save may not have been completed: please "
         "look whether it was kept before saving again."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        admin.execute("DELETE FROM DEDUVUROZ..tbSaved");
        const QString message = failure([&] {
            db::Transaction t(conn);
            conn.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('one')");
            endSession();
            if (!c.atCommit)
                conn.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('two')");
            t.commit();
        });
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(message.contains("INSERT"));
        EXPECT_EQ(conn.transactionDepth(), 0);
        EXPECT_EQ(saved(), QStringList());
        save(conn, "next");
        EXPECT_EQ(saved(), QStringList({"next"}));
    }
}

// The answer to a statement outside a transaction is lost with the connection: a read is run
// again on a new session and answers; a change, which the server may have made before the
// answer was lost, is never made a second time: its failure says that it may or may not have
// been saved.
TEST_F(ServerConnectionTest, ALoneChangeWhoseAnswerWasLostIsNotMadeTwice)
{
    const QString unknown = QStringLiteral(
        "The connection to the database server was lost while the change was being written: it "
        "may or may not have been saved. Please look whether it was kept before making it "
        "again.");
    db::tests::ServerProxy network;
    db::Connection program;
    program.setCatalog(db::tests::catalog());
    program.Open(network.through(info()));
    const struct {
        const char* name;
        std::function<void()> work;
        QString message;
        QStringList saved;
    } kCases[] = {
        {"a read",
         [&] { EXPECT_EQ(program.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0), 0); },
         "",
         {}},
        {"an insert",
         [&] { program.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('insert')"); },
         unknown,
         {"insert"}},
        {"a kept statement",
         [&] {
             program.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES (?)")
                 .bind(1, "kept")
                 .execute();
         },
         unknown,
         {"kept"}},
        {"a script",
         [&] { program.executeScript("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('script')"); },
         unknown,
         {"script"}},
        // The answer lost is the server's readiness to take the rows: none reached it.
        {"rows by copy",
         [&] { program.insertRows("DEDUVUROZ..tbSaved", {"Text"}, {{"copy"}}); },
         unknown,
         {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        admin.execute("DELETE FROM DEDUVUROZ..tbSaved");
        program.query("SELECT 1"); // the session is open before the answer is lost
        network.loseNextAnswer();
        const QString message = failure(c.work);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(saved(), c.saved);
        // The next statement finds a new session.
        EXPECT_EQ(program.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0),
                  c.saved.size());
    }
}

// A server that stays away is said plainly after a short wait; while it is away, statements
// fail at once (timers ask every second), and when it is back the program finds it again.
TEST_F(ServerConnectionTest, AServerThatStaysAwayIsSaidPlainlyAndFoundAgainWhenBack)
{
    db::tests::ServerProxy network;
    db::Connection program;
    program.setCatalog(db::tests::catalog());
    program.Open(network.through(info()));
    program.setCommandTimeout(2);
    save(program, "before");

    network.goAway();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(failure([&] { save(program, "away"); }), kUnreachable);
    EXPECT_GE(timer.elapsed(), 1500) << "no wait for the server to come back";
    EXPECT_LT(timer.elapsed(), 6000);
    timer.restart();
    EXPECT_EQ(failure([&] { program.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved"); }),
              kUnreachable);
    EXPECT_EQ(failure([&] { program.serverNow(); }), kUnreachable);
    // A change that could not be sent is known not to be saved.
    EXPECT_EQ(
        failure([&] { program.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('away')"); }),
        kUnreachable);
    EXPECT_LT(timer.elapsed(), 1000) << "waited again while the server is known to be away";

    network.comeBack();
    timer.restart();
    QString last = failure([&] { save(program, "back"); });
    while (!last.isEmpty() && timer.elapsed() < 15000) {
        QThread::msleep(200);
        last = failure([&] { save(program, "back"); });
    }
    EXPECT_EQ(last, "");
    EXPECT_EQ(saved(), QStringList({"back", "before"}));
}

} // namespace
