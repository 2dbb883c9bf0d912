#include <db/Counter.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>

#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class CounterTest : public dbtest::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        conn.executeScript("CREATE TABLE DEDUVUROZ..tbCTOpd (CSlip INTEGER);"
                           "CREATE TABLE DEDUVUROZ..tbCounters (Name TEXT NOCASE, N INTEGER)");
    }
    std::optional<qlonglong> draw(const QString& table, const QString& column,
                                  const QString& where = {}, const QVariantList& params = {},
                                  qlonglong nullValue = 0)
    {
        return db::withImmediateTransaction(
            conn, [&] { return db::drawCounter(conn, table, column, where, params, nullValue); });
    }
};

TEST_P(CounterTest, DrawsTheStoredValueAndLeavesItOneHigher)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (41)");
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), 41);
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), 42);
    EXPECT_EQ(conn.query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0), 43);
}

TEST_P(CounterTest, RowsKeyedByNameAndNullCounters)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbCounters VALUES ('walkin', 7), ('memo', NULL)");
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("WALKIN")}), 7);
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("memo")}, 1), 1);
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("memo")}, 1), 2);
    EXPECT_EQ(draw("DEDUVUROZ..tbCounters", "N", "Name = ?", {QStringLiteral("none")}),
              std::nullopt);
}

TEST_P(CounterTest, EmptyOrAmbiguousCounterAdvancesNothing)
{
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), std::nullopt);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbCTOpd").integer(0), 0);

    conn.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (5), (9)");
    // Even a caller that carries on after the refusal commits no advanced counter.
    db::withImmediateTransaction(conn, [&] {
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
                         conn.execute("INSERT INTO DEDUVUROZ..tbNoSuchTable VALUES (1)");
                     }),
                 platform::Error);
    EXPECT_EQ(draw("DEDUVUROZ..tbCTOpd", "CSlip"), 1);
}

// Two workstations draw at the same time from one counter: every number once, none skipped.
TEST_P(CounterTest, TwoProcessesNeverDrawTheSameNumber)
{
    const db::ConnectionInfo shared = database().sharedInfo();
    db::Connection setup;
    setup.Open(shared);
    if (kind() == db::BackendKind::Sqlite)
        setup.executeScript("CREATE TABLE DEDUVUROZ..tbCTOpd (CSlip INTEGER)");
    setup.execute("INSERT INTO DEDUVUROZ..tbCTOpd (CSlip) VALUES (1)");

    constexpr int kEach = 10000;
    const QStringList args = {"draw", shared.where,
                              shared.schemaPrefix.isEmpty() ? "-" : shared.schemaPrefix,
                              QString::number(kEach)};
    QProcess first, second;
    first.start(RIS_DB_CHILD, args);
    second.start(RIS_DB_CHILD, args);
    QSet<qlonglong> seen;
    int drawn = 0;
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            seen.insert(line.toLongLong());
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 2 * kEach);
    EXPECT_EQ(seen.size(), 2 * kEach);
    EXPECT_TRUE(seen.contains(1) && seen.contains(2 * kEach));
    EXPECT_EQ(setup.query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0), 2 * kEach + 1);
}

// The numbers the program reads and increments itself (Max + 1) inside one transaction are as
// safe as a counter: the transactions of two workstations do not interleave.
TEST_P(CounterTest, TransactionsOfTwoProcessesDoNotInterleave)
{
    const db::ConnectionInfo shared = database().sharedInfo();
    db::Connection setup;
    setup.Open(shared);
    setup.executeScript("CREATE TABLE DEDUVUROZ..tbSeq (Seq INTEGER)");

    constexpr int kEach = 1000;
    const QStringList args = {"maxplus", shared.where,
                              shared.schemaPrefix.isEmpty() ? "-" : shared.schemaPrefix,
                              QString::number(kEach)};
    QProcess first, second;
    first.start(RIS_DB_CHILD, args);
    second.start(RIS_DB_CHILD, args);
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const db::Recordset rs =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT Seq) AS Numbers, MAX(Seq) AS Last "
                    "FROM DEDUVUROZ..tbSeq");
    EXPECT_EQ(rs.integer(u"N"), 2 * kEach);
    EXPECT_EQ(rs.integer(u"Numbers"), 2 * kEach);
    EXPECT_EQ(rs.integer(u"Last"), 2 * kEach);
}

RIS_DB_INSTANTIATE_BACKENDS(CounterTest);

// A workstation that dies in the middle of a save leaves none of it behind.
class InterruptedSaveTest : public dbtest::BackendTest {};

TEST_P(InterruptedSaveTest, KilledProcessLeavesNoRow)
{
    const db::ConnectionInfo shared = database().sharedInfo();
    db::Connection setup;
    setup.Open(shared);
    setup.executeScript("CREATE TABLE DEDUVUROZ..tbSave (RefNum TEXT NOCASE)");

    QProcess child;
    child.start(RIS_DB_CHILD,
                {"hold", shared.where, shared.schemaPrefix.isEmpty() ? "-" : shared.schemaPrefix});
    ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "ready");
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));

    db::Connection after;
    after.Open(shared);
    EXPECT_EQ(after.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSave").integer(0), 0);
    // The dead process's lock is gone: the next save goes through.
    db::withImmediateTransaction(
        after, [&] { after.execute("INSERT INTO DEDUVUROZ..tbSave (RefNum) VALUES ('next')"); });
    EXPECT_EQ(after.query("SELECT COUNT(*) FROM DEDUVUROZ..tbSave").integer(0), 1);
}

RIS_DB_INSTANTIATE_BACKENDS(InterruptedSaveTest);

} // namespace
