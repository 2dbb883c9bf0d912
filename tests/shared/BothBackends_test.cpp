#include <db/Connection.h>
#include <shared/LoginSession.h>
#include <shared/clsFunction.h>
#include <support/program/ProgramBackendTest.h>

using shared::functions;
using shared::loginSession;

namespace {

class SharedOnBothBackends : public shared::testing::ProgramBackendTest {};

TEST_P(SharedOnBothBackends, ActivityLogAndOngoingMark)
{
    const qint64 mine =
        conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "RAD001", "LogIn:", "", ""})
            .integer(0);
    loginSession().CurrentEmployeeCode = "RAD001";
    loginSession().LogSequence = mine;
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

    EXPECT_EQ(shared::ClearMarksOfEndedRuns(conn(), "RAD001", current, "WS1"), 2);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const db::Recordset line = conn().query(
            "SELECT COALESCE(isResultOngoing, ''), OngoingRun FROM DEDUVUROZ..tbDeduvurozRequests "
            "WHERE RevenueID = 'XR' AND RequestNum = ? AND HospNum = ?",
            {requests.textAt(i, 0), requests.textAt(i, 1)});
        const bool freed = i < 4 && cases[i].freed;
        EXPECT_EQ(line.text(0), freed ? QString() : QString(i < 4 ? cases[i].holder : "RAD001"));
        EXPECT_EQ(line.isNull(1), freed);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(SharedOnBothBackends);

} // namespace
