/*
 * Table-driven checks of Format for doubles, currency, text, QVariant values and dates; each row
 * names a value, a pattern and the exact text expected. Number rows pin rounding of halves away
 * from zero on the written decimal (2.675 gives 2.68, -2.5 gives -3), and 0 padding against #
 * dropping. They also pin thousands grouping, a second pattern section for negatives and a third
 * for zero, and quoted or backslash-escaped literals. Date rows pin token spellings in either
 * letter case, twelve-hour clock handling and the named formats. at() from RuntimeTesting.h builds
 * the local date-times.
 */
#include "RuntimeTesting.h"

#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>
#include <platform/runtime/Strings.h>

#include <gtest/gtest.h>

using namespace platform::runtime;

TEST(FormatNumber, patternsInUse)
{
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {12.5, "0.00", "12.50"},
        {0, "0.00", "0.00"},
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {-1.005, "0.00", "-1.01"},
        {1234.5, "0.00", "1234.50"},
        {-0.001, "0.00", "0.00"},
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {0, "0", "0"},
        {12.5, " 0.00", " 12.50"},
        {0.5, "#####.00", ".50"},
        {123456.5, "#####.00", "123456.50"},
        {0, "#####.00", ".00"},
        {1, "0000000000", "0000000001"},
        {1234567891, "0000000000", "1234567891"},
        {1, "0000.0000", "0001.0000"},
        {87.0 / 43, "0000.0000", "0002.0233"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.5, "#,##0.00", "0.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {999.999, "#,##0", "1,000"},
        {1234, "#,##0", "1,234"},
        {2.5, "#,##0.00;(#,##0.00)", "2.50"},
        {-20, "#,##0.00;(#,##0.00)", "(20.00)"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {-0.001, "#,##0.00;(#,##0.00)", "0.00"},
        {0, "0;(0);\"nil\"", "nil"},
        {5, "0.##", "5."},
        {5.1, "0.0#", "5.1"},
        {5.126, "0.0#", "5.13"},
        {7, "\"No. \"0", "No. 7"},
        {7, "\\#0", "#7"},
        {123, "00-000000", "00-000123"},
        {1e20, "0", "100000000000000000000"},
        {1000.0 / 3, "0.00000000000000000", "333.33333333333300000"},
        {37.5, "", "37.5"},
    };
    // Among the rows, -0.001 under 0.00 prints 0.00 with no sign, and under the two-section
    // pattern it gets no parentheses, since it shows as zero once rounded. With 0;(0);"nil", zero
    // takes the third section. 0.## keeps the point even when no decimals remain, giving "5.", and
    // an empty pattern prints 37.5 as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.pattern);
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.text));
    }
}

TEST(FormatNumber, currencyIsFormattedFromItsExactDigits)
{
    // The CCur values are built from text, so rounding acts on their exact decimal digits:
    // 1234.5678 to two places gives 1,234.57, and 0.125 rounds up to 0.13.
    EXPECT_EQ(Format(CCur("1234.5678"), "#,##0.00"), QStringLiteral("1,234.57"));
    EXPECT_EQ(Format(CCur("0.125"), "0.00"), QStringLiteral("0.13"));
    EXPECT_EQ(Format(CCur("-20"), "#,##0.00;(#,##0.00)"), QStringLiteral("(20.00)"));
    // Every one of the nineteen digits survives grouping here, which a double could not carry
    // exactly.
    EXPECT_EQ(Format(CCur("922337203685477.5807"), "#,##0.0000"),
              QStringLiteral("922,337,203,685,477.5807"));
    // With no pattern the currency prints in its shortest form: 12.5 with no trailing zeros.
    EXPECT_EQ(Format(CCur(12.5)), QStringLiteral("12.5"));
}

TEST(FormatNumber, textAndVariants)
{
    const struct {
        QVariant value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {QVariant(), "0.00", ""},
        {QStringLiteral("12.5"), "0.00", "12.50"},
        {QStringLiteral("1,234.5"), "#,##0.00", "1,234.50"},
        {QStringLiteral("abc"), "0.00", "abc"},
        {QStringLiteral(""), "0.00", ""},
        {QStringLiteral(" 5 "), "", " 5 "},
        {QStringLiteral("12/31/2014"), "yyyy-mm-dd", "2014-12-31"},
        {QStringLiteral("7"), "000", "007"},
        {true, "", "True"},
        {true, "0", "-1"},
        {12.5, "0.00", "12.50"},
        {42, "0000", "0042"},
    };
    // A null QVariant gives empty text. Text that reads as neither number nor date comes back
    // unchanged, blanks included. Date text takes a date pattern, so 12/31/2014 becomes
    // 2014-12-31. true prints as True alone but as -1 under a number pattern.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.value.toString().toStdString() << " with " << c.pattern);
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.text));
    }
    // A plain string literal holding a number is formatted like the QString row above.
    EXPECT_EQ(Format("12.5", "0.00"), QStringLiteral("12.50"));
}

TEST(FormatDate, patternsInUse)
{
    const QDateTime d = at(2024, 1, 31, 14, 25, 2); // a Wednesday
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyymmddhhnnss", "20240131142502"},
        {"mm/dd/yyyy", "01/31/2024"},
        {"MM/dd/yyyy", "01/31/2024"},
        {"MM/DD/YYYY", "01/31/2024"},
        {"mm/dd/yyyy hh:mm:ss", "01/31/2024 14:25:02"},
        {"MM/dd/yyyy HH:mm:ss", "01/31/2024 14:25:02"},
        {"MM/dd/yyyy hh:mm", "01/31/2024 14:25"},
        {"mm/dd/yyyy hh:mm:ss AM/PM", "01/31/2024 02:25:02 PM"},
        {"mm/dd/yyyy hh:mmAM/PM", "01/31/2024 02:25PM"},
        {"hh:mm:ss", "14:25:02"},
        {"hh:mm", "14:25"},
        {"hh:mm:ss AM/PM", "02:25:02 PM"},
        {"hh:mm AM/PM", "02:25 PM"},
        {"HH:mm AM/PM", "02:25 PM"},
        {"h:mm am/pm", "2:25 pm"},
        {"yyyy/mm/dd", "2024/01/31"},
        {"YYYY/MM/DD HH:MM:SS", "2024/01/31 14:25:02"},
        {"yyyy.MM.dd.hh.mm.ss", "2024.01.31.14.25.02"},
        {"dddd", "Wednesday"},
        {"ddd", "Wed"},
        {"mmmm", "January"},
        {"mmm", "Jan"},
        {"mmmm dd, yyyy", "January 31, 2024"},
        {"dddd, dd mmmm yyyy", "Wednesday, 31 January 2024"},
        {"d/m/yy", "31/1/24"},
        {"y", "31"},
        {"\"Day\" d", "Day 31"},
        {"General Date", "01/31/2024 2:25:02 PM"},
        {"Short Date", "01/31/2024"},
        {"Long Time", "2:25:02 PM"},
        {"", "01/31/2024 2:25:02 PM"},
    };
    // The letters mm read as minutes after hh or before ss and as the month elsewhere, so
    // "mm/dd/yyyy hh:mm:ss" gives 01 and then 25. An AM/PM marker switches hh to the twelve-hour
    // clock (02), and a lowercase am/pm marker prints in lowercase. General Date and the empty
    // pattern both drop the leading zero of the hour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Format(d, c.pattern), QString::fromUtf8(c.text));
    }
}

TEST(FormatDate, twelveHourClockAroundMidnightAndNoon)
{
    const struct {
        int hour;
        int minute;
        const char* twelve;
        const char* twentyFour;
        const char* general;
    } cases[] = {
        {0, 0, "12:00 AM", "00:00", "01/31/2024"},
        {0, 30, "12:30 AM", "00:30", "01/31/2024 12:30:00 AM"},
        {1, 5, "01:05 AM", "01:05", "01/31/2024 1:05:00 AM"},
        {11, 59, "11:59 AM", "11:59", "01/31/2024 11:59:00 AM"},
        {12, 0, "12:00 PM", "12:00", "01/31/2024 12:00:00 PM"},
        {12, 30, "12:30 PM", "12:30", "01/31/2024 12:30:00 PM"},
        {13, 5, "01:05 PM", "13:05", "01/31/2024 1:05:00 PM"},
        {23, 59, "11:59 PM", "23:59", "01/31/2024 11:59:00 PM"},
    };
    // Hour 0 shows as 12 AM and hour 12 as 12 PM. General Date leaves out the time only when it is
    // exactly midnight: the first row has no time, but 00:30 gives 12:30:00 AM.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twentyFour);
        const QDateTime d = at(2024, 1, 31, c.hour, c.minute);
        EXPECT_EQ(Format(d, "hh:mm AM/PM"), QString::fromUtf8(c.twelve));
        EXPECT_EQ(Format(d, "hh:mm"), QString::fromUtf8(c.twentyFour));
        EXPECT_EQ(Format(d, "General Date"), QString::fromUtf8(c.general));
    }
}

TEST(FormatDate, workstationFormsAndWeekdayNames)
{
    // A batch line writes the short date with "." for "/".
    EXPECT_EQ(Replace(Format(at(2026, 12, 10), "Short Date"), "/", "."),
              QStringLiteral("12.10.2026"));
    // A Sunday checks a weekday name other than the Wednesday used above.
    EXPECT_EQ(Format(at(2024, 2, 4), "dddd"), QStringLiteral("Sunday"));
    // With the default pattern, a date-time on 30 December 1899 prints only its time.
    EXPECT_EQ(Format(QDateTime(QDate(1899, 12, 30), QTime(14, 25, 2))),
              QStringLiteral("2:25:02 PM"));
    // A null QDateTime formats to empty text whatever the pattern.
    EXPECT_EQ(Format(QDateTime(), "mm/dd/yyyy"), QString());
}
