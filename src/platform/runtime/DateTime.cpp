/*
 * Implements the old language's date functions on QDateTime: parsing text into dates, building
 * dates from numbers, reading their parts, and interval arithmetic. Time arithmetic runs on a
 * whole-second index (Julian day times 86,400 plus the seconds of the day), which fromSecondIndex
 * turns back into a date while checkedYear keeps results within years 100..9999. Results keep the
 * time-zone setting of their input through makeLike. Now reads the Clock held by currentClock and
 * replaced by setClock; the parser's default year also comes from Now.
 */
#include "DateTime.h"

#include "Internal.h"

#include <platform/runtime/Conversion.h>

#include <QRegularExpression>
#include <QTimeZone>

#include <array>
#include <optional>

namespace platform::runtime {

using namespace detail;

namespace {

constexpr qint64 kSecondsPerDay = 86'400;

const std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// A function-local static, so setClock and Now share one Clock; when it tests false, Now uses the
// system time.
Clock& currentClock()
{
    static Clock clock;
    return clock;
}

// Rounds toward negative infinity, unlike C++ '/', which truncates: floorDiv(-1, 86400) is -1, so
// a negative second index falls in the day before.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// A date and time in the time zone setting of `like`.
QDateTime makeLike(const QDateTime& like, QDate date, QTime time)
{
    switch (like.timeSpec()) {
    case Qt::UTC:
        return QDateTime(date, time, Qt::UTC);
    case Qt::OffsetFromUTC:
        return QDateTime(date, time, Qt::OffsetFromUTC, like.offsetFromUtc());
    case Qt::TimeZone:
        return QDateTime(date, time, like.timeZone());
    default:
        return QDateTime(date, time);
    }
}

// An invalid QDateTime stands for Null; the part and interval functions pass their dates through
// here and give InvalidUseOfNull.
const QDateTime& requireDate(const QDateTime& date, const char* source)
{
    if (!date.isValid())
        raiseInvalidUseOfNull(source);
    return date;
}

// An invalid date or a year outside 100..9999 is InvalidProcedureCall.
QDate checkedYear(QDate date, const char* source)
{
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        raiseInvalidCall(source);
    return date;
}

// vbUseSystemDayOfWeek is taken as Sunday; values outside vbUseSystemDayOfWeek..vbSaturday are
// InvalidProcedureCall.
int checkedFirstDay(int firstDayOfWeek, const char* source)
{
    if (firstDayOfWeek < vbUseSystemDayOfWeek || firstDayOfWeek > vbSaturday)
        raiseInvalidCall(source);
    return firstDayOfWeek == vbUseSystemDayOfWeek ? vbSunday : firstDayOfWeek;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Case-insensitive: "m" is month and "n" minute, "y" day of year, "w" weekday, "ww" week; any
// other text is InvalidProcedureCall.
Interval parseInterval(const QString& text, const char* source)
{
    const QString key = text.toLower();
    if (key == u"yyyy")
        return Interval::Year;
    if (key == u"q")
        return Interval::Quarter;
    if (key == u"m")
        return Interval::Month;
    if (key == u"y")
        return Interval::DayOfYear;
    if (key == u"d")
        return Interval::Day;
    if (key == u"w")
        return Interval::Weekday;
    if (key == u"ww")
        return Interval::Week;
    if (key == u"h")
        return Interval::Hour;
    if (key == u"n")
        return Interval::Minute;
    if (key == u"s")
        return Interval::Second;
    raiseInvalidCall(source);
}

// Milliseconds are dropped, and the time zone is not applied, so dates are compared on their own
// wall-clock values.
qint64 secondIndex(const QDateTime& date)
{
    return date.date().toJulianDay() * kSecondsPerDay + date.time().msecsSinceStartOfDay() / 1000;
}

// floorDiv keeps seconds within 0..86399 even for a negative index; the date is checked for years
// 100..9999 before the zone of like is applied.
QDateTime fromSecondIndex(const QDateTime& like, qint64 index, const char* source)
{
    const qint64 julian = floorDiv(index, kSecondsPerDay);
    const int seconds = static_cast<int>(index - julian * kSecondsPerDay);
    return makeLike(like, checkedYear(QDate::fromJulianDay(julian), source),
                    QTime::fromMSecsSinceStartOfDay(seconds * 1000));
}

int sundayBasedWeekday(QDate date)
{
    return date.dayOfWeek() % 7 + 1;
}

// Position 1..7 counted from firstDay. Example: a Wednesday (Sunday-based 4) with Monday (2) first
// gives (4 - 2 + 7) % 7 + 1 = 3.
int weekdayFrom(QDate date, int firstDay)
{
    return (sundayBasedWeekday(date) - firstDay + 7) % 7 + 1;
}

// A full name or its first three letters, in any case; 0 means no match, and parseDatePart's
// QDate::isValid rejects month 0.
int monthNumber(const QString& name)
{
    for (int i = 0; i < 12; ++i) {
        const QString full = QString::fromLatin1(kMonthNames[i]);
        if (name.compare(full, Qt::CaseInsensitive) == 0 ||
            name.compare(full.left(3), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// One or two digits are windowed at 30: "29" -> 2029, "30" -> 1930. Three or four digits stand as
// written, so "099" is year 99, which parseDatePart rejects.
int windowedYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QDate> parseDatePart(const QRegularExpressionMatch& numeric,
                                   const QRegularExpressionMatch& nameFirst,
                                   const QRegularExpressionMatch& dayFirst)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (numeric.hasMatch()) {
        const QString first = numeric.captured(1);
        const QString last = numeric.captured(4);
        // A first number of three or four digits reads as year/month/day and then needs a one- or
        // two-digit day ("2024-03-07"); otherwise month/day with an optional year, "3/7" taking
        // the current year.
        if (first.size() >= 3) {
            if (last.isEmpty() || last.size() > 2)
                return std::nullopt;
            year = first.toInt();
            month = numeric.captured(3).toInt();
            day = last.toInt();
        } else {
            month = first.toInt();
            day = numeric.captured(3).toInt();
            year = last.isEmpty() ? Now().date().year() : windowedYear(last);
        }
    } else if (nameFirst.hasMatch()) {
        month = monthNumber(nameFirst.captured(1));
        day = nameFirst.captured(2).toInt();
        year = windowedYear(nameFirst.captured(3));
    } else if (dayFirst.hasMatch()) {
        day = dayFirst.captured(1).toInt();
        month = monthNumber(dayFirst.captured(2));
        year = windowedYear(dayFirst.captured(3));
    } else {
        return std::nullopt;
    }
    if (year < 100 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

std::optional<QTime> parseTimePart(const QString& text)
{
    // Hour, optional minutes and seconds (a fraction of a second is matched and dropped), then an
    // optional AM/PM.
    static const QRegularExpression time(
        QStringLiteral(R"(^(\d{1,2})(?::(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?\s*([AP]M)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString meridiem = m.captured(4).toUpper();
    // A bare number such as "7" is not a time: it needs minutes or AM/PM.
    if (m.captured(2).isEmpty() && meridiem.isEmpty())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // The 12-hour clock: 12 AM is hour 0, 12 PM is 12 and "1:30 PM" is 13:30; an hour above 12
    // with AM/PM fails.
    if (!meridiem.isEmpty()) {
        if (hour > 12)
            return std::nullopt;
        if (hour == 12)
            hour = 0;
        if (meridiem == u"PM")
            hour += 12;
    }
    if (!QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QTime(hour, minute, second);
}

std::optional<QDateTime> parseDate(const QString& input)
{
    // The three date forms: numbers joined by one repeated separator ("3/7/2024", "2024-03-07"),
    // month name first ("Mar 7, 2024"), and day first ("7 Mar 2024", "7-Mar-2024"). Each must end
    // at a blank or at the end of the text.
    static const QRegularExpression numeric(
        QStringLiteral(R"(^(\d{1,4})([/-])(\d{1,2})(?:\2(\d{1,4}))?(?=\s|$))"));
    static const QRegularExpression nameFirst(
        QStringLiteral(R"(^([A-Za-z]{3,9})\.?\s+(\d{1,2}),?\s+(\d{1,4})(?=\s|$))"));
    static const QRegularExpression dayFirst(
        QStringLiteral(R"(^(\d{1,2})(?:\s+|-)([A-Za-z]{3,9})\.?(?:,?\s+|-)(\d{1,4})(?=\s|$))"));

    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch numericMatch = numeric.match(text);
    const QRegularExpressionMatch nameMatch = nameFirst.match(text);
    const QRegularExpressionMatch dayMatch = dayFirst.match(text);
    // The numeric form is taken first, in the same order as in parseDatePart; the length of the
    // match marks where a time may follow.
    const qsizetype dateLength = numericMatch.hasMatch() ? numericMatch.capturedLength()
                                 : nameMatch.hasMatch()  ? nameMatch.capturedLength()
                                 : dayMatch.hasMatch()   ? dayMatch.capturedLength()
                                                         : 0;
    if (dateLength == 0) {
        const std::optional<QTime> time = parseTimePart(text);
        if (!time)
            return std::nullopt;
        return QDateTime(zeroDate(), *time);
    }
    const std::optional<QDate> date = parseDatePart(numericMatch, nameMatch, dayMatch);
    if (!date)
        return std::nullopt;
    // Whatever follows the date must be a time: "3/7/2024 2:15 PM" parses, "3/7/2024 x" does not.
    const QString rest = text.mid(dateLength).trimmed();
    if (rest.isEmpty())
        return QDateTime(*date, QTime(0, 0));
    const std::optional<QTime> time = parseTimePart(rest);
    if (!time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

Clock setClock(Clock clock)
{
    Clock previous = std::move(currentClock());
    currentClock() = std::move(clock);
    return previous;
}

// Drops the milliseconds and keeps the clock's date and time-zone setting.
QDateTime Now()
{
    const Clock& clock = currentClock();
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    const QTime time = now.time();
    return makeLike(now, now.date(), QTime(time.hour(), time.minute(), time.second()));
}

QDateTime Date()
{
    const QDateTime now = Now();
    return makeLike(now, now.date(), QTime(0, 0));
}

QDateTime Time()
{
    const QDateTime now = Now();
    return makeLike(now, zeroDate(), now.time());
}

bool IsDate(const QString& text)
{
    return parseDate(text).has_value();
}

// A date Variant counts only when valid, and text goes through the parser; numbers are false even
// though CDate converts them.
bool IsDate(const QVariant& value)
{
    if (isNullVariant(value))
        return false;
    if (isDateVariant(value))
        return variantDate(value).isValid();
    if (value.typeId() == QMetaType::QString)
        return IsDate(value.toString());
    return false;
}

QDateTime CDate(const QString& text)
{
    const std::optional<QDateTime> date = parseDate(text);
    if (!date)
        raiseTypeMismatch("CDate");
    return *date;
}

// Unlike IsDate, a number converts, through serialToDate; any other type is TypeMismatch.
QDateTime CDate(const QVariant& value)
{
    if (isNullVariant(value))
        raiseInvalidUseOfNull("CDate");
    if (isDateVariant(value))
        return variantDate(value);
    if (value.typeId() == QMetaType::QString)
        return CDate(value.toString());
    if (isNumberVariant(value))
        return serialToDate(value.toDouble());
    raiseTypeMismatch("CDate");
}

// Years 0..99 are windowed like two-digit text years. The month and day may run outside their
// ranges and carry over, because the month count is floor-divided into years: (2024, 0, 1) is
// 12/1/2023, (2024, 13, 1) is 1/1/2025, and day 0 is the last day of the month before.
QDateTime DateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    const qint64 months = qint64(year) * 12 + (month - 1);
    const qint64 wholeYear = floorDiv(months, 12);
    if (wholeYear < 0 || wholeYear > 20000)
        raiseInvalidCall("DateSerial");
    const QDate first(static_cast<int>(wholeYear), static_cast<int>(months - wholeYear * 12) + 1,
                      1);
    return QDateTime(checkedYear(first.addDays(qint64(day) - 1), "DateSerial"), QTime(0, 0));
}

// Any total, negative ones included, carries into the date: (25, 0, 0) is 12/31/1899 1:00:00 AM
// and (0, 0, -1) is 12/29/1899 11:59:59 PM.
QDateTime TimeSerial(int hour, int minute, int second)
{
    const qint64 total = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    const QDateTime zero(zeroDate(), QTime(0, 0));
    return fromSecondIndex(zero, secondIndex(zero) + total, "TimeSerial");
}

int Year(const QDateTime& date)
{
    return requireDate(date, "Year").date().year();
}

int Month(const QDateTime& date)
{
    return requireDate(date, "Month").date().month();
}

int Day(const QDateTime& date)
{
    return requireDate(date, "Day").date().day();
}

int Hour(const QDateTime& date)
{
    return requireDate(date, "Hour").time().hour();
}

int Minute(const QDateTime& date)
{
    return requireDate(date, "Minute").time().minute();
}

int Second(const QDateTime& date)
{
    return requireDate(date, "Second").time().second();
}

int Weekday(const QDateTime& date, int firstDayOfWeek)
{
    const int firstDay = checkedFirstDay(firstDayOfWeek, "Weekday");
    return weekdayFrom(requireDate(date, "Weekday").date(), firstDay);
}

// weekday counts from firstDay: with Monday (2) first, weekday 1 gives index (0 + 1) % 7 = 1,
// "Monday".
QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek)
{
    const int firstDay = checkedFirstDay(firstDayOfWeek, "WeekdayName");
    if (weekday < 1 || weekday > 7)
        raiseInvalidCall("WeekdayName");
    const QString name = QString::fromLatin1(kWeekdayNames[(weekday - 1 + firstDay - 1) % 7]);
    return abbreviate ? name.left(3) : name;
}

QString MonthName(int month, bool abbreviate)
{
    if (month < 1 || month > 12)
        raiseInvalidCall("MonthName");
    const QString name = QString::fromLatin1(kMonthNames[month - 1]);
    return abbreviate ? name.left(3) : name;
}

// number is rounded half to even by CLng. Whole units keep the time of day, and QDate clamps month
// arithmetic to the month's last day, so one month after 1/31/2024 is 2/29/2024. "y" and "w" add
// days like "d"; hours, minutes and seconds go through the second index and cross midnight.
QDateTime DateAdd(const QString& interval, double number, const QDateTime& date)
{
    const Interval unit = parseInterval(interval, "DateAdd");
    requireDate(date, "DateAdd");
    const qint64 n = CLng(number);
    const QDate day = date.date();
    switch (unit) {
    case Interval::Year:
        return makeLike(date, checkedYear(day.addYears(static_cast<int>(n)), "DateAdd"),
                        date.time());
    case Interval::Quarter:
        return makeLike(date, checkedYear(day.addMonths(static_cast<int>(n) * 3), "DateAdd"),
                        date.time());
    case Interval::Month:
        return makeLike(date, checkedYear(day.addMonths(static_cast<int>(n)), "DateAdd"),
                        date.time());
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        return makeLike(date, checkedYear(day.addDays(n), "DateAdd"), date.time());
    case Interval::Week:
        return makeLike(date, checkedYear(day.addDays(n * 7), "DateAdd"), date.time());
    case Interval::Hour:
        return fromSecondIndex(date, secondIndex(date) + n * 3600, "DateAdd");
    case Interval::Minute:
        return fromSecondIndex(date, secondIndex(date) + n * 60, "DateAdd");
    case Interval::Second:
        return fromSecondIndex(date, secondIndex(date) + n, "DateAdd");
    }
    raiseInvalidCall("DateAdd");
}

// Counts boundaries crossed, not elapsed time: "yyyy" from 12/31/2023 to 1/1/2024 is 1. The result
// is negative when date2 is the earlier date.
qint64 DateDiff(const QString& interval, const QDateTime& date1, const QDateTime& date2,
                int firstDayOfWeek)
{
    const Interval unit = parseInterval(interval, "DateDiff");
    const int firstDay = checkedFirstDay(firstDayOfWeek, "DateDiff");
    const QDate d1 = requireDate(date1, "DateDiff").date();
    const QDate d2 = requireDate(date2, "DateDiff").date();
    switch (unit) {
    case Interval::Year:
        return d2.year() - d1.year();
    case Interval::Quarter:
        return (qint64(d2.year()) * 4 + (d2.month() - 1) / 3) -
               (qint64(d1.year()) * 4 + (d1.month() - 1) / 3);
    case Interval::Month:
        return (qint64(d2.year()) * 12 + d2.month()) - (qint64(d1.year()) * 12 + d1.month());
    case Interval::DayOfYear:
    case Interval::Day:
        return d1.daysTo(d2);
    case Interval::Weekday:
        // Whole seven-day spans, truncated toward zero: 13 days is 1 and -13 days is -1.
        return d1.daysTo(d2) / 7;
    case Interval::Week: {
        // Both dates move back to the start of their week, so a Saturday to the next Sunday, with
        // Sunday first, is one week.
        const QDate start1 = d1.addDays(1 - weekdayFrom(d1, firstDay));
        const QDate start2 = d2.addDays(1 - weekdayFrom(d2, firstDay));
        return start1.daysTo(start2) / 7;
    }
    case Interval::Hour:
        return floorDiv(secondIndex(date2), 3600) - floorDiv(secondIndex(date1), 3600);
    case Interval::Minute:
        return floorDiv(secondIndex(date2), 60) - floorDiv(secondIndex(date1), 60);
    case Interval::Second:
        return secondIndex(date2) - secondIndex(date1);
    }
    raiseInvalidCall("DateDiff");
}

int DatePart(const QString& interval, const QDateTime& date, int firstDayOfWeek)
{
    const Interval unit = parseInterval(interval, "DatePart");
    const int firstDay = checkedFirstDay(firstDayOfWeek, "DatePart");
    const QDate day = requireDate(date, "DatePart").date();
    switch (unit) {
    case Interval::Year:
        return day.year();
    case Interval::Quarter:
        return (day.month() - 1) / 3 + 1;
    case Interval::Month:
        return day.month();
    case Interval::DayOfYear:
        return day.dayOfYear();
    case Interval::Day:
        return day.day();
    case Interval::Weekday:
        return weekdayFrom(day, firstDay);
    case Interval::Week:
        // Week 1 holds January 1. Example: 1/8/2024 with Sunday first: January 1 is a Monday (2),
        // so (8 - 1 + 2 - 1) / 7 + 1 = 2.
        return (day.dayOfYear() - 1 + weekdayFrom(QDate(day.year(), 1, 1), firstDay) - 1) / 7 + 1;
    case Interval::Hour:
        return date.time().hour();
    case Interval::Minute:
        return date.time().minute();
    case Interval::Second:
        return date.time().second();
    }
    raiseInvalidCall("DatePart");
}

} // namespace platform::runtime
