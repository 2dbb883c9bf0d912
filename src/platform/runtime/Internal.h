#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Helpers shared by the files of this library; not part of its interface.
namespace platform::runtime::detail {

// Raise platform::Error with the old run time's number and description; `source` names the
// function that failed.
[[noreturn]] void raiseOverflow(const char* source);
[[noreturn]] void raiseTypeMismatch(const char* source);
[[noreturn]] void raiseInvalidCall(const char* source);
[[noreturn]] void raiseInvalidUseOfNull(const char* source);

bool isNullVariant(const QVariant& value);
bool isNumberVariant(const QVariant& value);
bool isDateVariant(const QVariant& value);
// A QDateTime, QDate (midnight) or QTime (on the zero date) held by the Variant.
QDateTime variantDate(const QVariant& value);

// The old date serial: days from 12/30/1899, the time of day as the fraction (whose sign follows
// the day part's, so 12/29/1899 6:00 AM is -1.25).
double dateToSerial(const QDateTime& value);
// Throws Overflow outside the years 100..9999.
QDateTime serialToDate(double serial);

} // namespace platform::runtime::detail
