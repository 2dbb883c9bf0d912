#include <db/Connection.h>
#include <db/Counter.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>
#include <support/db/ServerProxy.h>

#include <platform/runtime/ErrorLog.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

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
    // The message of a failure, and its cause, or "" when `work` succeeded.
    static QString failureOf(const std::function<void()>& work, platform::ErrorCause& cause)
    {
        try {
            work();
        } catch (const platform::Error& e) {
            cause = e.Cause();
            return e.Description();
        }
        return {};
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
    QTemporaryDir m_dir;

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
    c.setApplicationName(db::applicationNameOf("WS-7", "CLK001"));
    EXPECT_EQ(c.roundTrips(), 1u);
    EXPECT_EQ(c.query("SHOW statement_timeout").text(0), "2min");
    // A lock wait ends a moment before the statement would, as a lock wait.
    EXPECT_EQ(c.query("SHOW lock_timeout").text(0), "119s");
    EXPECT_EQ(c.query("SHOW application_name").text(0), "ris WS-7 CLK001");
    // The server ends a session that leaves a transaction open, and probes the workstation.
    EXPECT_EQ(c.query("SHOW idle_in_transaction_session_timeout").text(0), "45s");
    EXPECT_EQ(c.query("SHOW tcp_user_timeout").text(0), "30000");
    EXPECT_EQ(c.roundTrips(), 6u);
    db::withImmediateTransaction(c, [&] {
        c.setCommandTimeout(9);
        EXPECT_EQ(c.query("SHOW statement_timeout").text(0), "9s");
    });
    EXPECT_EQ(c.query("SHOW statement_timeout").text(0), "9s");
    // A new session is set up as the lost one was.
    endSession(session(c));
    EXPECT_EQ(c.query("SHOW application_name").text(0), "ris WS-7 CLK001");
    EXPECT_EQ(c.query("SHOW idle_in_transaction_session_timeout").text(0), "45s");
}

// A write nobody waits for goes to the server with the next statement, in a transaction of its
// own: it takes no exchange of its own, its failure reaches its handler when failures are told
// after that exchange, and touches not the statement it went with; the writes along made after
// it and waiting with it go with it. A statement that fails leaves the writes it carried
// written. What still waits goes when asked to, and when the connection closes; inside a
// transaction the write is the transaction's.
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

    // A refused write (a text already there) fails after the exchange that carried it, with the
    // one made after it.
    along("first");
    along("third");
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0), 2);
    EXPECT_TRUE(failures.isEmpty());
    conn.tellFailedWrites();
    const QString refused = QString::number(int(platform::ErrorCause::Refused));
    EXPECT_EQ(failures, QStringList({"first: " + refused, "third: " + refused}));
    EXPECT_EQ(saved(), QStringList({"first", "second"}));

    // A statement that fails keeps the write it carried.
    along("fourth");
    EXPECT_THROW(conn.query("SELECT * FROM DEDUVUROZ..tbMissing"), platform::Error);
    EXPECT_EQ(saved(), QStringList({"first", "fourth", "second"}));

    // Sent when asked, and when the connection closes.
    along("fifth");
    const quint64 before = conn.roundTrips();
    conn.sendWaitingWrites();
    EXPECT_EQ(conn.roundTrips(), before + 1);
    conn.sendWaitingWrites();
    EXPECT_EQ(conn.roundTrips(), before + 1);
    along("sixth");
    conn.Close();
    EXPECT_EQ(saved(), QStringList({"fifth", "first", "fourth", "second", "sixth"}));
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
    EXPECT_EQ(failures.size(), 2);
}

// Reads given as data go ahead in one exchange with the writes left waiting; each answer is
// taken once, by the same statement with the same values, while the ReadAhead that owns them
// lives; a write drops the answers not taken, and so does the owner's end. A read that failed
// ahead is met by its loader; a procedure of one statement is read ahead as its call.
TEST_F(ServerConnectionTest, ReadsSentAheadAreAnsweredOnceWhileTheirOwnerLives)
{
    save(conn, "kept");
    conn.registerProcedure("DEDUVUROZ", "spCountOf", 1,
                           db::StatementProcedure{[](const QVariantList& a) {
                                                      return db::Read::statement(
                                                          "SELECT COUNT(*) FROM "
                                                          "DEDUVUROZ..tbSaved WHERE Text = ?",
                                                          {a.value(0)});
                                                  },
                                                  {}});
    const auto countOf = [](const QString& text) {
        return db::Read::statement("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved WHERE Text = ?",
                                   {text});
    };
    const auto count = [&](const QString& text) { return conn.read(countOf(text)).integer(0); };
    const auto called = [&](const QString& text) {
        return conn.read(db::Read::call("DEDUVUROZ", "spCountOf", {text})).integer(0);
    };
    const db::Read missing = db::Read::statement("SELECT * FROM DEDUVUROZ..tbMissing");
    along("along");
    const quint64 start = conn.roundTrips();
    {
        const db::ReadAhead ahead =
            conn.readAhead({countOf("kept"), countOf("along"), missing,
                            db::Read::call("DEDUVUROZ", "spCountOf", {"kept"})});
        EXPECT_EQ(conn.roundTrips(), start + 1);
        EXPECT_EQ(ahead.waiting(), 3);
        EXPECT_EQ(saved(), QStringList({"along", "kept"})) << "the waiting write went first";

        // Another session's change is not seen by an answer read before it.
        save(admin, "along");
        EXPECT_EQ(count("along"), 1);
        EXPECT_EQ(count("kept"), 1);
        EXPECT_EQ(called("kept"), 1);
        EXPECT_EQ(conn.roundTrips(), start + 1);
        // Taken once: asked again, the server answers.
        EXPECT_EQ(count("along"), 2);
        EXPECT_EQ(conn.roundTrips(), start + 2);
        EXPECT_THROW(conn.read(missing), platform::Error);
    }

    // Other values, a write, or the owner's end: the server answers.
    quint64 before = 0;
    {
        const db::ReadAhead ahead =
            conn.readAhead({countOf("kept"), countOf("along"), countOf("none")});
        before = conn.roundTrips();
        EXPECT_EQ(count("other"), 0);
        save(conn, "kept");
        EXPECT_EQ(ahead.waiting(), 0);
        EXPECT_EQ(count("kept"), 2);
    }
    {
        const db::ReadAhead ahead = conn.readAhead({countOf("none")});
        EXPECT_EQ(ahead.waiting(), 1);
    }
    EXPECT_EQ(count("none"), 0);
    EXPECT_EQ(conn.roundTrips(), before + 6); // other, the save's two, kept, ahead, none

    // A reading transaction whose reads were all answered ahead says nothing to the server.
    {
        const db::ReadAhead ahead = conn.readAhead({countOf("kept")});
        const quint64 read = conn.roundTrips();
        {
            db::Transaction t(conn, db::TransactionKind::ReadOnly);
            EXPECT_EQ(count("kept"), 2);
            t.commit();
        }
        EXPECT_EQ(conn.roundTrips(), read);
        EXPECT_EQ(conn.transactionDepth(), 0);
    }
    // Nothing ahead inside a transaction.
    db::withImmediateTransaction(conn, [&] {
        const db::ReadAhead ahead = conn.readAhead({countOf("kept")});
        EXPECT_EQ(ahead.waiting(), 0);
    });
    EXPECT_TRUE(failures.isEmpty());
}

// A loader whose reading is behind a handler that catches everything (the error barrier's) is
// read ahead as any other: nothing is thrown through it, it runs once, and what it does before
// its read it does once.
TEST_F(ServerConnectionTest, ALoaderBehindACatchAllIsReadAheadAndRunsOnce)
{
    const db::Read read = db::Read::statement("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved");
    int runs = 0;
    QStringList caught;
    const auto loader = [&] {
        try {
            ++runs;
            conn.read(read);
        } catch (...) {
            caught << "caught";
        }
    };
    const quint64 start = conn.roundTrips();
    const db::ReadAhead ahead = conn.readAhead({read});
    loader();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(caught.isEmpty());
    EXPECT_EQ(conn.roundTrips(), start + 1);
}

// A write along that throws what is no failure of the database leaves writeAlong as it came and
// the connection as it was: the next save waits for its COMMIT, which the server has answered
// when it returns.
TEST_F(ServerConnectionTest, AWriteAlongThatThrowsAnythingElseLeavesTheConnectionAsItWas)
{
    EXPECT_THROW(conn.writeAlong(
                     [&] {
                         db::withImmediateTransaction(conn, [&] {
                             conn.executeLater("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES (?)",
                                               {"half"});
                             throw std::bad_alloc();
                         });
                     },
                     [this](const platform::Error& e) { failures << e.Description(); }),
                 std::bad_alloc);
    save(conn, "after");
    EXPECT_EQ(saved(), QStringList({"after"}));
    conn.tellFailedWrites();
    EXPECT_TRUE(failures.isEmpty());
}

// A failure handler is told after the exchange that found the failure, never inside another
// caller's statement: one that throws changes neither that statement's answer nor what the other
// handlers are told, and what it threw is recorded in the log.
TEST_F(ServerConnectionTest, AFailureHandlerThatThrowsTouchesNeitherTheStatementNorTheOthers)
{
    const QString logFile = m_dir.filePath("ris.log");
    const QString previousLog = platform::errorLogFile();
    platform::setErrorLogFile(logFile);
    const auto restoreLog = qScopeGuard([&] { platform::setErrorLogFile(previousLog); });
    conn.executeScript("CREATE UNIQUE INDEX DEDUVUROZ..ixSavedText ON DEDUVUROZ..tbSaved (Text)");
    save(conn, "taken");
    conn.writeAlong(
        [&] {
            db::withImmediateTransaction(conn, [&] {
                conn.executeLater("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('taken')");
            });
        },
        [](const platform::Error&) { throw std::runtime_error("the handler's own fault"); });
    along("after it");
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved").integer(0), 1);
    EXPECT_TRUE(failures.isEmpty()) << "told inside another caller's statement";
    conn.sendWaitingWrites();
    EXPECT_EQ(failures,
              QStringList({"after it: " + QString::number(int(platform::ErrorCause::Refused))}));
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("the handler's own fault"));
}

// Writes along that wait together land in the order they were made, together or not at all:
// none made after one that failed lands before that one has been told and can be tried again,
// nor one made after a session that took earlier ones with it.
TEST_F(ServerConnectionTest, WritesAlongLandInTheirOrderOrNotBeforeAnEarlierOneThatFailed)
{
    conn.executeScript("CREATE UNIQUE INDEX DEDUVUROZ..ixSavedText ON DEDUVUROZ..tbSaved (Text)");
    save(conn, "taken");
    along("first");
    along("taken");
    along("third");
    const quint64 start = conn.roundTrips();
    conn.sendWaitingWrites();
    EXPECT_EQ(conn.roundTrips(), start + 1);
    EXPECT_EQ(saved(), QStringList({"taken"}));
    const QString refused = QString::number(int(platform::ErrorCause::Refused));
    EXPECT_EQ(failures,
              QStringList({"first: " + refused, "taken: " + refused, "third: " + refused}));

    // The session ends with a write waiting, and the next write's own read finds it out: the
    // one that waited may or may not have been written, the next one is not sent before that is
    // told.
    failures.clear();
    const qlonglong pid = session(conn);
    along("lost");
    endSession(pid);
    conn.writeAlong(
        [&] {
            conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSaved");
            db::withImmediateTransaction(conn, [&] {
                conn.executeLater("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('next')");
            });
        },
        [this](const platform::Error& e) {
            failures << "next: " + QString::number(int(e.Cause()));
        });
    conn.sendWaitingWrites();
    EXPECT_EQ(saved(), QStringList({"taken"}));
    // Not sent, or sent as the session went: either way told, before the next one.
    const QString notSent = QString::number(int(platform::ErrorCause::Unreachable));
    ASSERT_EQ(failures.size(), 2) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0] == "lost: " + notSent ||
                failures[0] ==
                    "lost: " + QString::number(int(platform::ErrorCause::OutcomeUnknown)))
        << failures[0].toStdString();
    EXPECT_EQ(failures[1], "next: " + notSent);
}

// What a workstation writes for the record reaches the server within a second with nothing else
// done there, and a program killed two seconds after has lost none of it.
TEST_F(ServerConnectionTest, WritesLeftForLaterReachTheServerWithinASecondAndOutliveAKill)
{
    QProcess child;
    child.start(RIS_DB_CHILD, {"along", info().where,
                               info().schemaPrefix.isEmpty() ? "-" : info().schemaPrefix, "3"});
    ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "written");
    QElapsedTimer since;
    since.start();
    qint64 landed = -1;
    while (since.elapsed() < 2000) {
        if (landed < 0 && saved().size() == 3)
            landed = since.elapsed();
        QThread::msleep(20);
    }
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(saved(), QStringList({"line 1", "line 2", "line 3"}));
    EXPECT_GE(landed, 0);
    EXPECT_LT(landed, 1000);
    EXPECT_EQ(child.readAllStandardError(), "");
}

// A save that waited for a record another workstation holds, until it may wait no longer, is
// told who holds it, as the server knows that workstation's session; the save's transaction has
// let go of what it held, and the next save goes through once the record is free.
TEST_F(ServerConnectionTest, ASaveThatWaitedTooLongIsToldWhoHoldsTheRecord)
{
    save(conn, "held");
    db::Connection holder;
    holder.setCatalog(db::tests::catalog());
    holder.Open(info());
    holder.setApplicationName(db::applicationNameOf("WS-A", "CLK001"));
    std::optional<db::Transaction> holding(std::in_place, holder);
    holder.execute("UPDATE DEDUVUROZ..tbSaved SET Text = 'held' WHERE Text = 'held'");
    conn.setCommandTimeout(2);
    platform::ErrorCause cause = platform::ErrorCause::Unclassified;
    const QString message = failureOf(
        [&] {
            db::withImmediateTransaction(conn, [&] {
                conn.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('mine')");
                conn.execute("UPDATE DEDUVUROZ..tbSaved SET Text = 'taken' WHERE Text = 'held'");
            });
        },
        cause);
    EXPECT_EQ(message, "Another workstation holds the record and did not let it go in time: "
                       "workstation WS-A (employee CLK001).");
    EXPECT_EQ(cause, platform::ErrorCause::Busy);
    EXPECT_EQ(conn.transactionDepth(), 0);
    holding.reset();
    save(conn, "next");
    EXPECT_EQ(saved(), QStringList({"held", "next"}));
}

// A workstation whose network stops in the middle of a save (a number drawn from the
// department's counter, the next statement sent into a network that carries nothing) holds the
// counter's row at most as long as the server lets a session idle in a transaction: drawn at
// commit, not at all. Another workstation's save of the same counter goes through, drawing the
// same number, and the frozen session is gone from the server.
TEST_F(ServerConnectionTest, AWorkstationFrozenInMidSaveHoldsNoCounterForLong)
{
    using Draw = std::optional<qlonglong> (*)(db::Connection&, const QString&, const QString&,
                                              const QString&, const QVariantList&, qlonglong);
    const struct {
        const char* name;
        Draw draw;
        qint64 atLeastMs; // how long the other save waits, at least and at most
        qint64 atMostMs;
    } kCases[] = {
        {"drawn at once", &db::drawCounter, 1500, 10000},
        {"drawn at commit", &db::drawCounterAtCommit, 0, 1500},
    };
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbCTOpd (CSlip INTEGER)");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        admin.execute("DELETE FROM DEDUVUROZ..tbCTOpd");
        admin.execute("DELETE FROM DEDUVUROZ..tbSaved");
        admin.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (100)");
        const auto draw = [&](db::Connection& ws) {
            return c.draw(ws, "DEDUVUROZ..tbCTOpd", "CSlip", {}, {}, 0).value_or(-1);
        };
        db::tests::ServerProxy network;
        db::ConnectionInfo frozen = network.through(info());
        frozen.limits.idleInTransactionSeconds = 2;
        std::promise<std::pair<qlonglong, qlonglong>> drawn; // the session, the number
        std::promise<void> stopped;
        std::thread workstation([&] {
            try {
                db::Connection ws;
                ws.setCatalog(db::tests::catalog());
                ws.Open(frozen);
                db::Transaction t(ws);
                const qlonglong number = draw(ws);
                drawn.set_value({ws.query("SELECT pg_backend_pid()").integer(0), number});
                stopped.get_future().wait();
                ws.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('frozen')");
                t.commit();
            } catch (const std::exception&) {
                // The network came back only to end the session.
            }
        });
        const auto [pid, number] = drawn.get_future().get();
        network.freeze();
        stopped.set_value();
        EXPECT_EQ(number, 100);

        QElapsedTimer waited;
        waited.start();
        const qlonglong mine = db::withCounterTransaction(conn, [&] {
            const qlonglong n = draw(conn);
            conn.execute("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('other')");
            return n;
        });
        EXPECT_GE(waited.elapsed(), c.atLeastMs);
        EXPECT_LT(waited.elapsed(), c.atMostMs);
        EXPECT_EQ(mine, 100);
        EXPECT_EQ(saved(), QStringList({"other"}));
        EXPECT_EQ(admin.query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0), 101);
        if (c.atLeastMs > 0) {
            while (!admin.query("SELECT 1 FROM pg_stat_activity WHERE pid = ?", {pid}).Eof() &&
                   waited.elapsed() < 10000)
                QThread::msleep(50);
            EXPECT_TRUE(admin.query("SELECT 1 FROM pg_stat_activity WHERE pid = ?", {pid}).Eof());
        }
        network.goAway();
        workstation.join();
    }
}

// A number drawn at commit is the counter's only when nobody drew from it meanwhile: of two
// transactions that read the same value, the first to commit keeps it, and the other's COMMIT
// fails as a conflict and keeps nothing; run again, it draws the next. Numbers drawn again in a
// transaction follow the first; a level rolled back gives its numbers back.
TEST_F(ServerConnectionTest, ANumberDrawnAtCommitIsTheCountersOnlyWhenNobodyDrewItMeanwhile)
{
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbCTOpd (CSlip INTEGER)");
    conn.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (100)");
    const auto draw = [](db::Connection& c) {
        return db::drawCounterAtCommit(c, "DEDUVUROZ..tbCTOpd", "CSlip").value_or(-1);
    };
    const auto counter = [this] {
        return admin.query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0);
    };
    std::optional<db::Transaction> first(std::in_place, conn);
    const quint64 start = conn.roundTrips();
    EXPECT_EQ(draw(conn), 100);
    EXPECT_EQ(draw(conn), 101);
    conn.executeLater("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('first')");
    EXPECT_EQ(conn.roundTrips(), start + 1);
    // Another workstation draws meanwhile, and waits for nobody.
    EXPECT_EQ(db::withCounterTransaction(admin,
                                         [&] {
                                             const qlonglong n = draw(admin);
                                             admin.execute("INSERT INTO DEDUVUROZ..tbSaved "
                                                           "(Text) VALUES ('other')");
                                             return n;
                                         }),
              100);
    platform::ErrorCause cause = platform::ErrorCause::Unclassified;
    failureOf([&] { first->commit(); }, cause);
    EXPECT_EQ(cause, platform::ErrorCause::Conflict);
    EXPECT_EQ(conn.roundTrips(), start + 2) << "the counter is taken with the COMMIT";
    first.reset();
    EXPECT_EQ(saved(), QStringList({"other"}));
    EXPECT_EQ(counter(), 101);

    // Run again, it draws the next; a level rolled back gives its number back.
    const qlonglong again = db::withCounterTransaction(conn, [&] {
        {
            db::Transaction inner(conn);
            EXPECT_EQ(draw(conn), 101);
            inner.rollback();
        }
        const qlonglong n = draw(conn);
        for (const bool kept : {false, true}) {
            db::Transaction inner(conn);
            EXPECT_EQ(draw(conn), 102);
            if (kept)
                inner.commit();
        }
        conn.executeLater("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('again')");
        return n;
    });
    EXPECT_EQ(again, 101);
    EXPECT_EQ(counter(), 103);
    EXPECT_EQ(saved(), QStringList({"again", "other"}));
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
    conn.tellFailedWrites();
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
