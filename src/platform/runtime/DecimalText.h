#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <string>

// Decimal arithmetic on digit strings, shared by the conversions and Format of this library.
// Money and printed figures are decided here on decimal digits, never on binary fractions.
namespace platform::runtime::detail {

enum class Rounding { HalfEven, HalfAwayFromZero };

// value = 0.d1d2d3... x 10^exponent, with the sign apart. `digits` holds no leading or
// trailing zeros; an empty digit string is zero (and then `negative` is false).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The double as the old run time sees it: rounded to 15 significant digits.
Decimal decimalFromDouble(double value);
// value x 10^-scale, exactly.
Decimal decimalFromScaled(qint64 value, int scale);
// Rounded to `places` digits after the point (places >= 0).
Decimal roundDecimal(const Decimal& d, int places, Rounding mode);
// The nearest double; +-infinity when the magnitude is beyond the double range.
double decimalToDouble(const Decimal& d);
// d x 10^scale as a whole number after rounding half to even at that scale; nullopt when it
// does not fit in 64 bits.
std::optional<qint64> decimalToScaled(const Decimal& d, int scale);
// Digits before the point ("" for a value below 1) and exactly `places` digits after it.
std::string integerDigits(const Decimal& d);
std::string fractionDigits(const Decimal& d, int places);

enum class ParseStatus { Ok, NotANumber, Overflow };
struct ParsedNumber {
    ParseStatus status = ParseStatus::NotANumber;
    Decimal value;
};

// The whole text as a number, as the strict conversions read it: blanks around; a sign; digits
// with "," only between groups of three in the whole part; "." once; an exponent with E or D;
// or "&H"/"&O" followed by hexadecimal/octal digits.
ParsedNumber parseStrictNumber(QStringView text);
// The leading number of the text, as Val reads it (see Conversion.h). Overflow only for a
// hexadecimal or octal value beyond 32 bits.
ParsedNumber parseLeadingNumber(QStringView text);

} // namespace platform::runtime::detail
