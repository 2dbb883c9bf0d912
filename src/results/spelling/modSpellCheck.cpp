/*
 * Computes the phonetic code stored with dictionary words and the edit distance used to rank near
 * matches. SoundexCode upper-cases the word, keeps its first character and appends each group's
 * digit the first time that group appears after it. EditDistance fills the Levenshtein table one
 * row at a time, using two buffers that are swapped after each row.
 */
#include "modSpellCheck.h"

#include <algorithm>
#include <vector>

namespace results::spelling {

namespace {

// The digit of a character's group, or 0 for a character that adds nothing.
char groupDigit(QChar c)
{
    switch (c.unicode()) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
        return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
        return '2';
    case 'D':
    case 'T':
        return '3';
    case 'L':
        return '4';
    case 'M':
    case 'N':
        return '5';
    case 'R':
        return '8';
    default:
        // Every other character adds nothing, A, E, I, O, U, H, W and Y among them.
        return 0;
    }
}

} // namespace

QString SoundexCode(const QString& word)
{
    const QString upper = word.toUpper();
    QString code;
    if (!upper.isEmpty())
        code += upper.at(0);
    QString used;
    for (qsizetype i = 1; i < upper.size() && code.size() < 4; ++i) {
        const char digit = groupDigit(upper.at(i));
        // The first character's own group is not in used, so "BOB" gives "B1" padded to "B1  ".
        if (digit == 0 || used.contains(QLatin1Char(digit)))
            continue;
        used += QLatin1Char(digit);
        code += QLatin1Char(digit);
    }
    // The loop stops at 4 characters, so this only pads; truncation never cuts anything.
    return code.leftJustified(4, QLatin1Char(' '), true);
}

QString WordSoundex(const QString& word)
{
    // Only the empty word differs from SoundexCode, which gives four spaces for it.
    return word.isEmpty() ? QString() : SoundexCode(word);
}

int Min3(int a, int b, int c)
{
    return std::min({a, b, c});
}

int EditDistance(const QString& first, const QString& second)
{
    const qsizetype n = first.size();
    const qsizetype m = second.size();
    // One row of the (n + 1) by (m + 1) table at a time.
    std::vector<int> previous(size_t(m) + 1);
    std::vector<int> current(size_t(m) + 1);
    for (qsizetype j = 0; j <= m; ++j)
        previous[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = first.at(i - 1) == second.at(j - 1) ? 0 : 1;
            // previous[j] + 1 drops first's character, current[j - 1] + 1 inserts second's, and
            // previous[j - 1] + cost substitutes or matches.
            current[size_t(j)] = Min3(previous[size_t(j)] + 1, current[size_t(j - 1)] + 1,
                                      previous[size_t(j - 1)] + cost);
        }
        // After the swap, previous holds the row just filled, so at the end previous[m] is the
        // distance; "KITTEN" and "SITTING" give 3, and an empty first gives m from row 0.
        std::swap(previous, current);
    }
    return previous[size_t(m)];
}

int WordDistance(const QString& first, const QString& second)
{
    // Gives what EditDistance would give for an empty word, without building the table.
    if (first.isEmpty())
        return int(second.size());
    if (second.isEmpty())
        return int(first.size());
    return EditDistance(first, second);
}

} // namespace results::spelling
