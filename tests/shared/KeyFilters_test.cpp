/*
 * Checks the three key filters, each of which returns the typed key code to accept it or 0 to drop
 * it, measured against a set of allowed characters. FilterAllowedKey also upper-cases the caller's
 * key in place, FilterNameKey keeps a "LAST, FIRST" shape, and FilterKeyAscii matches letters in
 * either case but returns the key as it was typed. StartsWithLetter and TrimUpper work on text
 * rather than on keys.
 */
#include <shared/KeyFilters.h>

#include <gtest/gtest.h>

using namespace shared;

namespace {

// The user-log window's name search box, and the set-up window's number and operator boxes.
const QString kNameSet = DigitChars() + LetterChars() + ",.-/ ";
// Digits and the full stop, as for the number boxes.
const QString kNumberSet = "1234567890.";
const QString kOperatorSet = "+-/*";

TEST(KeyFiltersTest, CharacterSets)
{
    EXPECT_EQ(DigitChars(), "1234567890");
    EXPECT_EQ(LetterChars(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(KeyFiltersTest, FilterAllowedKeyUpperCasesInPlaceAndLetsControlKeysThrough)
{
    const struct {
        const char* name;
        QString set;
        int key;
        int result;
        int keyAfter; // the caller's key code after the call
    } cases[] = {
        {"lower-case a becomes A and is accepted", kNameSet, 'a', 'A', 'A'},
        {"lower-case z becomes Z", kNameSet, 'z', 'Z', 'Z'},
        {"capital kept", kNameSet, 'Q', 'Q', 'Q'},
        {"digit", kNameSet, '7', '7', '7'},
        {"comma of the set", kNameSet, ',', ',', ','},
        {"space of the set", kNameSet, ' ', ' ', ' '},
        {"character outside the set", kNameSet, '*', 0, '*'},
        {"accented letter refused, left as typed", kNameSet, 0xE9, 0, 0xE9},
        {"lower-case letter refused by a digit set is still upper-cased", kNumberSet, 'b', 0, 'B'},
        {"backtick (96) is no letter", kNameSet, 96, 0, 96},
        {"brace (123) is no letter", kNameSet, 123, 0, 123},
        {"backspace with an empty set", "", 8, 8, 8},
        {"tab with an empty set", "", 9, 9, 9},
        {"enter with an empty set", "", 13, 13, 13},
        {"escape with an empty set", "", 27, 27, 27},
        {"other control key with an empty set", "", 10, 0, 10},
        {"letter with an empty set", "", 'a', 0, 'A'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because FilterAllowedKey takes the key by reference and may change it.
        int key = c.key;
        EXPECT_EQ(FilterAllowedKey(c.set, key), c.result);
        EXPECT_EQ(key, c.keyAfter);
    }
}

TEST(KeyFiltersTest, FilterNameKeyKeepsTheShapeOfLastCommaFirst)
{
    const struct {
        const char* name;
        QString text;
        int key;
        int result;
    } cases[] = {
        {"empty box: comma refused", "", ',', 0},
        {"empty box: space refused", "", ' ', 0},
        {"empty box: letter accepted", "", 'D', 'D'},
        {"box of spaces is empty: comma refused", "   ", ',', 0},
        {"box of spaces is empty: space refused", "   ", ' ', 0},
        {"surname only: comma accepted", "DELA CRUZ", ',', ','},
        {"surname only: space accepted", "DELA", ' ', ' '},
        {"comma already there: second comma refused", "CRUZ, JU", ',', 0},
        {"comma already there: letter accepted", "CRUZ,", 'J', 'J'},
        {"comma already there: space accepted", "CRUZ,", ' ', ' '},
        {"backspace passes", "", 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterNameKey(c.text, c.key), c.result);
    }
}

TEST(KeyFiltersTest, FilterKeyAsciiAcceptsOnlyTheSetAndBackspaceWhenAsked)
{
    const struct {
        const char* name;
        int key;
        QString set;
        bool backspace;
        int result;
    } cases[] = {
        {"operator plus", '+', kOperatorSet, true, '+'},
        {"operator star", '*', kOperatorSet, true, '*'},
        {"backspace asked for", 8, kOperatorSet, true, 8},
        {"backspace not asked for", 8, kOperatorSet, false, 0},
        {"enter is swallowed", 13, kOperatorSet, true, 0},
        {"tab is swallowed", 9, kNumberSet, true, 0},
        {"escape is swallowed", 27, kNumberSet, true, 0},
        {"full stop of a number box", '.', kNumberSet, true, '.'},
        {"digit of a number box", '5', kNumberSet, true, '5'},
        {"letter refused by a number box", 'a', kNumberSet, true, 0},
        {"capital refused by a number box", 'A', kNumberSet, true, 0},
        {"lower-case letter accepted and kept lower case", 'x', "XYZ", false, 'x'},
        {"capital accepted by a lower-case set", 'Y', "xyz", false, 'Y'},
        {"empty set refuses a letter", 'a', "", false, 0},
        {"empty set with backspace", 8, "", true, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterKeyAscii(c.key, c.set, c.backspace), c.result);
    }
}

TEST(KeyFiltersTest, StartsWithLetterCutsTheCallersTextToItsFirstCharacter)
{
    const struct {
        QString text;
        bool result;
        QString after;
    } cases[] = {
        {"A1", true, "A"},
        {"m", true, "m"},
        {"zeta", true, "z"},
        {"", false, ""},
        {"9A", false, "9"},
        {"-x", false, "-"},
        {" A", false, " "},
        {QString::fromUtf8("\u00e9cole"), false, QString::fromUtf8("\u00e9")},
        {QString::fromUtf8("\u00d1a"), false, QString::fromUtf8("\u00d1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString text = c.text;
        EXPECT_EQ(StartsWithLetter(text), c.result);
        EXPECT_EQ(text, c.after);
    }
}

TEST(KeyFiltersTest, TrimUpperRemovesOuterSpacesOnly)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"  dela cruz  ", "DELA CRUZ"}, {"abc", "ABC"}, {"   ", ""}, {"", ""}, {"\tx ", "\tX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(TrimUpper(c.in), c.out);
    }
}

} // namespace
