/*
 * Pins down the date and time functions of the runtime library, which take QDateTime values and
 * raise numbered errors that errorNumber catches. A settable clock feeds Now, Date and Time;
 * FixedClock swaps in a constant clock and restores the previous one when it goes out of scope.
 * Text dates are read month before day, with two-digit years windowed. Dates with no date part sit
 * on the zero date 1899-12-30. The interval functions share interval codes and a first-day-of-week
 * argument, and an invalid QDateTime stands for no date and raises InvalidUseOfNull.
 */
#include "RuntimeTesting.h"

#include <platform/runtime/Conversion.h>
#include <platform/runtime/DateTime.h>

#include <gtest/gtest.h>

using namespace platform::runtime;
namespace errnum = platform::errnum;

namespace {

// Sets the clock for one test and puts the previous one back.
class FixedClock {
public:
    // setClock returns the clock it replaces. That clock is kept so the destructor can restore it,
    // and each FixedClock therefore undoes exactly its own change, even when several are nested.
    explicit FixedClock(QDateTime now) : m_previous(setClock([now] { return now; })) {}
    ~FixedClock() { setClock(std::move(m_previous)); }

private:
    Clock m_previous;
};

// A default QDateTime is invalid and is passed where no date is given.
const QDateTime kNoDate;

} // namespace

TEST(Clock, nowDateAndTimeReadTheSettableClock)
{
    {
        const FixedClock clock(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 2, 789)));
        // Now drops the milliseconds: 14:25:02.789 reads as 14:25:02.
        EXPECT_EQ(Now(), at(2024, 1, 31, 14, 25, 2));
        EXPECT_EQ(Date(), at(2024, 1, 31));
        EXPECT_EQ(Time(), at(1899, 12, 30, 14, 25, 2));
    }
    // The nested scope has already restored the previous clock, so Now follows the real time again
    // and may differ from it by at most the time between the two reads.
    const QDateTime real = QDateTime::currentDateTime();
    EXPECT_LE(std::abs(Now().secsTo(real)), 2);
}

TEST(CDate, readsTextMonthBeforeDay)
{
    // The clock is fixed because text without a year, such as "12/31", takes the year of the
    // current date.
    const FixedClock clock(at(2024, 6, 15, 9));
    const struct {
        const char* text;
        QDateTime value;
    } cases[] = {
        {"12/31/2014", at(2014, 12, 31)},
        {" 1/5/2024 ", at(2024, 1, 5)},
        {"12-31-2014", at(2014, 12, 31)},
        {"12/31/14", at(2014, 12, 31)},
        {"1/1/29", at(2029, 1, 1)},
        {"1/1/30", at(1930, 1, 1)},
        {"12/31", at(2024, 12, 31)},
        {"2014/12/31", at(2014, 12, 31)},
        {"2014-12-31", at(2014, 12, 31)},
        {"Dec 31, 2014", at(2014, 12, 31)},
        {"December 31 2014", at(2014, 12, 31)},
        {"31 Dec 2014", at(2014, 12, 31)},
        {"31-Dec-2014", at(2014, 12, 31)},
        {"Jan 31 2024  2:25PM", at(2024, 1, 31, 14, 25)},
        {"12/31/2014 2:25:02 PM", at(2014, 12, 31, 14, 25, 2)},
        {"12/31/2014 14:25", at(2014, 12, 31, 14, 25)},
        {"12/31/2014 12:00 AM", at(2014, 12, 31, 0, 0)},
        {"12/31/2014 12:30 pm", at(2014, 12, 31, 12, 30)},
        {"2024-01-31 14:25:02.123", at(2024, 1, 31, 14, 25, 2)},
        {"14:25", at(1899, 12, 30, 14, 25)},
        {"2 PM", at(1899, 12, 30, 14)},
        {"02/29/2024", at(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(IsDate(c.text));
        EXPECT_EQ(CDate(c.text), c.value);
    }
}

TEST(CDate, refusesWhatIsNotADate)
{
    const char* const texts[] = {
        "",
        "abc",
        "13/01/2024",
        "02/30/2024",
        "2/29/2023",
        "0/1/2024",
        "14",
        "12/31/2014 25:00",
        "12/31/2014 13:00 PM",
        "12/31/2014 junk",
        "12/31/2014 14:61",
        "Foo 31, 2014",
        "1/2/3/4",
        "12/31-2014",
        "12/31/99999",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsDate(text));
        EXPECT_EQ(errorNumber([&] { CDate(text); }), errnum::TypeMismatch);
    }
}

TEST(CDate, ofVariantsAndBackFromItsText)
{
    EXPECT_EQ(CDate(QVariant(45322.75)), at(2024, 1, 31, 18));
    EXPECT_EQ(CDate(QVariant(-1.25)), at(1899, 12, 29, 6));
    EXPECT_EQ(CDate(QVariant(QDate(2024, 1, 31))), at(2024, 1, 31));
    EXPECT_EQ(errorNumber([] { CDate(QVariant()); }), errnum::InvalidUseOfNull);
    EXPECT_FALSE(IsDate(QVariant()));
    EXPECT_FALSE(IsDate(QVariant(5)));
    EXPECT_TRUE(IsDate(QVariant(at(2024, 1, 31))));
    EXPECT_TRUE(IsDate(QVariant(QStringLiteral("01/31/2024"))));
    // Writing with CStr and reading back with CDate must give the same value, including midnight,
    // which CStr writes without a time, and the last second of the zero date.
    for (const QDateTime& d : {at(2024, 1, 31, 14, 25, 2), at(2024, 1, 31),
                               at(2000, 2, 29, 0, 0, 1), at(1899, 12, 30, 23, 59, 59)}) {
        SCOPED_TRACE(CStr(d).toStdString());
        EXPECT_EQ(CDate(CStr(d)), d);
    }
}

TEST(DateAdd, movesByCalendarIntervals)
{
    const struct {
        const char* interval;
        double number;
        QDateTime from;
        QDateTime to;
    } cases[] = {
        {"m", 1, at(2024, 1, 31), at(2024, 2, 29)},
        {"m", 1, at(2023, 1, 31), at(2023, 2, 28)},
        {"m", -1, at(2024, 3, 31), at(2024, 2, 29)},
        {"m", 1, at(2024, 1, 31, 14, 25, 2), at(2024, 2, 29, 14, 25, 2)},
        {"m", 12, at(2024, 5, 15), at(2025, 5, 15)},
        {"yyyy", 1, at(2024, 2, 29), at(2025, 2, 28)},
        {"q", 1, at(2024, 11, 30), at(2025, 2, 28)},
        {"d", 1, at(2024, 12, 31), at(2025, 1, 1)},
        {"d", -1, at(2024, 3, 1), at(2024, 2, 29)},
        {"D", 1, at(2024, 3, 1), at(2024, 3, 2)},
        {"y", 1, at(2024, 3, 1), at(2024, 3, 2)},
        {"w", 1, at(2024, 3, 1), at(2024, 3, 2)},
        {"ww", 2, at(2024, 12, 25), at(2025, 1, 8)},
        {"d", 1.5, at(2024, 3, 1), at(2024, 3, 3)},
        {"d", 2.5, at(2024, 3, 1), at(2024, 3, 3)},
        {"h", 1, at(2024, 12, 31, 23, 30), at(2025, 1, 1, 0, 30)},
        {"n", -90, at(2024, 1, 1, 0, 30), at(2023, 12, 31, 23, 0)},
        {"s", 86400, at(2024, 2, 28, 8), at(2024, 2, 29, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.number);
        EXPECT_EQ(DateAdd(c.interval, c.number, c.from), c.to);
    }
}

TEST(DateAdd, refusesUnknownIntervalsAndYearsOutOfRange)
{
    EXPECT_EQ(errorNumber([] { DateAdd("x", 1, at(2024, 1, 1)); }), errnum::InvalidProcedureCall);
    // 8000 years past 2024 is beyond the year 9999, which is refused.
    EXPECT_EQ(errorNumber([] { DateAdd("yyyy", 8000, at(2024, 1, 1)); }),
              errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { DateAdd("d", 1, kNoDate); }), errnum::InvalidUseOfNull);
}

TEST(DateAdd, keepsTheTimeZoneSettingOfTheDate)
{
    const QDateTime utc(QDate(2024, 1, 31), QTime(23, 0), Qt::UTC);
    // Adding hours does not turn a UTC date into local time.
    const QDateTime next = DateAdd("h", 2, utc);
    EXPECT_EQ(next.timeSpec(), Qt::UTC);
    EXPECT_EQ(next, QDateTime(QDate(2024, 2, 1), QTime(1, 0), Qt::UTC));
}

TEST(DateDiff, countsBoundariesCrossed)
{
    const struct {
        const char* interval;
        QDateTime from;
        QDateTime to;
        qint64 count;
    } cases[] = {
        {"yyyy", at(2000, 12, 31), at(2001, 1, 1), 1},
        {"yyyy", at(2000, 1, 1), at(2000, 12, 31), 0},
        {"yyyy", at(2001, 1, 1), at(2000, 12, 31), -1},
        {"q", at(2024, 3, 31), at(2024, 4, 1), 1},
        {"m", at(2024, 1, 31), at(2024, 2, 1), 1},
        {"m", at(2023, 12, 1), at(2024, 2, 29), 2},
        {"d", at(2024, 1, 1, 23, 59), at(2024, 1, 2, 0, 1), 1},
        {"d", at(2024, 2, 28), at(2024, 3, 1), 2},
        {"d", at(2024, 3, 1), at(2024, 2, 28), -2},
        {"y", at(2024, 2, 28), at(2024, 3, 1), 2},
        {"w", at(2024, 2, 3), at(2024, 2, 4), 0},
        {"w", at(2024, 1, 1), at(2024, 1, 15), 2},
        {"w", at(2024, 1, 15), at(2024, 1, 2), -1},
        {"ww", at(2024, 2, 3), at(2024, 2, 4), 1},
        {"ww", at(2024, 2, 4), at(2024, 2, 10), 0},
        {"h", at(2024, 1, 1, 10, 59), at(2024, 1, 1, 11, 1), 1},
        {"h", at(2024, 1, 1, 23, 0), at(2024, 1, 2, 1, 0), 2},
        {"n", at(2024, 1, 1, 10, 59, 59), at(2024, 1, 1, 11, 0, 0), 1},
        {"s", at(2024, 12, 31, 23, 59, 59), at(2025, 1, 1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.from.toString().toStdString());
        EXPECT_EQ(DateDiff(c.interval, c.from, c.to), c.count);
    }
    // Weeks counted from Monday: Sunday to Monday crosses one.
    EXPECT_EQ(DateDiff("ww", at(2024, 2, 4), at(2024, 2, 5), vbMonday), 1);
    // With the default first day, Sunday, moving from Sunday to Monday crosses no week start.
    EXPECT_EQ(DateDiff("ww", at(2024, 2, 4), at(2024, 2, 5)), 0);
    EXPECT_EQ(errorNumber([] { DateDiff("days", at(2024, 1, 1), at(2024, 1, 2)); }),
              errnum::InvalidProcedureCall);
}

TEST(DatePart, takesOnePartOfTheDate)
{
    const QDateTime d = at(2024, 1, 31, 14, 25, 2); // a Wednesday; January 1 was a Monday
    const struct {
        const char* interval;
        int part;
    } cases[] = {
        {"yyyy", 2024}, {"q", 1},  {"m", 1},  {"y", 31}, {"d", 31},
        {"w", 4},       {"ww", 5}, {"h", 14}, {"n", 25}, {"s", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        EXPECT_EQ(DatePart(c.interval, d), c.part);
    }
    EXPECT_EQ(DatePart("w", d, vbMonday), 3);
    // January 6 is the first Saturday and so ends week 1; January 7, a Sunday, starts week 2.
    EXPECT_EQ(DatePart("ww", at(2024, 1, 6)), 1);
    EXPECT_EQ(DatePart("ww", at(2024, 1, 7)), 2);
    EXPECT_EQ(DatePart("q", at(2024, 12, 31)), 4);
}

TEST(Weekday, countsFromTheFirstDayOfTheWeek)
{
    const struct {
        QDateTime date;
        int firstDay;
        int weekday;
    } cases[] = {
        {at(2024, 2, 4), vbSunday, 1},
        {at(2024, 2, 10), vbSunday, 7},
        {at(2024, 2, 4), vbMonday, 7},
        {at(2024, 2, 5), vbMonday, 1},
        {at(2024, 2, 4), vbUseSystemDayOfWeek, 1},
        {at(2024, 2, 7), vbSaturday, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        EXPECT_EQ(Weekday(c.date, c.firstDay), c.weekday);
    }
    // Only first-day values up to 7 are accepted, so 8 is refused.
    EXPECT_EQ(errorNumber([] { Weekday(at(2024, 2, 4), 8); }), errnum::InvalidProcedureCall);
}

TEST(Names, ofWeekdaysAndMonths)
{
    EXPECT_EQ(WeekdayName(1), QStringLiteral("Sunday"));
    EXPECT_EQ(WeekdayName(7), QStringLiteral("Saturday"));
    EXPECT_EQ(WeekdayName(1, true), QStringLiteral("Sun"));
    // The number is read relative to the given first day: with Monday first, 1 is Monday and 7 is
    // Sunday.
    EXPECT_EQ(WeekdayName(1, false, vbMonday), QStringLiteral("Monday"));
    EXPECT_EQ(WeekdayName(7, false, vbMonday), QStringLiteral("Sunday"));
    // Weekday with its default first day gives 4 for this Wednesday, which names Wednesday again.
    EXPECT_EQ(WeekdayName(Weekday(at(2024, 1, 31))), QStringLiteral("Wednesday"));
    EXPECT_EQ(MonthName(1), QStringLiteral("January"));
    EXPECT_EQ(MonthName(12, true), QStringLiteral("Dec"));
    EXPECT_EQ(errorNumber([] { WeekdayName(0); }), errnum::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([] { MonthName(13); }), errnum::InvalidProcedureCall);
}

TEST(DateSerial, carriesOverflowingMonthsAndDays)
{
    const struct {
        int year, month, day;
        QDateTime date;
    } cases[] = {
        {2024, 2, 29, at(2024, 2, 29)},   {2023, 2, 29, at(2023, 3, 1)},
        {2024, 13, 1, at(2025, 1, 1)},    {2024, 3, 0, at(2024, 2, 29)},
        {2024, 0, 1, at(2023, 12, 1)},    {2024, -11, 1, at(2023, 1, 1)},
        {2024, 1, 366, at(2024, 12, 31)}, {24, 1, 1, at(2024, 1, 1)},
        {99, 1, 1, at(1999, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(DateSerial(c.year, c.month, c.day), c.date);
    }
    EXPECT_EQ(errorNumber([] { DateSerial(10000, 1, 1); }), errnum::InvalidProcedureCall);
}

TEST(TimeSerial, isATimeOnTheZeroDate)
{
    EXPECT_EQ(TimeSerial(14, 25, 2), at(1899, 12, 30, 14, 25, 2));
    // Minutes and hours carry as well: 90 minutes become 1:30, and 25 hours move onto the day
    // after the zero date.
    EXPECT_EQ(TimeSerial(0, 90, 0), at(1899, 12, 30, 1, 30));
    EXPECT_EQ(TimeSerial(25, 0, 0), at(1899, 12, 31, 1, 0));
}

TEST(DateParts, ofADateAndOfNoDate)
{
    const QDateTime d = at(2024, 1, 31, 14, 25, 2);
    EXPECT_EQ(Year(d), 2024);
    EXPECT_EQ(Month(d), 1);
    EXPECT_EQ(Day(d), 31);
    EXPECT_EQ(Hour(d), 14);
    EXPECT_EQ(Minute(d), 25);
    EXPECT_EQ(Second(d), 2);
    // Taking any part of no date raises InvalidUseOfNull rather than returning zero.
    EXPECT_EQ(errorNumber([] { Year(kNoDate); }), errnum::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { Hour(kNoDate); }), errnum::InvalidUseOfNull);
}
