/*
 * Table-driven checks of the platform::runtime string helpers. Positions count from 1, and a
 * start, length, count or code outside the allowed range throws platform::Error with
 * InvalidProcedureCall. errorNumber from RuntimeTesting.h turns that into a number, or 0 when
 * nothing throws. Comparison is binary, and so case-sensitive, unless vbTextCompare is passed.
 * Each row carries its inputs and expected result, and SCOPED_TRACE names the row when an
 * expectation fails.
 */
#include "RuntimeTesting.h"

#include <platform/runtime/Strings.h>

#include <gtest/gtest.h>

using namespace platform::runtime;
namespace errnum = platform::errnum;

TEST(Trim, removesBlanksOnly)
{
    const struct {
        const char* text;
        const char* both;
        const char* left;
        const char* right;
    } cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
        {" \r\n", "\r\n", "\r\n", " \r\n"},
        {"   ", "", "", ""},
        {"", "", "", ""},
    };
    // Only spaces are removed: a tab, carriage return or line feed stops trimming. So " \r\n"
    // loses just its leading space in Trim and LTrim, and nothing in RTrim.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Trim(c.text), QString::fromUtf8(c.both));
        EXPECT_EQ(LTrim(c.text), QString::fromUtf8(c.left));
        EXPECT_EQ(RTrim(c.text), QString::fromUtf8(c.right));
    }
}

TEST(StrConv, properCaseCapitalisesEachWord)
{
    const struct {
        const char* text;
        const char* proper;
    } cases[] = {
        {"list of medicines", "List Of Medicines"},
        {"List of Supplies", "List Of Supplies"},
        {"X-RAY SECTION", "X-ray Section"},
        {"o'neil  jr", "O'neil  Jr"},
        {"a\tb\r\nc", "A\tB\r\nC"},
        {"", ""},
    };
    // Proper case lowers every letter, then raises the first letter of each word. A word starts
    // after a space, tab or line break but not after a hyphen or apostrophe, so X-RAY becomes
    // X-ray and o'neil becomes O'neil. Runs of blanks are kept as they are.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrConv(c.text, vbProperCase), QString::fromUtf8(c.proper));
    }
    EXPECT_EQ(StrConv("Routine", vbUpperCase), QStringLiteral("ROUTINE"));
    EXPECT_EQ(StrConv("Routine", vbLowerCase), QStringLiteral("routine"));
    // An unknown conversion code throws instead of returning the text.
    EXPECT_EQ(errorNumber([] { StrConv("a", 64); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(UCase("ñandú"), QStringLiteral("ÑANDÚ"));
    EXPECT_EQ(LCase("ABC"), QStringLiteral("abc"));
}

TEST(Substrings, countFromOne)
{
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Left("abc", 2), QStringLiteral("ab"));
    EXPECT_EQ(Left("abc", 5), QStringLiteral("abc"));
    EXPECT_EQ(Left("abc", 0), QString());
    EXPECT_EQ(Right("abc", 2), QStringLiteral("bc"));
    EXPECT_EQ(Right("abc", 5), QStringLiteral("abc"));
    // Mid("abcdef", 3, 2) starts at the third character and gives cd. A length running past the
    // end, or a start just past it, clips to what exists instead of throwing.
    EXPECT_EQ(Mid("abcdef", 3), QStringLiteral("cdef"));
    EXPECT_EQ(Mid("abcdef", 3, 2), QStringLiteral("cd"));
    EXPECT_EQ(Mid("abc", 2, 10), QStringLiteral("bc"));
    EXPECT_EQ(Mid("abc", 4), QString());
    EXPECT_EQ(Mid("abc", 4, 1), QString());
    // A start of 0, or any negative length, throws; only positions beyond the text are tolerated.
    EXPECT_EQ(errorNumber([] { Mid("abc", 0); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { Mid("abc", 1, -1); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { Left("abc", -1); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { Right("abc", -1); }), errnum::InvalidProcedureCall);
}

TEST(InStr, findsPositionsFromOne)
{
    const struct {
        qsizetype start;
        const char* text;
        const char* find;
        int compare;
        qsizetype position;
    } cases[] = {
        {1, "abc", "b", vbBinaryCompare, 2},       {1, "abc", "d", vbBinaryCompare, 0},
        {3, "abcabc", "b", vbBinaryCompare, 5},    {1, "ABC", "b", vbBinaryCompare, 0},
        {1, "ABC", "b", vbTextCompare, 2},         {1, "abc", "", vbBinaryCompare, 1},
        {2, "abc", "", vbBinaryCompare, 2},        {4, "abc", "", vbBinaryCompare, 0},
        {1, "", "a", vbBinaryCompare, 0},          {1, "|9|10|", "|1|", vbBinaryCompare, 0},
        {1, "|9|10|", "|10|", vbBinaryCompare, 3},
    };
    // The result is the 1-based position, or 0 when nothing is found. An empty find gives the
    // start itself while it lies within the text (2 for start 2), and 0 past the end (start 4 in
    // abc). Wrapping items in bars, as in |9|10|, keeps |1| from matching inside |10|.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.text << " " << c.find);
        EXPECT_EQ(InStr(c.start, c.text, c.find, c.compare), c.position);
    }
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    EXPECT_EQ(errorNumber([] { InStr(0, "abc", "a"); }), errnum::InvalidProcedureCall);
}

TEST(InStrRev, findsTheLastOccurrence)
{
    const struct {
        const char* text;
        const char* find;
        qsizetype start;
        int compare;
        qsizetype position;
    } cases[] = {
        {"a|b|c", "|", -1, vbBinaryCompare, 4},  {"a|b|c", "|", 3, vbBinaryCompare, 2},
        {"a|b|c", "|", 1, vbBinaryCompare, 0},   {"abcabc", "bc", 5, vbBinaryCompare, 2},
        {"abcabc", "bc", 6, vbBinaryCompare, 5}, {"abc", "x", -1, vbBinaryCompare, 0},
        {"ABC", "b", -1, vbTextCompare, 2},      {"abc", "", -1, vbBinaryCompare, 3},
        {"abc", "a", 10, vbBinaryCompare, 0},
    };
    // Start -1 searches from the end; otherwise a match must end at or before start. In abcabc the
    // bc at 5 ends at 6, so start 5 finds the one at 2. An empty find gives the text length (3 for
    // abc), and a start past the end gives 0 instead of being clamped.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.find << " " << c.start);
        EXPECT_EQ(InStrRev(c.text, c.find, c.start, c.compare), c.position);
    }
    EXPECT_EQ(errorNumber([] { InStrRev("abc", "a", 0); }), errnum::InvalidProcedureCall);
}

TEST(StrComp, isBinaryUnlessTextIsAsked)
{
    // Binary comparison sorts upper case before lower case, so URL against url returns -1, while
    // text comparison calls them equal.
    EXPECT_EQ(StrComp("URL", "url"), -1);
    EXPECT_EQ(StrComp("URL", "url", vbTextCompare), 0);
    EXPECT_EQ(StrComp("b", "a"), 1);
    // Comparison goes character by character, not by numeric value: 4 is greater than 04 because 4
    // follows 0.
    EXPECT_EQ(StrComp("4", "04"), 1);
    EXPECT_EQ(StrComp("Stat", "Stat"), 0);
    EXPECT_EQ(errorNumber([] { StrComp("a", "b", 2); }), errnum::InvalidProcedureCall);
}

TEST(Replace, replacesEveryOccurrenceFromTheStart)
{
    const struct {
        const char* text;
        const char* find;
        const char* with;
        qsizetype start;
        qsizetype count;
        const char* result;
    } cases[] = {
        {"a'b'c", "'", "`", 1, -1, "a`b`c"},
        {"aaa", "a", "b", 1, 2, "bba"},
        {"aaaa", "aa", "a", 1, -1, "aa"},
        {"abcabc", "b", "X", 3, -1, "caXc"},
        {"abc", "", "X", 1, -1, "abc"},
        {"abc", "b", "", 1, -1, "ac"},
        {"abc", "b", "X", 1, 0, "abc"},
        {"abc", "b", "X", 5, -1, ""},
        {"WHERE a = '##' OR b LIKE '##%'", "##", "x", 1, -1, "WHERE a = 'x' OR b LIKE 'x%'"},
    };
    // The result begins at the start position, dropping what came before it: replacing b from
    // position 3 in abcabc gives caXc, and a start past the end gives empty text. Matches are
    // taken left to right without rescanning replaced text, so aa to a in aaaa gives aa. An empty
    // find returns the text unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Replace(c.text, c.find, c.with, c.start, c.count), QString::fromUtf8(c.result));
    }
    EXPECT_EQ(errorNumber([] { Replace("abc", "a", "b", 0); }), errnum::InvalidProcedureCall);
}

TEST(SplitAndJoin, piecesBetweenDelimiters)
{
    const struct {
        const char* text;
        const char* delimiter;
        qsizetype limit;
        QStringList pieces;
    } cases[] = {
        {"|a|b", "|", -1, {"", "a", "b"}},
        {"1|0|1|0", "|", -1, {"1", "0", "1", "0"}},
        {"a||b", "|", -1, {"a", "", "b"}},
        {"a|", "|", -1, {"a", ""}},
        {"", "|", -1, {}},
        {"a b c", " ", -1, {"a", "b", "c"}},
        {"a|b|c", "|", 2, {"a", "b|c"}},
        {"a|b|c", "|", 1, {"a|b|c"}},
        {"a|b", "|", 0, {}},
        {"abc", "", -1, {"abc"}},
        {"a, b, c", ", ", -1, {"a", "b", "c"}},
    };
    // A leading, trailing or doubled delimiter yields an empty piece, and empty text yields no
    // pieces. A limit caps the count and keeps the rest whole in the last piece: a|b|c with limit
    // 2 gives a and b|c. Limit 0 gives nothing, and an empty delimiter returns the whole text as
    // one piece.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text, c.delimiter, c.limit), c.pieces);
    }
    // Without a delimiter, Split breaks at a space.
    EXPECT_EQ(Split("a b"), QStringList({"a", "b"}));
    EXPECT_EQ(Join({"9", "10"}, "|"), QStringLiteral("9|10"));
    EXPECT_EQ(Join({}, "|"), QString());
    // Join undoes Split exactly, the leading empty piece included.
    EXPECT_EQ(Join(Split("|a|b", "|"), "|"), QStringLiteral("|a|b"));
    EXPECT_EQ(errorNumber([] { Split("a", "|", -2); }), errnum::InvalidProcedureCall);
}

TEST(SpaceAndString, repeatCharacters)
{
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    EXPECT_EQ(Space(0), QString());
    EXPECT_EQ(String(3, "xyz"), QStringLiteral("xxx"));
    // With a number, String repeats the character of that code, so 128 gives the same euro sign
    // that Chr(128) does. With text, only its first character is repeated.
    EXPECT_EQ(String(2, 65), QStringLiteral("AA"));
    EXPECT_EQ(String(1, 128), QStringLiteral("€"));
    EXPECT_EQ(errorNumber([] { Space(-1); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { String(1, ""); }), errnum::InvalidProcedureCall);
}

TEST(Like, matchesWildcardsCaseSensitively)
{
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"ABC123", "ABC*", true}, {"ABC", "abc*", false},  {"ABC", "ABC*", true},
        {"AB", "A?", true},       {"A", "A?", false},      {"A1", "A#", true},
        {"AX", "A#", false},      {"B", "[A-C]", true},    {"D", "[A-C]", false},
        {"D", "[!A-C]", true},    {"*", "[*]", true},      {"x", "[*]", false},
        {"", "*", true},          {"", "", true},          {"a", "", false},
        {"abc", "a*c", true},     {"abcbc", "a*bc", true}, {"abcd", "a*bc", false},
        {"abc", "*b*", true},     {"abc", "**c", true},    {"a1b", "a[0-9]b", true},
        {"a-b", "a[x-]b", true},  {"ab", "a[]b", true},
    };
    // * matches any run including none, ? matches one character, # one digit, [..] a set or range,
    // and [!..] its complement. A bracketed * and a trailing - inside brackets are literal, and []
    // matches nothing, so ab fits a[]b. Letter case must match.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " Like " << c.pattern);
        EXPECT_EQ(Like(c.text, c.pattern), c.matches);
    }
    // An unclosed bracket, or a range whose ends are reversed, throws InvalidPattern instead of
    // just failing to match.
    EXPECT_EQ(errorNumber([] { Like("abc", "a[bc"); }), errnum::InvalidPattern);
    EXPECT_EQ(errorNumber([] { Like("a", "[c-a]"); }), errnum::InvalidPattern);
}

TEST(ChrAndAsc, useWindows1252Codes)
{
    const struct {
        int code;
        const char* character;
    } cases[] = {
        {65, "A"},  {96, "`"},  {128, "€"}, {150, "–"}, {146, "’"},
        {183, "·"}, {236, "ì"}, {255, "ÿ"}, {10, "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Chr(c.code), QString::fromUtf8(c.character));
        EXPECT_EQ(Asc(c.character), c.code);
    }
    // Every code from 0 to 255 survives Chr and then Asc, so the mapping is one to one over that
    // whole range.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Asc(Chr(code)), code);
    }
    // Asc reads only the first character, and a character outside the table gives 63.
    EXPECT_EQ(Asc("abc"), 97);
    EXPECT_EQ(Asc("中"), 63);
    EXPECT_EQ(errorNumber([] { Asc(""); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { Chr(256); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { Chr(-1); }), errnum::InvalidProcedureCall);
}

TEST(Apostrophes, swapToGraveAccentsAndBack)
{
    // toStored swaps each apostrophe for a grave accent and toShown swaps them back, so a round
    // trip returns the text, doubled apostrophes included.
    EXPECT_EQ(toStored("It's Mary's"), QStringLiteral("It`s Mary`s"));
    EXPECT_EQ(toShown("It`s Mary`s"), QStringLiteral("It's Mary's"));
    EXPECT_EQ(toShown(toStored("O'Neil ''")), QStringLiteral("O'Neil ''"));
    EXPECT_EQ(toStored("plain"), QStringLiteral("plain"));
}
