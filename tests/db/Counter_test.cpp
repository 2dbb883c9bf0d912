/*
 * Tests db::drawCounter on each backend. It returns a counter column's stored value and leaves the
 * column one higher, and the fixture's draw helper wraps each call in an immediate transaction. A
 * filter with parameters picks one row of a keyed table, and a NULL counter draws the given
 * nullValue. No matching row gives nullopt, and two matching rows throw. Other tests start several
 * child processes through runWorkstations on a shared database, then check from a separate
 * connection that each number drawn appears once, and that a killed child leaves no row and no
 * lock.
 */
#include <db/Counter.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>

#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

class CounterTest : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        // tbCTOpd starts empty, and each test inserts the counter rows it needs. Name is NOCASE,
        // so 'WALKIN' below finds the row stored as 'walkin'.
        conn.executeScript("CREATE TABLE DEDUVUROZ..tbCTOpd (CSlip INTEGER);"
                           "CREATE TABLE DEDUVUROZ..tbCounters (Name TEXT NOCASE, N INTEGER)");
    }
    std::optional<qlonglong> draw(const QString& table, const QString& column,
                                  const QString& where = {}, const QVariantList& params = {},
                                  qlonglong nullValue = 0)
    {
        // Each draw runs in its own transaction that ends on return, so the next draw sees this
        // one's increment.
        return db::withImmediateTransaction(
            conn, [&] { return db::drawCounter(conn, table, column, where, params, nullValue); });
    }
};

TEST_P(CounterTest, DrawsTheStoredValueAndLeavesItOneHigher)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (41)");
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), 41);
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), 42);
    // The draws gave 41 and then 42, and the row ends at 43: the stored value is always the next
    // number to hand out.
    EXPECT_EQ(conn.query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0), 43);
}

TEST_P(CounterTest, RowsKeyedByNameAndNullCounters)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbCounters VALUES ('walkin', 7), ('memo', NULL)");
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("WALKIN")}), 7);
    // The NULL row draws the nullValue 1 and is left at 2, which the next draw returns.
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("memo")}, 1), 1);
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("memo")}, 1), 2);
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("none")}),
              std::nullopt);
}

TEST_P(CounterTest, EmptyOrAmbiguousCounterAdvancesNothing)
{
    // With no row there is nothing to draw, and the draw inserts no row to start a counter.
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), std::nullopt);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbCTOpd").integer(0), 0);

    conn.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (5), (9)");
    // Even a caller that carries on after the refusal commits no advanced counter.
    db::withImmediateTransaction(conn, [&] {
        // With no filter both rows match, so the draw throws. The lambda takes the throw, so the
        // transaction ends normally. The sum 5 + 9 = 14 shows that neither row was advanced.
        EXPECT_THROW(db::drawCounter(conn, "DEDUVUROZ..tbCTOpd", "CSlip"), platform::Error);
    });
    EXPECT_EQ(conn.query("SELECT SUM(CSlip) AS Total FROM DEDUVUROZ..tbCTOpd").integer(0), 14);
}

TEST_P(CounterTest, NumberDrawnInAFailedSaveIsGivenBack)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (1)");
    EXPECT_THROW(db::withImmediateTransaction(
                     conn,
                     [&] {
                         db::drawCounter(conn, "DEDUVUROZ..tbCTOpd", "CSlip");
                         // The missing table makes the transaction fail after the draw, so the
                         // increment is rolled back with it and 1 is drawn again below.
                         conn.execute("INSERT INTO DEDUVUROZ..tbNoSuchTable VALUES (1)");
                     }),
                 platform::Error);
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), 1);
}

// Runs `processes` workstations at once, each `test_db_child <mode> ... <count>`, and returns
// what they printed, one line a value; fails the test when one of them fails.
QList<QByteArray> runWorkstations(const db::ConnectionInfo& shared, const QString& mode,
                                  int processes, int count)
{
    // Every child gets the same arguments. An empty schema prefix is passed as "-" so that it
    // still holds its place in the list.
    const QStringList args = {mode, shared.where,
                              shared.schemaPrefix.isEmpty() ? "-" : shared.schemaPrefix,
                              QString::number(count)};
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < processes; ++i) {
        children.push_back(std::make_unique<QProcess>());
        // All children are started before any is waited on, so their saves overlap.
        children.back()->start(RIS_DB_CHILD, args);
    }
    QList<QByteArray> lines;
    for (const auto& p : children) {
        // Each child is given up to 300000 ms, that is five minutes. A child's stderr is shown
        // when its exit code is not 0.
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // Each non-empty output line is one value. The lines of all children go into one list, in
        // child order.
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                lines << line;
        }
    }
    return lines;
}

constexpr int kWorkstations = 8;

// Eight workstations save at the same time, each save drawing a number from one counter and
// writing a row with it: every number once, none skipped, no row lost.
TEST_P(CounterTest, WorkstationsSavingAtOnceDrawEachNumberOnceAndLoseNoRow)
{
    const db::ConnectionInfo shared = database().sharedInfo();
    db::Connection setup;
    setup.setCatalog(db::tests::catalog());
    setup.Open(shared);
    // On SQLite the shared database lacks the fixture's tables, so the counter table is made here.
    // The insert below runs on every backend.
    if (kind() == db::BackendKind::Sqlite)
        setup.executeScript("CREATE TABLE DEDUVUROZ..tbCTOpd (CSlip INTEGER)");
    setup.executeScript("CREATE TABLE DEDUVUROZ..tbSaved (Slip INTEGER, Worker TEXT)");
    setup.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (1)");

    constexpr int kEach = 1000;
    // 8 workstations × 1000 saves = 8000 numbers from a counter starting at 1, so 1 through 8000
    // must each appear once and the counter must end at 8001.
    constexpr int kAll = kWorkstations * kEach;
    const QList<QByteArray> printed = runWorkstations(shared, "save", kWorkstations, kEach);
    QSet<qlonglong> seen;
    for (const QByteArray& line : printed)
        seen.insert(line.toLongLong());
    EXPECT_EQ(printed.size(), kAll);
    EXPECT_EQ(seen.size(), kAll);
    EXPECT_TRUE(seen.contains(1) && seen.contains(kAll));
    EXPECT_EQ(setup.query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0), kAll + 1);
    const db::Recordset rows =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT Slip) AS Numbers, MIN(Slip) AS First, "
                    "MAX(Slip) AS Last, COUNT(DISTINCT Worker) AS Workers "
                    "FROM DEDUVUROZ..tbSaved");
    EXPECT_EQ(rows.integer(u"N"), kAll);
    EXPECT_EQ(rows.integer(u"Numbers"), kAll);
    EXPECT_EQ(rows.integer(u"First"), 1);
    EXPECT_EQ(rows.integer(u"Last"), kAll);
    // The saved rows must carry 8 distinct Worker values, one for each child.
    EXPECT_EQ(rows.integer(u"Workers"), kWorkstations);
}

// The numbers the program reads and increments itself (Max + 1) in a serializable transaction
// are as safe as a counter, although the server lets the transactions of several workstations
// run side by side.
TEST_P(CounterTest, MaxPlusOneOfWorkstationsAtOnceNumbersEachRowOnce)
{
    const db::ConnectionInfo shared = database().sharedInfo();
    db::Connection setup;
    setup.setCatalog(db::tests::catalog());
    setup.Open(shared);
    setup.executeScript("CREATE TABLE DEDUVUROZ..tbSeq (Seq INTEGER)");

    constexpr int kEach = 250;
    runWorkstations(shared, "maxplus", kWorkstations, kEach);
    const db::Recordset rs =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT Seq) AS Numbers, MAX(Seq) AS Last "
                    "FROM DEDUVUROZ..tbSeq");
    // 8 × 250 = 2000 rows: the count, the distinct count and the maximum of Seq must all be 2000.
    EXPECT_EQ(rs.integer(u"N"), kWorkstations * kEach);
    EXPECT_EQ(rs.integer(u"Numbers"), kWorkstations * kEach);
    EXPECT_EQ(rs.integer(u"Last"), kWorkstations * kEach);
}

RIS_DB_INSTANTIATE_BACKENDS(CounterTest);

// A workstation that dies in the middle of a save leaves none of it behind.
class InterruptedSaveTest : public db::tests::BackendTest {};

TEST_P(InterruptedSaveTest, KilledProcessLeavesNoRow)
{
    const db::ConnectionInfo shared = database().sharedInfo();
    db::Connection setup;
    setup.setCatalog(db::tests::catalog());
    setup.Open(shared);
    setup.executeScript("CREATE TABLE DEDUVUROZ..tbSave (RefNum TEXT NOCASE)");

    QProcess child;
    // The child runs in "hold" mode and must print "ready" before it is killed.
    child.start(RIS_DB_CHILD,
                {"hold", shared.where, shared.schemaPrefix.isEmpty() ? "-" : shared.schemaPrefix});
    ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "ready");
    // kill() ends the child at once, without letting it finish or roll back its own save.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));

    db::Connection after;
    after.setCatalog(db::tests::catalog());
    after.Open(shared);
    // A new connection checks that no row of the killed child's save remains.
    EXPECT_EQ(after.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSave").integer(0), 0);
    // The dead process's lock is gone: the next save goes through.
    db::withImmediateTransaction(
        after, [&] { after.execute("INSERT INTO DEDUVUROZ..tbSave (RefNum) VALUES ('next')"); });
    EXPECT_EQ(after.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSave").integer(0), 1);
}

RIS_DB_INSTANTIATE_BACKENDS(InterruptedSaveTest);

} // namespace
