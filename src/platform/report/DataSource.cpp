/*
 * Rewrites report SQL only outside quoted texts, quoted names and "--" comments, and looks up
 * table columns by name. rewriteCode splits the text into literal stretches, which it copies
 * unchanged, and code stretches, which it hands to a callback. overrideDatabase uses that callback
 * to swap the word before "..", and toPositional uses it to number @Name parameters.
 */
#include "DataSource.h"

#include <platform/runtime/Error.h>

#include <functional>

namespace platform::report {

int DataTable::columnIndex(const QString& name) const
{
    // Columns are scanned in order, so when two names differ only in case the first one wins.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

bool isIdentifierChar(QChar c)
{
    // The underscore counts as part of a name, so "tb_A" and "@Patient_Id" each read as one word.
    return c.isLetterOrNumber() || c == u'_';
}

// Walks the SQL text, copying quoted texts, quoted names and comments unchanged and handing
// every other stretch to `code`.
QString rewriteCode(const QString& sql, const std::function<QString(const QString&)>& code)
{
    QString out;
    QString pending;
    qsizetype i = 0;
    // flush runs even when nothing is pending, so every callback must accept an empty stretch.
    auto flush = [&] {
        out += code(pending);
        pending.clear();
    };
    while (i < sql.size()) {
        const QChar c = sql[i];
        // Inside a quote, a doubled quote character is an escaped quote: 'it''s' is copied whole.
        // A quote left unclosed runs to the end of the text, because mid clamps at the end.
        if (c == u'\'' || c == u'"') {
            flush();
            qsizetype j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            flush();
            // The comment is copied up to its newline but not including it. The newline then goes
            // back through the code path.
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = sql.size();
            out += sql.mid(i, j - i);
            i = j;
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    return out;
}

} // namespace

QString overrideDatabase(const QString& sql, const QString& database)
{
    if (database.isEmpty())
        return sql;
    return rewriteCode(sql, [&](const QString& code) {
        QString out;
        qsizetype i = 0;
        while (i < code.size()) {
            // A word starts only where the previous character is not part of a name. The whole
            // word is replaced when ".." follows it, so "DEDUVUROZ..tbA" becomes
            // "PATIENT_DATA..tbA".
            if (isIdentifierChar(code[i]) && (i == 0 || !isIdentifierChar(code[i - 1]))) {
                qsizetype j = i;
                while (j < code.size() && isIdentifierChar(code[j]))
                    ++j;
                if (code.mid(j, 2) == u"..")
                    out += database;
                else
                    out += code.mid(i, j - i);
                i = j;
            } else {
                out += code[i++];
            }
        }
        return out;
    });
}

PositionalSql toPositional(const QString& sql, const NamedValues& values)
{
    PositionalSql result;
    QStringList order;
    // order is captured by reference and outlives each call, so numbering continues across quoted
    // texts and comments that split the code.
    result.sql = rewriteCode(sql, [&](const QString& code) {
        QString out;
        qsizetype i = 0;
        while (i < code.size()) {
            // An @ counts only when a name character follows it and none comes before it. So "a@b"
            // is left as it stands.
            if (code[i] == u'@' && i + 1 < code.size() && isIdentifierChar(code[i + 1]) &&
                (i == 0 || !isIdentifierChar(code[i - 1]))) {
                qsizetype j = i + 1;
                while (j < code.size() && isIdentifierChar(code[j]))
                    ++j;
                const QString name = code.mid(i + 1, j - i - 1);
                qsizetype at = -1;
                // A name used before gets its earlier number again, compared without regard to
                // case. The names in order are unique, so at most one entry matches.
                for (qsizetype k = 0; k < order.size(); ++k) {
                    if (order[k].compare(name, Qt::CaseInsensitive) == 0)
                        at = k;
                }
                if (at < 0) {
                    // The keys in values may be written with or without a leading @. The first
                    // matching key wins.
                    const auto found =
                        std::find_if(values.begin(), values.end(), [&](const auto& v) {
                            const QString bare =
                                v.first.startsWith(u'@') ? v.first.mid(1) : v.first;
                            return bare.compare(name, Qt::CaseInsensitive) == 0;
                        });
                    if (found == values.end())
                        throw Error(
                            errnum::InvalidProcedureCall,
                            QStringLiteral(
                                "The query uses @%1, which is not a parameter of the report")
                                .arg(name));
                    order << name;
                    result.values << found->second;
                    at = order.size() - 1;
                }
                // "a=@Id AND b=@Name OR c=@id" becomes "a=?1 AND b=?2 OR c=?1", with values
                // holding [Id, Name].
                out += u'?' + QString::number(at + 1);
                i = j;
            } else {
                out += code[i++];
            }
        }
        return out;
    });
    return result;
}

} // namespace platform::report
