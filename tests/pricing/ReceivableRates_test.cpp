/*
 * Tests two steps of pricing a receivable exam line. chooseReceivableRate picks a unit price from
 * ReceivableRateFacts and a set of lookup callbacks, so no database is needed; demoRates supplies
 * those callbacks with rates that follow a fixed pattern. The facts cover the rate class, ICU,
 * account class, company option and site. InitMarkUps then applies the ticked mark-up boxes and
 * the MarkUpSettings to an ExamRowCells line in the Receivable window. It writes the amount as
 * text with two decimals and counts the operators it could not apply.
 */
#include <pricing/MarkUpAmounts.h>
#include <pricing/ReceivableRates.h>

#include <gtest/gtest.h>

using namespace pricing;

namespace {

// The found exam's rates: RateA 1000, then 100 more per letter (RateH 1700); the HMO listing's
// HMORateA 2000, 100 more per letter (HMORateI 2800); the exam master's RateF 1000; the ICU rate
// 250.456; the socialized HMO rate 10 times the letter's position ("A" 10, "C" 30).
ReceivableRateLookups demoRates(bool listingRow = true, bool masterRow = true)
{
    // Each lookup is a callback, so a test can make a row absent by returning no value.
    ReceivableRateLookups r;
    r.RecordRate = [](QChar l) { return 1000.0 + 100 * (l.unicode() - 'A'); };
    r.ICURate = [] { return 250.456; };
    // Returns no value when listingRow is false, as if the listing had no row; otherwise 'I' gives
    // 2800.
    r.ListingRate = [listingRow](QChar l) -> std::optional<double> {
        if (!listingRow)
            return std::nullopt;
        return 2000.0 + 100 * (l.unicode() - 'A');
    };
    // Returns no value when masterRow is false; otherwise rate F is 1000.
    r.MasterRateF = [masterRow]() -> std::optional<double> {
        if (!masterRow)
            return std::nullopt;
        return 1000.0;
    };
    // Ten times the position of the upper-cased first character, so both "c" and "C" give 30.
    r.ExamHmoRate = [](const QString& l) { return 10.0 * (l.at(0).toUpper().unicode() - 'A' + 1); };
    return r;
}

TEST(ReceivableRates, ThePriceFollowsTheRateClassTheAccountAndTheCompanyOption)
{
    // In these rows the company option changes the price only when AccountClass is "P". An ICU
    // patient with AllowICURate takes the ICU rate rounded to two decimals, so 250.456 becomes
    // 250.46. Option 4 overrides both the ICU rate and the site's rate F.
    const struct {
        const char* name;
        const char* rateClass;
        bool icu;
        bool allowIcu;
        const char* accountClass;
        bool admission;
        const char* company;
        double companyMarkUp;
        bool siteRateF; // site TOQ, admission type 9
        bool ct;
        double price;
    } cases[] = {
        {"no HMO account: the letter's rate", "B", false, false, "", true, "1", 10, false, true,
         1100},
        {"a lower-case letter counts as its upper case", "c", false, false, "", true, "3", 0, false,
         true, 1200},
        {"no HMO account, letter I: no rate", "I", false, false, "", true, "1", 10, false, true, 0},
        {"HMO, option 1: the letter's rate plus the company mark-up", "A", false, false, "P", true,
         "1", 10, false, true, 1100},
        {"HMO, option 1, letter I: no rate", "I", false, false, "P", true, "1", 10, false, true, 0},
        {"HMO, option 2 (disabled): the plain rate", "B", false, false, "P", true, "2", 10, false,
         true, 1100},
        {"HMO, option 3: rate H whatever the class", "J", false, false, "P", true, "3", 10, false,
         true, 1700},
        {"HMO, option 3, empty class: rate H", "", false, false, "P", true, "3", 10, false, true,
         1700},
        {"HMO, option 5: the listing's rate of the letter", "I", false, false, "P", true, "5", 10,
         false, true, 2800},
        {"HMO, option 5, letter K: beyond the listing's letters", "K", false, false, "P", true, "5",
         10, false, true, 0},
        {"ICU patient with the ICU rate: two decimals", "A", true, true, "", true, "1", 10, false,
         true, 250.46},
        {"ICU patient, HMO under option 5: still the ICU rate", "A", true, true, "P", true, "5", 10,
         false, true, 250.46},
        {"ICU patient without the ICU rate: the HMO rules", "A", true, false, "P", true, "1", 10,
         false, true, 1100},
        {"site TOQ, type 9, CT: rate F plus the company mark-up", "B", false, false, "", true, "1",
         10, true, true, 1100},
        {"site TOQ, type 9, another section: rate F", "B", false, false, "", true, "1", 10, true,
         false, 1000},
        {"socialized, admission: the HMO rate of the room class", "C", false, false, "P", true, "4",
         10, false, true, 30},
        {"socialized, out-patient: the HMO rate of class A", "C", false, false, "P", false, "4", 10,
         false, true, 10},
        {"socialized replaces the ICU rate", "B", true, true, "P", true, "4", 10, false, true, 20},
        {"socialized replaces the site rate", "B", false, false, "P", true, "4", 10, true, true,
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReceivableRateFacts f;
        f.RateClass = c.rateClass;
        f.ICUPatient = c.icu;
        f.AllowICURate = c.allowIcu;
        f.AccountClass = c.accountClass;
        // IdEndsInDigit is the admission flag: under option 4 it chooses the room class over class
        // A.
        f.IdEndsInDigit = c.admission;
        f.Company = c.company;
        f.CompanyMarkUp = c.companyMarkUp;
        f.SiteRateF = c.siteRateF;
        f.CTSection = c.ct;
        // With CompanyMarkUp 10, option 1 lifts rate A from 1000 to 1100, and the CT case lifts
        // rate F from 1000 to 1100. Option 2 ignores the mark-up and yields plain rate B, 1100.
        EXPECT_DOUBLE_EQ(chooseReceivableRate(f, demoRates()), c.price);
    }
}

// When a row the chosen rule needs is missing, the price is 0. Two cases are shown: option 5
// without a listing row, and the site's rate F without a master row.
TEST(ReceivableRates, MissingRowsGiveNoPriceInsteadOfAskingAgain)
{
    ReceivableRateFacts f;
    f.RateClass = "A";
    f.AccountClass = "P";
    f.Company = "5";
    EXPECT_DOUBLE_EQ(chooseReceivableRate(f, demoRates(false)), 0);
    f.Company = "1";
    f.SiteRateF = true;
    EXPECT_DOUBLE_EQ(chooseReceivableRate(f, demoRates(true, false)), 0);
}

// --- The receivable window's mark-ups --------------------------------------------------------

MarkUpSettings plusEverywhere()
{
    // Every operator is "+", so a case sets only the values and the operators it tests.
    MarkUpSettings s;
    s.HMarkUpLimitOperator = "+";
    s.BeyondRegHrsMarkUpOperator = "+";
    s.MarkUpOperator = "+";
    s.Operator = "+";
    s.ERPatientOperator = "+";
    s.HolidayOperator = "+";
    return s;
}

// Mark-ups are worked out per unit from the price and then multiplied by the quantity. When two
// ticked boxes that are not exempt coincide, the limit charge replaces them: (100 + 60) x 2 = 320.
// A single non-exempt box, or boxes that are exempt, are simply added: (100 + 50 + 20) x 2 = 340.
TEST(ReceivableMarkUps, EveryMarkUpIsWorkedOutFromTheUnitPriceAndTheLimitReplacesCoincidingOnes)
{
    const struct {
        const char* name;
        const char* price;
        const char* quantity;
        // Adjusts the all-"+" settings for this one case.
        std::function<void(MarkUpSettings&)> settings;
        MarkUpConditions boxes;
        const char* amount;
        // How many mark-ups were skipped because InitMarkUps did not recognise their operator.
        int unknownOperators;
    } cases[] = {
        {"no box: price times quantity", "100.00", "2", [](MarkUpSettings&) {}, {}, "200.00", 0},
        {"STAT '*' 0.5 and holiday '+' 20, limit '+' 60: the limit replaces both",
         "100.00",
         "2",
         [](MarkUpSettings& s) {
             // '*' 0.5 on a price of 100 gives 50 per unit.
             s.Markup = 0.5;
             s.MarkUpOperator = "*";
             s.HolidayMarkUp = 20;
             s.HighestMarkUpLimit = 60;
         },
         {.Stat = true, .Holiday = true},
         "320.00",
         0},
        {"the same with STAT exempt: no limit, both added",
         "100.00",
         "2",
         [](MarkUpSettings& s) {
             s.Markup = 0.5;
             s.MarkUpOperator = "*";
             s.HolidayMarkUp = 20;
             s.HighestMarkUpLimit = 60;
             s.ExStat = true;
         },
         {.Stat = true, .Holiday = true},
         "340.00",
         0},
        {"STAT alone, limit 500: no limit charge",
         "100.00",
         "1",
         [](MarkUpSettings& s) {
             // One non-exempt box: 100 + 10, with no limit charge.
             s.Markup = 10;
             s.HighestMarkUpLimit = 500;
         },
         {.Stat = true},
         "110.00",
         0},
        {"STAT and portable both exempt, limit 500: both added",
         "100.00",
         "1",
         [](MarkUpSettings& s) {
             s.Markup = 10;
             s.PMarkUp = 5;
             s.ExStat = true;
             s.ExPortable = true;
             s.HighestMarkUpLimit = 500;
         },
         {.Stat = true, .Portable = true},
         "115.00",
         0},
        {"'/' 4 on 200: 50",
         "200.00",
         "1",
         [](MarkUpSettings& s) {
             // '/' divides the price: 200 / 4 = 50, added to 200.
             s.ERPatientMarkUp = 4;
             s.ERPatientOperator = "/";
         },
         {.ERPatient = true},
         "250.00",
         0},
        {"'-' 20 on quantity 3: 60 off",
         "100.00",
         "3",
         [](MarkUpSettings& s) {
             // '-' takes 20 off each unit: (100 - 20) x 3 = 240.
             s.HolidayMarkUp = 20;
             s.HolidayOperator = "-";
         },
         {.Holiday = true},
         "240.00",
         0},
        {"a limit of 2.5 stays 2.5 (after hours '*')",
         "100.00",
         "1",
         [](MarkUpSettings& s) {
             // '*' multiplies the price: 2.5 x 100 = 250, on top of 100.
             s.BeyondRegHrsMarkUp = 2.5;
             s.BeyondRegHrsMarkUpOperator = "*";
         },
         {.BeyondRegHrsActive = true},
         "350.00",
         0},
        {"an operator with a leading space is not recognised",
         "100.00",
         "1",
         [](MarkUpSettings& s) {
             s.Markup = 10;
             // The leading space keeps the operator from matching "+", so the mark-up of 10 is
             // skipped and counted.
             s.MarkUpOperator = " +";
         },
         {.Stat = true},
         "100.00",
         1},
        {"quantity 0: everything is 0",
         "100.00",
         "0",
         [](MarkUpSettings& s) { s.Markup = 10; },
         {.Stat = true},
         "0.00",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkUpSettings s = plusEverywhere();
        c.settings(s);
        ExamRowCells r;
        r.Department = "CT";
        r.Code = "CT001";
        r.Price = c.price;
        r.Quantity = c.quantity;
        // InitMarkUps rewrites the line's Amount and work cells from Price and Quantity and
        // reports what it could not apply.
        const RepriceOutcome outcome = InitMarkUps(r, s, c.boxes, RequestWindow::Receivable);
        EXPECT_EQ(r.Amount, c.amount);
        EXPECT_EQ(outcome.UnknownOperators, c.unknownOperators);
        // In the Receivable window each per-mark-up cell stays at 0.00 in these cases; the
        // mark-ups show only in Amount.
        for (const QString* work :
             {&r.Limit, &r.BeyondHours, &r.Company, &r.Stat, &r.ER, &r.Holiday, &r.PortablePrice})
            EXPECT_EQ(*work, "0.00");
        // Re-pricing again gives the same line.
        InitMarkUps(r, s, c.boxes, RequestWindow::Receivable);
        EXPECT_EQ(r.Amount, c.amount);
    }
}

} // namespace
