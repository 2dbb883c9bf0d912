/*
 * Turns numbers, currency, dates, text and Variants into text by a pattern. A number pattern is
 * split into its ";" sections, and the chosen section is parsed into tokens plus counts of its
 * digit placeholders. The magnitude is rounded to that section's fraction placeholders, and
 * emitNumber walks the tokens, putting out digits, the point and literals in order. A date pattern
 * is parsed into letter runs and literals, with m or mm after an hour run turned into minutes, and
 * formatDate fills each token from the QDateTime. The public Format overloads pick the path by
 * type and send an empty pattern to CStr.
 */
#include "Format.h"

#include "DecimalText.h"
#include "Internal.h"

#include <platform/runtime/Conversion.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/SoftAssert.h>

#include <cmath>
#include <vector>

namespace platform::runtime {

using namespace detail;

namespace {

// Splits on ";" outside quotes and escapes.
QStringList splitSections(const QString& pattern)
{
    // There is always at least one section, so sections[0] exists even for an empty pattern. Quote
    // marks stay in the section text for takeLiteral to read later. Outside quotes, a backslash
    // pair is copied whole, so an escaped ";" or quote neither splits nor toggles. Example:
    // "0;(0)" gives "0" and "(0)".
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            sections.last() += c;
            sections.last() += pattern[++i];
            continue;
        } else if (c == u';' && !quoted) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// Reads a quoted text or an escaped character at pattern[i]; returns false for other characters.
bool takeLiteral(const QString& pattern, qsizetype& i, QString& literal)
{
    if (pattern[i] == u'"') {
        const qsizetype close = pattern.indexOf(u'"', i + 1);
        // An unclosed quote runs to the end of the pattern; i lands just past the closing quote,
        // or past the end.
        const qsizetype end = close < 0 ? pattern.size() : close;
        literal = pattern.mid(i + 1, end - i - 1);
        i = end + 1;
        return true;
    }
    if (pattern[i] == u'\\') {
        literal = i + 1 < pattern.size() ? QString(pattern[i + 1]) : QString();
        // A trailing backslash yields an empty literal and moves i one past the end, which the
        // callers' i < size loops stop on.
        i += 2;
        return true;
    }
    return false;
}

// --- Numbers ------------------------------------------------------------------------------

struct NumberToken {
    enum Kind { Literal, WholeDigit, Point, FractionDigit } kind;
    QString text; // the literal, or the placeholder character
};

// Counts taken from one section. minWholeDigits counts the whole placeholders from the first "0"
// to the last; minFractionDigits counts the fraction placeholders up to the last "0".
struct NumberSection {
    std::vector<NumberToken> tokens;
    int wholePlaceholders = 0;
    int minWholeDigits = 0;
    int fractionPlaceholders = 0;
    int minFractionDigits = 0;
    bool grouping = false;
};

NumberSection parseNumberSection(const QString& pattern)
{
    NumberSection section;
    bool seenPoint = false;
    qsizetype pendingComma = -1; // index of a "," token that may turn out to be grouping
    qsizetype i = 0;
    while (i < pattern.size()) {
        QString literal;
        if (takeLiteral(pattern, i, literal)) {
            section.tokens.push_back({NumberToken::Literal, literal});
            continue;
        }
        const QChar c = pattern[i++];
        if (c == u'0' || c == u'#') {
            if (seenPoint) {
                section.tokens.push_back({NumberToken::FractionDigit, QString(c)});
                ++section.fractionPlaceholders;
                // Example "0.0#": two fraction placeholders, at least one digit kept.
                if (c == u'0')
                    section.minFractionDigits = section.fractionPlaceholders;
                continue;
            }
            // A "," counts as grouping only with a whole placeholder before it and one after; its
            // literal token is erased then. In "#,##0" the "," at token 1 is dropped and grouping
            // is set; in "0," no placeholder follows, so the "," stays a literal.
            if (pendingComma >= 0 && section.wholePlaceholders > 0) {
                section.tokens.erase(section.tokens.begin() + pendingComma);
                section.grouping = true;
            }
            pendingComma = -1;
            section.tokens.push_back({NumberToken::WholeDigit, QString(c)});
            ++section.wholePlaceholders;
            continue;
        }
        // Only the first "." is the point; any later "." falls through to become a literal.
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            pendingComma = -1;
            section.tokens.push_back({NumberToken::Point, {}});
            continue;
        }
        if (c == u',' && !seenPoint)
            pendingComma = static_cast<qsizetype>(section.tokens.size());
        section.tokens.push_back({NumberToken::Literal, QString(c)});
    }
    // Every whole placeholder from the first "0" to the end must show a digit. In "#,##0" there
    // are four placeholders and the first "0" is the fourth, so minWholeDigits is 1; "#####" gives
    // 0.
    int placeholder = 0;
    for (const NumberToken& token : section.tokens) {
        if (token.kind != NumberToken::WholeDigit)
            continue;
        if (token.text == u"0") {
            section.minWholeDigits = section.wholePlaceholders - placeholder;
            break;
        }
        ++placeholder;
    }
    return section;
}

QString emitNumber(const NumberSection& section, const Decimal& magnitude, bool minus)
{
    // The whole digits are padded with zeros up to minWholeDigits, then fraction zeros are dropped
    // from the right but never below minFractionDigits. Example 12.5 with "000.0#": whole "012",
    // fraction "50" trimmed to "5", giving "012.5".
    std::string whole = integerDigits(magnitude);
    if (static_cast<int>(whole.size()) < section.minWholeDigits)
        whole.insert(0, section.minWholeDigits - whole.size(), '0');
    std::string fraction = fractionDigits(magnitude, section.fractionPlaceholders);
    while (static_cast<int>(fraction.size()) > section.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    const int digitCount = static_cast<int>(whole.size());
    QString out = minus ? QStringLiteral("-") : QString();
    auto emitWholeDigit = [&](int index) {
        out += QLatin1Char(whole[index]);
        // position counts from the units digit, so a "," follows each digit whose position is a
        // non-zero multiple of 3: "12345" gets one after "12".
        const int position = digitCount - 1 - index;
        if (section.grouping && position > 0 && position % 3 == 0)
            out += u',';
    };
    int placeholder = 0;
    int fractionIndex = 0;
    for (const NumberToken& token : section.tokens) {
        switch (token.kind) {
        case NumberToken::Literal:
            out += token.text;
            break;
        case NumberToken::WholeDigit: {
            // first is how many digits overflow the placeholders; they all go out at the first
            // placeholder, so the whole part is never cut. A negative first means more
            // placeholders than digits, and the leading placeholders (index below 0) emit nothing.
            // With "#,##0", "1234" has first 0 and gives "1,234"; "12345" has first 1 and gives
            // "12,345".
            const int first = digitCount - section.wholePlaceholders;
            if (placeholder == 0) {
                for (int index = 0; index < first; ++index)
                    emitWholeDigit(index);
            }
            const int index = first + placeholder;
            if (index >= 0)
                emitWholeDigit(index);
            ++placeholder;
            break;
        }
        case NumberToken::Point:
            // With no whole placeholder, as in ".00", the whole digits go just before the point.
            if (section.wholePlaceholders == 0) {
                for (int index = 0; index < digitCount; ++index)
                    emitWholeDigit(index);
            }
            out += u'.';
            break;
        case NumberToken::FractionDigit:
            // Fraction placeholders past the trimmed digits emit nothing, which is how "#" drops
            // trailing zeros.
            if (fractionIndex < static_cast<int>(fraction.size()))
                out += QLatin1Char(fraction[fractionIndex]);
            ++fractionIndex;
            break;
        }
    }
    return out;
}

QString formatDecimal(const Decimal& value, const QString& pattern)
{
    const QStringList sections = splitSections(pattern);
    // The sign is handled by the choice of section, so only the magnitude is rounded and emitted.
    Decimal magnitude = value;
    magnitude.negative = false;
    const NumberSection positive = parseNumberSection(sections[0]);
    if (value.negative) {
        // An empty second section, as in "0;;0", counts as absent: the positive section is used
        // with a "-" in front.
        const bool ownSection = sections.size() >= 2 && !sections[1].isEmpty();
        const NumberSection section = ownSection ? parseNumberSection(sections[1]) : positive;
        // Rounding uses the chosen section's fraction placeholders, so a negative section with
        // fewer places can round to zero a value that the positive one would keep.
        const Decimal rounded =
            roundDecimal(magnitude, section.fractionPlaceholders, Rounding::HalfAwayFromZero);
        if (!rounded.isZero())
            return emitNumber(section, rounded, !ownSection);
    } else {
        const Decimal rounded =
            roundDecimal(magnitude, positive.fractionPlaceholders, Rounding::HalfAwayFromZero);
        if (!rounded.isZero())
            return emitNumber(positive, rounded, false);
    }
    // Zero, or a value that rounds to zero: never shown with a minus sign.
    if (sections.size() >= 3 && !sections[2].isEmpty())
        return emitNumber(parseNumberSection(sections[2]), {}, false);
    // Without a third section, zero goes through the positive section, whose "0" placeholders give
    // its digits: -0.004 with "0.00" rounds to zero and gives "0.00".
    return emitNumber(positive, {}, false);
}

// --- Dates --------------------------------------------------------------------------------

struct DateToken {
    enum Kind { Literal, Day, Month, Minute, Year, Hour, Second, AmPm } kind;
    int width = 0; // letters in the run: 1..4
    QString text;  // the literal; for AmPm "AM" or "am"
};

// letter must be lower case; the pattern side is lowered, so "D" and "d" join one run.
int runLength(const QString& pattern, qsizetype i, QChar letter)
{
    int n = 0;
    while (i + n < pattern.size() && pattern[i + n].toLower() == letter)
        ++n;
    return n;
}

std::vector<DateToken> parseDatePattern(const QString& pattern, bool& twelveHour)
{
    std::vector<DateToken> tokens;
    twelveHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        QString literal;
        if (takeLiteral(pattern, i, literal)) {
            tokens.push_back({DateToken::Literal, 0, literal});
            continue;
        }
        // This is matched before the letter runs so the "m" of AM/PM is not read as a month. Only
        // a leading lower-case "a" gives lower-case markers, so "Am/Pm" prints "AM".
        if (pattern.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            twelveHour = true;
            tokens.push_back({DateToken::AmPm, 0,
                              pattern[i] == u'a' ? QStringLiteral("am") : QStringLiteral("AM")});
            i += 5;
            continue;
        }
        const QChar letter = pattern[i].toLower();
        DateToken::Kind kind = DateToken::Literal;
        // Hours, minutes and seconds have widths 1 and 2 only.
        int maxWidth = 2;
        if (letter == u'd') {
            kind = DateToken::Day;
            maxWidth = 4;
        } else if (letter == u'm') {
            kind = DateToken::Month;
            maxWidth = 4;
        } else if (letter == u'y') {
            kind = DateToken::Year;
            maxWidth = 4;
        } else if (letter == u'h') {
            kind = DateToken::Hour;
        } else if (letter == u'n') {
            kind = DateToken::Minute;
        } else if (letter == u's') {
            kind = DateToken::Second;
        }
        if (kind == DateToken::Literal) {
            tokens.push_back({DateToken::Literal, 0, QString(pattern[i++])});
            continue;
        }
        int run = runLength(pattern, i, letter);
        // Long runs are cut into tokens of the maximum width: "ddddd" gives dddd then d, and "hhh"
        // gives hh then h. Year has no width 3, so "yyy" gives yy then y (the day of the year).
        while (run > 0) {
            int width = std::min(run, maxWidth);
            if (kind == DateToken::Year && width == 3)
                width = 2;
            tokens.push_back({kind, width, {}});
            run -= width;
            i += width;
        }
    }
    // "m" and "mm" right after an hour part are minutes.
    const DateToken* previous = nullptr;
    // Literals are skipped when finding the previous part, so "h mm" and "hh:mm" both give
    // minutes; "mmm" after an hour stays a month name.
    for (DateToken& token : tokens) {
        if (token.kind == DateToken::Literal)
            continue;
        if (token.kind == DateToken::Month && token.width <= 2 && previous &&
            previous->kind == DateToken::Hour)
            token.kind = DateToken::Minute;
        previous = &token;
    }
    return tokens;
}

// Zero-pads to at least two digits; wider values come out whole.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime& value, const QString& pattern)
{
    // twelveHour is set by an AM/PM token anywhere in the pattern, even one after the hours.
    bool twelveHour = false;
    const std::vector<DateToken> tokens = parseDatePattern(pattern, twelveHour);
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    for (const DateToken& token : tokens) {
        switch (token.kind) {
        case DateToken::Literal:
            out += token.text;
            break;
        case DateToken::Day:
            if (token.width <= 2)
                out += token.width == 1 ? QString::number(date.day()) : twoDigits(date.day());
            else
                out += WeekdayName(Weekday(value), token.width == 3);
            break;
        case DateToken::Month:
            if (token.width <= 2)
                out += token.width == 1 ? QString::number(date.month()) : twoDigits(date.month());
            else
                out += MonthName(date.month(), token.width == 3);
            break;
        case DateToken::Year:
            // Width 1 is the day of the year, 2 the year modulo 100 (2024 gives "24"), and 4 the
            // full year.
            if (token.width == 1)
                out += QString::number(date.dayOfYear());
            else
                out +=
                    token.width == 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            break;
        case DateToken::Hour: {
            int hour = time.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += token.width == 1 ? QString::number(hour) : twoDigits(hour);
            break;
        }
        case DateToken::Minute:
            out += token.width == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case DateToken::Second:
            out += token.width == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case DateToken::AmPm: {
            // The marker follows the 24-hour value: any hour before 12 is AM.
            const QString marker = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += token.text == u"am" ? marker.toLower() : marker;
            break;
        }
        }
    }
    return out;
}

} // namespace

QString Format(double value, const QString& pattern)
{
    // A NaN or an infinity is reported as a soft assert and gives empty text.
    RIS_ASSERT(std::isfinite(value), return QString());
    if (pattern.isEmpty())
        return CStr(value);
    return formatDecimal(decimalFromDouble(value), pattern);
}

QString Format(Currency value, const QString& pattern)
{
    if (pattern.isEmpty())
        return CStr(value);
    // The raw value is read as an integer with 4 decimal places, so the amount reaches
    // formatDecimal without passing through a double.
    return formatDecimal(decimalFromScaled(value.raw(), 4), pattern);
}

QString Format(const QDateTime& value, const QString& pattern)
{
    if (!value.isValid())
        return QString();
    // The named forms match in any case. In "Short Date", MM has no hour before it and so is the
    // month; in "Long Time", mm follows h and so is minutes.
    if (pattern.isEmpty() || pattern.compare(u"General Date", Qt::CaseInsensitive) == 0)
        return CStr(value);
    if (pattern.compare(u"Short Date", Qt::CaseInsensitive) == 0)
        return formatDate(value, QStringLiteral("MM/dd/yyyy"));
    if (pattern.compare(u"Long Time", Qt::CaseInsensitive) == 0)
        return formatDate(value, QStringLiteral("h:mm:ss AM/PM"));
    return formatDate(value, pattern);
}

QString Format(const QString& value, const QString& pattern)
{
    if (pattern.isEmpty())
        return value;
    // Strict number parsing is tried before dates, so text such as "12" is formatted as a number;
    // text that is neither number nor date ignores the pattern.
    const ParsedNumber number = parseStrictNumber(value);
    if (number.status == ParseStatus::Ok)
        return formatDecimal(number.value, pattern);
    if (IsDate(value))
        return Format(CDate(value), pattern);
    return value;
}

QString Format(const QVariant& value, const QString& pattern)
{
    if (isNullVariant(value))
        return QString();
    // With a pattern, True is formatted as -1 and False as 0, so Format(true, "0") gives "-1".
    if (value.typeId() == QMetaType::Bool) {
        if (pattern.isEmpty())
            return CStr(value);
        return Format(value.toBool() ? -1.0 : 0.0, pattern);
    }
    if (isNumberVariant(value))
        return Format(value.toDouble(), pattern);
    if (isDateVariant(value))
        return Format(variantDate(value), pattern);
    if (value.typeId() == QMetaType::QString)
        return Format(value.toString(), pattern);
    // Any other type ignores the pattern and gives its toString.
    return value.toString();
}

} // namespace platform::runtime
