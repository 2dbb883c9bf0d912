/*
 * Pins down the numeric conversions of the runtime library. Each table-driven test feeds text,
 * doubles or QVariants to one conversion and compares the value it returns, or the error number it
 * raises, as caught by errorNumber. Val is lenient and reads only a leading number. IsNumeric,
 * CInt, CLng, CDbl, CCur and CBool require the whole text to be a number or one of the accepted
 * words. Rounding of halves goes to the even neighbour throughout, and the formatting tests check
 * that CStr and Str produce the same text whatever the process's numeric locale is.
 */
#include "RuntimeTesting.h"

#include <platform/runtime/Conversion.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using namespace platform::runtime;
namespace errnum = platform::errnum;

TEST(Val, readsTheLeadingNumberOfTheText)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3", 3},
        {"  3  ", 3},
        {"3 apples", 3},
        {"2.5", 2.5},
        {"a3", 0},
        {"", 0},
        {"1,234", 1},
        {"1,234.50", 1},
        {"1-2", 1},
        {"12abc", 12},
        {"12AB", 12},
        {" 1 2 3", 123},
        {"\t4\n2", 42},
        {"-5", -5},
        {"- 5", -5},
        {"+7", 7},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"-", 0},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2D2", 200},
        {"1e", 1},
        {"1e+", 1},
        {"&HFF", 255},
        {"&hff", 255},
        {" &H FF", 255},
        {"&HFFFF", -1},
        {"&HFFFF&", 65535},
        {"&H8000", -32768},
        {"&HC0FFFF", 12648447},
        {"&H80000000", -2147483648.0},
        {"&O17", 15},
        {"&H", 0},
        {"&HFFG", 255},
        {"-2147483633", -2147483633.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(c.text), c.value);
    }
}

TEST(Val, overflowsBeyondTheDoubleOrThe32BitHexRange)
{
    // 1e999 is beyond the double's range and &H123456789 has nine hex digits, past 32 bits, so
    // both raise Overflow. 1e-999 instead underflows quietly to zero.
    EXPECT_EQ(errorNumber([] { Val("1e999"); }), errnum::Overflow);
    EXPECT_EQ(errorNumber([] { Val("&H123456789"); }), errnum::Overflow);
    EXPECT_EQ(Val("1e-999"), 0.0);
}

TEST(Val, nextCounterOfAPrefixAndDigits)
{
    const struct {
        const char* last;
        const char* next;
    } cases[] = {{"W41", "W42"}, {"W0099", "W100"}, {"W", "W1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const QString last = QString::fromUtf8(c.last);
        // The counter after the prefix loses its leading zeros: "0099" reads as 99 and 99 + 1
        // writes as "100". An empty counter reads as 0, so "W" is followed by "W1".
        EXPECT_EQ(last.left(1) + CStr(Val(last.mid(1)) + 1), QString::fromUtf8(c.next));
    }
}

TEST(IsNumeric, acceptsOnlyTextThatIsWhollyANumber)
{
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {" 5 ", true},      {"", false},         {"  ", false},   {"abc", false},
        {"2.5", true},      {"-3", true},        {"+.5", true},   {"5.", true},
        {"1,234.50", true}, {"1,234,567", true}, {"1,5", false},  {"1234,567", false},
        {",123", false},    {"12abc", false},    {"1-2", false},  {"1e3", true},
        {"1e", false},      {".", false},        {"-", false},    {"&HFF", true},
        {"&H", false},      {"1e999", false},    {"\t7\t", true}, {"5 5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumeric(c.text), c.numeric);
    }
}

TEST(IsNumeric, ofVariants)
{
    EXPECT_FALSE(IsNumeric(QVariant()));
    EXPECT_TRUE(IsNumeric(QVariant(5)));
    EXPECT_TRUE(IsNumeric(QVariant(2.5)));
    // A boolean counts as numeric, but a date does not.
    EXPECT_TRUE(IsNumeric(QVariant(true)));
    EXPECT_TRUE(IsNumeric(QVariant(QStringLiteral(" 7 "))));
    EXPECT_FALSE(IsNumeric(QVariant(QStringLiteral("seven"))));
    EXPECT_FALSE(IsNumeric(QVariant(at(2024, 1, 31))));
}

TEST(CInt, roundsHalvesToEvenWithin16Bits)
{
    const struct {
        double in;
        int out;
        long error;
    } cases[] = {
        {2.5, 2, 0},
        {3.5, 4, 0},
        {-2.5, -2, 0},
        {-3.5, -4, 0},
        {2.6, 3, 0},
        {21.6, 22, 0},
        {22.4, 22, 0},
        {0.5, 0, 0},
        {32767, 32767, 0},
        {32767.4, 32767, 0},
        {-32768, -32768, 0},
        {-32768.5, -32768, 0},
        {32767.5, 0, errnum::Overflow},
        {32768, 0, errnum::Overflow},
        {-32769, 0, errnum::Overflow},
        {1e300, 0, errnum::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        int out = 0;
        EXPECT_EQ(errorNumber([&] { out = CInt(c.in); }), c.error);
        EXPECT_EQ(out, c.out);
    }
}

TEST(CInt, ofTextIsStrict)
{
    const struct {
        const char* text;
        int out;
        long error;
    } cases[] = {
        {"2.5", 2, 0},
        {" 12 ", 12, 0},
        {"1,234", 1234, 0},
        {"&HFFFF", -1, 0},
        {"3.5", 4, 0},
        {"-7", -7, 0},
        {"12abc", 0, errnum::TypeMismatch},
        {"", 0, errnum::TypeMismatch},
        {"1-2", 0, errnum::TypeMismatch},
        {"32768", 0, errnum::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int out = 0;
        EXPECT_EQ(errorNumber([&] { out = CInt(c.text); }), c.error);
        EXPECT_EQ(out, c.out);
    }
}

TEST(CLng, coversThe32BitRange)
{
    const struct {
        double in;
        qint32 out;
        long error;
    } cases[] = {
        {2147483647.0, 2147483647, 0},        {-2147483648.0, -2147483647 - 1, 0},
        {-2147483648.5, -2147483647 - 1, 0},  {2147483646.5, 2147483646, 0},
        {2147483647.5, 0, errnum::Overflow},  {2147483648.0, 0, errnum::Overflow},
        {-2147483649.0, 0, errnum::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        qint32 out = 0;
        EXPECT_EQ(errorNumber([&] { out = CLng(c.in); }), c.error);
        EXPECT_EQ(out, c.out);
    }
    EXPECT_EQ(CLng("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(errorNumber([] { CLng("2147483648"); }), errnum::Overflow);
    EXPECT_EQ(CLng("32768"), 32768);
}

TEST(CLng, ofVariants)
{
    EXPECT_EQ(CLng(QVariant(QStringLiteral("2.5"))), 2);
    // True converts to -1.
    EXPECT_EQ(CLng(QVariant(true)), -1);
    EXPECT_EQ(CLng(QVariant(qlonglong(70000))), 70000);
    // An empty QVariant is null and raises InvalidUseOfNull, while unreadable text raises
    // TypeMismatch.
    EXPECT_EQ(errorNumber([] { CLng(QVariant()); }), errnum::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { CLng(QVariant(QStringLiteral("x"))); }), errnum::TypeMismatch);
}

TEST(CDbl, readsWholeNumbersOnly)
{
    EXPECT_EQ(CDbl("1,234.50"), 1234.5);
    EXPECT_EQ(CDbl(" 1e3 "), 1000.0);
    EXPECT_EQ(CDbl("-.25"), -0.25);
    EXPECT_EQ(errorNumber([] { CDbl("abc"); }), errnum::TypeMismatch);
    EXPECT_EQ(errorNumber([] { CDbl(""); }), errnum::TypeMismatch);
    EXPECT_EQ(errorNumber([] { CDbl("1e999"); }), errnum::Overflow);
}

TEST(CDbl, ofADateIsItsSerialDayNumber)
{
    // Day zero is 1899-12-30 and the fraction is the time of day, so 18:00 adds 0.75. Before day
    // zero the fraction still adds time, which makes 1899-12-29 06:00 equal to day -1 with 0.25
    // written as -1.25.
    EXPECT_EQ(CDbl(QVariant(at(2024, 1, 31, 18))), 45322.75);
    EXPECT_EQ(CDbl(QVariant(at(1899, 12, 30))), 0.0);
    EXPECT_EQ(CDbl(QVariant(at(1899, 12, 29, 6))), -1.25);
    EXPECT_EQ(CDbl(QVariant(QDate(2024, 1, 31))), 45322.0);
}

TEST(CCur, roundsHalvesToEvenAtFourDecimals)
{
    const struct {
        const char* text;
        qint64 raw;
        long error;
    } cases[] = {
        {"2.5", 25000, 0},
        {"0.00005", 0, 0},
        {"0.00015", 2, 0},
        {"-0.00015", -2, 0},
        {"1.23456", 12346, 0},
        {"1,234.56785", 12345678, 0},
        {"1400", 14000000, 0},
        {"922337203685477.5807", 9223372036854775807LL, 0},
        {"-922337203685477.5808", -9223372036854775807LL - 1, 0},
        {"922337203685477.5808", 0, errnum::Overflow},
        {"1e16", 0, errnum::Overflow},
        {"abc", 0, errnum::TypeMismatch},
        {"", 0, errnum::TypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Currency out;
        EXPECT_EQ(errorNumber([&] { out = CCur(c.text); }), c.error);
        EXPECT_EQ(out.raw(), c.raw);
    }
}

TEST(CCur, ofDoublesUsesTheirDecimalDigits)
{
    EXPECT_EQ(CCur(0.1).raw(), 1000);
    // The double 2.675 is converted through its shortest decimal text, so it gives 26750 even
    // though its binary value lies just below 2.675.
    EXPECT_EQ(CCur(2.675).raw(), 26750);
    EXPECT_EQ(CCur(0.00015).raw(), 2);
    EXPECT_EQ(CCur(1.0 / 3).raw(), 3333);
    // 922337203685477 times 10000 is 9223372036854770000, which still fits in 64 bits.
    EXPECT_EQ(CCur(QVariant(qlonglong(922337203685477))).raw(), 9223372036854770000LL);
    EXPECT_EQ(CCur(QVariant(QStringLiteral("12.345"))).raw(), 123450);
    EXPECT_EQ(errorNumber([] { CCur(QVariant()); }), errnum::InvalidUseOfNull);
}

TEST(Currency, sumsMoneyExactly)
{
    Currency total;
    for (int i = 0; i < 10; ++i)
        total += CCur(0.1);
    EXPECT_EQ(total, CCur(1.0));
    EXPECT_EQ(CCur(0.1) + CCur(0.2), CCur(0.3));
    EXPECT_EQ(CCur(12.5) * 3, CCur(37.5));
    EXPECT_EQ(CCur(5) - CCur(7.25), CCur(-2.25));
    EXPECT_LT(CCur(-1), CCur(0.0001));
}

TEST(Currency, productRoundsHalvesToEven)
{
    const struct {
        const char* a;
        const char* b;
        const char* product;
    } cases[] = {
        {"0.0001", "0.5", "0"},     {"0.0003", "0.5", "0.0002"},   {"-0.0003", "0.5", "-0.0002"},
        {"12.5", "1.15", "14.375"}, {"1.2345", "1.2345", "1.524"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " * " + c.b);
        EXPECT_EQ(CCur(c.a) * CCur(c.b), CCur(c.product));
    }
}

TEST(Currency, overflowsAtTheEdgesOfItsRange)
{
    const Currency max = Currency::fromRaw(std::numeric_limits<qint64>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<qint64>::min());
    const Currency tick = Currency::fromRaw(1);
    EXPECT_EQ(errorNumber([&] { (void)(max + tick); }), errnum::Overflow);
    EXPECT_EQ(errorNumber([&] { (void)(min - tick); }), errnum::Overflow);
    EXPECT_EQ(errorNumber([&] { (void)(-min); }), errnum::Overflow);
    EXPECT_EQ(errorNumber([&] { (void)(max * 2); }), errnum::Overflow);
    // 1e9 times 1e7 is 1e16, beyond the largest amount of about 9.22e14.
    EXPECT_EQ(errorNumber([&] { (void)(CCur(1e9) * CCur(1e7)); }), errnum::Overflow);
}

TEST(CBool, readsNumbersAndTheTwoWords)
{
    const struct {
        const char* text;
        bool value;
        long error;
    } cases[] = {
        {"0", false, 0},
        {"1", true, 0},
        {"-1", true, 0},
        {"2.5", true, 0},
        {"0.0", false, 0},
        {"True", true, 0},
        {"false", false, 0},
        {" TRUE ", true, 0},
        {"", false, errnum::TypeMismatch},
        {"yes", false, errnum::TypeMismatch},
        {"Y", false, errnum::TypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool value = false;
        EXPECT_EQ(errorNumber([&] { value = CBool(c.text); }), c.error);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_FALSE(CBool(QVariant(0)));
    EXPECT_TRUE(CBool(QVariant(1)));
    EXPECT_TRUE(CBool(QVariant(true)));
    EXPECT_EQ(errorNumber([] { CBool(QVariant()); }), errnum::InvalidUseOfNull);
}

TEST(CStr, writesAtMost15SignificantDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {200, "200"},
        {37.5, "37.5"},
        {1000.0 / 3, "333.333333333333"},
        {60, "60"},
        {40.1, "40.1"},
        {30.075, "30.075"},
        {-100, "-100"},
        {10.5, "10.5"},
        {0.1 + 0.2, "0.3"},
        {0.25, "0.25"},
        {-0.5, "-0.5"},
        {0, "0"},
        {-0.0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.text));
    }
}

TEST(Str, putsABlankBeforeNonNegativeNumbersAndNoZeroBeforeThePoint)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3, " 3"}, {0, " 0"}, {-1, "-1"}, {0.25, " .25"}, {-0.25, "-.25"}, {12.5, " 12.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str(c.value), QString::fromUtf8(c.text));
    }
    // The leading blank stands where a minus sign would go, so text built around Str keeps it, as
    // in "* .25".
    EXPECT_EQ("*" + Str(0.25), QStringLiteral("* .25"));
    EXPECT_EQ("+" + Str(50), QStringLiteral("+ 50"));
}

TEST(CStr, ofCurrencyAndVariants)
{
    EXPECT_EQ(CStr(CCur(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(CStr(CCur("-0.0001")), QStringLiteral("-0.0001"));
    EXPECT_EQ(CStr(CCur(0)), QStringLiteral("0"));
    EXPECT_EQ(CStr(CCur(1400)), QStringLiteral("1400"));
    EXPECT_EQ(CStr(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(CStr(QVariant(false)), QStringLiteral("False"));
    EXPECT_EQ(CStr(QVariant(5)), QStringLiteral("5"));
    // Doubles in variants go through the same 15-digit formatting as bare doubles.
    EXPECT_EQ(CStr(QVariant(1000.0 / 3)), QStringLiteral("333.333333333333"));
    EXPECT_EQ(CStr(QVariant(at(2024, 1, 31, 14, 25, 2))), QStringLiteral("01/31/2024 2:25:02 PM"));
    EXPECT_EQ(CStr(QVariant(QDate(2024, 1, 31))), QStringLiteral("01/31/2024"));
    // A time with no date prints only its time, as a 12-hour clock.
    EXPECT_EQ(CStr(QVariant(QTime(0, 0))), QStringLiteral("12:00:00 AM"));
    EXPECT_EQ(errorNumber([] { CStr(QVariant()); }), errnum::InvalidUseOfNull);
}

TEST(Null, readsAsEmptyTextOrZero)
{
    EXPECT_TRUE(IsNull(QVariant()));
    // A variant typed as QString but holding no value counts as null. A variant holding an empty
    // QString is not null.
    EXPECT_TRUE(IsNull(QVariant(QMetaType::fromType<QString>())));
    EXPECT_FALSE(IsNull(QVariant(QString())));
    EXPECT_EQ(nzText(QVariant()), QString());
    EXPECT_EQ(nzText(QVariant(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(nzText(QVariant(QStringLiteral(" a "))), QStringLiteral(" a "));
    EXPECT_EQ(nzNumber(QVariant()), 0.0);
    EXPECT_EQ(nzNumber(QVariant(QString())), 0.0);
    // Empty or blank text reads as zero, but other unreadable text still raises TypeMismatch.
    EXPECT_EQ(nzNumber(QVariant(QStringLiteral("   "))), 0.0);
    EXPECT_EQ(nzNumber(QVariant(QStringLiteral("12.5"))), 12.5);
    EXPECT_EQ(errorNumber([] { nzNumber(QVariant(QStringLiteral("abc"))); }), errnum::TypeMismatch);
    EXPECT_EQ(nzCurrency(QVariant()), Currency());
    EXPECT_EQ(nzCurrency(QVariant(QStringLiteral("12.345"))), CCur("12.345"));
}

TEST(Round, halvesGoToTheEvenNeighbourOnDecimalDigits)
{
    const struct {
        double value;
        int digits;
        double rounded;
    } cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},           {0.5, 0, 0},
        {1.5, 0, 2},      {0.125, 2, 0.12}, {0.135, 2, 0.14},        {-0.125, 2, -0.12},
        {2.675, 2, 2.68}, {1.005, 2, 1.0},  {1234.5678, 2, 1234.57}, {2.4999, 0, 2},
        {99.95, 1, 100},  {7, 3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits);
        EXPECT_EQ(Round(c.value, c.digits), c.rounded);
    }
    // A negative digit count is refused.
    EXPECT_EQ(errorNumber([] { Round(1.5, -1); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(Round(CCur("2.345"), 2), CCur("2.34"));
    EXPECT_EQ(Round(CCur("2.355"), 2), CCur("2.36"));
    // Asking for more decimals than a Currency has leaves it unchanged.
    EXPECT_EQ(Round(CCur("2.3456"), 5), CCur("2.3456"));
}

TEST(FixAndInt, differOnNegatives)
{
    const struct {
        double value;
        double fix;
        double floor;
    } cases[] = {{2.5, 2, 2}, {-2.5, -2, -3}, {-2, -2, -2}, {0.9, 0, 0}, {-0.1, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Fix(c.value), c.fix);
        EXPECT_EQ(Int(c.value), c.floor);
    }
}

TEST(CStr, ignoresTheDecimalCommaOfTheProcessLocale)
{
    // The application takes its C locale from the environment; the program's texts must not.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = name;
            break;
        }
    }
    // If no candidate locale could be set, every setlocale call failed and the locale is
    // unchanged, so skipping needs no restore.
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const QString text = CStr(37.5) + u'|' + CStr(0.00001) + u'|' + Str(0.25) + u'|' +
                         CStr(CCur(12.5)) + u'|' + QString::number(Round(2.675, 2));
    const double value = CDbl("1,234.50") + Val("2.5");
    // The locale is restored before the expectations, so a failure cannot leave the comma locale
    // in force for later tests. The expected value is 1234.5 + 2.5 = 1237.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, QStringLiteral("37.5|1E-05| .25|12.5|2.68"));
    EXPECT_EQ(value, 1237.0);
}
