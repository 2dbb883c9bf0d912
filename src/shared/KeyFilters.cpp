/*
 * Holds the stateless key filters of entry boxes and the trimming they share; each filter judges
 * one character code at a time.
 */
#include "KeyFilters.h"

namespace shared {

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

// The old run time's upper case of one character of the ANSI range.
QChar upperOf(int key)
{
    return QChar(char16_t(key)).toUpper();
}

// Leading and trailing spaces only, as the old Trim: tabs and line breaks stay.
QString trimSpaces(const QString& text)
{
    // Example: "  A B \t " becomes "A B \t": only the spaces at either end go.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString DigitChars()
{
    return QStringLiteral("1234567890");
}

QString LetterChars()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

int FilterAllowedKey(const QString& allowed, int& key)
{
    // Codes 97 to 122 are a to z, and subtracting 32 gives A to Z; the caller's key changes even
    // when the key is rejected.
    if (key > 96 && key < 123)
        key -= 32;
    for (const QChar c : allowed) {
        if (c.unicode() == key)
            return key;
    }
    if (key == kBackspace || key == kTab || key == kEnter || key == kEscape)
        return key;
    return 0;
}

int FilterNameKey(const QString& text, int key)
{
    if (!trimSpaces(text).isEmpty())
        return key == ',' && text.contains(u',') ? 0 : key;
    // In a blank box, a leading comma or space is swallowed.
    return key == ',' || key == ' ' ? 0 : key;
}

int FilterKeyAscii(int key, const QString& allowed, bool allowBackspace)
{
    QString set = allowed.toUpper();
    if (allowBackspace)
        set += QChar(kBackspace);
    // Codes that do not fit one UTF-16 unit are swallowed; comparing capitals lets a typed 'a'
    // pass for an allowed "a" or "A".
    if (key <= 0 || key > 0xFFFF)
        return 0;
    return set.contains(upperOf(key)) ? key : 0;
}

bool StartsWithLetter(QString& text)
{
    if (text.isEmpty())
        return false;
    // The text is cut in place even when the answer is false.
    text.truncate(1);
    const char16_t code = text[0].unicode();
    return (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z');
}

QString TrimUpper(const QString& text)
{
    return trimSpaces(text).toUpper();
}

} // namespace shared
