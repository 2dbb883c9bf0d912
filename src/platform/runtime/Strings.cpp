/*
 * Implements the old language's string functions on QString with 1-based positions, raising
 * Invalid procedure call for bad arguments through the detail helpers. Like parses its pattern
 * into elements and matches them, backtracking to the last "*". Chr and Asc translate codes
 * 128..159 through the Windows-1252 table. toStored and toShown swap apostrophes and backticks.
 */
#include "Strings.h"

#include "Internal.h"

#include <platform/runtime/Error.h>

#include <array>
#include <vector>

namespace platform::runtime {

using namespace detail;

namespace {

// Unicode of the Windows-1252 codes 128..159; the five unassigned codes map to themselves.
constexpr std::array<char16_t, 32> kCodePage1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only the two compare constants are accepted; any other value raises Invalid procedure call
// naming source.
Qt::CaseSensitivity sensitivity(int compare, const char* source)
{
    if (compare == vbBinaryCompare)
        return Qt::CaseSensitive;
    if (compare == vbTextCompare)
        return Qt::CaseInsensitive;
    raiseInvalidCall(source);
}

bool isWordSeparator(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
           c == u'\0';
}

// Every element except Star matches exactly one text character; Like handles Star itself. ch is
// used by Literal, and negated and ranges by Set.
struct LikeElement {
    enum Kind { Literal, AnyChar, Digit, Star, Set } kind;
    QChar ch;
    bool negated = false;
    std::vector<std::pair<QChar, QChar>> ranges;

    bool matches(QChar c) const
    {
        switch (kind) {
        case Literal:
            return c == ch;
        case AnyChar:
            return true;
        case Digit:
            return c >= u'0' && c <= u'9';
        case Set: {
            bool inSet = false;
            for (const auto& [low, high] : ranges)
                inSet = inSet || (c >= low && c <= high);
            // A negated set matches characters outside every range; "[!]" has no ranges and so
            // matches any one character.
            return inSet != negated;
        }
        case Star:
            return false;
        }
        return false;
    }
};

[[noreturn]] void raiseInvalidPattern()
{
    throw Error(errnum::InvalidPattern, QStringLiteral("Invalid pattern string"),
                QStringLiteral("Like"));
}

std::vector<LikeElement> parseLikePattern(const QString& pattern)
{
    std::vector<LikeElement> elements;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            // Runs of "*" collapse into one Star element.
            if (elements.empty() || elements.back().kind != LikeElement::Star)
                elements.push_back({LikeElement::Star, {}, false, {}});
        } else if (c == u'?') {
            elements.push_back({LikeElement::AnyChar, {}, false, {}});
        } else if (c == u'#') {
            elements.push_back({LikeElement::Digit, {}, false, {}});
        } else if (c == u'[') {
            // Inside brackets the wildcards are ordinary members; a "[" with no later "]" raises
            // Invalid pattern string.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                raiseInvalidPattern();
            LikeElement set{LikeElement::Set, {}, false, {}};
            qsizetype j = i + 1;
            if (j < close && pattern[j] == u'!') {
                set.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                // A "-" forms a range only with a character on each side inside the brackets, so
                // in "[a-]" and "[-a]" it is a member itself. A range whose low end is above its
                // high end raises.
                if (j + 2 < close && pattern[j + 1] == u'-') {
                    if (pattern[j] > pattern[j + 2])
                        raiseInvalidPattern();
                    set.ranges.emplace_back(pattern[j], pattern[j + 2]);
                    j += 2;
                } else {
                    set.ranges.emplace_back(pattern[j], pattern[j]);
                }
            }
            // "[]" matches the empty text, so it adds nothing to the pattern.
            if (close > i + 1)
                elements.push_back(std::move(set));
            i = close;
        } else {
            elements.push_back({LikeElement::Literal, c, false, {}});
        }
    }
    return elements;
}

} // namespace

QString Trim(const QString& text)
{
    // Only the space character is trimmed; tabs and line breaks stay.
    return LTrim(RTrim(text));
}

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString UCase(const QString& text)
{
    return text.toUpper();
}

QString LCase(const QString& text)
{
    return text.toLower();
}

QString StrConv(const QString& text, int conversion)
{
    switch (conversion) {
    case vbUpperCase:
        return text.toUpper();
    case vbLowerCase:
        return text.toLower();
    case vbProperCase: {
        // Lower-casing first means only the first letter of each word ends up upper case: "hELLO
        // wORLD" gives "Hello World".
        QString result = text.toLower();
        bool wordStart = true;
        for (QChar& c : result) {
            if (wordStart)
                c = c.toUpper();
            // Only whitespace and NUL start a new word; punctuation does not, so "o'neil" gives
            // "O'neil".
            wordStart = isWordSeparator(c);
        }
        return result;
    }
    default:
        raiseInvalidCall("StrConv");
    }
}

qsizetype Len(const QString& text)
{
    // Counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts as 2.
    return text.size();
}

QString Left(const QString& text, qsizetype length)
{
    if (length < 0)
        raiseInvalidCall("Left");
    // A length past the end gives the whole text.
    return text.left(length);
}

QString Right(const QString& text, qsizetype length)
{
    if (length < 0)
        raiseInvalidCall("Right");
    return text.right(length);
}

QString Mid(const QString& text, qsizetype start)
{
    if (start < 1)
        raiseInvalidCall("Mid");
    // start is 1-based; a start beyond the end gives empty text instead of raising.
    return start > text.size() ? QString() : text.mid(start - 1);
}

QString Mid(const QString& text, qsizetype start, qsizetype length)
{
    if (start < 1 || length < 0)
        raiseInvalidCall("Mid");
    return start > text.size() ? QString() : text.mid(start - 1, length);
}

qsizetype InStr(const QString& text, const QString& find)
{
    return InStr(1, text, find);
}

qsizetype InStr(qsizetype start, const QString& text, const QString& find, int compare)
{
    // The compare argument is checked before start, so a bad compare raises first.
    const Qt::CaseSensitivity cs = sensitivity(compare, "InStr");
    if (start < 1)
        raiseInvalidCall("InStr");
    // Empty text gives 0 even for an empty find. indexOf's -1 becomes 0 for not found: InStr(2,
    // "abcabc", "a") finds index 3 and returns 4.
    if (text.isEmpty() || start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    return text.indexOf(find, start - 1, cs) + 1;
}

qsizetype InStrRev(const QString& text, const QString& find, qsizetype start, int compare)
{
    const Qt::CaseSensitivity cs = sensitivity(compare, "InStrRev");
    if (start == 0 || start < -1)
        raiseInvalidCall("InStrRev");
    // -1 means the search starts at the end of the text.
    if (start == -1)
        start = text.size();
    if (start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // The match must end at or before position start. In InStrRev("abcabc", "bc", 4), lastStart is
    // 2 and the match at index 1 gives 2; the one at 1-based 5 ends past 4.
    const qsizetype lastStart = start - find.size();
    if (lastStart < 0)
        return 0;
    return text.lastIndexOf(find, lastStart, cs) + 1;
}

int StrComp(const QString& a, const QString& b, int compare)
{
    const int order = a.compare(b, sensitivity(compare, "StrComp"));
    // Qt's comparison can return any magnitude, so it is reduced to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QString Replace(const QString& text, const QString& find, const QString& replacement,
                qsizetype start, qsizetype count)
{
    if (start < 1 || count < -1)
        raiseInvalidCall("Replace");
    // The result begins at start, so the text before it is dropped: Replace("a-b-c", "-", "+", 3,
    // 1) gives "b+c".
    QString rest = start > text.size() ? QString() : text.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest;
    QString result;
    qsizetype from = 0;
    qsizetype done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = rest.indexOf(find, from);
        if (at < 0)
            break;
        result += QStringView(rest).mid(from, at - from);
        result += replacement;
        // The search resumes after the matched text, so matches never overlap and the replacement
        // is never searched: Replace("aaa", "aa", "b") gives "ba".
        from = at + find.size();
        ++done;
    }
    result += QStringView(rest).mid(from);
    return result;
}

QStringList Split(const QString& text, const QString& delimiter, qsizetype limit)
{
    if (limit < -1)
        raiseInvalidCall("Split");
    // Empty text gives an empty list, not a list with one empty piece.
    if (text.isEmpty() || limit == 0)
        return {};
    if (delimiter.isEmpty())
        return {text};
    QStringList pieces;
    qsizetype from = 0;
    // Splitting stops one short of limit, so the last piece keeps the rest with its delimiters:
    // Split("a,b,c", ",", 2) gives "a" and "b,c".
    while (limit < 0 || pieces.size() < limit - 1) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0)
            break;
        pieces.append(text.mid(from, at - from));
        from = at + delimiter.size();
    }
    pieces.append(text.mid(from));
    return pieces;
}

QString Join(const QStringList& pieces, const QString& delimiter)
{
    return pieces.join(delimiter);
}

QString Space(qsizetype count)
{
    if (count < 0)
        raiseInvalidCall("Space");
    return QString(count, u' ');
}

QString String(qsizetype count, const QString& character)
{
    if (count < 0 || character.isEmpty())
        raiseInvalidCall("String");
    // Only the first character of character is repeated.
    return QString(count, character[0]);
}

QString String(qsizetype count, int code)
{
    if (count < 0)
        raiseInvalidCall("String");
    // Goes through Chr, so codes outside 0..255 raise and codes 128..159 use the Windows-1252
    // mapping.
    return QString(count, Chr(code)[0]);
}

bool Like(const QString& text, const QString& pattern)
{
    const std::vector<LikeElement> elements = parseLikePattern(pattern);
    // Greedy match with backtracking to the last "*".
    size_t p = 0;
    qsizetype t = 0;
    // starAt equal to elements.size() marks that no "*" has been seen yet.
    size_t starAt = elements.size();
    qsizetype starText = 0;
    // Trace "abc" Like "a*c": "a" matches, and the Star records text position 1. "c" fails on "b",
    // so the Star takes one more character and matching retries at text 2. There "c" matches, and
    // every element is used.
    while (t < text.size()) {
        if (p < elements.size() && elements[p].kind == LikeElement::Star) {
            starAt = p++;
            starText = t;
        } else if (p < elements.size() && elements[p].matches(text[t])) {
            ++p;
            ++t;
        } else if (starAt < elements.size()) {
            p = starAt + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Trailing "*"s match the empty rest, so "abc" Like "abc*" is true.
    while (p < elements.size() && elements[p].kind == LikeElement::Star)
        ++p;
    return p == elements.size();
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        raiseInvalidCall("Chr");
    if (code >= 128 && code < 160)
        return QString(QChar(kCodePage1252High[code - 128]));
    return QString(QChar(static_cast<char16_t>(code)));
}

int Asc(const QString& text)
{
    if (text.isEmpty())
        raiseInvalidCall("Asc");
    const char16_t c = text[0].unicode();
    // Codes below 128 and from 160 to 255 are the same in Unicode and Windows-1252. Other
    // characters are looked up in the table, and one it lacks gives "?" (63).
    if (c < 128 || (c >= 160 && c <= 255))
        return c;
    for (size_t i = 0; i < kCodePage1252High.size(); ++i) {
        if (kCodePage1252High[i] == c)
            return static_cast<int>(128 + i);
    }
    return '?';
}

QString toStored(const QString& text)
{
    // Apostrophes are stored as backticks, and toShown turns every backtick back into an
    // apostrophe.
    QString stored = text;
    return stored.replace(u'\'', u'`');
}

QString toShown(const QString& text)
{
    QString shown = text;
    return shown.replace(u'`', u'\'');
}

} // namespace platform::runtime
