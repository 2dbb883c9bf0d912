#include "StatementKind.h"

#include <QString>

#include <array>

namespace db {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The position after the literal, quoted name or comment that starts at `i`, or `i` when none
// does.
qsizetype skipQuoted(QStringView sql, qsizetype i)
{
    const QChar c = sql[i];
    const auto closing = [&](QChar end) {
        qsizetype j = i + 1;
        while (j < sql.size()) {
            if (sql[j] == end) {
                // A doubled quote stands for itself inside the quotes.
                if (end != QLatin1Char(']') && j + 1 < sql.size() && sql[j + 1] == end) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return j;
    };
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return closing(c);
    if (c == QLatin1Char('['))
        return closing(QLatin1Char(']'));
    if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return i;
}

bool isAnyOf(QStringView word, const auto& words)
{
    for (const char* w : words) {
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

constexpr std::array kReadingStarts{"SELECT", "VALUES", "TABLE", "SHOW", "WITH"};
// What makes a SELECT or WITH write: a data-modifying part, SELECT ... INTO a new table, a row
// lock (FOR UPDATE), a sequence drawn.
constexpr std::array kWritingWords{"INSERT", "UPDATE",  "DELETE", "MERGE",
                                   "INTO",   "NEXTVAL", "SETVAL"};

} // namespace

bool readsOnly(QStringView sql)
{
    bool first = true;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype after = skipQuoted(sql, i);
        if (after != i) {
            i = after;
            continue;
        }
        if (!isWordChar(sql[i])) {
            // Nothing but blanks and parentheses may come before the first word.
            if (first && !sql[i].isSpace() && sql[i] != QLatin1Char('('))
                return false;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < sql.size() && isWordChar(sql[end]))
            ++end;
        const QStringView word = sql.mid(i, end - i);
        if (first && !isAnyOf(word, kReadingStarts))
            return false;
        if (!first && isAnyOf(word, kWritingWords))
            return false;
        first = false;
        i = end;
    }
    return !first;
}

} // namespace db
