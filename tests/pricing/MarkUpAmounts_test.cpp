/*
 * Tests InitMarkUps, which folds the STAT, portable, ER, holiday, beyond-hours and limit mark-ups
 * of one grid row into its Amount. The rules differ between the in-patient and out-patient
 * windows. The test also covers the number and description helpers that write those cells.
 * operators sets every operator to "+" and with builds on it, so a case changes only the values it
 * tests. Each case is priced twice, to check that the working cells end at 0.00 and that
 * re-pricing gives the same row.
 */
#include <pricing/MarkUpAmounts.h>

#include <gtest/gtest.h>

using namespace pricing;

namespace {

constexpr RequestWindow In = RequestWindow::InPatient;
constexpr RequestWindow Out = RequestWindow::OutPatient;

// Every row has code XR001, which InitMarkUps needs to touch the row at all. Price and quantity
// are cell text, as the grid holds them.
ExamRowCells row(const char* price, const char* quantity, const char* department = "XR")
{
    ExamRowCells r;
    r.Department = department;
    r.Code = "XR001";
    r.Price = price;
    r.Quantity = quantity;
    return r;
}

// Every operator is "+", so an unset operator never counts as unknown.
MarkUpSettings operators()
{
    MarkUpSettings s;
    s.HMarkUpLimitOperator = "+";
    s.BeyondRegHrsMarkUpOperator = "+";
    s.MarkUpOperator = "+";
    s.Operator = "+";
    s.ERPatientOperator = "+";
    s.HolidayOperator = "+";
    return s;
}

// One row priced with some settings and boxes; the expected Amount and, where it matters, the
// in-patient Routine cell.
struct Case {
    const char* name;
    RequestWindow window;
    ExamRowCells row;
    MarkUpSettings settings;
    MarkUpConditions boxes;
    const char* amount;
    // Null leaves the Routine cell unchecked.
    const char* routine = nullptr;
};

// Starts from operators and applies f, so a case only sets what differs.
MarkUpSettings with(std::function<void(MarkUpSettings&)> f)
{
    MarkUpSettings s = operators();
    f(s);
    return s;
}

TEST(MarkUpAmounts, RowsPriceAsTheRulesOfEachWindowSay)
{
    const MarkUpConditions stat{.Stat = true};
    const MarkUpConditions statHoliday{.Stat = true, .Holiday = true};
    const MarkUpConditions statER{.Stat = true, .ERPatient = true};
    const MarkUpConditions portable{.Portable = true};
    const MarkUpConditions er{.ERPatient = true};
    const MarkUpConditions holiday{.Holiday = true};
    const MarkUpConditions beyond{.BeyondRegHrsActive = true};
    // STAT × 0.2 of 100 is 20: in-patient 100 × 2 + 20 = 220, out-patient (100 + 20) × 2 = 240.
    const auto statTimes = with([](MarkUpSettings& s) {
        s.Markup = 0.2;
        s.MarkUpOperator = "*";
    });
    // With a limit of 120 on a price of 500, STAT and holiday both due give 620, whether they sum
    // to 250 or 30. An exempt holiday of 150 adds on top for 770.
    const auto statAndHoliday = [](double stat, double hol, bool exHoliday) {
        return with([=](MarkUpSettings& s) {
            s.Markup = stat;
            s.HolidayMarkUp = hol;
            s.HighestMarkUpLimit = 120;
            s.ExHoliday = exHoliday;
        });
    };
    // STAT +50 and ER × 0.1 with limit 120 on 200 × 2: out-patient 400 + 2 × 120 = 640. With ER
    // exempt, 400 + 2 × 50 + 2 × 20 = 540. In-patient 400 + 120 = 520.
    const auto statAndER = [](bool exER) {
        return with([=](MarkUpSettings& s) {
            s.Markup = 50;
            s.ERPatientMarkUp = 0.1;
            s.ERPatientOperator = "*";
            s.HighestMarkUpLimit = 120;
            s.ExER = exER;
        });
    };
    const Case cases[] = {
        {"STAT * 0.2, in-patient ignores the quantity", In, row("100.00", "2"), statTimes, stat,
         "220.00", "* .2"},
        {"STAT * 0.2, out-patient counts it", Out, row("100.00", "2"), statTimes, stat, "240.00"},
        {"limit stands in for two mark-ups", In, row("500.00", "1"),
         statAndHoliday(100, 150, false), statHoliday, "620.00", "+ 100"},
        {"limit stands in whether the sum is smaller", In, row("500.00", "1"),
         statAndHoliday(10, 20, false), statHoliday, "620.00"},
        {"an exempt mark-up comes on top of the limit", In, row("500.00", "1"),
         statAndHoliday(100, 150, true), statHoliday, "770.00"},
        {"out-patient limit counts the quantity", Out, row("200.00", "2"), statAndER(false), statER,
         "640.00"},
        {"out-patient: one counted mark-up, no limit", Out, row("200.00", "2"), statAndER(true),
         statER, "540.00"},
        {"in-patient: the exemption plays no part in the limit test", In, row("200.00", "2"),
         statAndER(false), statER, "520.00"},
        {"portable * 0.5 stands in for the amount", In, row("400.00", "1"),
         with([](MarkUpSettings& s) {
             s.PMarkUp = 0.5;
             // With * the portable price is 400 × 1.5 = 600, and it stands in for the amount.
             s.Operator = "*";
         }),
         portable, "600.00"},
        {"portable + 300 replaces the amount", In, row("400.00", "1"),
         with([](MarkUpSettings& s) { s.PMarkUp = 300; }), portable, "300.00"},
        {"ER alone does not reach the amount", In, row("500.00", "1"),
         with([](MarkUpSettings& s) { s.ERPatientMarkUp = 200; }), er, "500.00"},
        {"beyond hours alone does not reach the amount", Out, row("500.00", "1"),
         with([](MarkUpSettings& s) { s.BeyondRegHrsMarkUp = 200; }), beyond, "500.00"},
        {"out-patient holiday * 0.3 adds the price times the value", Out, row("300.00", "2"),
         with([](MarkUpSettings& s) {
             // Out-patient, quantity 2: 300 × 2 + 300 × 0.3 = 690; the holiday part is counted
             // once.
             s.HolidayMarkUp = 0.3;
             s.HolidayOperator = "*";
         }),
         holiday, "690.00"},
        {"in-patient holiday alone does not reach the amount", In, row("300.00", "2"),
         with([](MarkUpSettings& s) {
             // In-patient: the holiday alone leaves 300 × 2 = 600.
             s.HolidayMarkUp = 0.3;
             s.HolidayOperator = "*";
         }),
         holiday, "600.00"},
        // The out-patient holiday mark-up with the other operators adds to the amount instead
        // of replacing it.
        {"out-patient holiday + 50 keeps the amount", Out, row("300.00", "2"),
         with([](MarkUpSettings& s) { s.HolidayMarkUp = 50; }), holiday, "700.00"},
        {"out-patient holiday - 50 lowers the amount", Out, row("300.00", "2"),
         with([](MarkUpSettings& s) {
             // Minus takes 50 per unit: 600 − 2 × 50 = 500, where + gives 600 + 100 = 700.
             s.HolidayMarkUp = 50;
             s.HolidayOperator = "-";
         }),
         holiday, "500.00"},
        {"STAT / 3", In, row("600.00", "1"), with([](MarkUpSettings& s) {
             // Division adds the price over the value: 600 + 600 / 3 = 800.
             s.Markup = 3;
             s.MarkUpOperator = "/";
         }),
         stat, "800.00"},
        {"STAT - 50", In, row("600.00", "1"), with([](MarkUpSettings& s) {
             s.Markup = 50;
             // The Routine cell shows the operator and value as "- 50".
             s.MarkUpOperator = "-";
         }),
         stat, "550.00", "- 50"},
        {"STAT / 3 of 100, in-patient", In, row("100.00", "1"), with([](MarkUpSettings& s) {
             // 100 + 100 / 3 rounds to 133.33 in either window.
             s.Markup = 3;
             s.MarkUpOperator = "/";
         }),
         stat, "133.33"},
        {"STAT / 3 of 100, out-patient", Out, row("100.00", "1"), with([](MarkUpSettings& s) {
             s.Markup = 3;
             s.MarkUpOperator = "/";
         }),
         stat, "133.33"},
        {"a limit of 2.5 is not cut to 2", In, row("100.00", "1"), with([](MarkUpSettings& s) {
             s.Markup = 10;
             s.HolidayMarkUp = 10;
             // STAT 10 and holiday 10 exceed the limit 2.5, so 100 + 2.5 = 102.50; the limit keeps
             // its fraction.
             s.HighestMarkUpLimit = 2.5;
         }),
         statHoliday, "102.50"},
        {"an out-patient limit of 0.4 with * is 40 per cent", Out, row("100.00", "1"),
         with([](MarkUpSettings& s) {
             s.Markup = 10;
             s.HolidayMarkUp = 10;
             s.HighestMarkUpLimit = 0.4;
             // With * the limit is 100 × 0.4 = 40, for 140.
             s.HMarkUpLimitOperator = "*";
         }),
         statHoliday, "140.00"},
        {"the row STAT flag alone makes the limit due", In,
         [] {
             ExamRowCells r = row("100.00", "1");
             // RowStatFlag Y counts as STAT for the limit though only ER is ticked: 100 + 30 =
             // 130, and the Routine cell stays Routine.
             r.RowStatFlag = "Y";
             return r;
         }(),
         with([](MarkUpSettings& s) {
             s.Markup = 10;
             s.ERPatientMarkUp = 10;
             s.HighestMarkUpLimit = 30;
         }),
         er, "130.00", "Routine"},
        {"no STAT box: the Routine cell reads Routine again", In, row("100.00", "1"),
         with([](MarkUpSettings& s) { s.Markup = 10; }), MarkUpConditions{}, "100.00", "Routine"},
        {"a doctors' fee row gets no STAT folding", In, row("100.00", "1", "MD"),
         with([](MarkUpSettings& s) { s.Markup = 10; }), stat, "100.00"},
        {"a fee row without a price reads it as 0", Out, row("", "1", "RD"),
         with([](MarkUpSettings& s) { s.Markup = 10; }), stat, "10.00"},
        {"a quantity that is no number reads as 0", Out, row("100.00", "two"),
         with([](MarkUpSettings& s) { s.Markup = 10; }), stat, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExamRowCells r = c.row;
        const RepriceOutcome out = InitMarkUps(r, c.settings, c.boxes, c.window);
        // No case here uses an unknown operator.
        EXPECT_EQ(out.UnknownOperators, 0);
        EXPECT_EQ(r.Amount, c.amount);
        if (c.routine) {
            EXPECT_EQ(r.Routine, c.routine);
        }
        // The working columns are scratch space: empty again after the folding.
        for (const QString& cell :
             {r.PortablePrice, r.Limit, r.BeyondHours, r.Company, r.Stat, r.ER, r.Holiday})
            EXPECT_EQ(cell, "0.00");
        // Re-pricing with the same inputs gives the same row.
        ExamRowCells again = r;
        // Same settings and boxes on the folded row must not add the mark-ups a second time.
        InitMarkUps(again, c.settings, c.boxes, c.window);
        EXPECT_EQ(again.Amount, r.Amount);
        EXPECT_EQ(again.Price, r.Price);
    }
}

TEST(MarkUpAmounts, ARowWithALocationKeepsItsAmountAndItsComputedMarkUps)
{
    MarkUpSettings s = operators();
    s.Markup = 0.25;
    s.MarkUpOperator = "*";
    s.ERPatientMarkUp = 40;
    for (RequestWindow w : {In, Out}) {
        ExamRowCells r = row("200.00", "2");
        // With a location the amount stays 200 × 2 = 400. STAT 0.25 and ER 40 stay in their cells:
        // 50 and 40 for in-patient, doubled by the quantity for out-patient.
        r.Location = "117";
        InitMarkUps(r, s, {.Stat = true, .ERPatient = true}, w);
        EXPECT_EQ(r.Amount, "400.00");
        EXPECT_EQ(r.Stat, w == In ? "50" : "100");
        EXPECT_EQ(r.ER, w == In ? "40" : "80");
    }
}

TEST(MarkUpAmounts, ARowWithoutACodeIsNotTouched)
{
    MarkUpSettings s = operators();
    s.Markup = 10;
    // A code of blanks only counts as no code.
    for (const char* code : {"", "   "}) {
        ExamRowCells r = row("100.00", "1");
        r.Code = code;
        // A marker value that any write would replace.
        r.Amount = "old";
        InitMarkUps(r, s, {.Stat = true}, In);
        EXPECT_EQ(r.Amount, "old");
        EXPECT_EQ(r.Stat, "");
    }
}

TEST(MarkUpAmounts, AnUnknownOperatorIsReportedEachTimeAndAddsNothing)
{
    MarkUpSettings s = operators();
    s.Markup = 50;
    // "x" is not an operator; the mark-up is skipped and counted.
    s.MarkUpOperator = "x";
    // In-patient: once per row; the Routine cell still shows the operator and the value.
    ExamRowCells in = row("100.00", "1");
    EXPECT_EQ(InitMarkUps(in, s, {.Stat = true}, In).UnknownOperators, 1);
    EXPECT_EQ(in.Amount, "100.00");
    EXPECT_EQ(in.Routine, "x 50");
    // Out-patient, with a second counted mark-up: STAT is computed in its step and again.
    s.ERPatientMarkUp = 5;
    ExamRowCells out = row("100.00", "1");
    EXPECT_EQ(InitMarkUps(out, s, {.Stat = true, .ERPatient = true}, Out).UnknownOperators, 2);
    // Only ER's 5 reaches the amount; STAT counts twice as unknown.
    EXPECT_EQ(out.Amount, "105.00");
    // A blank around the sign makes another text.
    s.MarkUpOperator = " +";
    ExamRowCells blank = row("100.00", "1");
    EXPECT_EQ(InitMarkUps(blank, s, {.Stat = true}, In).UnknownOperators, 1);
}

TEST(MarkUpAmounts, ADoctorsFeeRowWithPortableKeepsItsPriceWhateverTheQuantity)
{
    MarkUpSettings s = operators();
    s.PMarkUp = 0.5;
    s.Operator = "*";
    ExamRowCells r = row("150.00", "3", "MD");
    // Repeated three times: the doctors' fee row keeps price 150 and amount 150 × 3 = 450, with no
    // portable mark-up.
    for (int i = 0; i < 3; ++i) {
        InitMarkUps(r, s, {.Portable = true}, Out);
        EXPECT_EQ(r.Price, "150.00");
        EXPECT_EQ(r.Amount, "450.00");
    }
}

TEST(MarkUpAmounts, NumbersAndDescriptionsAreWrittenAsTheCellsHoldThem)
{
    EXPECT_EQ(plainNumber(200), "200");
    EXPECT_EQ(plainNumber(37.5), "37.5");
    // Up to 15 significant digits, with no trailing zeros.
    EXPECT_EQ(plainNumber(1000.0 / 3), "333.333333333333");
    EXPECT_EQ(plainNumber(0.5), "0.5");
    EXPECT_EQ(plainNumber(-50), "-50");
    EXPECT_EQ(statDescription("+", 50), "+ 50");
    // The leading zero is dropped, and a value of 0 reads Routine.
    EXPECT_EQ(statDescription("*", 0.2), "* .2");
    EXPECT_EQ(statDescription("-", -5), "--5");
    EXPECT_EQ(statDescription("+", 0), "Routine");
    // Rounds half up to two decimals, with no thousands separator.
    EXPECT_EQ(formatAmount(0.125), "0.13");
    EXPECT_EQ(formatAmount(1234567.5), "1234567.50");
    // Reads the leading number only, so the comma ends it at 1. Text reads 0, and surrounding
    // blanks are ignored.
    EXPECT_EQ(cellNumber("1,250.00"), 1);
    EXPECT_EQ(cellNumber("DR. CRUZ"), 0);
    EXPECT_EQ(cellNumber(" 30 "), 30);
}

} // namespace
