/*
 * These tests exercise clsFunction on the program database that ProgramFixture provides.
 * Update_LogFile appends text to a login row chosen through the shared loginSession, and
 * NewLog_Update_LogFile inserts rows into the request log. ValidEmail is checked against a table
 * of addresses. isRequestOngoing and UpdateRequestAsOngoingResult read and set the ongoing-result
 * mark on one demo request. Session fields such as CurrentEmployeeCode and LogSequence are set
 * before these calls, because the functions read them.
 */
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>
#include <support/program/ProgramFixture.h>

using shared::functions;
using shared::loginSession;

namespace {

class ActivityLogTest : public shared::tests::ProgramFixture {
protected:
    // The login procedure opens a row whose Remarks start as "LogIn:" and returns its LogSequence
    // in column 0.
    qint64 logIn(const QString& employee)
    {
        return conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", employee, "LogIn:", "", ""})
            .integer(0);
    }
    QString remarks(qint64 sequence)
    {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {sequence})
            .text(0);
    }
};

TEST_F(ActivityLogTest, AppendsToThisRunsRowOnly)
{
    // Three open rows belong to the same employee. The session points at the middle one, so an
    // append must go by LogSequence and not by employee or by the latest row.
    const qint64 earlier = logIn("CLK001"); // an earlier session's row, never closed
    const qint64 mine = logIn("CLK001");
    const qint64 elsewhere = logIn("CLK001"); // the same user at another workstation
    loginSession().CurrentEmployeeCode = "CLK001";
    loginSession().LogSequence = mine;

    EXPECT_TRUE(functions().Update_LogFile("CLK001", "Open Cash List Form;"));
    // Text holding a backtick, an apostrophe and semicolons is stored verbatim. Each append
    // follows the earlier text with no separator added.
    EXPECT_TRUE(functions().Update_LogFile("CLK001", "Exit Patient`s List Form; it's done;"));
    EXPECT_EQ(remarks(mine), "LogIn:Open Cash List Form;Exit Patient`s List Form; it's done;");
    EXPECT_EQ(remarks(earlier), "LogIn:");
    EXPECT_EQ(remarks(elsewhere), "LogIn:");
}

TEST_F(ActivityLogTest, WithoutARowOfThisRunTheLatestOpenRowGrows)
{
    const qint64 earlier = logIn("CLK001");
    const qint64 latest = logIn("CLK001");
    // The session's LogSequence is not set here, so the append falls back to the employee's latest
    // open row. Its NULL Remarks act as empty, giving "Open Films;" with no prefix.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET Remarks = NULL "
                   "WHERE LogSequence = ?",
                   {latest});
    EXPECT_TRUE(functions().Update_LogFile("CLK001", "Open Films;"));
    EXPECT_EQ(remarks(latest), "Open Films;");
    EXPECT_EQ(remarks(earlier), "LogIn:");
    // An employee with no login row still gets true back.
    EXPECT_TRUE(functions().Update_LogFile("NOBODY", "Open Films;"));
}

TEST_F(ActivityLogTest, RequestLogRowWithSevenValues)
{
    // Empty strings are accepted for the five trailing values, and the row is still written.
    EXPECT_TRUE(functions().NewLog_Update_LogFile("CLK001", "NR-1", "", "", "", "", ""));
    EXPECT_TRUE(
        functions().NewLog_Update_LogFile("CLK001", "NR-2", "I1", "H1", "XR", "XR001", "Printed"));
    EXPECT_EQ(count("DEDUVUROZ..tbRadioRequestLog"), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioRequestLog",
                    "RequestNum = 'NR-2' AND IdNum = 'I1' AND HospNum = 'H1' AND RevenueID = 'XR' "
                    "AND ItemID = 'XR001' AND Remarks = 'Printed' AND LogDate IS NOT NULL"),
              1);
}

// Accepted: a leading dot and non-ASCII letters in the local part. Rejected: an empty part, a
// domain without an inner dot, a trailing or leading domain dot, a second @, doubled dots, and
// space, apostrophe, comma, backslash or double quote anywhere.
TEST(ValidEmail, Rules)
{
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"a@b.c", true},
        {"first.last-name_x@my-host.example.org", true},
        {".lead@b.c", true},
        {"\xc3\xa9t\xc3\xa9@b.c", true},
        {"", false},
        {"@b.c", false},
        {"a@bc", false},
        {"a@.bc", false},
        {"a@b.", false},
        {"a@b.c.", false},
        {"a@example.org.", false},
        {"a@b@c.d", false},
        {"a..b@c.d", false},
        {"a@b..c", false},
        {"a b@c.d", false},
        {"o'neil@c.d", false},
        {"a,b@c.d", false},
        {"a\\b@c.d", false},
        {"a\"b@c.d", false},
    };
    // fromUtf8 makes the escaped bytes reach ValidEmail as the characters they encode.
    for (const auto& c : cases)
        EXPECT_EQ(shared::clsFunction::ValidEmail(QString::fromUtf8(c.address)), c.valid)
            << c.address;
}

class OngoingResultTest : public shared::tests::ProgramFixture {
protected:
    // The first US request by RequestNum in the demo data is used. request stays empty if there is
    // none, which the first test checks.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        loginSession().CurrentEmployeeCode = "RAD001";
        const db::Recordset rs =
            conn().query("SELECT RequestNum, HospNum FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'US' ORDER BY RequestNum LIMIT 1");
        request = rs.text(0);
        hospNum = rs.text(1);
    }
    void mark(const QString& who)
    {
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ? "
                       "WHERE RequestNum = ? AND HospNum = ?",
                       {who, request, hospNum});
    }
    // isRequestOngoing always asks as RAD001. It returns that code only when the request in that
    // revenue section carries RAD001's own mark, and "N" otherwise.
    QString ongoing(const QString& revenueId = "US")
    {
        return functions().isRequestOngoing(request, hospNum, revenueId, "RAD001");
    }
    QString request, hospNum;
};

TEST_F(OngoingResultTest, TheMarkIsReadInTheRequestsOwnDepartment)
{
    ASSERT_FALSE(request.isEmpty());
    EXPECT_EQ(ongoing(), "N");
    mark("RES001");
    EXPECT_EQ(ongoing(), "N");
    mark("RAD001");
    EXPECT_EQ(ongoing(), "RAD001");
    // The same request asked under another or an unknown revenue ID is not found, so the answer is
    // "N".
    EXPECT_EQ(ongoing("XR"), "N");
    EXPECT_EQ(ongoing("ZZ"), "N");
}

TEST_F(OngoingResultTest, OnlyAFreeRequestIsMarkedAndOnlyOnesOwnMarkCleared)
{
    QString tag = "RAD001";
    // The request is free, so it takes the tag's mark and the tag comes back unchanged.
    functions().UpdateRequestAsOngoingResult(request, hospNum, "US", tag);
    EXPECT_EQ(tag, "RAD001");
    EXPECT_EQ(ongoing(), "RAD001");

    tag = "anything";
    // The request already carries the current employee's mark, so this call clears it and empties
    // the tag, whatever the tag held.
    functions().UpdateRequestAsOngoingResult(request, hospNum, "US", tag);
    EXPECT_EQ(tag, "");
    EXPECT_EQ(ongoing(), "N");

    mark("RES001");
    tag = "RAD001";
    // Another employee's mark is not replaced, so the asker still reads "N".
    functions().UpdateRequestAsOngoingResult(request, hospNum, "US", tag);
    EXPECT_EQ(ongoing(), "N");
    tag.clear();
    // An empty tag clears nothing that belongs to someone else, so RES001's mark stays on its one
    // row.
    functions().UpdateRequestAsOngoingResult(request, hospNum, "US", tag);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "isResultOngoing = 'RES001'"), 1);
}

} // namespace
