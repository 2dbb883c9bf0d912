#include <billing/assessment/AssessmentRate.h>

#include <gtest/gtest.h>

using namespace billing::assessment;

namespace {

// An item whose rates A 100, G 80, F 70 and I 150 differ, and a class-C listing rate of 125.
RateFacts item()
{
    RateFacts f;
    f.RateA = 100;
    f.RateG = 80;
    f.RateF = 70;
    f.RateI = 150;
    f.ClassRate = 125;
    return f;
}

TEST(AssessmentRate, TheRulesReplaceTheRateInTheirOrder)
{
    const struct {
        const char* name;
        bool evaluate;
        const char* basis;
        bool station, fund, er;
        double rate;
    } cases[] = {
        {"no rule: rate A", false, "1", false, false, false, 100},
        {"cash basis 1: rate G", true, "1", false, false, false, 80},
        {"cash basis 2: rate A", true, "2", false, false, false, 100},
        {"cash basis 3: the class's listing rate", true, "3", false, false, false, 125},
        {"empty cash basis: rate G", true, "", false, false, false, 80},
        {"cash basis not a number: rate G", true, "x", false, false, false, 80},
        {"basis not evaluated for the patient type", false, "3", false, false, false, 100},
        {"ICU station after the cash basis", true, "3", true, false, false, 80},
        {"fund patient after the station", false, "1", true, true, false, 70},
        {"emergency patient above every other rule", true, "3", true, true, true, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RateFacts f = item();
        f.Evaluate = c.evaluate;
        f.CashBasis = c.basis;
        f.StationICU = c.station;
        f.FundPatient = c.fund;
        f.ERPatient = c.er;
        EXPECT_DOUBLE_EQ(chooseRate(f), c.rate);
    }
}

TEST(AssessmentRate, ARateTheItemDoesNotHaveKeepsTheOneBefore)
{
    RateFacts f = item();
    f.Evaluate = true;
    f.CashBasis = "3";
    f.ClassRate.reset(); // no listing row, or a class letter outside A to O
    EXPECT_DOUBLE_EQ(chooseRate(f), 100);
    f.ERPatient = true;
    f.RateI.reset();
    EXPECT_DOUBLE_EQ(chooseRate(f), 100);
    f.RateA.reset();
    EXPECT_DOUBLE_EQ(chooseRate(f), 0);
}

TEST(AssessmentRate, RateCellsReadGraveAccentsAsApostrophesAndRefuseText)
{
    const struct {
        const char* cell;
        std::optional<double> rate;
    } cases[] = {{"150", 150},
                 {" 99.5 ", 99.5},
                 {"", std::nullopt},
                 {"n/a", std::nullopt},
                 {"1`000", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(rateCell(c.cell), c.rate);
    }
}

TEST(AssessmentRate, TheCashBasisIsEvaluatedByThePatientTypesSwitch)
{
    const struct {
        const char* name;
        bool ownSection, walkIn, outPatient, inPatient, switchWalkIn, switchOPD, switchIPD;
        bool applies;
    } cases[] = {
        {"walk-in, switch on", true, true, false, false, true, false, false, true},
        {"walk-in, only the OPD switch", true, true, false, false, false, true, false, false},
        {"out-patient, switch on", true, false, true, false, false, true, false, true},
        {"out-patient, switch off", true, false, true, false, true, false, true, false},
        {"in-patient, switch on", true, false, false, true, false, false, true, true},
        {"another department's item, in-patient", false, false, false, true, false, false, false,
         true},
        {"another department's item, out-patient", false, false, true, false, true, true, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(evaluationApplies({c.ownSection, c.walkIn, c.outPatient, c.inPatient,
                                     c.switchWalkIn, c.switchOPD, c.switchIPD}),
                  c.applies);
    }
}

} // namespace
