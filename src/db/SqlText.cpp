/*
 * Rewrites SQL written in a portable notation for SQLite or PostgreSQL in one left-to-right pass.
 * Translator walks the text a character at a time. It copies string literals and comments
 * unchanged, resolves DATABASE..object names through the Catalog and renumbers parameters. It also
 * follows the first words of each statement and the depth of parentheses, so it can tell when a
 * word is a column type. Each question it asks the catalogue is recorded as a Lookup, and
 * translateSql keeps results per thread by text, reusing one only while every recorded Lookup
 * still gets the same answer.
 */
#include "SqlText.h"

#include <platform/runtime/Error.h>

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace db {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
// `$` may continue a word but never start one, so a `$` in the input is copied as punctuation.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// QChar::isLetter accepts any Unicode letter, so this is looser than the ASCII pattern of
// checkedIdentifier: "tbFoo" and "Größe" are plain, while "2x", "my table" and "" are not.
bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || !isIdentStart(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), isIdentChar);
}

QString quoted(const QString& name)
{
    // Each inner double quote is doubled, so a"b becomes "a""b".
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Words that start a table constraint rather than a column inside CREATE TABLE ( ... ).
bool isConstraintWord(const QString& upper)
{
    return upper == QLatin1String("PRIMARY") || upper == QLatin1String("UNIQUE") ||
           upper == QLatin1String("CONSTRAINT") || upper == QLatin1String("FOREIGN") ||
           upper == QLatin1String("CHECK");
}

// A question the translation asked the catalogue and its answer: database(name) when `object`
// is null (answer empty when unknown), resolve(name, object) otherwise.
struct Lookup {
    QString name;
    QString object;
    QString database;
    QString resolvedObject;

    // A database question that found nothing was recorded as an empty text, so it still holds
    // while the catalogue gives no database or an empty one for that name.
    bool stillHolds(const Catalog& catalog) const
    {
        if (object.isNull())
            return catalog.database(name).value_or(QString()) == database;
        const QualifiedName now = catalog.resolve(name, object);
        return now.database == database && now.object == resolvedObject;
    }
};

// Single use: run() starts from m_pos and never resets it. m_in is held by reference, so the input
// text must outlive the object.
class Translator {
public:
    Translator(const QString& in, const Catalog& catalog, const Dialect& dialect, SqlMode mode)
        : m_in(in), m_catalog(catalog), m_dialect(dialect), m_mode(mode)
    {
        m_out.reserve(in.size() + 16);
    }

    TranslatedSql run()
    {
        // The order of the tests matters: "::" is matched before named parameters, so a PostgreSQL
        // cast x::text is not read as the parameter :text.
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            const QChar c = m_in[m_pos];
            const QChar next = m_pos + 1 < n ? m_in[m_pos + 1] : QChar();
            // Literals are handled first, so quotes, "--", brackets or "?" inside them are copied
            // without being interpreted.
            if (c == QLatin1Char('\'')) {
                copyLiteral();
            } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                copyUntil(QStringLiteral("\n"));
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                copyUntil(QStringLiteral("*/"));
            } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
                const QString name = readQuoted();
                identifierToken(name);
                m_out += quotedForBackend(name);
            } else if (isIdentStart(c)) {
                wordToken();
            } else if (m_mode == SqlMode::Statement && c == QLatin1Char('?')) {
                positionalParameter();
            } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
                m_out += QLatin1String("::");
                m_pos += 2;
            } else if (m_mode == SqlMode::Statement &&
                       (c == QLatin1Char(':') || c == QLatin1Char('@')) && isIdentStart(next)) {
                namedParameter();
            } else {
                punctuation(c);
                m_out += c;
                ++m_pos;
            }
        }
        return TranslatedSql{m_out, m_paramNames, m_spellings};
    }

private:
    bool postgres() const { return m_dialect.kind == BackendKind::Postgres; }

    void copyLiteral()
    {
        // A doubled quote stays inside the literal, so 'it''s' is copied whole. An unterminated
        // literal runs to the end of the input.
        const qsizetype start = m_pos++;
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            if (m_in[m_pos] == QLatin1Char('\'')) {
                if (m_pos + 1 < n && m_in[m_pos + 1] == QLatin1Char('\'')) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            ++m_pos;
        }
        m_out += QStringView(m_in).mid(start, m_pos - start);
    }

    void copyUntil(const QString& end)
    {
        const qsizetype found = m_in.indexOf(end, m_pos + 2);
        const qsizetype stop = found < 0 ? m_in.size() : found + end.size();
        m_out += QStringView(m_in).mid(m_pos, stop - m_pos);
        m_pos = stop;
    }

    // Reads "name" (with "" for ") or [name] at m_pos and returns the name.
    QString readQuoted()
    {
        const QChar open = m_in[m_pos++];
        const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
        QString name;
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos++];
            if (c == close) {
                if (close == QLatin1Char('"') && m_pos < m_in.size() && m_in[m_pos] == close) {
                    name += c;
                    ++m_pos;
                    continue;
                }
                break;
            }
            name += c;
        }
        return name;
    }

    QString quotedForBackend(const QString& name) const
    {
        // Lower-casing makes a quoted name match the name PostgreSQL gives an unquoted identifier,
        // which it folds to lower case.
        return quoted(postgres() ? name.toLower() : name);
    }

    QString readWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isIdentChar(m_in[m_pos]))
            ++m_pos;
        return m_in.mid(start, m_pos - start);
    }

    // The next word after blanks, without consuming it; `end` receives where it ends.
    QString peekWord(qsizetype from, qsizetype* end) const
    {
        // When the next non-blank character cannot start a word, the result is empty and `end`
        // points at that character.
        qsizetype p = from;
        while (p < m_in.size() && m_in[p].isSpace())
            ++p;
        const qsizetype start = p;
        if (p < m_in.size() && isIdentStart(m_in[p])) {
            while (p < m_in.size() && isIdentChar(m_in[p]))
                ++p;
        }
        *end = p;
        return m_in.mid(start, p - start);
    }

    QChar peekChar(qsizetype from) const
    {
        // A null QChar means only blanks remain.
        while (from < m_in.size() && m_in[from].isSpace())
            ++from;
        return from < m_in.size() ? m_in[from] : QChar();
    }

    void remember(const QString& spelling)
    {
        // The first spelling seen wins: after OrderDate, a later ORDERDATE does not replace it.
        const QString key = spelling.toLower();
        if (!m_spellings.contains(key))
            m_spellings.insert(key, spelling);
    }

    // Length of the ".." or ".dbo." separator at `from`, 0 when there is none.
    qsizetype qualifierLength(qsizetype from) const
    {
        // The separator must follow the word directly, with no blanks. ".dbo." matches in any
        // case, so SALES.DBO.tbFoo gives 5.
        const QStringView rest = QStringView(m_in).mid(from);
        if (rest.startsWith(QLatin1String("..")))
            return 2;
        if (rest.startsWith(QLatin1String(".dbo."), Qt::CaseInsensitive))
            return 5;
        return 0;
    }

    void wordToken()
    {
        const QString word = readWord();
        // A word directly followed by a separator is taken as a database. If the catalogue does
        // not know it, or no name follows the separator, the word is emitted as an ordinary word
        // and the dots are then copied as punctuation.
        if (const qsizetype sep = qualifierLength(m_pos); sep > 0) {
            const auto database = m_catalog.database(word);
            // The question is recorded even when the answer is empty, so a cached translation is
            // redone once the catalogue starts knowing that database.
            m_lookups.push_back(Lookup{word, {}, database ? *database : QString(), {}});
            if (database) {
                const qsizetype objectStart = m_pos + sep;
                if (objectStart < m_in.size()) {
                    const QChar c = m_in[objectStart];
                    if (isIdentStart(c) || c == QLatin1Char('[') || c == QLatin1Char('"')) {
                        m_pos = objectStart;
                        const QString object = isIdentStart(c) ? readWord() : readQuoted();
                        const QualifiedName resolved = m_catalog.resolve(*database, object);
                        m_lookups.push_back(
                            Lookup{*database, object, resolved.database, resolved.object});
                        // Only the resolved name is emitted, never the alias as written.
                        qualifiedName(resolved);
                        return;
                    }
                }
            }
        }
        const QString upper = word.toUpper();
        remember(word);
        statementWord(upper);

        // This is the word after a column name. A neutral type is written by typeWord and the
        // function returns; any other word (VARCHAR) falls through and is copied as written.
        if (m_expectType) {
            m_expectType = false;
            if (typeWord(upper))
                return;
        } else if (m_expectColumn) {
            // A constraint keyword starts a table constraint. Any other word is a column name, and
            // its type follows.
            m_expectColumn = false;
            if (!isConstraintWord(upper))
                m_expectType = true;
        } else if (m_afterAdd) {
            // For ALTER TABLE t ADD COLUMN x INTEGER, ADD sets m_afterAdd, COLUMN keeps it set, x
            // moves on to expecting a type, and INTEGER is translated.
            m_afterAdd = false;
            if (upper == QLatin1String("COLUMN"))
                m_afterAdd = true;
            else
                m_expectType = true;
        } else if (m_previousWord == QLatin1String("AS") && peekChar(m_pos) == QLatin1Char(')') &&
                   typeWord(upper)) {
            m_previousWord = upper;
            return;
        }
        if (m_ddl == Ddl::AlterTable && upper == QLatin1String("ADD"))
            m_afterAdd = true;
        if (m_ddl == Ddl::Function && upper == QLatin1String("RETURNS"))
            m_expectType = true;
        m_previousWord = upper;

        // SQLite has no row locks: its write transaction holds the whole database already.
        if (!postgres() && upper == QLatin1String("FOR")) {
            qsizetype end = 0;
            // Both FOR and UPDATE are dropped; the blanks before FOR stay in the output.
            if (peekWord(m_pos, &end).toUpper() == QLatin1String("UPDATE")) {
                m_pos = end;
                return;
            }
        }
        // The match is made on the upper-cased word, so like, Like and NOT LIKE all change.
        if (postgres() && upper == QLatin1String("LIKE"))
            m_out += QLatin1String("ILIKE");
        else
            m_out += word;
    }

    // Emits the backend's type for the type word just read (and any words that belong to it);
    // false when the word is not a neutral type word and nothing was emitted.
    bool typeWord(const QString& upper)
    {
        // Only two type spellings span several words: TEXT NOCASE, and on PostgreSQL INTEGER
        // PRIMARY KEY [AUTOINCREMENT]. For example, id INTEGER PRIMARY KEY AUTOINCREMENT becomes
        // id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY. On SQLite INTEGER goes alone,
        // and the words after it are copied as written.
        QStringList words{upper};
        qsizetype end = m_pos;
        if (upper == QLatin1String("TEXT")) {
            if (peekWord(m_pos, &end).toUpper() == QLatin1String("NOCASE")) {
                words << QStringLiteral("NOCASE");
                m_pos = end;
            }
        } else if (upper == QLatin1String("INTEGER") && postgres()) {
            qsizetype keyEnd = 0;
            if (peekWord(m_pos, &end).toUpper() == QLatin1String("PRIMARY") &&
                peekWord(end, &keyEnd).toUpper() == QLatin1String("KEY")) {
                words << QStringLiteral("PRIMARY") << QStringLiteral("KEY");
                m_pos = keyEnd;
                if (peekWord(m_pos, &end).toUpper() == QLatin1String("AUTOINCREMENT")) {
                    words << QStringLiteral("AUTOINCREMENT");
                    m_pos = end;
                }
            }
        }
        const QString type = translateType(words, m_dialect.kind);
        if (type.isEmpty())
            return false;
        m_out += type;
        return true;
    }

    void identifierToken(const QString& name)
    {
        remember(name);
        // A quoted name fills one of the four words of the statement head, so later words are not
        // taken as the head.
        statementWord(QStringLiteral("\""));
        if (m_expectColumn) {
            m_expectColumn = false;
            m_expectType = true;
        } else if (m_afterAdd) {
            m_afterAdd = false;
            m_expectType = true;
        } else {
            // A quoted name where a type was expected is not a type, so the expectation ends.
            m_expectType = false;
        }
        m_previousWord.clear();
    }

    void qualifiedName(const QualifiedName& name)
    {
        remember(name.object);
        // The first qualified name after CREATE INDEX or CREATE TRIGGER is the new object's own
        // name. On PostgreSQL, CREATE INDEX SALES..ixFoo ON SALES..tbFoo becomes CREATE INDEX
        // ixFoo ON sales.tbFoo. On SQLite both names are mapped to tables of the single file.
        const bool bareName = m_ddl == Ddl::IndexOrTrigger && !m_namedIndexOrTrigger;
        statementWord(QStringLiteral("\""));
        m_previousWord.clear();
        m_expectType = false;
        if (bareName) {
            // An index or trigger lives beside its table; PostgreSQL refuses a schema here.
            m_namedIndexOrTrigger = true;
            if (postgres()) {
                m_out +=
                    isPlainIdentifier(name.object) ? name.object : quotedForBackend(name.object);
                return;
            }
        }
        const QString mapped = backendObjectName(m_dialect, name);
        m_out += mapped;
    }

    void positionalParameter()
    {
        // ?N keeps its number and pads paramNames with empty names up to N. A bare ? takes the
        // number after the current count, so "? ?5 ?" gives ?1 ?5 ?6 on SQLite and $1 $5 $6 on
        // PostgreSQL.
        ++m_pos;
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && m_in[m_pos].isDigit())
            ++m_pos;
        int index = 0;
        if (m_pos > start)
            index = m_in.mid(start, m_pos - start).toInt();
        else
            index = m_paramNames.size() + 1;
        while (m_paramNames.size() < index)
            m_paramNames.append(QString());
        emitParameter(index);
    }

    void namedParameter()
    {
        // The : or @ is dropped, and names are matched without regard to case. ":a, :b, @A" gives
        // $1, $2, $1, and the first spelling (a) is the one kept.
        ++m_pos;
        const QString name = readWord();
        const QString key = name.toLower();
        int index = 0;
        for (int i = 0; i < m_paramNames.size(); ++i) {
            if (m_paramNames[i].toLower() == key) {
                index = i + 1;
                break;
            }
        }
        if (index == 0) {
            m_paramNames.append(name);
            index = m_paramNames.size();
        }
        emitParameter(index);
    }

    void emitParameter(int index)
    {
        m_out += postgres() ? QLatin1Char('$') : QLatin1Char('?');
        m_out += QString::number(index);
        m_previousWord.clear();
    }

    // Tracks the first words of the statement to know which DDL it is.
    void statementWord(const QString& upper)
    {
        // Only the first four words count, which is enough for CREATE OR REPLACE FUNCTION. m_ddl
        // keeps its value until ";" resets it.
        if (m_statementWords.size() >= 4)
            return;
        m_statementWords.append(upper);
        const QString head = m_statementWords.join(QLatin1Char(' '));
        if (head == QLatin1String("CREATE TABLE") || head == QLatin1String("CREATE TEMP TABLE") ||
            head == QLatin1String("CREATE TEMPORARY TABLE"))
            m_ddl = Ddl::CreateTable;
        else if (head == QLatin1String("ALTER TABLE"))
            m_ddl = Ddl::AlterTable;
        else if (head == QLatin1String("CREATE FUNCTION") ||
                 head == QLatin1String("CREATE OR REPLACE FUNCTION"))
            m_ddl = Ddl::Function;
        else if (head == QLatin1String("CREATE INDEX") ||
                 head == QLatin1String("CREATE UNIQUE INDEX") ||
                 head == QLatin1String("CREATE TRIGGER"))
            m_ddl = Ddl::IndexOrTrigger;
    }

    void punctuation(QChar c)
    {
        if (c == QLatin1Char('(')) {
            // The first "(" at depth 0 of CREATE TABLE or CREATE FUNCTION opens the column or
            // argument list, and its first word is a column name.
            if ((m_ddl == Ddl::CreateTable || m_ddl == Ddl::Function) && m_depth == 0 &&
                !m_bodyStarted) {
                m_bodyStarted = true;
                m_expectColumn = true;
            }
            ++m_depth;
        } else if (c == QLatin1Char(')')) {
            --m_depth;
            m_expectType = false;
            if (m_bodyStarted && m_depth == 0)
                m_bodyClosed = true;
        } else if (c == QLatin1Char(',')) {
            m_expectType = false;
            // Only commas at depth 1 of the list start a new entry, so the comma in NUMERIC(19,4),
            // at depth 2, does not.
            if ((m_ddl == Ddl::CreateTable || m_ddl == Ddl::Function) && m_bodyStarted &&
                !m_bodyClosed && m_depth == 1)
                m_expectColumn = true;
        } else if (c == QLatin1Char(';') && m_depth == 0) {
            // A ";" at depth 0 resets all statement state, so each statement of a script is
            // followed on its own.
            m_statementWords.clear();
            m_ddl = Ddl::None;
            m_bodyStarted = m_bodyClosed = m_expectColumn = m_expectType = m_afterAdd = false;
            m_namedIndexOrTrigger = false;
        }
        // Blanks leave m_previousWord in place, so AS followed by several spaces and then a type
        // still counts as a cast.
        if (!c.isSpace())
            m_previousWord.clear();
    }

    enum class Ddl { None, CreateTable, AlterTable, IndexOrTrigger, Function };

public:
    // Public so that translateSql can move the recorded questions into the cache after run().
    std::vector<Lookup> m_lookups;

private:
    const QString& m_in;
    const Catalog& m_catalog;
    const Dialect& m_dialect;
    SqlMode m_mode;
    qsizetype m_pos = 0;
    QString m_out;
    QStringList m_paramNames;
    QHash<QString, QString> m_spellings;

    QStringList m_statementWords;
    QString m_previousWord;
    Ddl m_ddl = Ddl::None;
    // Depth of parentheses nesting; a ")" with no matching "(" takes it below zero.
    int m_depth = 0;
    // Set by the list's opening "(" and its matching ")"; the list is never reopened within one
    // statement.
    bool m_bodyStarted = false;
    bool m_bodyClosed = false;
    bool m_expectColumn = false;
    bool m_expectType = false;
    bool m_afterAdd = false;
    bool m_namedIndexOrTrigger = false;
};

} // namespace

QString checkedIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Names longer than 63 characters are refused before the pattern is tried. The name is also
    // passed to the error as its last argument.
    if (name.size() > 63 || !plain.match(name).hasMatch())
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("'%1' is not a plain object name.").arg(name), name);
    return name;
}

QString backendSchemaName(const Dialect& dialect, const QString& database)
{
    // SQLite has no schemas: every database lives in one file as prefixed tables.
    if (dialect.kind == BackendKind::Sqlite)
        return {};
    // Both parts are lower-cased and written unquoted. With prefix "t42_" and database SALES the
    // result is t42_sales.
    return dialect.schemaPrefix.toLower() + database.toLower();
}

QString backendObjectName(const Dialect& dialect, const QualifiedName& name)
{
    if (dialect.kind == BackendKind::Sqlite) {
        const QString table = name.database + QLatin1String("__") + name.object;
        // Only the object part is tested for quoting. {SALES, tbFoo} gives SALES__tbFoo, and
        // {SALES, my table} gives "SALES__my table".
        return isPlainIdentifier(name.object) ? table : quoted(table);
    }
    const QString object =
        isPlainIdentifier(name.object) ? name.object : quoted(name.object.toLower());
    return backendSchemaName(dialect, name.database) + QLatin1Char('.') + object;
}

QString translateType(const QStringList& words, BackendKind kind)
{
    // The words must match exactly in upper case and in this order. An empty result tells typeWord
    // that nothing was a neutral type.
    const QString w = words.join(QLatin1Char(' '));
    const bool pg = kind == BackendKind::Postgres;
    if (w == QLatin1String("TEXT NOCASE"))
        return pg ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE NOCASE");
    if (w == QLatin1String("TEXT"))
        return QStringLiteral("TEXT");
    if (w == QLatin1String("INTEGER") || w == QLatin1String("BIT") || w == QLatin1String("BOOLEAN"))
        return pg ? QStringLiteral("bigint") : QStringLiteral("INTEGER");
    if (w == QLatin1String("INTEGER PRIMARY KEY") ||
        w == QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"))
        return pg ? QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY") : w;
    if (w == QLatin1String("REAL"))
        return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    if (w == QLatin1String("MONEY") || w == QLatin1String("CURRENCY"))
        return pg ? QStringLiteral("numeric(19,4)") : QStringLiteral("NUMERIC");
    if (w == QLatin1String("DATETIME"))
        return pg ? QStringLiteral("timestamp(3)") : QStringLiteral("DATETIME");
    if (w == QLatin1String("DATE"))
        return pg ? QStringLiteral("date") : QStringLiteral("DATE");
    if (w == QLatin1String("BLOB"))
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    return {};
}

namespace {

// Statements translated before, by text: a statement is translated again only when the
// catalogue now answers one of its names differently. Per thread, so that no lock is needed.
struct CachedTranslation {
    // The backend kind and the schema prefix together identify the dialect an entry was made for.
    BackendKind kind;
    QString schemaPrefix;
    std::vector<Lookup> lookups;
    TranslatedSql result;
};
// This counts distinct texts, not the entries kept under each text.
constexpr qsizetype kTranslationsKept = 1000;

} // namespace

TranslatedSql translateSql(const QString& sql, const Catalog& catalog, const Dialect& dialect,
                           SqlMode mode)
{
    // Scripts run once (schema files): only statements are kept.
    if (mode != SqlMode::Statement)
        return Translator(sql, catalog, dialect, mode).run();
    thread_local QHash<QString, std::vector<CachedTranslation>> cache;
    // This lookup inserts an empty list for a new text, so the size test below also counts the
    // current text.
    std::vector<CachedTranslation>& entries = cache[sql];
    for (const CachedTranslation& e : entries) {
        // Every recorded question is asked again. A statement with no qualified names has no
        // Lookups and is always found once it is cached.
        if (e.kind == dialect.kind && e.schemaPrefix == dialect.schemaPrefix &&
            std::all_of(e.lookups.begin(), e.lookups.end(),
                        [&](const Lookup& l) { return l.stillHolds(catalog); }))
            return e.result;
    }
    Translator translator(sql, catalog, dialect, mode);
    TranslatedSql result = translator.run();
    // Clearing leaves `entries` dangling, which is why the list is looked up again below.
    if (cache.size() > kTranslationsKept) {
        // Programs that build texts with values in them would grow it without end.
        cache.clear();
        cache[sql] = {};
    }
    std::vector<CachedTranslation>& kept = cache[sql];
    // Several catalogues answering alike keep one entry per dialect; a changed answer
    // replaces the old entries of that dialect.
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](const CachedTranslation& e) {
                                  return e.kind == dialect.kind &&
                                         e.schemaPrefix == dialect.schemaPrefix;
                              }),
               kept.end());
    // The recorded questions are moved out of the translator, and the result is copied into the
    // cache and also returned.
    kept.push_back(CachedTranslation{dialect.kind, dialect.schemaPrefix,
                                     std::move(translator.m_lookups), result});
    return result;
}

} // namespace db
