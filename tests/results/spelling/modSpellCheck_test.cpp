/*
 * Pins down the word helpers behind the suggestions: the four-character soundex code stored beside
 * each dictionary word, and the edit distance used to rank near matches. The soundex table fixes
 * exact strings, including the padding with spaces. The distance tests check both argument orders
 * and the word-level wrapper.
 */
#include <results/spelling/modSpellCheck.h>

#include <gtest/gtest.h>

using namespace results::spelling;

namespace {

// Lower and upper case give the same code ("fracture" and "FRACTURE"), and short codes are padded
// to four characters.
TEST(SoundexCodeTest, CodesAreTheStoredOnes)
{
    const struct {
        const char* word;
        const char* code;
    } cases[] = {
        {"FRACTURE", "F823"},
        {"EFFUSION", "E125"},
        {"CALCIFICATION", "C421"},
        {"LIVER", "L18 "},
        {"LUNG", "L52 "},
        {"PNEUMONIA", "P5  "},
        {"BOB", "B1  "},
        {"X-RAY", "X8  "},
        {"A", "A   "},
        {"fracture", "F823"},
        {"RIGHT", "R23 "},
        {"LEFT", "L13 "},
        {"CARDIOMEGALY", "C835"},
        {"DON'T", "D53 "},
        {"PLEURA", "P48 "},
        {"", "    "},
        {"1ST", "123 "},
        {"PLEU-RA", "P48 "},
        {"BASS", "B2  "},
        {"SOS", "S2  "},
        {"FRACTRE", "F823"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(SoundexCode(c.word), QString(c.code));
    }
}

TEST(SoundexCodeTest, AnEmptyWordHasNoCodeButTheCodeOfNothingIsFourSpaces)
{
    // WordSoundex of an empty word is a null string, while SoundexCode of an empty word is four
    // spaces.
    EXPECT_EQ(WordSoundex(""), QString());
    EXPECT_EQ(WordSoundex("liver"), "L18 ");
    EXPECT_EQ(SoundexCode(""), "    ");
}

// "abc" against "ABC" is 3, so letters are compared with their case.
TEST(EditDistanceTest, CountsInsertionsDeletionsAndSubstitutions)
{
    const struct {
        const char* first;
        const char* second;
        int distance;
    } cases[] = {
        {"FRACTURE", "FRACTION", 3},
        {"FRACTRE", "FRACTURE", 1},
        {"FRACTRE", "FRACTURES", 2},
        {"abc", "ABC", 3},
        {"KITTEN", "SITTING", 3},
        {"LUNG", "LUNG", 0},
        {"A", "B", 1},
        {"ABCDEF", "A", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        EXPECT_EQ(EditDistance(c.first, c.second), c.distance);
        EXPECT_EQ(EditDistance(c.second, c.first), c.distance);
        EXPECT_EQ(WordDistance(c.first, c.second), c.distance);
    }
}

TEST(EditDistanceTest, AnEmptyWordIsAsFarAsTheOtherIsLong)
{
    EXPECT_EQ(WordDistance("", "ABC"), 3);
    EXPECT_EQ(WordDistance("ABC", ""), 3);
    EXPECT_EQ(WordDistance("", ""), 0);
    // Min3 returns the smallest of its three arguments.
    EXPECT_EQ(Min3(3, 1, 2), 1);
}

} // namespace
