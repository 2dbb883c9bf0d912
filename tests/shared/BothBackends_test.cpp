/*
 * Runs the shared helpers against each database backend named by the test parameter. Each test
 * opens a run by calling the log-in procedure and puts the returned sequence in the login session.
 * The activity-log helpers append to that run's Remarks, and UpdateRequestAsOngoingResult sets or
 * clears a request's ongoing mark together with the run that holds it. The tests check when
 * another run may take or clear a mark, that clearEndedRunMarks frees the marks of ended runs, and
 * that refused activity lines wait in the pending writes until retryPendingWrites.
 */
#include <db/Connection.h>
#include <shared/LoginSession.h>
#include <shared/PendingWrites.h>
#include <shared/RunAlive.h>
#include <shared/clsFunction.h>
#include <support/db/InjectedFault.h>
#include <support/program/ProgramBackendTest.h>

#include <optional>

using shared::functions;
using shared::loginSession;

namespace {

// The parameter picks the backend, and the instantiation at the end runs every test once per
// backend.
class SharedOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(SharedOnBothBackends, ActivityLogAndOngoingMark)
{
    // The procedure returns the new run's sequence in column 0, and later writes find the run's
    // row through LogSequence.
    const qint64 mine =
        conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "RAD001", "LogIn:", "", ""})
            .integer(0);
    loginSession().CurrentEmployeeCode = "RAD001";
    loginSession().LogSequence = mine;
    // The remark, apostrophe included, is appended after the LogIn: text that the procedure
    // stored.
    EXPECT_TRUE(functions().Update_LogFile("RAD001", "Open Result Entry; it's mine;"));
    EXPECT_EQ(conn()
                  .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                         "WHERE LogSequence = ?",
                         {mine})
                  .text(0),
              "LogIn:Open Result Entry; it's mine;");
    EXPECT_TRUE(functions().NewLog_Update_LogFile("RAD001", "NR-1", "", "", "", "", ""));

    const db::Recordset rs = conn().query("SELECT RequestNum, HospNum FROM "
                                          "DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
                                          "ORDER BY RequestNum LIMIT 1");
    QString tag = "RAD001";
    // A non-empty tag marks the request with that employee, and an empty tag clears it, after
    // which isRequestOngoing answers N.
    functions().UpdateRequestAsOngoingResult(rs.text(0), rs.text(1), "XR", tag);
    EXPECT_EQ(functions().isRequestOngoing(rs.text(0), rs.text(1), "XR", "RAD001"), "RAD001");
    tag.clear();
    functions().UpdateRequestAsOngoingResult(rs.text(0), rs.text(1), "XR", tag);
    EXPECT_EQ(functions().isRequestOngoing(rs.text(0), rs.text(1), "XR", "RAD001"), "N");
}

TEST_P(SharedOnBothBackends, ALogInFreesTheMarksOfTheHoldersRunsThatEnded)
{
    // A run: its log-in row, the workstation it ran at, and whether it logged off.
    const auto run = [&](const char* employee, const char* workstation, bool loggedOff) {
        // Sets the run's workstation, and a null LogOutDate keeps it from having logged off.
        const qint64 sequence =
            conn()
                .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", employee, "LogIn:", "", ""})
                .integer(0);
        conn().execute(
            "UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET Workstation = ?, "
            "LogOutDate = ? WHERE LogSequence = ?",
            {workstation, loggedOff ? QVariant(conn().serverNow()) : QVariant(), sequence});
        return sequence;
    };
    const db::Recordset requests = conn().query("SELECT RequestNum, HospNum FROM "
                                                "DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = "
                                                "'XR' ORDER BY RequestNum LIMIT 5");
    ASSERT_EQ(requests.RecordCount(), 5);
    const struct {
        const char* holder;
        const char* workstation;
        bool loggedOff;
        bool freed;
    } cases[] = {
        {"RAD001", "WS1", false, true},  // this workstation's earlier run: it ended (a crash)
        {"RAD001", "WS2", true, true},   // logged off elsewhere without closing the window
        {"RAD001", "WS2", false, false}, // still running elsewhere
        {"RES001", "WS1", false, false}, // another holder's
    };
    // Each case marks its own request under a run of its own, so the session is switched before
    // every mark.
    for (int i = 0; i < 4; ++i) {
        loginSession().CurrentEmployeeCode = cases[i].holder;
        loginSession().LogSequence = run(cases[i].holder, cases[i].workstation, cases[i].loggedOff);
        QString tag = cases[i].holder;
        functions().UpdateRequestAsOngoingResult(requests.textAt(i, 0), requests.textAt(i, 1), "XR",
                                                 tag);
    }
    // The new run at WS1 marks a request of its own before the clearing runs.
    const qint64 current = run("RAD001", "WS1", false);
    loginSession().CurrentEmployeeCode = "RAD001";
    loginSession().LogSequence = current;
    QString tag = "RAD001";
    functions().UpdateRequestAsOngoingResult(requests.textAt(4, 0), requests.textAt(4, 1), "XR",
                                             tag);

    // For RAD001 at WS1, only the two cases marked freed lose their marks: the earlier WS1 run
    // without a log-off and the WS2 run that logged off. The open WS2 run, RES001's mark and the
    // current run's own mark stay, so the count is 2.
    EXPECT_EQ(shared::clearEndedRunMarks(conn(), "RAD001", current, "WS1"), 2);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const db::Recordset line = conn().query(
            "SELECT COALESCE(isResultOngoing, ''), OngoingRun FROM DEDUVUROZ..tbDeduvurozRequests "
            "WHERE RevenueID = 'XR' AND RequestNum = ? AND HospNum = ?",
            {requests.textAt(i, 0), requests.textAt(i, 1)});
        // Request 4 belongs to the current run and keeps RAD001, while a freed request has an
        // empty mark and a null run.
        const bool freed = i < 4 && cases[i].freed;
        EXPECT_EQ(line.text(0), freed ? QString() : QString(i < 4 ? cases[i].holder : "RAD001"));
        EXPECT_EQ(line.isNull(1), freed);
    }
}

// RAD001's workstation marked a request as open; another user's workstation then opens it. The
// mark holds while its run shows it is alive, and is free once the run stops showing it.
TEST_P(SharedOnBothBackends, AMarkIsFreeOnceItsRunStopsShowingItIsAlive)
{
    const QDateTime now = conn().serverNow();
    const auto logIn = [&](const char* employee) {
        return conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", employee, "LogIn:", "", ""})
            .integer(0);
    };
    const struct {
        const char* name;
        bool namesItsRun;
        std::optional<int> touchedSecondsAgo; // none: the run never showed it
        bool loggedOff;
        bool free;
    } cases[] = {
        {"touched a moment ago", true, 10, false, false},
        {"touched at the limit", true, shared::AliveLimitSeconds, false, false},
        {"touched longer ago than the limit", true, shared::AliveLimitSeconds + 1, false, true},
        {"logged off", true, 10, true, true},
        {"a run that never showed it is alive", true, std::nullopt, false, false},
        {"a mark that names no run", false, std::nullopt, false, false},
    };
    const db::Recordset requests = conn().query(
        "SELECT DISTINCT RequestNum, HospNum FROM DEDUVUROZ..tbDeduvurozRequests "
        "WHERE RevenueID = 'XR' AND COALESCE(isResultOngoing, '') = '' ORDER BY RequestNum "
        "LIMIT 6");
    ASSERT_EQ(requests.RecordCount(), int(std::size(cases)));
    // RES001's run is shown alive now, so it can take any mark that its holder no longer protects.
    const qint64 other = logIn("RES001");
    conn().execute("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET AliveDate = ? "
                   "WHERE LogSequence = ?",
                   {now, other});
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const QString request = requests.textAt(i, 0);
        const QString hospNum = requests.textAt(i, 1);
        const qint64 run = logIn("RAD001");
        // The limit itself still counts as alive, so the mark is free only past the limit or after
        // a log-off.
        conn().execute(
            "UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET AliveDate = ?, LogOutDate = ? "
            "WHERE LogSequence = ?",
            {c.touchedSecondsAgo ? QVariant(now.addSecs(-*c.touchedSecondsAgo)) : QVariant(),
             c.loggedOff ? QVariant(now) : QVariant(), run});
        // A session sequence of 0 makes a mark that names no run, as in the last case, and such a
        // mark is not taken.
        loginSession() = shared::LoginSession{"RAD001", c.namesItsRun ? run : 0};
        QString tag = "RAD001";
        functions().UpdateRequestAsOngoingResult(request, hospNum, "XR", tag);

        loginSession() = shared::LoginSession{"RES001", other};
        tag = "RES001";
        // RES001 then tries the same request, and the outcome depends only on the state of
        // RAD001's run.
        functions().UpdateRequestAsOngoingResult(request, hospNum, "XR", tag);
        const db::Recordset line =
            conn().query("SELECT isResultOngoing, OngoingRun FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'XR' AND RequestNum = ? AND HospNum = ?",
                         {request, hospNum});
        EXPECT_EQ(line.text(0), c.free ? "RES001" : "RAD001");
        if (c.free) {
            // A taken mark records RES001's run as its holder.
            EXPECT_EQ(line.integer(1), other);
        }
    }
}

// The same user at two workstations: the mark stays with the run that set it (the other run
// takes it only when its user answers "Overwrite?" with Yes, through takeOverOngoingResult).
// Closing the other run's window leaves it; closing the holder's frees the request.
TEST_P(SharedOnBothBackends, ClosingAWindowClearsOnlyItsOwnRunsMark)
{
    const auto logIn = [&] {
        return conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "RAD001", "LogIn:", "", ""})
            .integer(0);
    };
    const qint64 first = logIn();
    const qint64 second = logIn();
    const db::Recordset rs = conn().query(
        "SELECT RequestNum, HospNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
        "AND COALESCE(isResultOngoing, '') = '' ORDER BY RequestNum LIMIT 1");
    const auto mark = [&](qint64 run, const QString& tagText) {
        loginSession() = shared::LoginSession{"RAD001", run};
        QString tag = tagText;
        functions().UpdateRequestAsOngoingResult(rs.text(0), rs.text(1), "XR", tag);
        return conn().query(
            "SELECT COALESCE(isResultOngoing, ''), OngoingRun FROM "
            "DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' AND RequestNum = ? "
            "AND HospNum = ?",
            {rs.text(0), rs.text(1)});
    };
    // The first mark records the first run as its holder.
    EXPECT_EQ(mark(first, "RAD001").integer(1), first);
    // The same user's other run, at another workstation, does not take the mark over.
    EXPECT_EQ(mark(second, "RAD001").integer(1), first);
    // An empty tag from the run that does not hold the mark leaves both the mark and its run
    // unchanged.
    db::Recordset line = mark(second, "");
    EXPECT_EQ(line.text(0), "RAD001");
    EXPECT_EQ(line.integer(1), first);
    // Clearing from the holder's run empties the mark and nulls the run.
    line = mark(first, "");
    EXPECT_EQ(line.text(0), "");
    EXPECT_TRUE(line.isNull(1));
}

// The lines of the activity log are never waited for: on the server each goes with the next
// statement, taking no exchange of its own; one that the database refuses then waits with the
// others and is written at the next tick, in its order.
TEST_P(SharedOnBothBackends, ActivityLinesGoWithTheNextStatementAndAFailedOneWaits)
{
    loginSession().CurrentEmployeeCode = "RAD001";
    loginSession().LogSequence =
        conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "RAD001", "LogIn:", "", ""})
            .integer(0);
    const auto remarks = [&] {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {loginSession().LogSequence})
            .text(0);
    };
    // roundTrips counts exchanges with the server, and the two activity lines must add none.
    const quint64 before = conn().roundTrips();
    functions().Update_LogFile("RAD001", "Open Result Entry; ");
    functions().Update_LogFile("RAD001", "Click Save; ");
    EXPECT_EQ(conn().roundTrips(), before);
    EXPECT_EQ(remarks(), "LogIn:Open Result Entry; Click Save; ");
    // On Postgres, reading the remarks costs exactly one exchange, so the lines rode along with
    // that query instead of taking their own.
    if (GetParam() == db::BackendKind::Postgres) {
        EXPECT_EQ(conn().roundTrips(), before + 1);
    }

    // Only this backend's disk-full fault is injected, on updates of the log-in table, and it
    // lasts for one pass of the loop.
    for (const db::tests::EngineFault& f : db::tests::engineFaults(GetParam())) {
        if (f.cause != platform::ErrorCause::DiskFull)
            continue;
        db::tests::InjectedFault fault(conn(), "DEDUVUROZ..tbDeduvuroz_UserLogin", "UPDATE", f);
        functions().Update_LogFile("RAD001", "Click Print; ");
        EXPECT_EQ(remarks(), "LogIn:Open Result Entry; Click Save; ");
        // The refused line is not written and waits in the pending writes instead.
        EXPECT_EQ(shared::pendingWrites().waiting(), 1);
    }
    // With the fault gone, the retry writes the waiting line after the earlier ones.
    shared::retryPendingWrites();
    EXPECT_EQ(shared::pendingWrites().waiting(), 0);
    EXPECT_EQ(remarks(), "LogIn:Open Result Entry; Click Save; Click Print; ");
}

RIS_DB_INSTANTIATE_BACKENDS(SharedOnBothBackends);

} // namespace
