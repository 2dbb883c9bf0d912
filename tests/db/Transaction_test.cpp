#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>

#include <gtest/gtest.h>

namespace {

class TransactionTest : public dbtest::BackendTest {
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

// Two workstations on one database: `writer` for the saves, `reader` for the reads, which give
// up with errnum::Timeout after one second of waiting for a lock.
class TwoWorkstationsTest : public dbtest::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        const db::ConnectionInfo shared = database().sharedInfo();
        for (db::Connection* c : {&writer, &reader}) {
            c->setCatalog(dbtest::catalog());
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
