/*
 * Tests clsRadioRevenueCode::Validate on each backend. A text that is exactly one revenue code
 * fills the object's fields without a list. A text that is no code but that the search matches
 * opens the frmSearch pick list, driven here by host.expectModal scripts. No match at all leaves
 * the last revenue found in place. The fixture adds three codes beside the demo's. A lookup is
 * limited to codes open to the given section unless unified sections are on; then a stored
 * procedure searches every section for the employee.
 */
#include <department/RevenueCodeLookup.h>
#include <department/frmSearch.h>
#include <support/program/ProgramBackendTest.h>
#include <support/ui/Drive.h>

#include <db/Connection.h>

using namespace department;
using platform::ui::tests::click;
using platform::ui::tests::type;

namespace {

// Revenue codes looked up for the demo's departments, on each backend. Besides the demo's codes
// (every department's own, CS central supply, PH pharmacy, all open to every section): O`B (a
// code with the stored form of an apostrophe), SX (open to the X-ray section only) and IN (no
// longer active).
class RevenueCodeLookupTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        // Stops before inserting when the base SetUp has already failed fatally.
        if (HasFatalFailure())
            return;
        conn().execute("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, "
                       "LocationID, RecordStatus, risactive, XRActive, InvCode) VALUES "
                       "('O`B', 'O`BRIEN SUPPLIES', '22', 'A', '1', NULL, 'OB'), "
                       "('SX', 'SECTION X SUPPLIES', '117', 'A', '0', 'Y', NULL), "
                       "('IN', 'INACTIVE SUPPLIES', '117', 'I', '1', 'Y', NULL)");
    }
    static RevenueCodeSearch in(const char* revenue, bool unified = false)
    {
        // Builds the search from the section, the unified flag and the user "ADMIN", in that
        // order.
        return {revenue, unified, "ADMIN"};
    }
    clsRadioRevenueCode code;
};

TEST_P(RevenueCodeLookupTest, OneCodeFillsTheFieldsWithoutAList)
{
    // The lower-case "cs" still finds CS.
    const LookupResult r = code.Validate(conn(), "cs", in("XR"));
    EXPECT_EQ(r.outcome, LookupResult::Found);
    EXPECT_EQ(code.RevenueID(), "CS");
    EXPECT_EQ(code.Revenue(), "CENTRAL SUPPLY");
    EXPECT_EQ(code.WithItems(), "1");
    EXPECT_TRUE(code.SearchInventory());
    EXPECT_EQ(code.LocationID(), "117");
    EXPECT_FALSE(code.CashCommunication());
    EXPECT_EQ(code.InventoryCode(), "CS");
    EXPECT_TRUE(host.boxes().isEmpty());

    // A typed apostrophe is looked up in its stored form.
    EXPECT_EQ(code.Validate(conn(), "o'b", in("XR")).outcome, LookupResult::Found);
    EXPECT_EQ(code.RevenueID(), "O`B");
    EXPECT_EQ(code.Revenue(), "O`BRIEN SUPPLIES");
    EXPECT_EQ(code.LocationID(), "22");
    EXPECT_EQ(code.InventoryCode(), "OB");
    EXPECT_FALSE(code.SearchInventory());
}

TEST_P(RevenueCodeLookupTest, ATextThatIsNoCodeOpensThePickList)
{
    host.expectModal<frmSearch>([](frmSearch& pick) {
        EXPECT_EQ(pick.lblSTitle.Caption(), "Revenue Codes");
        // The list opens with the typed text as its criteria, and typing "CEN" narrows it to one
        // row.
        EXPECT_EQ(pick.Criteria, "C");
        type(pick.txtSearchStr, "CEN");
        EXPECT_EQ(pick.lblTotal.Caption(), "1");
        click(pick.cmdSelect);
    });
    const LookupResult picked = code.Validate(conn(), "C", in("XR"));
    EXPECT_EQ(picked.outcome, LookupResult::Picked);
    EXPECT_EQ(code.RevenueID(), "CS");

    // The pick list gets the text as typed; a cancel keeps the last revenue found.
    host.expectModal<frmSearch>([](frmSearch& pick) {
        // The pick list keeps the apostrophe as typed, while the direct lookup converts it to the
        // stored backtick.
        EXPECT_EQ(pick.Criteria, "O'");
        EXPECT_EQ(pick.lblTotal.Caption(), "1");
        click(pick.cmdCancel);
    });
    EXPECT_EQ(code.Validate(conn(), "O'", in("XR")).outcome, LookupResult::Cancelled);
    EXPECT_EQ(code.RevenueID(), "CS");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_P(RevenueCodeLookupTest, NothingMatchingKeepsTheLastRevenue)
{
    ASSERT_TRUE(code.Validate(conn(), "PH", in("XR")).found());
    // QQQ matches nothing, IN is inactive and a lone apostrophe matches nothing, so each gives
    // NoMatch and no pick list.
    for (const char* typed : {"QQQ", "IN", "'"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(code.Validate(conn(), typed, in("XR")).outcome, LookupResult::NoMatch);
        EXPECT_EQ(code.RevenueID(), "PH");
        EXPECT_EQ(code.Revenue(), "PHARMACY");
    }
    EXPECT_STREQ(RevenueCodeNotFoundText, "Item does not exists.");
}

TEST_P(RevenueCodeLookupTest, UnifiedSectionsSearchEverySectionForTheEmployee)
{
    QList<QVariantList> calls;
    // Wraps the procedure to record every call, then forwards the first three arguments to the
    // same procedure name so the lookup still gets real rows.
    conn().registerProcedure(
        "DEDUVUROZ", "spRadio_SearchRevenueCodes_AllSecs", 4,
        [&calls](db::Connection& c, const QVariantList& a) {
            calls << a;
            return c.call("DEDUVUROZ", "spRadio_SearchRevenueCodes_AllSecs", a.mid(0, 3));
        },
        db::Access::ReadOnly);
    // Without unified sections, SX is refused for CT but found for XR, and the procedure is never
    // called.
    EXPECT_EQ(code.Validate(conn(), "SX", in("CT")).outcome, LookupResult::NoMatch);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(code.Validate(conn(), "SX", in("XR")).outcome, LookupResult::Found);

    EXPECT_EQ(code.Validate(conn(), "SX", in("CT", true)).outcome, LookupResult::Found);
    EXPECT_EQ(code.Revenue(), "SECTION X SUPPLIES");
    EXPECT_EQ(code.Validate(conn(), "o'b", in("CT", true)).outcome, LookupResult::Found);
    EXPECT_EQ(code.Validate(conn(), "NONE", in("CT", true)).outcome, LookupResult::NoMatch);
    // Four calls for three lookups: NONE is searched with "1" and, after finding nothing, again
    // with "2". o'b arrives as o`b.
    ASSERT_EQ(calls.size(), 4);
    const QVariantList expected[] = {{"CT", "1", "SX", "ADMIN"},
                                     {"CT", "1", "o`b", "ADMIN"},
                                     {"CT", "1", "NONE", "ADMIN"},
                                     {"CT", "2", "NONE", "ADMIN"}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(calls[i], expected[i]) << i;
}

RIS_DB_INSTANTIATE_BACKENDS(RevenueCodeLookupTest);

} // namespace
