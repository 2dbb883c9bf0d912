#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>

#include <gtest/gtest.h>

namespace {

class TransactionTest : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        conn.executeScript(
            "CREATE TABLE DEDUVUROZ..tbLine (RefNum TEXT NOCASE NOT NULL, Qty INTEGER)");
    }
    void insert(const QVariant& ref, const QVariant& qty = 1)
    {
        conn.execute("INSERT INTO DEDUVUROZ..tbLine (RefNum, Qty) VALUES (?, ?)", {ref, qty});
    }
    QStringList refs()
    {
        db::Recordset rs = conn.query("SELECT RefNum FROM DEDUVUROZ..tbLine ORDER BY RefNum");
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.text(0);
        return out;
    }
};

TEST_P(TransactionTest, CommittedRowsStayAndUncommittedRowsGo)
{
    {
        db::Transaction t(conn);
        insert("kept");
        t.commit();
    }
    {
        db::Transaction t(conn);
        insert("dropped by the destructor");
    }
    {
        db::Transaction t(conn);
        insert("dropped by rollback");
        t.rollback();
    }
    EXPECT_EQ(refs(), QStringList({"kept"}));
    EXPECT_EQ(conn.transactionDepth(), 0);
}

TEST_P(TransactionTest, FailedStatementInsideAGuardLeavesNothing)
{
    EXPECT_THROW(db::withImmediateTransaction(conn,
                                              [&] {
                                                  insert("first");
                                                  insert(QVariant()); // NOT NULL refuses it
                                              }),
                 platform::Error);
    EXPECT_EQ(conn.transactionDepth(), 0);
    EXPECT_TRUE(refs().isEmpty());
    insert("after"); // the connection is usable again
    EXPECT_EQ(refs(), QStringList({"after"}));
}

TEST_P(TransactionTest, CaughtFailureStillDoomsTheTransaction)
{
    db::Transaction t(conn);
    insert("first");
    EXPECT_THROW(insert(QVariant()), platform::Error);
    // The caller swallowed the failure: the rest of the save must not land half-done.
    EXPECT_THROW(insert("second"), platform::Error);
    EXPECT_THROW(t.commit(), platform::Error);
    t.rollback();
    EXPECT_TRUE(refs().isEmpty());
}

TEST_P(TransactionTest, NestedGuardsAreSavepoints)
{
    db::withImmediateTransaction(conn, [&] {
        insert("outer");
        {
            db::Transaction inner(conn);
            insert("inner rolled back");
            EXPECT_EQ(conn.transactionDepth(), 2);
        }
        try {
            db::withImmediateTransaction(conn, [&] {
                insert("inner failed");
                insert(QVariant());
            });
        } catch (const platform::Error&) {
            // The inner save failed as a whole; the outer one goes on.
        }
        db::withImmediateTransaction(conn, [&] { insert("inner committed"); });
    });
    EXPECT_EQ(refs(), QStringList({"inner committed", "outer"}));
}

TEST_P(TransactionTest, ResultOfTheWorkIsReturned)
{
    const int n = db::withImmediateTransaction(conn, [&] {
        insert("a");
        insert("b");
        return int(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbLine").integer(0));
    });
    EXPECT_EQ(n, 2);
}

// A transaction that only reads sees one state of the database and may not change it: a
// write in it fails and leaves nothing, and the connection writes again afterwards.
TEST_P(TransactionTest, ReadOnlyTransactionRefusesWrites)
{
    insert("before");
    {
        db::Transaction t(conn, db::TransactionKind::ReadOnly);
        EXPECT_EQ(refs(), QStringList({"before"}));
        EXPECT_THROW(insert("written while reading"), platform::Error);
        EXPECT_THROW(t.commit(), platform::Error); // the failed write doomed it
    }
    EXPECT_EQ(conn.transactionDepth(), 0);
    insert("after");
    db::withImmediateTransaction(conn, [&] { insert("in a write transaction"); });
    EXPECT_EQ(refs(), QStringList({"after", "before", "in a write transaction"}));
}

// Writes left for later run in their order before the next read and with the commit: the
// save's rows land as written, and a read in the save sees them. On the server the transaction's
// start, its savepoints and such writes travel with the statement after them, one round trip.
TEST_P(TransactionTest, WritesLeftForLaterLandInOrderWithWhatFollowsThem)
{
    const auto later = [&](const char* ref) {
        conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum, Qty) VALUES (?, ?)", {ref, 1});
    };
    const quint64 start = conn.roundTrips();
    {
        db::Transaction t(conn);
        later("b");
        later("a");
        EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbLine").integer(0), 2);
        later("c");
        {
            db::Transaction inner(conn); // a procedure's savepoint, say
            later("d");
            inner.commit();
        }
        t.commit();
    }
    EXPECT_EQ(refs(), QStringList({"a", "b", "c", "d"}));
    if (kind() == db::BackendKind::Postgres) {
        EXPECT_EQ(conn.roundTrips() - start, 3u); // the read, the commit, the refs
    } else {
        EXPECT_EQ(conn.roundTrips(), 0u);
    }
    // Outside a transaction it runs at once.
    later("e");
    EXPECT_EQ(refs().size(), 5);
}

// A write left for later that fails fails the statement that carried it (or the commit), is
// recorded as itself (the error's source; the description stays in plain words), dooms the
// transaction and leaves nothing of the save.
TEST_P(TransactionTest, AFailedWriteLeftForLaterFailsTheSaveAndIsSaidAsItself)
{
    const char* failing = "INSERT INTO DEDUVUROZ..tbLine (RefNum, Qty) VALUES (NULL, 7)";
    enum class FailedAt { Commit, Read, ReadOfAnInnerLevel };
    for (const FailedAt at : {FailedAt::Commit, FailedAt::Read, FailedAt::ReadOfAnInnerLevel}) {
        SCOPED_TRACE(at == FailedAt::Commit ? "failed at the commit"
                     : at == FailedAt::Read ? "failed at a read"
                                            : "failed at a read inside a savepoint");
        try {
            db::withImmediateTransaction(conn, [&] {
                conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('first')");
                conn.executeLater(failing);
                conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('after')");
                if (at == FailedAt::Read)
                    conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbLine");
                if (at == FailedAt::ReadOfAnInnerLevel) {
                    // The savepoint goes with the failed write, and never comes to be.
                    db::Transaction inner(conn);
                    conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbLine");
                    inner.commit();
                }
            });
            ADD_FAILURE() << "the save was taken";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Source(), failing);
            EXPECT_EQ(e.Cause(), platform::ErrorCause::Refused);
            EXPECT_FALSE(e.Description().contains("INSERT")) << e.what();
        }
        EXPECT_EQ(conn.transactionDepth(), 0);
        EXPECT_TRUE(refs().isEmpty());
    }
    insert("usable again");
    EXPECT_EQ(refs(), QStringList({"usable again"}));
}

// What never reached the server is never sent: a save rolled back before any statement of it
// went costs no round trip, and a savepoint rolled back before it went takes its writes along.
TEST_P(TransactionTest, WhatWasLeftForLaterGoesWithItsRollback)
{
    const quint64 start = conn.roundTrips();
    {
        db::Transaction t(conn);
        conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('never')");
        t.rollback();
    }
    EXPECT_EQ(conn.roundTrips(), start);
    db::withImmediateTransaction(conn, [&] {
        conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('kept')");
        {
            db::Transaction inner(conn);
            conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('inner')");
            inner.rollback();
        }
        {
            db::Transaction sent(conn);
            insert("sent, then rolled back");
            conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('left')");
        }
        conn.executeLater("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('last')");
    });
    EXPECT_EQ(refs(), QStringList({"kept", "last"}));
    if (kind() == db::BackendKind::Postgres) {
        EXPECT_EQ(conn.roundTrips() - start, 4u); // the insert, its rollback, commit, refs
    }
}

// A statement costs one round trip on the server, its first run, the run that prepares it and
// the runs after; a procedure costs none beyond its statements.
TEST_P(TransactionTest, EachStatementIsOneRoundTrip)
{
    if (kind() != db::BackendKind::Postgres)
        GTEST_SKIP() << "the embedded file has no round trips";
    conn.registerProcedure("DEDUVUROZ", "spCount", 0, [](db::Connection& c, const QVariantList&) {
        return c.query("SELECT COUNT(*) AS N FROM DEDUVUROZ..tbLine");
    });
    conn.registerProcedure(
        "DEDUVUROZ", "spCountRead", 0,
        [](db::Connection& c, const QVariantList&) {
            return c.query("SELECT COUNT(*) AS N FROM DEDUVUROZ..tbLine");
        },
        db::Access::ReadOnly);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const quint64 before = conn.roundTrips();
        EXPECT_EQ(conn.cached(DB_HERE, "SELECT COUNT(*) FROM DEDUVUROZ..tbLine WHERE Qty = ?")
                      .bind(1, run)
                      .query()
                      .integer(0),
                  0);
        EXPECT_EQ(conn.roundTrips() - before, 1u);
    }
    quint64 before = conn.roundTrips();
    db::withImmediateTransaction(conn, [&] {
        insert("a");
        EXPECT_EQ(conn.call("DEDUVUROZ", "spCount").integer(0), 1);
        EXPECT_EQ(conn.call("DEDUVUROZ", "spCount").integer(0), 1);
    });
    EXPECT_EQ(conn.roundTrips() - before, 4u); // three statements and the commit
    // A reading procedure: its statement; the end of its transaction is not waited for, and
    // the next statement reads its answer first.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        before = conn.roundTrips();
        EXPECT_EQ(conn.call("DEDUVUROZ", "spCountRead").integer(0), 1);
        EXPECT_EQ(conn.roundTrips() - before, 1u);
    }
    // A procedure registered as writing that only read ends as a reading one; one that wrote
    // waits for its commit.
    conn.registerProcedure("DEDUVUROZ", "spAdd", 1, [](db::Connection& c, const QVariantList& a) {
        c.execute("INSERT INTO DEDUVUROZ..tbLine (RefNum, Qty) VALUES (?, 1)", {a.value(0)});
        return db::Recordset();
    });
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        before = conn.roundTrips();
        EXPECT_EQ(conn.call("DEDUVUROZ", "spCount").integer(0), 1);
        EXPECT_EQ(conn.roundTrips() - before, 1u);
    }
    before = conn.roundTrips();
    conn.call("DEDUVUROZ", "spAdd", {"b"});
    EXPECT_EQ(conn.roundTrips() - before, 2u);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbLine").integer(0), 2);
    EXPECT_EQ(conn.transactionDepth(), 0);
    insert("c");
    EXPECT_EQ(refs(), QStringList({"a", "b", "c"}));
    // What libpq sends only outside pipeline mode (a script, rows by COPY) after such an end.
    conn.call("DEDUVUROZ", "spCountRead");
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbMore (N INTEGER); "
                       "CREATE TABLE DEDUVUROZ..tbMore2 (N INTEGER)");
    conn.call("DEDUVUROZ", "spCountRead");
    conn.insertRows("DEDUVUROZ..tbMore", {"N"}, {{1}, {2}});
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbMore").integer(0), 2);
}

// Two workstations on one database: `writer` for the saves, `reader` for the reads, which give
// up with errnum::Timeout after one second of waiting for a lock.
class TwoWorkstationsTest : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        const db::ConnectionInfo shared = database().sharedInfo();
        for (db::Connection* c : {&writer, &reader}) {
            c->setCatalog(db::tests::catalog());
            c->Open(shared);
        }
        writer.executeScript("CREATE TABLE DEDUVUROZ..tbHeld (K TEXT NOCASE, N INTEGER)");
        writer.execute("INSERT INTO DEDUVUROZ..tbHeld (K, N) VALUES ('a', 1)");
        reader.setCommandTimeout(1);
        reader.registerProcedure(
            "DEDUVUROZ", "spRead", 0,
            [](db::Connection& c, const QVariantList&) {
                return c.query("SELECT N FROM DEDUVUROZ..tbHeld WHERE K = 'a'");
            },
            db::Access::ReadOnly);
        reader.registerProcedure("DEDUVUROZ", "spWrite", 0,
                                 [](db::Connection& c, const QVariantList&) {
                                     c.execute("UPDATE DEDUVUROZ..tbHeld SET N = 3 WHERE K = 'a'");
                                     return db::Recordset();
                                 });
    }
    void TearDown() override
    {
        writer.Close();
        reader.Close();
        BackendTest::TearDown();
    }
    db::Connection writer;
    db::Connection reader;
};

// While one workstation's save is open, another's queries and reading procedures return at
// once with the last committed state; only a write waits (here until it gives up).
TEST_P(TwoWorkstationsTest, ReadsDoNotWaitForAnotherWorkstationsSave)
{
    db::Transaction save(writer);
    writer.execute("UPDATE DEDUVUROZ..tbHeld SET N = 2 WHERE K = 'a'");
    writer.execute("INSERT INTO DEDUVUROZ..tbHeld (K, N) VALUES ('b', 1)");

    EXPECT_EQ(reader.query("SELECT N FROM DEDUVUROZ..tbHeld WHERE K = 'a'").integer(0), 1);
    EXPECT_EQ(reader.query("SELECT COUNT(*) FROM DEDUVUROZ..tbHeld").integer(0), 1);
    EXPECT_EQ(reader.call("DEDUVUROZ", "spRead").integer(0), 1);
    try {
        reader.call("DEDUVUROZ", "spWrite");
        ADD_FAILURE() << "wrote through another workstation's open save";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::Timeout) << e.what();
    }
    EXPECT_EQ(reader.transactionDepth(), 0);

    save.commit();
    EXPECT_EQ(reader.call("DEDUVUROZ", "spRead").integer(0), 2);
    reader.call("DEDUVUROZ", "spWrite");
    EXPECT_EQ(writer.query("SELECT N FROM DEDUVUROZ..tbHeld WHERE K = 'a'").integer(0), 3);
}

// A Max + 1 whose number another workstation takes in the meantime: SQLite lets the other wait
// (and here give up); the server lets it go first and runs this one again with the next number.
TEST_P(TwoWorkstationsTest, SerializableWorkRunsAgainWhenAnotherTookItsNumber)
{
    writer.executeScript("CREATE TABLE DEDUVUROZ..tbSeq (Seq INTEGER)");
    const auto nextNumber = [](db::Connection& c) {
        const qlonglong next =
            c.query("SELECT COALESCE(MAX(Seq), 0) + 1 FROM DEDUVUROZ..tbSeq").integer(0);
        c.execute("INSERT INTO DEDUVUROZ..tbSeq (Seq) VALUES (?)", {next});
        return next;
    };
    int attempts = 0;
    bool otherSaved = false;
    const qlonglong mine = db::withSerializableTransaction(writer, [&] {
        ++attempts;
        const qlonglong seen =
            writer.query("SELECT COALESCE(MAX(Seq), 0) FROM DEDUVUROZ..tbSeq").integer(0);
        if (attempts == 1) {
            try {
                db::withSerializableTransaction(reader, [&] { return nextNumber(reader); });
                otherSaved = true;
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.Number(), db::errnum::Timeout) << e.what();
            }
        }
        writer.execute("INSERT INTO DEDUVUROZ..tbSeq (Seq) VALUES (?)", {seen + 1});
        return seen + 1;
    });
    if (kind() == db::BackendKind::Sqlite) {
        EXPECT_FALSE(otherSaved);
        EXPECT_EQ(attempts, 1);
        EXPECT_EQ(mine, 1);
    } else {
        EXPECT_TRUE(otherSaved);
        EXPECT_EQ(attempts, 2);
        EXPECT_EQ(mine, 2);
    }
    const db::Recordset rs =
        writer.query("SELECT COUNT(*) AS N, COUNT(DISTINCT Seq) AS Numbers FROM DEDUVUROZ..tbSeq");
    EXPECT_EQ(rs.integer(u"N"), otherSaved ? 2 : 1);
    EXPECT_EQ(rs.integer(u"Numbers"), rs.integer(u"N"));
}

RIS_DB_INSTANTIATE_BACKENDS(TransactionTest);
RIS_DB_INSTANTIATE_BACKENDS(TwoWorkstationsTest);

} // namespace
