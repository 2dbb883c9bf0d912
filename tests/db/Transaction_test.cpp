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

RIS_DB_INSTANTIATE_BACKENDS(TransactionTest);

} // namespace
