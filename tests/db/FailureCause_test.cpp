/*
 * Tests how a failing statement of a save reaches the user and the log on each backend.
 * InjectedFault makes one kind of statement on tbFaulty fail with each fault from
 * engineFaults(kind()). The tests check the error's cause, the user text from causeText and
 * saveFailureText, a Detail holding the engine text and a Source holding the statement, and that
 * no row and no open transaction remain. Procedures registered on the connection show failures
 * inside a call, a trigger's own message appears as a refusal, and RIS_LOG_CAUGHT writes to a
 * temporary log. A plain TEST checks saveFailureText on errors built by hand.
 */
#include <db/Errors.h>
#include <db/Transaction.h>
#include <platform/runtime/ErrorLog.h>
#include <support/db/DbTest.h>
#include <support/db/InjectedFault.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::ErrorCause;

// A failing statement of a save, on each backend: what the person is told, and what the log keeps.
class FailureCauseTest : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        // ID is the primary key, so the insert of ID 1 in save() works only while that row is
        // absent. Each fault is expected to leave 0 rows, so the loops can save again.
        conn.executeScript("CREATE TABLE DEDUVUROZ..tbFaulty (ID INTEGER NOT NULL PRIMARY KEY, "
                           "Name TEXT NOCASE)");
    }
    // Adds a row and names it in one transaction, as a save of two statements does.
    void save()
    {
        db::withImmediateTransaction(conn, [&] {
            // The INSERT runs before the UPDATE, so a fault injected on UPDATE fails after a row
            // was written. rows() == 0 afterwards then shows that the rollback took that row.
            conn.execute("INSERT INTO DEDUVUROZ..tbFaulty (ID, Name) VALUES (?, ?)", {1, "new"});
            conn.execute("UPDATE DEDUVUROZ..tbFaulty SET Name = ? WHERE ID = ?", {"named", 1});
        });
    }
    qlonglong rows() { return conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbFaulty").integer(0); }
};

TEST_P(FailureCauseTest, AnEngineFailureIsToldByItsCauseAndItsTextAndStatementGoToTheLog)
{
    for (const db::tests::EngineFault& fault : db::tests::engineFaults(kind())) {
        SCOPED_TRACE(fault.name);
        const QString engineText = QString::fromUtf8(fault.engineText);
        try {
            // It is declared inside the try block, so it is destroyed before the checks after the
            // catch and before the next fault.
            db::tests::InjectedFault injected(conn, "DEDUVUROZ..tbFaulty", "UPDATE", fault);
            save();
            ADD_FAILURE() << "the save went through";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Cause(), fault.cause);
            EXPECT_EQ(e.Description(), db::causeText(fault.cause));
            EXPECT_TRUE(e.Detail().contains(engineText)) << e.what();
            EXPECT_TRUE(e.Source().contains("UPDATE DEDUVUROZ..tbFaulty")) << e.what();
            const QString told = db::saveFailureText(e);
            // For these engine faults the told text is the cause's text followed by " Nothing was
            // saved.", and the engine text stays in Detail only.
            EXPECT_EQ(told, db::causeText(fault.cause) + " Nothing was saved.");
        }
        EXPECT_EQ(rows(), 0); // the row the first statement added went with the transaction
        // Depth 0 means the failure closed the transaction instead of leaving it open for the next
        // save.
        EXPECT_EQ(conn.transactionDepth(), 0);
    }
    // The connection goes on working afterwards.
    save();
    EXPECT_EQ(rows(), 1);
}

TEST_P(FailureCauseTest, AFailureInsideAProcedureNamesTheProcedureAndTheStatementForTheLogOnly)
{
    conn.registerProcedure("DEDUVUROZ", "spFaulty", 0,
                           [this](db::Connection&, const QVariantList&) {
                               save();
                               return db::Recordset();
                           });
    // The first engine fault is asserted to be DiskFull, and the message check below depends on
    // that.
    const db::tests::EngineFault full = db::tests::engineFaults(kind()).front();
    ASSERT_EQ(full.cause, ErrorCause::DiskFull);
    // The fault is injected on INSERT, so the first statement of save() inside the procedure
    // fails.
    db::tests::InjectedFault injected(conn, "DEDUVUROZ..tbFaulty", "INSERT", full);
    try {
        conn.call("DEDUVUROZ", "spFaulty");
        FAIL() << "the procedure went through";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "The disk of the database is full.");
        // Source puts the procedure name, "DEDUVUROZ..spFaulty: ", before the statement, while
        // Description keeps only the cause's text.
        EXPECT_TRUE(e.Source().startsWith("DEDUVUROZ..spFaulty: INSERT INTO")) << e.what();
        EXPECT_TRUE(e.Detail().contains(QString::fromUtf8(full.engineText))) << e.what();
        // One failure inside the call leaves exactly one entry in the connection's Errors().
        EXPECT_EQ(conn.Errors().size(), 1);
    }
    EXPECT_EQ(rows(), 0);
}

// A failure inside a procedure called within a save: where the engine keeps the save's
// transaction (PostgreSQL), the save goes on with what it wrote before; where the engine ends the
// whole transaction (SQLite after a disk error), the save can only fail. Never half of it stays.
TEST_P(FailureCauseTest, AFailureThatEndsTheWholeTransactionLeavesNothingHalfWritten)
{
    conn.registerProcedure(
        "DEDUVUROZ", "spFaultyName", 0, [](db::Connection& c, const QVariantList&) {
            c.execute("UPDATE DEDUVUROZ..tbFaulty SET Name = ? WHERE ID = ?", {"named", 1});
            return db::Recordset();
        });
    for (const db::tests::EngineFault& fault : db::tests::engineFaults(kind())) {
        SCOPED_TRACE(fault.name);
        // The table is cleared each round, because IDs 1 and 2 are inserted again and ID is the
        // primary key.
        conn.execute("DELETE FROM DEDUVUROZ..tbFaulty");
        db::tests::InjectedFault injected(conn, "DEDUVUROZ..tbFaulty", "UPDATE", fault);
        bool saved = false;
        try {
            db::withImmediateTransaction(conn, [&] {
                conn.execute("INSERT INTO DEDUVUROZ..tbFaulty (ID, Name) VALUES (?, ?)",
                             {1, "new"});
                // The save catches the procedure's failure and carries on, so the engine alone
                // decides whether the later INSERT and the commit can still succeed.
                EXPECT_THROW(conn.call("DEDUVUROZ", "spFaultyName"), platform::Error);
                conn.execute("INSERT INTO DEDUVUROZ..tbFaulty (ID, Name) VALUES (?, ?)",
                             {2, "second"});
            });
            // saved is set only when the commit went through. Then both rows are there; otherwise
            // there are none, and only SQLite may throw here.
            saved = true;
        } catch (const platform::Error& e) {
            EXPECT_EQ(kind(), db::BackendKind::Sqlite) << e.what();
        }
        EXPECT_EQ(rows(), saved ? 2 : 0);
        EXPECT_EQ(conn.transactionDepth(), 0);
    }
}

TEST_P(FailureCauseTest, ATriggersOwnMessageIsTheDatabasesWordToTheUser)

{
    // Both branches refuse every UPDATE on tbFaulty with the same text, and the second statement
    // of save() hits that refusal.
    if (kind() == db::BackendKind::Sqlite) {
        conn.executeScript("CREATE TRIGGER DEDUVUROZ..trLocked BEFORE UPDATE ON "
                           "DEDUVUROZ..tbFaulty BEGIN SELECT RAISE(ABORT, 'The slip is locked.'); "
                           "END");
    } else {
        conn.executeScript("CREATE FUNCTION DEDUVUROZ..fnLocked() RETURNS trigger LANGUAGE "
                           "plpgsql AS 'BEGIN RAISE EXCEPTION ''The slip is locked.''; END'");
        // Table and function names go through backendName here instead of the DEDUVUROZ.. form the
        // other statements use.
        conn.executeScript("CREATE TRIGGER trLocked BEFORE UPDATE ON " +
                           conn.backendName("DEDUVUROZ", "tbFaulty") +
                           " FOR EACH ROW EXECUTE FUNCTION " +
                           conn.backendName("DEDUVUROZ", "fnLocked") + "()");
    }
    try {
        save();
        FAIL() << "the save went through";
    } catch (const platform::Error& e) {
        // A trigger's refusal has the cause Refused, and its own text becomes the message with "
        // Nothing was saved." added.
        EXPECT_EQ(e.Cause(), ErrorCause::Refused);
        EXPECT_EQ(db::saveFailureText(e), "The slip is locked. Nothing was saved.");
    }
    EXPECT_EQ(rows(), 0);
}

TEST_P(FailureCauseTest, TheLogLineOfACaughtFailureHoldsWhatTheMessageLeavesOut)
{
    QTemporaryDir dir;
    // The previous log file is kept so it can be restored before this test reads its own log.
    const QString previous = platform::errorLogFile();
    platform::setErrorLogFile(dir.filePath("ris.log"));
    // Index 3 of the fault list is asserted to be the Busy fault.
    const db::tests::EngineFault busy = db::tests::engineFaults(kind()).at(3);
    ASSERT_EQ(busy.cause, ErrorCause::Busy);
    try {
        db::tests::InjectedFault injected(conn, "DEDUVUROZ..tbFaulty", "UPDATE", busy);
        save();
        ADD_FAILURE() << "the save went through";
    } catch (const platform::Error& e) {
        // The caught error is written to the temporary log. The user text below leaves out the
        // engine text and the statement, and the log line must hold both.
        RIS_LOG_CAUGHT(e);
        EXPECT_EQ(db::saveFailureText(e), "Another workstation holds the record and did not let "
                                          "it go in time. Nothing was saved.");
    }
    // The previous log is restored before the file is read. dir still exists until the end of the
    // test.
    platform::setErrorLogFile(previous);
    QFile log(dir.filePath("ris.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(line.contains(QString::fromUtf8(busy.engineText))) << line.toStdString();
    EXPECT_TRUE(line.contains("UPDATE DEDUVUROZ..tbFaulty SET Name")) << line.toStdString();
}

RIS_DB_INSTANTIATE_BACKENDS(FailureCauseTest);

TEST(SaveFailureText, SaysNothingWasSavedOnceAndNeverForAnOutcomeTheDatabaseMayHaveKept)
{
    // A statement message gets " Nothing was saved." added once. A message that already ends with
    // it is kept as it is. An OutcomeUnknown message gets no such sentence, because the save may
    // have been kept.
    const struct {
        platform::Error error;
        const char* told;
    } cases[] = {
        {platform::Error(platform::errnum::DbStatement, "Request 0000001 already has a saved "
                                                        "result"),
         "Request 0000001 already has a saved result. Nothing was saved."},
        {platform::Error(platform::errnum::DbConnection,
                         "The database server cannot be reached. Nothing was saved.", {},
                         ErrorCause::Unreachable),
         "The database server cannot be reached. Nothing was saved."},
        {platform::Error(platform::errnum::DbConnection,
                         "The database server cannot be reached. The save may not have been "
                         "completed: please look whether it was kept before saving again.",
                         {}, ErrorCause::OutcomeUnknown),
         "The database server cannot be reached. The save may not have been completed: please "
         "look whether it was kept before saving again."},
        {db::engineError(platform::errnum::DbTimeout, ErrorCause::TimedOut,
                         "canceling statement due to statement timeout (SQLSTATE 57014)"),
         "The database did not answer in time. Nothing was saved."},
    };
    // The engineError case is told by its TimedOut cause, and its engine message is not shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(db::saveFailureText(c.error), QString::fromUtf8(c.told));
    }
}

} // namespace
