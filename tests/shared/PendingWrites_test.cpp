/*
 * Checks writes made after a save: activity-log lines from Update_LogFile and the clearing of a
 * request's open mark. When such a write meets a database fault it waits in pendingWrites, and a
 * later write or retryPendingWrites tries it again in order. It is given up after kMaxFailures
 * refusals or at endLogin, and each case is recorded in the error log. The fixture logs CLK001 in,
 * which creates a login row whose Remarks start as "LogIn:", picks the first ultrasound request,
 * and sends the error log to a temporary file. fail() installs an injected fault, and healed()
 * removes it.
 */
#include <db/Transaction.h>
#include <platform/runtime/ErrorLog.h>
#include <shared/LoginSession.h>
#include <shared/PendingWrites.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>
#include <support/db/InjectedFault.h>
#include <support/program/ProgramFixture.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

using shared::functions;
using shared::loginSession;
using shared::pendingWrites;

namespace {

// What is written for the record after a save, meeting a database that cannot take it: CLK001's
// log-in row of this run, and a request of the demo's ultrasound department that he has open.
class PendingWritesTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_previousLog = platform::errorLogFile();
        // log() reads this file, so it sees only this test's lines. TearDown sets back the
        // previous log file.
        platform::setErrorLogFile(m_dir.filePath("ris.log"));
        loginSession().CurrentEmployeeCode = "CLK001";
        // The sequence returned by the login procedure names the row that remarks() reads.
        loginSession().LogSequence =
            conn()
                .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "CLK001", "LogIn:", "", ""})
                .integer(0);
        const db::Recordset rs =
            conn().query("SELECT RequestNum, HospNum FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'US' ORDER BY RequestNum LIMIT 1");
        request = rs.text(0);
        hospNum = rs.text(1);
    }
    void TearDown() override
    {
        // The fault is removed before the base fixture tears down.
        failing.reset();
        ProgramFixture::TearDown();
        platform::setErrorLogFile(m_previousLog);
    }

    // From now on, every write of `table` of kind `operation` meets `cause`, until healed().
    void fail(const char* table, const char* operation,
              platform::ErrorCause cause = platform::ErrorCause::DiskFull)
    {
        // Each engine fault of this backend with the wanted cause is emplaced. When several match,
        // the last one stays, because emplace destroys the value already held.
        for (const db::tests::EngineFault& f : db::tests::engineFaults(conn().kind()))
            if (f.cause == cause)
                failing.emplace(conn(), table, operation, f);
    }
    void healed() { failing.reset(); }

    QString remarks()
    {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {loginSession().LogSequence})
            .text(0);
    }
    QString mark()
    {
        return conn()
            .query("SELECT COALESCE(isResultOngoing, '') FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = ? AND HospNum = ?",
                   {request, hospNum})
            .text(0);
    }
    QString log()
    {
        QFile file(m_dir.filePath("ris.log"));
        // A missing log file reads as empty text.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString request, hospNum;
    std::optional<db::tests::InjectedFault> failing;

private:
    QTemporaryDir m_dir;
    QString m_previousLog;
};

TEST_F(PendingWritesTest, ActivityLinesThatFailWaitAndAreWrittenInTheirOrder)
{
    fail("DEDUVUROZ..tbDeduvuroz_UserLogin", "UPDATE");
    EXPECT_FALSE(functions().Update_LogFile("CLK001", "Click Save; "));
    EXPECT_FALSE(functions().Update_LogFile("CLK001", "Click Print; "));
    // Neither line reached the row, and both wait.
    EXPECT_EQ(remarks(), "LogIn:");
    EXPECT_EQ(pendingWrites().waiting(), 2);
    // The log keeps what the user did, whatever becomes of the line.
    EXPECT_TRUE(log().contains("Click Save; ")) << log().toStdString();
    EXPECT_TRUE(log().contains("The disk of the database is full.")) << log().toStdString();

    healed();
    // After the fault is healed, the next line first writes the two that wait, so the Remarks grow
    // in the order the lines were made.
    EXPECT_TRUE(functions().Update_LogFile("CLK001", "Exit; "));
    EXPECT_EQ(remarks(), "LogIn:Click Save; Click Print; Exit; ");
    EXPECT_EQ(pendingWrites().waiting(), 0);
}

TEST_F(PendingWritesTest, TheTimersTickWritesWhatWaitsAndAClearedMarkIsClearedThen)
{
    // Marks the request as open by CLK001 in this run's login, so there is a mark for the release
    // to clear.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = 'CLK001', "
                   "OngoingRun = ? WHERE RequestNum = ? AND HospNum = ?",
                   {loginSession().LogSequence, request, hospNum});
    fail("DEDUVUROZ..tbDeduvurozRequests", "UPDATE", platform::ErrorCause::Busy);
    shared::releaseOngoingResult(request, hospNum, "US");
    EXPECT_EQ(mark(), "CLK001");
    // A retry while the table is still busy leaves the clearing waiting.
    shared::retryPendingWrites(); // still held
    EXPECT_EQ(mark(), "CLK001");
    EXPECT_EQ(pendingWrites().waiting(), 1);

    healed();
    shared::retryPendingWrites();
    EXPECT_EQ(mark(), "");
    EXPECT_EQ(pendingWrites().waiting(), 0);
    EXPECT_TRUE(log().contains("Written at last: the clearing of CLK001's open mark"))
        << log().toStdString();
}

TEST_F(PendingWritesTest, AWriteTheDatabaseRefusesIsGivenUpAfterAFewTriesAndRecorded)
{
    fail("DEDUVUROZ..tbDeduvuroz_UserLogin", "UPDATE", platform::ErrorCause::Refused);
    EXPECT_FALSE(functions().Update_LogFile("CLK001", "Click Save; "));
    // The call above is the first failure and the loop adds kMaxFailures − 1 retries. With the log
    // text saying 3 times, that is the attempt plus ticks 1 and 2, after which the line is
    // dropped.
    for (int tick = 1; tick < shared::PendingWrites::kMaxFailures; ++tick) {
        EXPECT_EQ(pendingWrites().waiting(), 1);
        shared::retryPendingWrites();
    }
    EXPECT_EQ(pendingWrites().waiting(), 0);
    EXPECT_TRUE(log().contains("Given up (the database refused it 3 times): the activity-log "
                               "line of CLK001"))
        << log().toStdString();
}

TEST_F(PendingWritesTest, WhatStillWaitsWhenTheLogInEndsIsRecordedAsLost)
{
    fail("DEDUVUROZ..tbDeduvuroz_UserLogin", "UPDATE");
    functions().Update_LogFile("CLK001", "Click Save; ");
    healed(); // the end of the log-in closes its connection, which the fault was made on
    // Ending the login records every waiting write as lost and empties the queue.
    shared::prog().endLogin();
    EXPECT_TRUE(log().contains("Given up (the log-in ended): the activity-log line of CLK001 "))
        << log().toStdString();
    EXPECT_EQ(pendingWrites().waiting(), 0); // the next log-in starts with nothing waiting
}

TEST_F(PendingWritesTest, ALineThatFailsInsideASaveLeavesTheSaveAloneAndWaits)
{
    fail("DEDUVUROZ..tbDeduvuroz_UserLogin", "UPDATE");
    // Inside an immediate transaction the two log lines fail, but the request update still
    // commits, and the lines are written at the next retry.
    db::withImmediateTransaction(conn(), [&] {
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET ImagingReason = 'saved' "
                       "WHERE RequestNum = ? AND HospNum = ?",
                       {request, hospNum});
        EXPECT_FALSE(functions().Update_LogFile("CLK001", "Click Save; "));
        EXPECT_FALSE(functions().Update_LogFile("CLK001", "Click Print; "));
    });
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "ImagingReason = 'saved'"), 1);
    EXPECT_EQ(pendingWrites().waiting(), 2);
    healed();
    shared::retryPendingWrites();
    EXPECT_EQ(remarks(), "LogIn:Click Save; Click Print; ");
}

} // namespace
