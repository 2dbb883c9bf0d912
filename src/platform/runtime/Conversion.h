#pragma once

#include <platform/runtime/Currency.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

// The old language's conversions between text, numbers and the Variant (QVariant), with its
// rounding rules. The program's regional settings are fixed: decimal point ".", thousands
// separator ",", dates month/day/year.
//
// Errors are platform::Error with the old run time's numbers: errnum::TypeMismatch (13) when a
// strict conversion gets text that is not wholly a number, errnum::Overflow (6) when the value is
// outside the target's range, errnum::InvalidUseOfNull (94) for a Null where a value is needed,
// errnum::InvalidProcedureCall (5) for a bad argument.
//
// A Variant is Null when the QVariant is invalid or null. Where the old code wrote `x & ""`
// or treated a Null number as 0, use nzText / nzNumber / nzCurrency.
namespace platform::runtime {

// Each conversion has an overload for text literals and one for int (so that a literal 0 is
// the number, not a null text).

// --- Lenient reading of text --------------------------------------------------------------

// The number at the start of the text: blanks, tabs and line feeds anywhere are skipped; an
// optional sign, digits with at most one "." and an optional exponent (E or D); the first other
// character ends it, a comma included ("1,234" -> 1); no number gives 0. "&H" hexadecimal and
// "&O" octal are read too ("&HFF" -> 255; a value that fits in 16 bits is a 16-bit integer, so
// "&HFFFF" -> -1 and "&HFFFF&" -> 65535). Throws Overflow beyond the double range or, for
// "&H"/"&O", beyond 32 bits.
double Val(const QString& text);

// True when the strict conversion to a double would succeed: surrounding blanks and tabs
// allowed, a sign, grouping commas only between groups of three digits ("1,234.50"; "1,5"
// fails), one ".", an exponent, or "&H"/"&O" digits; "", words and out-of-range values fail.
bool IsNumeric(const QString& text);
// Numbers and Booleans are numeric; Null and dates are not; text as above.
bool IsNumeric(const QVariant& value);
inline bool IsNumeric(const char* text)
{
    return IsNumeric(QString::fromUtf8(text));
}

// --- Strict conversions -------------------------------------------------------------------

// Double. Text must be wholly a number (see IsNumeric), else TypeMismatch. A Boolean is -1 or
// 0; a date is its day number counted from 12/30/1899 with the time as the fraction.
double CDbl(const QString& text);
double CDbl(const QVariant& value);
double CDbl(Currency value);
inline double CDbl(const char* text)
{
    return CDbl(QString::fromUtf8(text));
}
inline double CDbl(int value)
{
    return value;
}

// 16-bit whole number: nearest, halves to the even neighbour (2.5 -> 2, 3.5 -> 4); Overflow
// outside -32768..32767 after rounding.
int CInt(double value);
int CInt(const QString& text);
int CInt(const QVariant& value);
inline int CInt(const char* text)
{
    return CInt(QString::fromUtf8(text));
}
inline int CInt(int value)
{
    return CInt(static_cast<double>(value));
}

// 32-bit whole number, rounded as CInt; Overflow outside -2147483648..2147483647.
qint32 CLng(double value);
qint32 CLng(const QString& text);
qint32 CLng(const QVariant& value);
inline qint32 CLng(const char* text)
{
    return CLng(QString::fromUtf8(text));
}
inline qint32 CLng(int value)
{
    return value;
}

// Currency: rounded half to even to four decimals, on the decimal digits of the value (a double
// is taken at 15 significant digits, text exactly). Overflow outside the Currency range.
Currency CCur(double value);
Currency CCur(const QString& text);
Currency CCur(const QVariant& value);
inline Currency CCur(const char* text)
{
    return CCur(QString::fromUtf8(text));
}
inline Currency CCur(int value)
{
    return Currency::fromRaw(qint64(value) * Currency::Scale);
}

// Boolean: a number is true unless 0; text that is a number likewise, "True"/"False" in any
// case; any other text, the empty text included, is TypeMismatch.
bool CBool(double value);
bool CBool(const QString& text);
bool CBool(const QVariant& value);
inline bool CBool(const char* text)
{
    return CBool(QString::fromUtf8(text));
}
inline bool CBool(int value)
{
    return value != 0;
}

// --- Numbers to text ----------------------------------------------------------------------

// Shortest text of at most 15 significant digits, no grouping, "-" for negatives, "0" before the
// point of a fraction; exponent form beyond that ("1E+15", "1E-05"). 1000/3 -> "333.333333333333".
QString CStr(double value);
// At most four decimals, shortest: 12.5 -> "12.5".
QString CStr(Currency value);
// The general date form: "MM/dd/yyyy h:mm:ss AM/PM"; the date alone at midnight, the time alone
// on the zero date 12/30/1899. An invalid QDateTime is InvalidUseOfNull.
QString CStr(const QDateTime& value);
// The Variant as text by the rules above; a Boolean "True" / "False"; text as it is; Null is
// InvalidUseOfNull.
QString CStr(const QVariant& value);
// CStr with a leading blank for a number that is not negative and no "0" before the point:
// 3 -> " 3", 0.25 -> " .25", -1 -> "-1".
QString Str(double value);

// --- Null ---------------------------------------------------------------------------------

bool IsNull(const QVariant& value);
// The old `value & ""`: Null reads "", anything else as CStr.
QString nzText(const QVariant& value);
// Null, or text that is empty or only blanks, reads 0; anything else as CDbl (so other text
// that is not a number is TypeMismatch).
double nzNumber(const QVariant& value);
// As nzNumber, to Currency through CCur.
Currency nzCurrency(const QVariant& value);

// --- Rounding -----------------------------------------------------------------------------

// Rounded to `digits` decimals (0..15), halves to the even neighbour on the decimal digits:
// Round(2.5) = 2, Round(0.125, 2) = 0.12, Round(2.675, 2) = 2.68. Negative digits are
// InvalidProcedureCall.
double Round(double value, int digits = 0);
Currency Round(Currency value, int digits = 0);
// Whole part toward zero (Fix(-2.5) = -2) and the largest whole number not above (Int(-2.5) = -3).
double Fix(double value);
double Int(double value);

} // namespace platform::runtime
