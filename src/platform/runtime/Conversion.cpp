/*
 * Conversions with the old run time's rules: text and variants to Double, Integer, Long, Currency
 * and Boolean, values to text, and rounding. Text goes through the shared decimal parser:
 * parseStrictNumber for the C functions and IsNumeric, parseLeadingNumber for Val. Errors are
 * raised with the calling function's name as their source. Whole-number conversions round halves
 * to even before checking the range. Null raises invalid use of Null in the C functions. IsNull,
 * IsNumeric and the nz helpers give false, empty or zero for it.
 */
#include "Conversion.h"

#include "DecimalText.h"
#include "Internal.h"

#include <platform/runtime/DateTime.h>
#include <platform/runtime/SoftAssert.h>

#include <cmath>
#include <limits>

namespace platform::runtime {

using namespace detail;

namespace {

double strictDouble(const QString& text, const char* source)
{
    const ParsedNumber parsed = parseStrictNumber(text);
    if (parsed.status == ParseStatus::NotANumber)
        raiseTypeMismatch(source);
    if (parsed.status == ParseStatus::Overflow)
        raiseOverflow(source);
    return decimalToDouble(parsed.value);
}

double variantDouble(const QVariant& value, const char* source)
{
    if (isNullVariant(value))
        raiseInvalidUseOfNull(source);
    // True converts to -1, the old language's value of True.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (isNumberVariant(value))
        return value.toDouble();
    if (isDateVariant(value))
        return dateToSerial(variantDate(value));
    if (value.typeId() == QMetaType::QString)
        return strictDouble(value.toString(), source);
    raiseTypeMismatch(source);
}

// Nearest whole number with halves to the even neighbour: the default rounding of the FPU, which
// the old conversions used.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

qint64 wholeInRange(double value, qint64 low, qint64 high, const char* source)
{
    // NaN and infinities raise overflow before rounding.
    if (!std::isfinite(value))
        raiseOverflow(source);
    // For example 2.5 gives 2, 3.5 gives 4, and 32767.5 rounds to 32768 and overflows CInt.
    const double rounded = roundHalfEven(value);
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
        raiseOverflow(source);
    return static_cast<qint64>(rounded);
}

Currency currencyFromDecimal(const Decimal& d, const char* source)
{
    const std::optional<qint64> raw = decimalToScaled(d, 4);
    if (!raw)
        raiseOverflow(source);
    return Currency::fromRaw(*raw);
}

// True only for spaces, and true for the empty text. A tab makes the text not blank.
bool isBlankText(const QString& text)
{
    for (const QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

// Positional text of a decimal, without exponent: "0" before the point of a fraction.
QString plainText(const Decimal& d)
{
    if (d.isZero())
        return QStringLiteral("0");
    std::string text = d.negative ? "-" : "";
    const std::string whole = integerDigits(d);
    // A "0" is written when there are no integer digits, so a quarter comes out as "0.25" and not
    // ".25".
    text += whole.empty() ? "0" : whole;
    const int decimals = static_cast<int>(d.digits.size()) - d.exponent;
    if (decimals > 0)
        text += "." + fractionDigits(d, decimals);
    return QString::fromStdString(text);
}

} // namespace

// The number at the start of the text is read. Overflow, from the parser or an infinite double,
// raises.
double Val(const QString& text)
{
    const ParsedNumber parsed = parseLeadingNumber(text);
    const double value = decimalToDouble(parsed.value);
    if (parsed.status == ParseStatus::Overflow || std::isinf(value))
        raiseOverflow("Val");
    return value;
}

bool IsNumeric(const QString& text)
{
    return parseStrictNumber(text).status == ParseStatus::Ok;
}

bool IsNumeric(const QVariant& value)
{
    if (isNullVariant(value))
        return false;
    if (value.typeId() == QMetaType::Bool || isNumberVariant(value))
        return true;
    if (value.typeId() == QMetaType::QString)
        return IsNumeric(value.toString());
    return false;
}

double CDbl(const QString& text)
{
    return strictDouble(text, "CDbl");
}

double CDbl(const QVariant& value)
{
    return variantDouble(value, "CDbl");
}

double CDbl(Currency value)
{
    return value.toDouble();
}

int CInt(double value)
{
    return static_cast<int>(wholeInRange(value, -32768, 32767, "CInt"));
}

int CInt(const QString& text)
{
    return static_cast<int>(wholeInRange(strictDouble(text, "CInt"), -32768, 32767, "CInt"));
}

int CInt(const QVariant& value)
{
    return static_cast<int>(wholeInRange(variantDouble(value, "CInt"), -32768, 32767, "CInt"));
}

qint32 CLng(double value)
{
    return static_cast<qint32>(wholeInRange(value, std::numeric_limits<qint32>::min(),
                                            std::numeric_limits<qint32>::max(), "CLng"));
}

qint32 CLng(const QString& text)
{
    return CLng(strictDouble(text, "CLng"));
}

qint32 CLng(const QVariant& value)
{
    return CLng(variantDouble(value, "CLng"));
}

Currency CCur(double value)
{
    if (!std::isfinite(value))
        raiseOverflow("CCur");
    return currencyFromDecimal(decimalFromDouble(value), "CCur");
}

Currency CCur(const QString& text)
{
    const ParsedNumber parsed = parseStrictNumber(text);
    if (parsed.status == ParseStatus::NotANumber)
        raiseTypeMismatch("CCur");
    if (parsed.status == ParseStatus::Overflow)
        raiseOverflow("CCur");
    return currencyFromDecimal(parsed.value, "CCur");
}

Currency CCur(const QVariant& value)
{
    if (isNullVariant(value))
        raiseInvalidUseOfNull("CCur");
    switch (value.typeId()) {
    case QMetaType::QString:
        return CCur(value.toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        // Integer variants go to Currency through an exact scaled decimal, not through double, so
        // large 64-bit values are not rounded on the way.
        return currencyFromDecimal(decimalFromScaled(value.toLongLong(), 0), "CCur");
    default:
        // Doubles, Booleans, dates and other types go through variantDouble.
        return CCur(variantDouble(value, "CCur"));
    }
}

bool CBool(double value)
{
    return value != 0.0;
}

bool CBool(const QString& text)
{
    // "True" and "False" are accepted in any case, with surrounding whitespace ignored. Anything
    // else must be a number, and non-zero means true, so "0.0" is false.
    const QString word = text.trimmed();
    if (word.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return strictDouble(text, "CBool") != 0.0;
}

bool CBool(const QVariant& value)
{
    if (isNullVariant(value))
        raiseInvalidUseOfNull("CBool");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString)
        return CBool(value.toString());
    return variantDouble(value, "CBool") != 0.0;
}

QString CStr(double value)
{
    RIS_ASSERT(std::isfinite(value), return QString());
    if (value == 0.0)
        return QStringLiteral("0");
    // Positional for decimal exponents -4..14, else "1.5E+20" / "1E-05" (two exponent digits at
    // least), as the old run time writes them.
    const Decimal d = decimalFromDouble(value);
    // d.exponent counts digits before the point, so the scientific exponent is one less. Traced:
    // 1.5e20 gives "1.5E+20", 0.00001 gives "1E-05", 0.0001 stays "0.0001", and 1e15 gives
    // "1E+15".
    const int exponent = d.exponent - 1;
    if (exponent >= -4 && exponent < 15)
        return plainText(d);
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10)
        text += '0';
    text += std::to_string(magnitude);
    return QString::fromStdString(text);
}

QString CStr(Currency value)
{
    return plainText(decimalFromScaled(value.raw(), 4));
}

QString CStr(const QDateTime& value)
{
    if (!value.isValid())
        raiseInvalidUseOfNull("CStr");
    QString text;
    // A date equal to zeroDate() is left out, and midnight is left out when a date is present. So
    // 14:05:09 on the zero date gives "2:05:09 PM", and midnight on the zero date gives "12:00:00
    // AM".
    if (value.date() != zeroDate())
        text = value.toString(QStringLiteral("MM/dd/yyyy"));
    const QTime time = value.time();
    if (time.msecsSinceStartOfDay() != 0 || text.isEmpty()) {
        if (!text.isEmpty())
            text += u' ';
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        text += QStringLiteral("%1:%2:%3 %4")
                    .arg(hour12)
                    .arg(time.minute(), 2, 10, QLatin1Char('0'))
                    .arg(time.second(), 2, 10, QLatin1Char('0'))
                    .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return text;
}

QString CStr(const QVariant& value)
{
    if (isNullVariant(value))
        raiseInvalidUseOfNull("CStr");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return CStr(value.toDouble());
    if (isDateVariant(value))
        return CStr(variantDate(value));
    return value.toString();
}

QString Str(double value)
{
    // A leading zero is dropped, and non-negative values get a leading space: 0.5 gives " .5",
    // -0.5 gives "-.5", and 3 gives " 3".
    QString text = CStr(value);
    if (text.startsWith(u"0."))
        text.remove(0, 1);
    else if (text.startsWith(u"-0."))
        text.remove(1, 1);
    return value < 0 ? text : u' ' + text;
}

bool IsNull(const QVariant& value)
{
    return isNullVariant(value);
}

QString nzText(const QVariant& value)
{
    return isNullVariant(value) ? QString() : CStr(value);
}

double nzNumber(const QVariant& value)
{
    if (isNullVariant(value))
        return 0.0;
    // Blank text counts as zero instead of going to CDbl, so "  " gives 0.
    if (value.typeId() == QMetaType::QString && isBlankText(value.toString()))
        return 0.0;
    return CDbl(value);
}

Currency nzCurrency(const QVariant& value)
{
    if (isNullVariant(value))
        return {};
    if (value.typeId() == QMetaType::QString && isBlankText(value.toString()))
        return {};
    return CCur(value);
}

double Round(double value, int digits)
{
    if (digits < 0)
        raiseInvalidCall("Round");
    RIS_ASSERT(std::isfinite(value), return value);
    // Rounding is done half to even on the decimal form, not on the binary value. So Round(2.5, 0)
    // is 2 and Round(0.125, 2) is 0.12.
    return decimalToDouble(roundDecimal(decimalFromDouble(value), digits, Rounding::HalfEven));
}

Currency Round(Currency value, int digits)
{
    if (digits < 0)
        raiseInvalidCall("Round");
    // Currency already holds four decimals, so four or more digits leave the value unchanged.
    if (digits >= 4)
        return value;
    return currencyFromDecimal(
        roundDecimal(decimalFromScaled(value.raw(), 4), digits, Rounding::HalfEven), "Round");
}

// Truncates toward zero, so Fix(-2.5) is -2, while Int(-2.5) is -3 (floor).
double Fix(double value)
{
    return std::trunc(value);
}

double Int(double value)
{
    return std::floor(value);
}

} // namespace platform::runtime
