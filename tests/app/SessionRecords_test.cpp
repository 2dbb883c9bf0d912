#include <app/SessionRecords.h>

#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <support/db/DbTest.h>
#include <support/db/ServerProxy.h>
#include <support/program/ProgramBackendTest.h>

namespace app::tests {
namespace {

// The log-in's row written over a network that loses the answer to its commit, or the commit
// itself: the log-in goes on with the one row that stands, written once.
class LogInRowOverANetwork : public shared::tests::ProgramBackendTest {
protected:
    db::tests::ServerProxy network;
};

TEST_P(LogInRowOverANetwork, ALogInWhoseCommitWentUnansweredGoesOnWithTheOneRowThatStands)
{
    using Lost = db::tests::ServerProxy::Lost;
    conn().Close();
    conn().Open(network.through(databaseInfo()));
    const QString employee = hospital::demo::RadiologistCode;
    for (const Lost lost : {Lost::Answer, Lost::Request}) {
        SCOPED_TRACE(lost == Lost::Answer ? "the answer lost" : "the commit lost");
        const int before = count("DEDUVUROZ..tbDeduvuroz_UserLogin", "EmployeeID = ?", {employee});
        network.loseAt("COMMIT", lost);
        const qlonglong row = recordLogIn(conn(), employee, "12/14/2026 08:00:00 AM");
        EXPECT_GT(row, 0);
        EXPECT_EQ(count("DEDUVUROZ..tbDeduvuroz_UserLogin", "EmployeeID = ?", {employee}),
                  before + 1);
        EXPECT_EQ(count("DEDUVUROZ..tbDeduvuroz_UserLogin", "LogSequence = ? AND EmployeeID = ?",
                        {row, employee}),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(Server, LogInRowOverANetwork, ::testing::Values(db::BackendKind::Postgres),
                         db::tests::backendName);

} // namespace
} // namespace app::tests
