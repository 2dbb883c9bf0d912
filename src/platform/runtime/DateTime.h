#pragma once

#include <platform/runtime/Constants.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

// The old language's date and time functions. A date is a QDateTime: a date alone is at
// midnight, a time alone is on the zero date 12/30/1899. Calculations use the calendar date and
// the clock time as they are written, so a change of daylight-saving time never shifts them.
// Results keep the time zone setting of the date given.
//
// Errors are platform::Error: errnum::InvalidProcedureCall (5) for an unknown interval, a bad
// argument or a result outside the years 100..9999; errnum::TypeMismatch (13) for text that is
// not a date; errnum::InvalidUseOfNull (94) for an invalid QDateTime.
namespace platform::runtime {

// 12/30/1899, the day of a time without a date.
QDate zeroDate();

// --- The workstation clock ----------------------------------------------------------------

using Clock = std::function<QDateTime()>;
// Replaces the clock that Now, Date and Time read; an empty function restores the workstation
// clock. Returns the previous one so that a test can put it back.
Clock setClock(Clock clock);

// The current date and time, to the second.
QDateTime Now();
// Today at midnight.
QDateTime Date();
// The current time of day on the zero date.
QDateTime Time();

// --- Reading dates from text --------------------------------------------------------------

// True when CDate would read the text.
bool IsDate(const QString& text);
// Dates and date texts are dates; Null and numbers are not.
bool IsDate(const QVariant& value);
inline bool IsDate(const char* text)
{
    return IsDate(QString::fromUtf8(text));
}

// Text read by the program's fixed regional settings, month before day:
//   "12/31/2014", "12-31-2014", "12/31/14" (years 00..29 are 2000..2029, 30..99 1930..1999),
//   "12/31" (this year), "2014/12/31", "2014-12-31", "Dec 31, 2014", "December 31 2014",
//   "31 Dec 2014", "31-Dec-2014";
// each optionally followed by a time "14:25", "2:25:02 PM", "2:25PM", "2 PM", "14:25:02.123"
// (fractions of a second dropped); or a time alone (on the zero date). A month or day out of
// range is not a date (no swapping of day and month). Anything else is TypeMismatch.
QDateTime CDate(const QString& text);
// Dates as they are; text as above; a number as a date serial (days from 12/30/1899, the time
// as the fraction); Null is InvalidUseOfNull.
QDateTime CDate(const QVariant& value);
inline QDateTime CDate(const char* text)
{
    return CDate(QString::fromUtf8(text));
}

// --- Building and taking apart ------------------------------------------------------------

// Month and day overflow into the next unit (DateSerial(2024, 13, 1) = 01/01/2025,
// DateSerial(2024, 3, 0) = 02/29/2024); years 0..99 are 2000..2029 and 1930..1999.
QDateTime DateSerial(int year, int month, int day);
// The time on the zero date; values beyond a day move the date.
QDateTime TimeSerial(int hour, int minute, int second);

int Year(const QDateTime& date);
int Month(const QDateTime& date);
int Day(const QDateTime& date);
int Hour(const QDateTime& date);
int Minute(const QDateTime& date);
int Second(const QDateTime& date);
// 1..7 counted from `firstDayOfWeek` (vbSunday..vbSaturday; vbUseSystemDayOfWeek is Sunday).
int Weekday(const QDateTime& date, int firstDayOfWeek = vbSunday);
// English names: WeekdayName(1) = "Sunday" with the default first day; abbreviated "Sun".
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbSunday);
// "January" .. "December", abbreviated "Jan".
QString MonthName(int month, bool abbreviate = false);

// --- Intervals ----------------------------------------------------------------------------
// Interval texts, in any case: "yyyy" year, "q" quarter, "m" month, "y" day of year, "d" day,
// "w" weekday, "ww" week, "h" hour, "n" minute, "s" second.

// The date moved by `number` intervals (rounded to a whole number as CLng does). Months and
// years keep the day where it exists and else take the month's last day
// (DateAdd("m", 1, 01/31/2024) = 02/29/2024).
QDateTime DateAdd(const QString& interval, double number, const QDateTime& date);
// The number of interval boundaries crossed from date1 to date2 (negative when date2 is
// earlier): DateDiff("yyyy", 12/31/2000, 01/01/2001) = 1, DateDiff("d") counts midnights,
// "ww" counts first days of the week, "w" is whole weeks of seven days.
qint64 DateDiff(const QString& interval, const QDateTime& date1, const QDateTime& date2,
                int firstDayOfWeek = vbSunday);
// One part of the date: "yyyy" year, "q" quarter, "m" month, "y" day of the year, "d" day,
// "w" weekday (as Weekday), "ww" week of the year (the week holding January 1 is week 1),
// "h", "n", "s".
int DatePart(const QString& interval, const QDateTime& date, int firstDayOfWeek = vbSunday);

} // namespace platform::runtime
