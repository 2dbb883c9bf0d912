/*
 * Tests back-log posting of charge slips the cashier was paid for before the department could post
 * them. Each case runs against every database backend. findChargeSlip trims the number and returns
 * the slip's lines. postBackLog marks those lines posted under the receipt, adds one request row
 * per line, and writes an audit row. A failing audit leaves every line unposted. The paid list
 * filters a department's posted lines by search text. checkBackLog and refusalText are checked
 * without a database.
 */
#include <billing/cashier/BackLog.h>
#include <billing/cashier/PaidAssessments.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using namespace billing::cashier;

namespace {

// The demo's CT charge slip A-100901: two exams of Grace Navarro the cashier was paid for while
// the department could not post them.
class CashierBackends : public shared::tests::ProgramBackendTest {
protected:
    BackLogPosting posting(const QString& slip, const QString& receipt)
    {
        return {slip, receipt, "ADMIN", "CTSCAN"};
    }
    int posted(const QString& receipt)
    {
        // Only active lines (RecordStatus '1') that are posted count, so a full posting of
        // A-100901's two lines gives 2.
        return count("BILLING..tbCashAssessment",
                     "ORNumber = ? AND RecordStatus = '1' AND Posted = '1'", {receipt});
    }
};

TEST_P(CashierBackends, APostedSlipIsChargedUnderItsReceiptWithItsAuditRow)
{
    const db::Recordset found = findChargeSlip(conn(), " A-100901 ");
    ASSERT_FALSE(found.Eof());
    EXPECT_EQ(found.text(u"HospNum"), "H000004");
    EXPECT_EQ(found.text(u"DepartmentID"), "CT");
    EXPECT_EQ(found.columnName(2), "Patient Name");

    // Both numbers are trimmed for posting, yet the audit text keeps the slip as entered:
    // "Chargeslip : " + " A-100901" gives the two spaces checked below.
    postBackLog(conn(), posting(" A-100901", "OR-555 "));
    EXPECT_EQ(posted("OR-555"), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = 'OR-555' AND RevenueID = 'CT'"), 2);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'ADMIN' AND Action = 'Back Log entry. Chargeslip :  A-100901'"),
              1);
    // Posted once: nothing is left to post a second time.
    EXPECT_THROW(postBackLog(conn(), posting("A-100901", "OR-556")), platform::Error);
    EXPECT_EQ(posted("OR-556"), 0);
}

TEST_P(CashierBackends, AFailingAuditRowLeavesTheSlipUnposted)
{
    // The audit procedure is replaced by one taking 3 arguments that always throws, so the audit
    // step fails.
    conn().registerProcedure("BUILD_FILE", "spBuild_LogUserUpdate", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(5, "audit table full");
                             });
    EXPECT_THROW(postBackLog(conn(), posting("A-100901", "OR-557")), platform::Error);
    EXPECT_EQ(posted("OR-557"), 0);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = 'OR-557'"), 0);
    // Both lines keep RecordStatus '' and no request rows exist, so no part of the posting
    // remains.
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = 'A-100901' AND RecordStatus = ''"), 2);
}

TEST_P(CashierBackends, UnknownSlipsAndOtherDepartmentsSlips)
{
    EXPECT_TRUE(findChargeSlip(conn(), "A-999999").Eof());
    // Text carrying a quote and an OR clause finds nothing, so it is matched as one slip number
    // and does not widen the query.
    EXPECT_TRUE(findChargeSlip(conn(), "A-100901' OR '1' = '1").Eof());
    // A slip of another radiology department is found too.
    EXPECT_EQ(findChargeSlip(conn(), "A-100203").text(u"DepartmentID"), "XR");
    // The message keeps the entry's spaces, leaving two spaces on each side of "A-9".
    EXPECT_EQ(chargeSlipNotFoundText(" A-9 "),
              "Reference Number  A-9  was not found in cash assessment file.");
}

TEST_P(CashierBackends, ThePaidListOfADepartmentFollowsTheSearchText)
{
    // The search ignores case and surrounding blanks, and matches name, hospital number or
    // receipt. An empty search lists every paid CT line, which is one. Unposted slips and other
    // departments' receipts give none.
    const struct {
        const char* search;
        int rows;
    } cases[] = {
        {"CASTRO", 1},    {"castro", 1},    {"  CASTRO  ", 1},
        {"H000005", 1},   {"OR-100203", 1}, {"NAVARRO", 0}, // not paid yet
        {"OR-100202", 0},                                   // paid in X-ray
        {"O'BRIEN", 0},   {"", 1},
    };
    for (const auto& c : cases) {
        const db::Recordset rows = listPaidAssessments(conn(), "CT", c.search);
        EXPECT_EQ(rows.RecordCount(), c.rows) << c.search;
        if (c.rows == 1) {
            EXPECT_EQ(rows.text(2), "OR-100203") << c.search;
            EXPECT_EQ(rows.text(3), "CT001") << c.search;
        }
    }
    // A slip posted after the fact is paid from then on.
    postBackLog(conn(), posting("A-100901", "OR-600"));
    // Navarro's two lines appear once posted, found both by name and by the new receipt.
    EXPECT_EQ(listPaidAssessments(conn(), "CT", "NAVARRO").RecordCount(), 2);
    EXPECT_EQ(listPaidAssessments(conn(), "CT", "OR-600").RecordCount(), 2);
}

RIS_DB_INSTANTIATE_BACKENDS(CashierBackends);

TEST(BackLogEntry, BlankNumbersAreRefusedReceiptFirst)
{
    const struct {
        const char* slip;
        const char* receipt;
        BackLogRefusal refusal;
    } cases[] = {
        {"A-1", "OR-1", BackLogRefusal::None},
        {"A-1", "", BackLogRefusal::NoReceiptNumber},
        {"A-1", "   ", BackLogRefusal::NoReceiptNumber},
        {"", "", BackLogRefusal::NoReceiptNumber},
        {"", "OR-1", BackLogRefusal::NoChargeSlip},
        {"  ", "OR-1", BackLogRefusal::NoChargeSlip},
    };
    // The receipt is checked before the slip, so when both are blank the refusal is
    // NoReceiptNumber. A number made only of blanks counts as blank.
    for (const auto& c : cases)
        EXPECT_EQ(checkBackLog(c.slip, c.receipt), c.refusal) << c.slip << "/" << c.receipt;
    EXPECT_EQ(refusalText(BackLogRefusal::NoReceiptNumber), "OR Number is required!");
    EXPECT_EQ(refusalText(BackLogRefusal::NoChargeSlip), "Charge slip number is required!");
}

} // namespace
