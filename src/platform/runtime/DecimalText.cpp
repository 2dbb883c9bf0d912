/*
 * Reads number text into Decimal digit strings and converts between Decimal, double and 64-bit
 * scaled integers. parseStrictNumber trims blanks and tabs and demands that the whole text be
 * consumed; parseLeadingNumber drops blanks, tabs and line feeds and takes only the leading
 * number, giving zero when there is none. Both send decimal text through parseDecimalAt and
 * makeDecimal into the normalized form, and checkedRange flags values beyond the double range.
 * decimalToScaled rounds through roundDecimal before it builds the integer, and stripTrailingZeros
 * restores the no-trailing-zero rule after each step that can leave one.
 */
#include "DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::runtime::detail {

namespace {

// Exponents beyond this are far outside the double range; clamping keeps int arithmetic safe.
constexpr long kExponentClamp = 1'000'000;

bool isDigit(QChar c)
{
    // Only ASCII digits count, so other Unicode digits end a number.
    return c >= u'0' && c <= u'9';
}

int radixDigit(QChar c)
{
    // Gives -1 for anything that is not a hexadecimal digit; the caller also rejects digits at or
    // above the radix, so "&O8" stops before the 8.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

void stripTrailingZeros(Decimal& d)
{
    // A value whose digits all vanish becomes the one zero, with no sign and exponent 0, so -0 and
    // 0 compare alike.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.negative = false;
        d.exponent = 0;
    }
}

Decimal makeDecimal(bool negative, const std::string& whole, const std::string& fraction,
                    long exp10)
{
    // Example: whole "0012", fraction "50", exp10 0 gives digits "001250" with the point after 4;
    // dropping 2 leading zeros moves it to 2, and stripping leaves "125" with exponent 2, that is
    // 12.5.
    Decimal d;
    d.negative = negative;
    d.digits = whole + fraction;
    long point = static_cast<long>(whole.size());
    const auto firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        d.digits.clear();
    } else {
        d.digits.erase(0, firstNonZero);
        point -= static_cast<long>(firstNonZero);
    }
    d.exponent = static_cast<int>(std::clamp(point + exp10, -kExponentClamp, kExponentClamp));
    stripTrailingZeros(d);
    return d;
}

// "&H" and "&O" numbers: the old run time reads a value that fits in 16 bits as a 16-bit
// integer (so "&HFFFF" is -1) unless a trailing "&" asks for 32 bits; more than 32 bits is
// an overflow.
ParsedNumber parseRadixNumber(QStringView s, qsizetype& pos, int radix)
{
    quint64 value = 0;
    bool anyDigit = false;
    bool tooLarge = false;
    while (pos < s.size()) {
        const int digit = radixDigit(s[pos]);
        if (digit < 0 || digit >= radix)
            break;
        anyDigit = true;
        value = value * static_cast<quint64>(radix) + static_cast<quint64>(digit);
        // The flag stays set once passed; the remaining digits are still consumed, so pos ends
        // after them.
        if (value > 0xFFFFFFFFull)
            tooLarge = true;
        ++pos;
    }
    bool longSuffix = false;
    // The "&" suffix is taken only after at least one digit.
    if (anyDigit && pos < s.size() && s[pos] == u'&') {
        longSuffix = true;
        ++pos;
    }
    ParsedNumber result;
    if (!anyDigit) {
        result.status = ParseStatus::NotANumber;
        return result;
    }
    if (tooLarge) {
        result.status = ParseStatus::Overflow;
        return result;
    }
    qint64 signedValue = 0;
    // "&HFFFF" is 65535, fits 16 bits and becomes -1; "&HFFFF&" stays 65535; "&H10000" and
    // "&HFFFFFFFF" are read as 32-bit, the latter as -1.
    if (!longSuffix && value <= 0xFFFF)
        signedValue = static_cast<qint16>(static_cast<quint16>(value));
    else
        signedValue = static_cast<qint32>(static_cast<quint32>(value));
    result.status = ParseStatus::Ok;
    result.value = decimalFromScaled(signedValue, 0);
    return result;
}

// Reads [sign] digits [. digits] [exponent] from pos. `strict` allows grouping commas and
// demands a complete exponent; otherwise a comma ends the number and a bare "E" is ignored.
std::optional<Decimal> parseDecimalAt(QStringView s, qsizetype& pos, bool strict)
{
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        negative = s[pos] == u'-';
        ++pos;
    }
    std::string whole;
    while (pos < s.size() && isDigit(s[pos]))
        whole += static_cast<char>(s[pos++].unicode());
    // The first group holds 1 to 3 digits and each later group exactly 3: "1,234,567" reads,
    // "1234,567" and "1,23" do not.
    if (strict && pos < s.size() && s[pos] == u',') {
        if (whole.empty() || whole.size() > 3)
            return std::nullopt;
        while (pos < s.size() && s[pos] == u',') {
            qsizetype end = pos + 1;
            while (end < s.size() && isDigit(s[end]))
                ++end;
            if (end - pos - 1 != 3)
                return std::nullopt;
            for (qsizetype i = pos + 1; i < end; ++i)
                whole += static_cast<char>(s[i].unicode());
            pos = end;
        }
    }
    std::string fraction;
    if (pos < s.size() && s[pos] == u'.') {
        ++pos;
        while (pos < s.size() && isDigit(s[pos]))
            fraction += static_cast<char>(s[pos++].unicode());
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    long exp10 = 0;
    // D marks an exponent as well as E.
    if (pos < s.size() && QStringView(u"eEdD").contains(s[pos])) {
        const qsizetype mark = pos;
        ++pos;
        bool expNegative = false;
        if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
            expNegative = s[pos] == u'-';
            ++pos;
        }
        bool anyDigit = false;
        while (pos < s.size() && isDigit(s[pos])) {
            anyDigit = true;
            // Clamping at each digit keeps a long run of exponent digits from overflowing exp10.
            exp10 = std::min(exp10 * 10 + (s[pos].unicode() - u'0'), kExponentClamp);
            ++pos;
        }
        if (!anyDigit) {
            if (strict)
                return std::nullopt;
            // In lenient reading "12E" or "12E+" is 12, and pos goes back to the mark so the
            // letter is left unread.
            pos = mark;
            exp10 = 0;
        }
        if (expNegative)
            exp10 = -exp10;
    }
    return makeDecimal(negative, whole, fraction, exp10);
}

bool isStrictBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

ParsedNumber checkedRange(Decimal d)
{
    ParsedNumber result;
    result.value = std::move(d);
    // The value is kept even on Overflow, so callers can still see what was read.
    result.status =
        std::isinf(decimalToDouble(result.value)) ? ParseStatus::Overflow : ParseStatus::Ok;
    return result;
}

} // namespace

Decimal decimalFromDouble(double value)
{
    Decimal d;
    // Zero, infinities and NaN all give the empty Decimal, that is zero.
    if (value == 0.0 || !std::isfinite(value))
        return d;
    // to_chars, unlike printf, ignores the C locale that the application sets from the
    // environment, so the decimal point is always ".".
    char buffer[32];
    // 14 digits after the point in scientific form give the 15 significant digits; 32 bytes hold
    // the sign-free mantissa and any double exponent.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                         std::chars_format::scientific, 14);
    Q_UNUSED(ec);
    // buffer: d.dddddddddddddde[+-]xx
    d.negative = value < 0;
    d.digits += buffer[0];
    const char* p = buffer + 2;
    while (*p != 'e')
        d.digits += *p++;
    const char* exponentText = p + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);
    // Scientific text is d.ddd x 10^e while Decimal is 0.dddd x 10^exponent, hence the +1: 0.1
    // prints as 1.00000000000000e-01 and becomes digits "1", exponent 0.
    d.exponent = exponent + 1;
    stripTrailingZeros(d);
    return d;
}

Decimal decimalFromScaled(qint64 value, int scale)
{
    Decimal d;
    if (value == 0)
        return d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also handles the most negative qint64.
    const quint64 magnitude =
        value < 0 ? quint64(0) - static_cast<quint64>(value) : static_cast<quint64>(value);
    d.digits = std::to_string(magnitude);
    // Example: -12345 with scale 2 gives digits "12345", exponent 3, negative: -123.45.
    d.exponent = static_cast<int>(d.digits.size()) - scale;
    stripTrailingZeros(d);
    return d;
}

Decimal roundDecimal(const Decimal& d, int places, Rounding mode)
{
    // keep is the count of leading digits that survive: for 1.25 (digits "125", exponent 1) and
    // places 1, keep is 2 and '5' is the dropped digit.
    const long keep = static_cast<long>(d.exponent) + places;
    if (keep >= static_cast<long>(d.digits.size()))
        return d;
    // A negative keep means the whole value lies below a tenth of the last kept place, so it
    // rounds to zero.
    if (keep < 0)
        return {};
    const char dropped = d.digits[keep];
    const bool restNonZero = keep + 1 < static_cast<long>(d.digits.size());
    bool up = false;
    if (dropped > '5' || (dropped == '5' && restNonZero)) {
        up = true;
    } else if (dropped == '5') {
        // An exact half goes to the even neighbour: 1.25 becomes 1.2 with HalfEven and 1.3 with
        // HalfAwayFromZero; 0.5 at 0 places compares against an implied '0' and becomes 0 or 1.
        const char lastKept = keep > 0 ? d.digits[keep - 1] : '0';
        up = mode == Rounding::HalfAwayFromZero || (lastKept - '0') % 2 == 1;
    }
    Decimal r;
    r.negative = d.negative;
    r.exponent = d.exponent;
    r.digits = d.digits.substr(0, keep);
    if (up) {
        long i = keep - 1;
        while (i >= 0 && r.digits[i] == '9') {
            r.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[i];
        } else {
            // A carry through all nines adds a leading digit: 9.99 at 1 place gives "00", then
            // "100" with exponent 2, stripped to 10.
            r.digits.insert(r.digits.begin(), '1');
            ++r.exponent;
        }
    }
    stripTrailingZeros(r);
    return r;
}

double decimalToDouble(const Decimal& d)
{
    if (d.isZero())
        return 0.0;
    const double sign = d.negative ? -1.0 : 1.0;
    if (d.exponent > 400)
        return sign * std::numeric_limits<double>::infinity();
    if (d.exponent < -400)
        return 0.0;
    // from_chars reads this text with correct rounding; exponents beyond plus or minus 400 are
    // settled above without parsing.
    const std::string text = "0." + d.digits + "e" + std::to_string(d.exponent);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    Q_UNUSED(ptr);
    // On out-of-range from_chars leaves value untouched, so the sign of the exponent decides
    // between infinity and zero.
    if (ec == std::errc::result_out_of_range)
        return d.exponent > 0 ? sign * std::numeric_limits<double>::infinity() : 0.0;
    return sign * value;
}

std::optional<qint64> decimalToScaled(const Decimal& d, int scale)
{
    const Decimal r = roundDecimal(d, scale, Rounding::HalfEven);
    if (r.isZero())
        return qint64(0);
    // Example: 12.345 at scale 2 rounds half to even to 12.34, exponent 2, so 4 digits build 1234;
    // digits past the stored ones are zeros.
    const long totalDigits = static_cast<long>(r.exponent) + scale;
    // A whole number of more than 19 digits cannot fit in qint64.
    if (totalDigits > 19)
        return std::nullopt;
    quint64 magnitude = 0;
    for (long i = 0; i < totalDigits; ++i) {
        const quint64 digit =
            i < static_cast<long>(r.digits.size()) ? static_cast<quint64>(r.digits[i] - '0') : 0;
        if (__builtin_mul_overflow(magnitude, quint64(10), &magnitude) ||
            __builtin_add_overflow(magnitude, digit, &magnitude))
            return std::nullopt;
    }
    const quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max());
    if (r.negative) {
        // The negative side may reach one more than the positive limit, for the most negative
        // qint64.
        if (magnitude > limit + 1)
            return std::nullopt;
        return static_cast<qint64>(quint64(0) - magnitude);
    }
    if (magnitude > limit)
        return std::nullopt;
    return static_cast<qint64>(magnitude);
}

std::string integerDigits(const Decimal& d)
{
    if (d.exponent <= 0)
        return {};
    // Digits beyond the point are cut off, and missing places padded: digits "12" with exponent 4
    // give "1200".
    std::string whole = d.digits.substr(0, std::min<size_t>(d.exponent, d.digits.size()));
    whole.resize(static_cast<size_t>(d.exponent), '0');
    return whole;
}

std::string fractionDigits(const Decimal& d, int places)
{
    std::string fraction;
    // Digits past `places` are cut, not rounded: digits "125" with exponent 1 and places 3 give
    // "250".
    for (int i = 0; i < places; ++i) {
        const long index = static_cast<long>(d.exponent) + i;
        fraction +=
            index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[index] : '0';
    }
    return fraction;
}

ParsedNumber parseStrictNumber(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isStrictBlank(text[begin]))
        ++begin;
    while (end > begin && isStrictBlank(text[end - 1]))
        --end;
    const QStringView s = text.mid(begin, end - begin);
    qsizetype pos = 0;
    ParsedNumber result;
    // The letter is compared in upper case, so "&h1f" and "&o17" are read too.
    if (s.size() >= 2 && s[0] == u'&' && (s[1].toUpper() == u'H' || s[1].toUpper() == u'O')) {
        pos = 2;
        result = parseRadixNumber(s, pos, s[1].toUpper() == u'H' ? 16 : 8);
    } else {
        const std::optional<Decimal> d = parseDecimalAt(s, pos, true);
        if (d)
            result = checkedRange(*d);
    }
    // Anything left after the number, or a failed read, gives the default result, NotANumber; an
    // empty text ends here too.
    if (pos != s.size())
        return {};
    return result;
}

ParsedNumber parseLeadingNumber(QStringView text)
{
    // Val skips blanks, tabs and line feeds anywhere in the text, even between digits.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    }
    qsizetype pos = 0;
    if (s.size() >= 2 && s[0] == u'&' && (s[1].toUpper() == u'H' || s[1].toUpper() == u'O')) {
        pos = 2;
        ParsedNumber result = parseRadixNumber(s, pos, s[1].toUpper() == u'H' ? 16 : 8);
        // "&H" with no digits is zero, not an error, as Val reads it.
        if (result.status == ParseStatus::NotANumber)
            result = ParsedNumber{ParseStatus::Ok, {}};
        return result;
    }
    const std::optional<Decimal> d = parseDecimalAt(s, pos, false);
    // Text with no leading number is zero, and whatever follows the number is ignored: "1 2 3abc"
    // is 123.
    return d ? checkedRange(*d) : ParsedNumber{ParseStatus::Ok, {}};
}

} // namespace platform::runtime::detail
