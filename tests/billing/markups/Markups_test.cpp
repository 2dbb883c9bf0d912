/*
 * Tests the mark-up pricing of assessment lines: repriceRow on a single line, reprice over a grid,
 * evaluateDay for the holiday and regular-hours conditions, boxesEnabled for which condition boxes
 * can be ticked, and the reading of a department's settings from the database. Most cases share
 * one set of settings from example(), and each case names the condition boxes that are ticked. A
 * case states the amount expected and how many unknown operators were met. The pure pricing tests
 * need no database, while the settings test runs in a program fixture against the department setup
 * table.
 */
#include <billing/markups/Markups.h>

#include <db/Connection.h>
#include <department/RadioSetup.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <support/program/ProgramFixture.h>

#include <gtest/gtest.h>

#include <functional>

using namespace billing::markups;
using pricing::ExamRowCells;
using pricing::MarkUpConditions;

namespace {

// Builds a line with the fixed code CT001, whose amount is the quantity-priced result of the given
// price and quantity; a non-empty location marks a supply line.
ExamRowCells line(const char* price, const char* quantity, const char* department = "CT",
                  const char* location = "")
{
    ExamRowCells r;
    r.Department = department;
    r.Code = "CT001";
    r.Price = price;
    r.Quantity = quantity;
    r.Location = location;
    return r;
}

// Stat 0.3 "*", ER 0.2 "*", Holiday 15 "+" exempt, Beyond 10 "+", Portable 0.25 "*", limit 0.4 "*".
Settings example()
{
    // With these settings, a price of 100 and a quantity of 2: Stat gives 200 + 200 * 0.3 = 260,
    // Beyond adds 10 per unit to reach 220, and Stat with ER is capped by the limit at 200 * 1.4 =
    // 280.
    Settings s;
    s.Markup = 0.3;
    s.MarkUpOperator = "*";
    s.ERPatientMarkUp = 0.2;
    s.ERPatientOperator = "*";
    s.HolidayMarkUp = 15;
    s.HolidayOperator = "+";
    s.ExHoliday = true;
    s.BeyondRegHrsMarkUp = 10;
    s.BeyondRegHrsMarkUpOperator = "+";
    s.PMarkUp = 0.25;
    s.Operator = "*";
    s.HighestMarkUpLimit = 0.4;
    s.HMarkUpLimitOperator = "*";
    return s;
}

// Only the Stat kind is set, so each operator can be checked on its own.
Settings statOnly(const char* op, double rate)
{
    Settings s;
    s.Markup = rate;
    s.MarkUpOperator = op;
    return s;
}

// The settings are taken by value and changed in place, so each case starts from a fresh example()
// unless another base is passed.
Settings changed(std::function<void(Settings&)> f, Settings s = example())
{
    f(s);
    return s;
}

// Each set names which condition boxes are ticked; fields left out default to unticked.
const MarkUpConditions none{};
const MarkUpConditions stat{.Stat = true};
const MarkUpConditions statER{.Stat = true, .ERPatient = true};
const MarkUpConditions statERHoliday{.Stat = true, .ERPatient = true, .Holiday = true};
const MarkUpConditions statHoliday{.Stat = true, .Holiday = true};
const MarkUpConditions beyond{.BeyondRegHrsActive = true};
const MarkUpConditions portable{.Portable = true};
const MarkUpConditions portableStat{.Stat = true, .Portable = true};
const MarkUpConditions portableER{.ERPatient = true, .Portable = true};

struct Case {
    const char* name;
    ExamRowCells row;
    Settings settings;
    MarkUpConditions boxes;
    const char* amount;
    // The count of unknown operators the case expects repriceRow to report; it is zero unless a
    // case sets it.
    int unknownOperators = 0;
};

TEST(AssessmentMarkUps, LinesPriceWithTheirStackedAndSingleMarkUps)
{
    // Worked cases on 100 x 2: the exempt Holiday adds 15 * 2 to the limited 280, giving 310; with
    // Stat and the exempt Holiday only one kind is left to stack, so no limit applies and the
    // result is 260 + 30 = 290; the Stat operators give + 50 * 2 = 300, - 50 * 2 = 100, and / 10
    // as 200 + 200 / 10 = 220.
    const Case cases[] = {
        // The worked example of the department's settings.
        {"no mark-up", line("100", "2"), example(), none, "200.00"},
        {"stat", line("100", "2"), example(), stat, "260.00"},
        {"stat and ER: the limit replaces both", line("100", "2"), example(), statER, "280.00"},
        {"the exempt holiday adds to the limit", line("100", "2"), example(), statERHoliday,
         "310.00"},
        {"one kind not exempt: no limit", line("100", "2"), example(), statHoliday, "290.00"},
        {"beyond regular hours", line("100", "2"), example(), beyond, "220.00"},
        {"portable price", line("100", "1"), example(), portable, "125.00"},
        {"the portable price ignores the quantity", line("100", "3"), example(), portable,
         "125.00"},
        {"portable and stat: the limit on the price plus the portable rate", line("100", "1"),
         example(), portableStat, "140.10"},
        // The operators on the Stat kind alone.
        {"stat +", line("100", "2"), statOnly("+", 50), stat, "300.00"},
        {"stat -", line("100", "2"), statOnly("-", 50), stat, "100.00"},
        {"stat /", line("100", "2"), statOnly("/", 10), stat, "220.00"},
        {"stat *", line("100", "2"), statOnly("*", 0.3), stat, "260.00"},
        // Doctors' fee lines take a limit only.
        {"MD line with stat", line("500", "1", "MD"), example(), stat, "500.00"},
        {"MD line with stat and ER", line("500", "1", "MD"), example(), statER, "700.00"},
        {"MD line under portable keeps its amount", line("500", "3", "MD"), example(), portable,
         "1500.00"},
        // A supply line (a stock location) keeps price x quantity.
        {"supply line", line("40", "3", "CS", "LOC1"), example(), statERHoliday, "120.00"},
        // A zero rate adds nothing but still stacks: Holiday (not exempt, rate 0) and Stat
        // give the limit.
        {"a ticked kind of rate 0 stacks", line("100", "2"), changed([](Settings& s) {
             // With its exemption removed, Holiday stacks with Stat even at rate 0, so the limit
             // gives 200 * 1.4 = 280.
             s.HolidayMarkUp = 0;
             s.ExHoliday = false;
         }),
         statHoliday, "280.00"},
        {"no limit rate: the stacked kinds add up", line("100", "2"),
         changed([](Settings& s) { s.HighestMarkUpLimit = 0; }), statER, "300.00"},
        {"an exempt portable adds its whole price to the limit", line("100", "1"),
         changed([](Settings& s) {
             // ER is switched to an added rate so that the exempt portable and the limit can be
             // told apart in the total.
             s.ExPortable = true;
             s.ERPatientOperator = "+";
             s.ERPatientMarkUp = 5;
         }),
         MarkUpConditions{.Stat = true, .ERPatient = true, .Portable = true}, "265.10"},
        // Unknown operators add nothing and are counted each time they are met.
        {"an operator with a blank is unknown", line("100", "2"), statOnly(" *", 0.3), stat,
         "200.00", 1},
        {"an unknown kind inside a limit is met twice", line("100", "2"),
         changed([](Settings& s) { s.MarkUpOperator = "x"; }), statER, "280.00", 2},
        {"an unknown limit is met for each stacked kind: no limit applies", line("100", "2"),
         changed([](Settings& s) { s.HMarkUpLimitOperator = ""; }), statER, "300.00", 2},
        {"portable and ER: the limit takes the portable rate into the price, by the quantity",
         line("100", "2"), example(), portableER, "280.20"},
    };
    // The row is copied so that each case reprices its own line, and c.row is kept for comparing
    // the price afterwards.
    for (const Case& c : cases) {
        ExamRowCells row = c.row;
        const RowResult r = repriceRow(row, c.settings, c.boxes);
        EXPECT_TRUE(r.Priced) << c.name;
        EXPECT_EQ(row.Amount, c.amount) << c.name;
        EXPECT_EQ(r.UnknownOperators, c.unknownOperators) << c.name;
        // Lines without a stock location always have their six breakdown cells written as 0.00,
        // whatever conditions applied.
        if (c.row.Location.isEmpty()) {
            for (const QString& cell :
                 {row.PortablePrice, row.Limit, row.BeyondHours, row.Stat, row.ER, row.Holiday})
                EXPECT_EQ(cell, "0.00") << c.name;
        }
        // Repricing writes only the amount and never changes the unit price.
        EXPECT_EQ(row.Price, c.row.Price) << c.name;
    }
}

TEST(AssessmentMarkUps, RepricingAgainGivesTheSameLine)
{
    // Pricing an already priced line again must not compound the mark-ups, because the amount is
    // derived from the unchanged price each time.
    for (const MarkUpConditions& boxes : {stat, statER, statERHoliday, portable, portableStat}) {
        for (const char* department : {"CT", "MD"}) {
            ExamRowCells row = line("150.25", "2", department);
            repriceRow(row, example(), boxes);
            const ExamRowCells first = row;
            repriceRow(row, example(), boxes);
            EXPECT_EQ(row.Amount, first.Amount) << department;
            EXPECT_EQ(row.Price, "150.25") << department;
        }
    }
}

TEST(AssessmentMarkUps, UnusableLinesAreLeftAsTheyWere)
{
    // Empty, blank or non-numeric prices and quantities make the line unpriced, and its existing
    // amount is kept.
    for (const auto& [price, quantity] :
         {std::pair{"", "1"}, {"100", ""}, {"abc", "1"}, {"100", "2x"}, {"  ", "1"}}) {
        ExamRowCells row = line(price, quantity);
        row.Amount = "55.00";
        EXPECT_FALSE(repriceRow(row, example(), stat).Priced) << price << "/" << quantity;
        EXPECT_EQ(row.Amount, "55.00");
    }
    ExamRowCells blank = line("100", "1");
    // A code of spaces counts as no code, so the line is not priced either.
    blank.Code = "   ";
    blank.Amount = "9.00";
    EXPECT_FALSE(repriceRow(blank, example(), stat).Priced);
    EXPECT_EQ(blank.Amount, "9.00");
}

// A minimal form that only hosts the grid reprice works on.
class GridForm : public platform::ui::Form {
public:
    platform::ui::FlexGrid grdTable{this, {0, 0, 9000, 3000}};
};

TEST(AssessmentMarkUps, TheGridIsRepricedPastALineItCannotPrice)
{
    GridForm form;
    platform::ui::FlexGrid& grid = form.grdTable;
    // The columns used here are 1 for the department, 2 for the code, 4 for the price, 5 for the
    // quantity and 6 for the amount; the breakdown cells are columns 20 to 25.
    grid.setCols(29);
    grid.setRows(5);
    const auto put = [&](int row, const char* code, const char* price, const char* quantity) {
        grid.setTextMatrix(row, 1, "CT");
        grid.setTextMatrix(row, 2, code);
        grid.setTextMatrix(row, 4, price);
        grid.setTextMatrix(row, 5, quantity);
        grid.setTextMatrix(row, 6, "1.00");
    };
    put(1, "CT001", "100", "2");
    put(2, "CT002", "100", "");
    // A row with no code is passed over silently and is not reported among the skipped rows.
    put(3, "", "100", "2"); // no code: never touched
    put(4, "CT003", "50", "1");
    const RepriceResult r = reprice(grid, example(), stat);
    // Only row 2, which has a code but cannot be priced, is reported; the rows after it are still
    // priced, row 4 as 50 * 1.3 = 65.00.
    EXPECT_EQ(r.SkippedRows, QVector<int>{2});
    EXPECT_EQ(r.UnknownOperators, 0);
    EXPECT_EQ(grid.TextMatrix(1, 6), "260.00");
    EXPECT_EQ(grid.TextMatrix(2, 6), "1.00");
    EXPECT_EQ(grid.TextMatrix(3, 6), "1.00");
    EXPECT_EQ(grid.TextMatrix(4, 6), "65.00");
    // Row 0 is the header and is not priced.
    EXPECT_EQ(grid.TextMatrix(0, 6), "");
    for (int col = 20; col <= 25; ++col)
        EXPECT_EQ(grid.TextMatrix(1, col), "0.00") << col;
}

TEST(AssessmentMarkUps, TheDayDecidesHolidayAndRegularHours)
{
    Settings s = example();
    // Regular hours run from 08:00:00 to 17:00:00; both bounds themselves count as beyond regular
    // hours.
    s.BeyondRegHrsFrom = "08:00:00";
    s.BeyondRegHrsTo = "17:00:00";
    const QDate saturday(2026, 12, 12);
    const QDate sunday(2026, 12, 13);
    struct DayCase {
        QDate date;
        const char* time;
        bool holidayActive;
        bool tick;
        bool beyondHours;
    };
    // The Sunday ticks Holiday without any holiday flag, and a Saturday ticks it only when
    // holidayActive is set.
    const DayCase cases[] = {
        {saturday, "07:59:59", false, false, true},  {saturday, "08:00:00", false, false, true},
        {saturday, "08:00:01", false, false, false}, {saturday, "16:59:59", false, false, false},
        {saturday, "17:00:00", false, false, true},  {sunday, "12:00:00", false, true, false},
        {saturday, "12:00:00", true, true, false},
    };
    for (const DayCase& c : cases) {
        const DayConditions d = evaluateDay(
            s, {QDateTime(c.date, QTime::fromString(c.time, "hh:mm:ss")), c.holidayActive, "CT"});
        EXPECT_EQ(d.TickHoliday, c.tick) << c.time;
        EXPECT_EQ(d.BeyondRegHrs, c.beyondHours) << c.time;
        EXPECT_FALSE(d.SetupError) << c.time;
    }
    // Bounds the wrong way round: every time of day is beyond the regular hours.
    s.BeyondRegHrsFrom = "17:00:00";
    s.BeyondRegHrsTo = "08:00:00";
    for (const char* t : {"00:00:00", "12:00:00", "23:59:59"})
        EXPECT_TRUE(
            evaluateDay(s, {QDateTime(saturday, QTime::fromString(t, "hh:mm:ss")), false, "CT"})
                .BeyondRegHrs)
            << t;
    // Hours not set: the window is told it cannot price, and no condition is invented.
    s.BeyondRegHrsTo.clear();
    const DayConditions missing =
        evaluateDay(s, {QDateTime(saturday, QTime(20, 0)), false, "CT SCAN"});
    ASSERT_TRUE(missing.SetupError);
    // The error text names the department string passed in the day input, here CT SCAN, rather
    // than the revenue code.
    EXPECT_TRUE(missing.SetupError->contains("CT SCAN"));
    EXPECT_FALSE(missing.BeyondRegHrs);
}

TEST(AssessmentMarkUps, AZeroRateDisablesItsBox)
{
    Settings s = example();
    // Stat and ER keep their rates, so only the two zeroed kinds lose their boxes.
    s.PMarkUp = 0;
    s.HolidayMarkUp = 0;
    const pricing::MarkUpBoxesEnabled b = pricing::boxesEnabled(s);
    EXPECT_TRUE(b.Stat);
    EXPECT_TRUE(b.ERPatient);
    EXPECT_FALSE(b.Holiday);
    EXPECT_FALSE(b.Portable);
}

class AssessmentMarkUpSettings : public shared::tests::ProgramFixture {};

TEST_F(AssessmentMarkUpSettings, TheDepartmentsRecordIsReadAndItsFlagsCopied)
{
    // A blank Markup column must read as a rate of 0, which then disables the Stat box.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Markup = '', PMarkUp = 0.25, "
                   "Operator = '*', AllowERRate = 1, ExStat = '1', SupplyNoPrice = '1' "
                   "WHERE Department = ?",
                   {"CT"});
    const std::optional<Settings> s = readSettings(conn(), "CT");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Markup, 0);
    EXPECT_EQ(s->PMarkUp, 0.25);
    EXPECT_FALSE(pricing::boxesEnabled(*s).Stat);
    department::SetupSwitches setup;
    copyAssessmentSetupFlags(*s, setup);
    EXPECT_TRUE(setup.SetupAllowERRate);
    EXPECT_TRUE(setup.SetupExStat);
    EXPECT_TRUE(setup.SetupSupplyNoPrice);

    // Once the department's row is gone, readSettings returns no settings.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
    EXPECT_FALSE(readSettings(conn(), "CT"));
    EXPECT_EQ(missingSettingsText("CT"),
              "There was a problem loading markup values under revenue 'CT' .Please contact IT "
              "Department for setting assistance.");
}

} // namespace
