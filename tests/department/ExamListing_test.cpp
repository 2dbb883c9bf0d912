/*
 * Tests the price-list flags, the ICU and emergency rates, the fixed-rate mark, special HMO rates
 * and stock on hand on each backend. Most expectations come from the demo masters. The tests add
 * or update rows to cover NULL columns, marks other than the expected one, and exams missing from
 * a department's master.
 */
#include <department/ExamListing.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>

using namespace department;

namespace {

class ExamListingTest : public shared::tests::ProgramBackendTest {};

TEST_P(ExamListingTest, FlagsOfTheDepartmentsPriceList)
{
    // Only the exact mark "1" counts as set: "Y" and " 1" read false, and NULLs read false and
    // zero. The count 70000 must come back whole. The last case shows that revenue and item codes
    // match without regard to case.
    conn().execute("INSERT INTO DEDUVUROZ..tbBillExamListing (RevenueID, ItemID, isFreeItem, "
                   "ChargeCount, isEmailCharge) VALUES ('XR', 'FREE1', '1', 3, '1'), "
                   "('XR', 'NULLS', NULL, NULL, NULL), ('XR', 'OTHER', 'Y', 70000, ' 1')");
    const struct {
        const char *revenue, *item;
        bool free;
        int count;
        bool email;
    } cases[] = {
        {"XR", "FREE1", true, 3, true},       {"XR", "NULLS", false, 0, false},
        {"XR", "OTHER", false, 70000, false}, {"CT", "FREE1", false, 0, false},
        {"XR", "NONE", false, 0, false},      {"xr", "free1", true, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.item);
        EXPECT_EQ(IsFreeItem(conn(), c.revenue, c.item), c.free);
        EXPECT_EQ(GetChargeCount(conn(), c.revenue, c.item), c.count);
        EXPECT_EQ(IsEmailCharge(conn(), c.revenue, c.item), c.email);
    }
}

// Class "B" reads the ICU column and "P" the HMO ICU column. For example, CT001's rate of 3500
// gives 3500 × 1.3 = 4550 and 3500 × 1.4 = 4900. RI reads the other-revenue master, which here
// holds only RateI for MR001. An exam outside its department's master reads zero.
TEST_P(ExamListingTest, ICUAndEmergencyRatesFromTheDepartmentsExamMaster)
{
    // The demo's masters: ICURate 1.3, HMOICURate 1.4 and RateI 1.0 times the exam's rate.
    const struct {
        const char *revenue, *exam;
        double icu, hmoIcu, rateI;
    } cases[] = {
        {"CT", "CT001", 4550, 4900, 3500},
        {"XR", "XR001", 455, 490, 350},
        {"US", "US001", 1950, 2100, 1500},
        {"NU", "NU001", 5200, 5600, 4000},
        // Any other department: the other-revenue master, by department.
        {"RI", "MR001", 0, 0, 9000},
        {"XR", "CT001", 0, 0, 0},
        {"CT", "NOEXAM", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.exam);
        EXPECT_DOUBLE_EQ(GetICURate(conn(), c.revenue, c.exam, "B"), c.icu);
        EXPECT_DOUBLE_EQ(GetICURate(conn(), c.revenue, c.exam, "P"), c.hmoIcu);
        EXPECT_DOUBLE_EQ(GetRateI(conn(), c.revenue, c.exam), c.rateI);
    }
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET ICURate = NULL, RateI = NULL "
                   "WHERE XrayExamID = 'XR001'");
    // An empty class reads the plain ICU column, which is now NULL, so the result is zero.
    EXPECT_EQ(GetICURate(conn(), "XR", "XR001", ""), 0);
    EXPECT_EQ(GetRateI(conn(), "XR", "XR001"), 0);
    EXPECT_EQ(GetICURate(conn(), "XR", "XR001", "p"), 0); // only "P" reads the HMO rate
}

// Only a mark that, once trimmed and upper-cased, is "N" means not fixed. NULL, any other mark,
// and an exam missing from the department's master all count as fixed.
TEST_P(ExamListingTest, FixedRateFromTheDepartmentsExamMaster)
{
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Fixrate = 'Y' WHERE XrayExamID = 'XR001'");
    conn().execute("UPDATE BUILD_FILE..tbCoCTExam SET Fixrate = NULL WHERE CTExamID = 'CT001'");
    conn().execute("UPDATE BUILD_FILE..tbCoUltraExam SET Fixrate = ' n ' "
                   "WHERE UltraExamID = 'US001'");
    const struct {
        const char *revenue, *exam;
        bool fixed;
    } cases[] = {
        {"XR", "XR001", true},  // any mark but "N"
        {"CT", "CT001", true},  // no mark
        {"US", "US001", false}, // "N" with blanks and in lower case
        {"NU", "NU001", false}, // the demo's "N"
        {"RI", "MR001", false}, // the other-revenue master, by department
        {"XR", "CT001", true},  // not in this department's master
        {"CT", "NOEXAM", true}, // in no master at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.exam);
        EXPECT_EQ(IsFixedRate(conn(), c.revenue, c.exam), c.fixed);
    }
}

// A special rate needs department, item and HMO code to match, and a matching row inserted without
// a rate still reads zero. GetOnHand also stores its result in stockOnHand().ItemOnHand, which is
// set to zero when no stock row matches. A NULL OnHand reads zero.
TEST_P(ExamListingTest, SpecialHMORatesAndStockOnHand)
{
    EXPECT_DOUBLE_EQ(GetSpecialHMORate(conn(), "XR", "XR001", "DHP"), 320);
    EXPECT_EQ(GetSpecialHMORate(conn(), "XR", "XR002", "DHP"), 0);
    EXPECT_EQ(GetSpecialHMORate(conn(), "CT", "XR001", "DHP"), 0);
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioSpecialHMORates (RevenueID, ItemID, HMOCode) "
                   "VALUES ('XR', 'XR002', 'DHP')");
    EXPECT_EQ(GetSpecialHMORate(conn(), "XR", "XR002", "DHP"), 0);

    conn().execute("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES "
                   "('SUP1', '117', 12.5), ('SUP2', '117', NULL)");
    EXPECT_DOUBLE_EQ(GetOnHand(conn(), "SUP1", "117"), 12.5);
    EXPECT_DOUBLE_EQ(stockOnHand().ItemOnHand, 12.5);
    // Without a stock row the amount found earlier does not stay.
    EXPECT_EQ(GetOnHand(conn(), "SUP1", "22"), 0);
    EXPECT_EQ(stockOnHand().ItemOnHand, 0);
    EXPECT_DOUBLE_EQ(GetOnHand(conn(), "SUP1", "117"), 12.5);
    EXPECT_EQ(GetOnHand(conn(), "SUP2", "117"), 0);
}

// Instantiates the suite once for each backend the macro provides.
RIS_DB_INSTANTIATE_BACKENDS(ExamListingTest);

} // namespace
