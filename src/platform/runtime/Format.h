#pragma once

#include <platform/runtime/Currency.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

// The old language's Format, under the program's fixed regional settings (decimal point ".",
// thousands separator ",", short date "MM/dd/yyyy", long time "h:mm:ss AM/PM", English names).
//
// Number patterns: up to three sections "positive;negative;zero" (a negative section shows the
// value without its minus sign; with one section a negative value gets "-" in front). In a
// section: "0" a digit or a zero, "#" a digit or nothing, "." the decimal point, "," between
// digit placeholders groups thousands; "\x" and "quoted text" are literal, as is every other
// character. Decimals are rounded half away from zero on the value's decimal digits (a double
// at 15 significant digits); the whole part is never cut: digits beyond the placeholders go in
// front. A value that rounds to zero shows no minus sign.
//   Format(12.5, "0.00") = "12.50"; Format(0.5, "#####.00") = ".50";
//   Format(-20, "#,##0.00;(#,##0.00)") = "(20.00)"; Format(5, "0000000000") = "0000000005".
//
// Date patterns (letters in any case): d dd ddd dddd (day, two digits, "Sun", "Sunday"); m mm
// mmm mmmm (month, or minutes when right after an hour part: "hh:mm", "HH:MM:SS"); yy yyyy;
// y (day of the year); h hh (24-hour unless AM/PM is present, then 12-hour); n nn (minutes);
// s ss (seconds); "AM/PM" (or "am/pm" for lower case). "/" and ":" and every other character
// are literal. Named forms: "General Date", "Short Date", "Long Time".
//   Format(d, "yyyymmddhhnnss") = "20240131142502"; Format(d, "hh:mm AM/PM") = "02:25 PM".
namespace platform::runtime {

// An empty pattern gives CStr of the value.
QString Format(double value, const QString& pattern = {});
inline QString Format(int value, const QString& pattern = {})
{
    return Format(static_cast<double>(value), pattern);
}
QString Format(Currency value, const QString& pattern = {});
// An empty pattern gives the general date form; an invalid QDateTime gives "".
QString Format(const QDateTime& value, const QString& pattern = {});
// Text that is a number is formatted as the number and text that is a date as the date; other
// text, or any text with an empty pattern, comes back as it is.
QString Format(const QString& value, const QString& pattern = {});
inline QString Format(const char* value, const QString& pattern = {})
{
    return Format(QString::fromUtf8(value), pattern);
}
// Null gives ""; a Boolean gives "True"/"False" with no pattern and -1/0 formatted otherwise;
// numbers, dates and text as above.
QString Format(const QVariant& value, const QString& pattern = {});

} // namespace platform::runtime
