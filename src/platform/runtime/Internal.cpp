/*
 * Shared helpers. The raise functions throw platform::Error with a fixed number, description and
 * the name of the failing function. The Variant tests sort values into null, number and date.
 * dateToSerial and serialToDate convert between a QDateTime and the day-count serial measured from
 * zeroDate().
 */
#include "Internal.h"

#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>

#include <cmath>

namespace platform::runtime::detail {

void raiseOverflow(const char* source)
{
    throw Error(errnum::Overflow, QStringLiteral("Overflow"), QString::fromLatin1(source));
}

void raiseTypeMismatch(const char* source)
{
    throw Error(errnum::TypeMismatch, QStringLiteral("Type mismatch"), QString::fromLatin1(source));
}

void raiseInvalidCall(const char* source)
{
    throw Error(errnum::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"),
                QString::fromLatin1(source));
}

void raiseInvalidUseOfNull(const char* source)
{
    throw Error(errnum::InvalidUseOfNull, QStringLiteral("Invalid use of Null"),
                QString::fromLatin1(source));
}

bool isNullVariant(const QVariant& value)
{
    // An invalid Variant and a valid one holding null both count as null.
    return !value.isValid() || value.isNull();
}

bool isNumberVariant(const QVariant& value)
{
    // Bool is not listed, so callers that accept it test for it themselves.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDateVariant(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

QDateTime variantDate(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(zeroDate(), value.toTime());
    default:
        return value.toDateTime();
    }
}

double dateToSerial(const QDateTime& value)
{
    const double days = static_cast<double>(zeroDate().daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / 86'400'000.0;
    // Subtracting the fraction for negative days keeps the time of day as the fraction's
    // magnitude.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime serialToDate(double serial)
{
    // The range is checked before the cast to qint64, so a NaN or huge serial never reaches it.
    if (!std::isfinite(serial) || std::fabs(serial) > 3'000'000.0)
        raiseOverflow("CDate");
    const double wholeDays = std::trunc(serial);
    qint64 days = static_cast<qint64>(wholeDays);
    // The time is the fraction's magnitude rounded to whole seconds, so -1.25 gives day -1 at
    // 06:00, matching dateToSerial. A fraction that rounds to 86400 seconds carries one day away
    // from zero: 1.999999999 becomes day 2 at 00:00.
    qint64 seconds = std::llround(std::fabs(serial - wholeDays) * 86'400.0);
    if (seconds >= 86'400) {
        seconds -= 86'400;
        days += serial < 0 ? -1 : 1;
    }
    const QDateTime result(zeroDate().addDays(days),
                           QTime::fromMSecsSinceStartOfDay(static_cast<int>(seconds) * 1000));
    if (result.date().year() < 100 || result.date().year() > 9999)
        raiseOverflow("CDate");
    return result;
}

} // namespace platform::runtime::detail
