/*
 * Tests the pure helpers behind the set-up save. setupSaveArguments turns a department, a user,
 * the switches and the record texts into the 87 positional arguments of the saving procedure.
 * resultEditCount parses the typed number of result edits.
 */
#include <department/RadioSetupSave.h>

#include <gtest/gtest.h>

#include <limits>

using namespace department;

namespace {

TEST(RadioSetupSave, TheSavingCallHasItsFixedArgumentsWhateverTheWindowShows)
{
    SetupSwitches s;
    s.SetupSupplyNoPrice = true;
    s.SetupHMOFileNum = "O'H";
    s.SetupResultEdit = 12;
    s.SetupSchedPerExam = true;
    SetupRecordTexts t;
    t.CashBasis = "3";
    t.FileNoPrefix = "D'X";
    const QVariantList a = setupSaveArguments("CT", "RAD001", s, t);
    ASSERT_EQ(a.size(), 87);
    // Positions as the procedure counts them, from 1.
    auto at = [&a](int position) { return a.at(position - 1); };
    // Position 1 is "2" and position 4 is empty, though nothing set above supplies them.
    EXPECT_EQ(at(1).toString(), "2");
    EXPECT_EQ(at(2).toString(), "CT");
    EXPECT_EQ(at(3).toString(), "3");
    EXPECT_EQ(at(4).toString(), "");
    EXPECT_EQ(at(5).toString(), "RAD001");
    // Apostrophes in texts, FileNoPrefix here and SetupHMOFileNum at 59, are passed as backticks.
    EXPECT_EQ(at(14).toString(), "D`X");
    EXPECT_EQ(at(59).toString(), "O`H");
    // The result-edit count 12 travels as its decimal text.
    EXPECT_EQ(at(66).toString(), "12");
    // One setting, two columns.
    EXPECT_EQ(at(58).toString(), "1");
    EXPECT_EQ(at(70).toString(), "1");
    EXPECT_EQ(at(83).toInt(), 1);
    EXPECT_EQ(at(84).toInt(), 0);
    EXPECT_EQ(at(85).toInt(), 0);
    EXPECT_EQ(at(86).toString(), "0");
    EXPECT_EQ(at(87).toString(), "1");
}

TEST(RadioSetupSave, TheNumberOfResultEditsIsAWholeNumberTheRecordCanHold)
{
    // Only decimal digits, with optional spaces around them, that fit in an int are accepted.
    // 2147483648 overflows int, and a sign, a decimal point, an exponent or an inner space each
    // gives nullopt.
    const struct {
        const char* typed;
        std::optional<int> count;
    } cases[] = {
        {"0", 0},
        {" 7 ", 7},
        {"32768", 32768},
        {"2147483647", std::numeric_limits<int>::max()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-1", std::nullopt},
        {"2.5", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"3 4", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(resultEditCount(c.typed), c.count);
    }
}

} // namespace
