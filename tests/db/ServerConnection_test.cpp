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

    // `text` saved by a write nobody waits for; its failure goes to `failures` as the text and
    // the error's cause.
    void along(const QString& text)
    {
        conn.writeAlong(
            [&] {
                db::withImmediateTransaction(conn, [&] {
                    conn.executeLater("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES (?)", {text});
                });
            },
            [this, text](const platform::Error& e) {
                failures << text + ": " + QString::number(int(e.Cause()));
            });
    }
    QStringList failures;
    // Ends the program's session on the server and waits until it is gone.
    void endSession() { endSession(session(conn)); }
    void endSession(qlonglong pid)
    {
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

// A new session's settings and the server's clock come with its first exchange, and a setting
// changed later goes with the next statement: none has an exchange of its own. Inside a
// transaction the setting is made at once.
TEST_F(ServerConnectionTest, SettingsAndTheClockTakeNoExchangeOfTheirOwn)
{
    db::Connection c;
    c.setCatalog(db::tests::catalog());
    c.Open(info(), {}, db::Connection::OpenMode::ExistingOnly);
    EXPECT_EQ(c.roundTrips(), 1u);
    const QDateTime now = c.serverNow();
    EXPECT_LE(std::abs(now.secsTo(admin.query("SELECT LOCALTIMESTAMP").dateTime(0))), 5);
    c.setCommandTimeout(120);
    EXPECT_EQ(c.roundTrips(), 1u);
    EXPECT_EQ(c.query("SHOW statement_timeout").text(0), "2min");
    EXPECT_EQ(c.query("SHOW lock_timeout").text(0), "2min");
    EXPECT_EQ(c.roundTrips(), 3u);
    db::withImmediateTransaction(c, [&] {
        c.setCommandTimeout(9);
        EXPECT_EQ(c.query("SHOW statement_timeout").text(0), "9s");
    });
    EXPECT_EQ(c.query("SHOW statement_timeout").text(0), "9s");
}

// A write nobody waits for goes to the server with the next statement, in a transaction of its
// own: it takes no exchange of its own, its failure reaches its handler once that exchange is
// over and touches neither the statement it went with nor another such write; a statement that
// fails leaves the writes it carried written. What still waits goes when asked to, and when the
// connection closes; inside a transaction the write is the transaction's.
TEST_F(ServerConnectionTest, AWriteNobodyWaitsForGoesWithTheNextStatement)
{
    conn.executeScript("CREATE UNIQUE INDEX DEDUVUROZ..ixSavedText ON DEDUVUROZ..tbSaved (Text)");
    const quint64 start = conn.roundTrips();
    along("first");
    along("second");
    EXPECT_EQ(conn.roundTrips(), start);
    EXPECT_EQ(saved(), QStringList());
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0), 2);
    EXPECT_EQ(conn.roundTrips(), start + 1);
    EXPECT_EQ(saved(), QStringList({"first", "second"}));

    // A refused write (a text already there) fails alone, after the exchange that carried it.
    along("first");
    along("third");
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0), 3);
    EXPECT_EQ(failures,
              QStringList({"first: " + QString::number(int(platform::ErrorCause::Refused))}));
    EXPECT_EQ(saved(), QStringList({"first", "second", "third"}));

    // A statement that fails keeps the write it carried.
    along("fourth");
    EXPECT_THROW(conn.query("SELECT * FROM DEDUVUROZ..tbMissing"), platform::Error);
    EXPECT_EQ(saved(), QStringList({"first", "fourth", "second", "third"}));

    // Sent when asked, and when the connection closes.
    along("fifth");
    const quint64 before = conn.roundTrips();
    conn.sendWaitingWrites();
    EXPECT_EQ(conn.roundTrips(), before + 1);
    conn.sendWaitingWrites();
    EXPECT_EQ(conn.roundTrips(), before + 1);
    along("sixth");
    conn.Close();
    EXPECT_EQ(saved(), QStringList({"fifth", "first", "fourth", "second", "sixth", "third"}));
    conn.Open(info());

    // Inside a transaction it is the transaction's: gone with its rollback.
    EXPECT_THROW(db::withImmediateTransaction(conn,
                                              [&] {
                                                  along("seventh");
                                                  throw platform::Error(1, "undone");
                                              }),
                 platform::Error);
    EXPECT_EQ(
        conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved WHERE Text = 'seventh'").integer(0), 0);
    EXPECT_EQ(failures.size(), 1);
}

// Reads sent ahead go in one exchange with the writes left waiting; each answer is taken once,
// by the same statement with the same values; a write drops the answers not taken, and a read
// that failed ahead meets its failure when its loader runs.
TEST_F(ServerConnectionTest, ReadsSentAheadAreAnsweredOnceAndNeverAfterAWrite)
{
    save(conn, "kept");
    const auto count = [this](const QString& text) {
        return conn.cached(DB_HERE, "SELECT COUNT(*) FROM DEDUVUROZ..tbSaved WHERE Text = ?")
            .bind(1, text)
            .query()
            .integer(0);
    };
    bool before = false;
    const auto missing = [this] { conn.query("SELECT * FROM DEDUVUROZ..tbMissing"); };
    along("along");
    const quint64 start = conn.roundTrips();
    conn.readAhead({[&] {
                        before = true; // what a loader does before its read, it does again
                        count("kept");
                    },
                    [&] { count("along"); }, missing});
    EXPECT_EQ(conn.roundTrips(), start + 1);
    EXPECT_TRUE(before);
    EXPECT_EQ(saved(), QStringList({"along", "kept"})) << "the waiting write went first";

    // Another session's change is not seen by an answer read before it.
    save(admin, "along");
    EXPECT_EQ(count("along"), 1);
    EXPECT_EQ(count("kept"), 1);
    EXPECT_EQ(conn.roundTrips(), start + 1);
    // Taken once: asked again, the server answers.
    EXPECT_EQ(count("along"), 2);
    EXPECT_EQ(conn.roundTrips(), start + 2);
    EXPECT_THROW(missing(), platform::Error);

    // Other values, a write, or the drop: the server answers.
    conn.readAhead({[&] { count("kept"); }, [&] { count("along"); }, [&] { count("none"); }});
    const quint64 ahead = conn.roundTrips();
    EXPECT_EQ(count("other"), 0);
    EXPECT_EQ(conn.roundTrips(), ahead + 1);
    save(conn, "kept");
    EXPECT_EQ(count("kept"), 2);
    conn.dropReadAhead();
    EXPECT_EQ(count("none"), 0);
    EXPECT_EQ(conn.roundTrips(), ahead + 5); // other, the save's two, kept, none

    // A reading transaction whose reads were all answered ahead says nothing to the server.
    conn.readAhead({[&] { count("kept"); }});
    const quint64 read = conn.roundTrips();
    {
        db::Transaction t(conn, db::TransactionKind::ReadOnly);
        EXPECT_EQ(count("kept"), 2);
        t.commit();
    }
    EXPECT_EQ(conn.roundTrips(), read);
    EXPECT_EQ(conn.transactionDepth(), 0);
    EXPECT_EQ(count("none"), 0);
    EXPECT_EQ(conn.roundTrips(), read + 1);
    EXPECT_TRUE(failures.isEmpty());
}

// A write left waiting when the session ends is not lost silently: it is told that it was not
// written, and the next one goes on the new session.
TEST_F(ServerConnectionTest, AWriteLeftWaitingWhenTheSessionEndsIsToldSo)
{
    // Asked before the write, whose statements would go with the question.
    const qlonglong pid = session(conn);
    along("lost");
    endSession(pid);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0), 0);
    // Not sent, or sent as the session went: either way told.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(
        failures.first() == "lost: " + QString::number(int(platform::ErrorCause::Unreachable)) ||
        failures.first() == "lost: " + QString::number(int(platform::ErrorCause::OutcomeUnknown)))
        << failures.first().toStdString();
    along("kept");
    conn.sendWaitingWrites();
    EXPECT_EQ(saved(), QStringList({"kept"}));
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
