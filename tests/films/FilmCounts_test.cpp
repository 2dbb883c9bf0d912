/*
 * Checks the two readers of a film count's text: wholeCount reads the number at its start and
 * rounds it, while typedCount accepts only a whole value. Both give nullopt when the value does
 * not fit 32 bits.
 */
#include <films/FilmCounts.h>

#include <gtest/gtest.h>

#include <limits>

using namespace films;

namespace {

TEST(FilmCounts, ACellReadsTheNumberAtItsStartRoundedToAWholeCountThatFits32Bits)
{
    // Empty or non-numeric text reads as 0; nullopt is kept for a value beyond 32 bits or beyond a
    // double, as in "1e10" and "1e400".
    const struct {
        const char* text;
        std::optional<qint32> whole;
    } cases[] = {
        {"", 0},
        {"3", 3},
        {" 3 ", 3},
        {"3 films", 3},
        {"1 2", 12}, // blanks inside are skipped
        {"x3", 0},
        {"two", 0},
        {"2.5", 2}, // halves to the even neighbour
        {"3.5", 4},
        {"2.6", 3},
        {"-2", -2},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<qint32>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1e10", std::nullopt},
        {"1e400", std::nullopt}, // beyond a double
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wholeCount(c.text), c.whole);
    }
    // countValue keeps the fraction that wholeCount rounds away, and refuses what a double cannot
    // hold.
    EXPECT_EQ(countValue("2.5"), 2.5);
    EXPECT_EQ(countValue("1e400"), std::nullopt);
}

TEST(FilmCounts, ATypedCountIsAWholeNumberThatFits32Bits)
{
    // A fraction is refused here rather than rounded, yet "3." and "3.0" are whole and accepted.
    const struct {
        const char* text;
        std::optional<qint32> typed;
    } cases[] = {
        {"", 0},
        {"3", 3},
        {"3.", 3},
        {"3.0", 3},
        {"two", 0},
        {"-1", -1},
        {"3 films", 3},
        {"2.5", std::nullopt},
        {"0.5", std::nullopt},
        {"-0.1", std::nullopt},
        {"1e-1", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typedCount(c.text), c.typed);
    }
}

} // namespace
