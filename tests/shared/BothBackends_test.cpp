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

RIS_DB_INSTANTIATE_BACKENDS(SharedOnBothBackends);

} // namespace
