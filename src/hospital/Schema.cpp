/*
 * Reads each database's SQL script from the Qt resources, keeps the lines for the connection's
 * backend, splits the text into statements and tags each with its kind and object name.
 * createSchema runs every statement in one immediate transaction and records SchemaVersion; with
 * Indexes::Defer it skips the index statements, and a createIndexes overload builds them later,
 * either on one connection or spread over several threads. upgradeSchema compares the scripts with
 * the live database and adds missing tables, columns and indexes. It also runs the listed index
 * drops and rebuilds views, triggers and rules, all in one transaction, and returns text
 * describing the table and column changes.
 */
#include "Schema.h"

#include <hospital/names/Databases.h>

#include <db/Connection.h>
#include <db/Errors.h>
#include <db/LongStatements.h>
#include <db/Transaction.h>
#include <platform/runtime/ErrorLog.h>

#include <QFile>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <QRegularExpression>

// Qt's resource initialiser must be named outside any namespace.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace hospital {
namespace {

// Holds a single row: recordVersion deletes the old row before inserting, and schemaVersion reads
// MAX(Version).
const QString kVersionTable = QStringLiteral("DEDUVUROZ..tbSchemaVersion");

struct ColumnDef {
    QString name;
    QString definition;
};

// Every schema failure is reported as a db::errnum::Statement error, with the file name as its
// source where there is one.
platform::Error schemaError(const QString& description, const QString& source = {})
{
    return platform::Error(db::errnum::Statement, description, source);
}

// Splits a script at the semicolons that end statements: not inside quotes, brackets or comments,
// nor inside a BEGIN ... END (or CASE ... END) of a trigger body.
QStringList splitStatements(const QString& text)
{
    QStringList out;
    QString current;
    // depth counts open BEGIN or CASE words against END, so a semicolon inside a trigger body
    // stays in its statement. For "BEGIN UPDATE x SET a = 1; END;" depth is 1 at the first
    // semicolon and 0 at the second, giving one statement.
    int depth = 0;
    QString word;
    // Runs before any character that cannot be part of a word, so a keyword is judged only once it
    // is complete. An END at depth 0 is ignored, so the count never goes negative.
    auto endWord = [&] {
        const QString w = word.toUpper();
        if (w == QLatin1String("BEGIN") || w == QLatin1String("CASE"))
            ++depth;
        else if (w == QLatin1String("END") && depth > 0)
            --depth;
        word.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The comment text is dropped; i lands on the newline, which the loop's ++i then skips, so
        // a newline is appended in its place to keep the next line separate.
        if (c == QLatin1Char('-') && text.mid(i, 2) == QLatin1String("--")) {
            endWord();
            const qsizetype eol = text.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? text.size() : eol;
            current += QLatin1Char('\n');
            continue;
        }
        // Quoted or bracketed text is copied whole, semicolons included, and an unclosed quote
        // copies the rest of the script. For a doubled quote '' the first quote closes the run and
        // the second opens a new one, so the text still comes out unchanged.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            endWord();
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = text.indexOf(close, i + 1);
            const qsizetype stop = end < 0 ? text.size() - 1 : end;
            current += text.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            word += c;
            current += c;
            continue;
        }
        endWord();
        // The split semicolon is added back to each statement, and statements that are blank after
        // trimming are dropped.
        if (c == QLatin1Char(';') && depth == 0) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed() + QLatin1Char(';');
            current.clear();
            continue;
        }
        current += c;
    }
    endWord();
    // Trailing text with no final semicolon is still a statement, kept without one.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

SchemaStatement classify(const QString& sql)
{
    // Captures the object kind and a name written as DB..name, DB.dbo.name or a bare name.
    static const QRegularExpression head(
        QStringLiteral(
            R"(^\s*CREATE\s+(?:OR\s+REPLACE\s+)?(?:UNIQUE\s+)?(TABLE|VIEW|INDEX|TRIGGER|RULE)\s+)"
            R"(([A-Za-z0-9_]+(?:\.\.|\.dbo\.)?[A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the "DROP INDEX IF EXISTS DB..name" form is recognised, so the upgrade can check that
    // the index exists before dropping it.
    static const QRegularExpression drop(
        QStringLiteral(R"(^\s*DROP\s+INDEX\s+IF\s+EXISTS\s+([A-Za-z0-9_]+\.\.[A-Za-z0-9_]+))"),
        QRegularExpression::CaseInsensitiveOption);
    SchemaStatement s;
    s.sql = sql;
    if (const auto d = drop.match(sql); d.hasMatch()) {
        s.kind = SchemaStatement::Kind::Drop;
        s.object = d.captured(1);
        return s;
    }
    const auto m = head.match(sql);
    // A statement that matches neither pattern leaves this function with no object set.
    if (!m.hasMatch())
        return s;
    const QString kind = m.captured(1).toUpper();
    s.object = m.captured(2);
    s.kind = kind == QLatin1String("TABLE")     ? SchemaStatement::Kind::Table
             : kind == QLatin1String("VIEW")    ? SchemaStatement::Kind::View
             : kind == QLatin1String("INDEX")   ? SchemaStatement::Kind::Index
             : kind == QLatin1String("TRIGGER") ? SchemaStatement::Kind::Trigger
                                                : SchemaStatement::Kind::Rule;
    return s;
}

// The column definitions of a CREATE TABLE statement (table constraints left out).
QList<ColumnDef> columnsOf(const QString& createTable)
{
    // The body runs from the first '(' to the last ')'. A statement without both is treated as
    // having no columns.
    const qsizetype open = createTable.indexOf(QLatin1Char('('));
    const qsizetype close = createTable.lastIndexOf(QLatin1Char(')'));
    QList<ColumnDef> out;
    if (open < 0 || close < open)
        return out;
    const QString body = createTable.mid(open + 1, close - open - 1);
    QStringList items;
    QString item;
    // Commas are split only at parenthesis depth 0 outside brackets, so "B DECIMAL(10, 2)" stays
    // one item.
    int parens = 0;
    bool inBracket = false;
    for (QChar c : body) {
        if (c == QLatin1Char('['))
            inBracket = true;
        else if (c == QLatin1Char(']'))
            inBracket = false;
        else if (!inBracket && c == QLatin1Char('('))
            ++parens;
        else if (!inBracket && c == QLatin1Char(')'))
            --parens;
        if (c == QLatin1Char(',') && parens == 0 && !inBracket) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    items << item.trimmed();
    static const QStringList constraints = {QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                            QStringLiteral("CONSTRAINT"), QStringLiteral("CHECK"),
                                            QStringLiteral("FOREIGN")};
    // For "(A INT, B DECIMAL(10, 2), PRIMARY KEY (A))" the items are "A INT", "B DECIMAL(10, 2)"
    // and "PRIMARY KEY (A)". The last is dropped because its first word is PRIMARY.
    for (const QString& it : items) {
        if (it.isEmpty())
            continue;
        // A bracketed name keeps its brackets; any other name is the first word of the item.
        const QString name = it.startsWith(QLatin1Char('['))
                                 ? it.left(it.indexOf(QLatin1Char(']')) + 1)
                                 : it.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
        if (constraints.contains(name.toUpper()))
            continue;
        out << ColumnDef{name, it};
    }
    return out;
}

void recordVersion(db::Connection& conn)
{
    // Both callers run this inside their immediate transaction, so the version changes together
    // with the schema.
    conn.execute(QStringLiteral("DELETE FROM ") + kVersionTable);
    conn.execute(QStringLiteral("INSERT INTO ") + kVersionTable +
                     QStringLiteral(" (Version, UpgradedOn) VALUES (?, ?)"),
                 {SchemaVersion, conn.serverNow()});
}

QString ifNotExists(QString createIndex)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\s*CREATE\s+(?:UNIQUE\s+)?INDEX\s+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    // For "CREATE UNIQUE INDEX DB..ix ON ..." this gives "CREATE UNIQUE INDEX IF NOT EXISTS DB..ix
    // ON ...", so rebuilding an index that already exists does nothing.
    return createIndex.replace(re, QStringLiteral("\\1IF NOT EXISTS "));
}

// Whether the index DATABASE..name is in the database, asked of the backend's catalogue.
bool indexExists(db::Connection& conn, const QString& name)
{
    const qsizetype at = name.indexOf(QLatin1String(".."));
    // The part before ".." is the database and the part after is the index; backendName turns the
    // pair into the name the backend uses.
    const QString backendName = conn.backendName(name.left(at), name.mid(at + 2));
    if (conn.kind() == db::BackendKind::Sqlite)
        return !conn.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' "
                                          "AND name = ?1 COLLATE NOCASE"),
                           {backendName})
                    .Eof();
    // On other backends the mapped name is lowercased and compared with schemaname.indexname.
    return !conn.query(QStringLiteral("SELECT 1 FROM pg_indexes "
                                      "WHERE schemaname || '.' || indexname = ?"),
                       {backendName.toLower()})
                .Eof();
}

// The table (DATABASE..table) a CREATE INDEX statement indexes.
QString indexedTable(const QString& createIndex)
{
    static const QRegularExpression on(QStringLiteral(R"(\sON\s+([A-Za-z0-9_]+\.\.[A-Za-z0-9_]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Returns an empty string when the ON target is not in DB..table form; such a table then gets
    // no ANALYZE during the upgrade.
    return on.match(createIndex).captured(1);
}

} // namespace

const QStringList& schemaDatabases()
{
    // The order of this list is the order in which createSchema, createIndexes and upgrade run the
    // scripts.
    static const QStringList names = {
        Database::PatientData, Database::BuildFile,  Database::Billing,  Database::Station,
        Database::Inventory,   Database::Laboratory, Database::Password, Database::ClinicalArea,
        Database::Register,    Database::Prepaid,    Database::Nuclear,  Database::Cardio,
        Database::Deduvuroz};
    return names;
}

QString schemaText(const QString& database, db::BackendKind backend)
{
    initSchemaResources();
    QFile file(QStringLiteral(":/hospital/schema/%1.sql").arg(database));
    if (!file.open(QIODevice::ReadOnly))
        throw schemaError(
            QStringLiteral("There is no schema file for the database %1.").arg(database),
            file.fileName());
    // Lines after "-- @sqlite" are kept only on SQLite, and lines after "-- @postgresql" only on
    // other backends, until "-- @end". The marker lines themselves are never output.
    const QString wanted = backend == db::BackendKind::Sqlite ? QStringLiteral("-- @sqlite")
                                                              : QStringLiteral("-- @postgresql");
    QString out;
    bool keep = true;
    // Lines between "-- @each NAME ..." and "-- @end each" stand once per name, with {each}
    // replaced by it: the section views share one text of their write-through triggers.
    std::optional<QStringList> eachNames;
    QString eachText;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString marker = line.trimmed();
        if (marker == QLatin1String("-- @sqlite") || marker == QLatin1String("-- @postgresql")) {
            keep = marker == wanted;
            continue;
        }
        if (marker == QLatin1String("-- @end")) {
            keep = true;
            continue;
        }
        if (marker.startsWith(QLatin1String("-- @each "))) {
            // "-- @each A B" collects the lines that follow, and "-- @end each" emits them once
            // with {each} replaced by A and once with B.
            eachNames = marker.mid(9).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            eachText.clear();
            continue;
        }
        if (marker == QLatin1String("-- @end each")) {
            // Lines inside a section for the other backend were never collected, so this block
            // adds nothing for them.
            if (keep && eachNames) {
                for (const QString& name : *eachNames)
                    out += QString(eachText).replace(QLatin1String("{each}"), name);
            }
            eachNames.reset();
            continue;
        }
        if (!keep)
            continue;
        if (eachNames)
            eachText += line + QLatin1Char('\n');
        else
            out += line + QLatin1Char('\n');
    }
    return out;
}

QList<SchemaStatement> schemaStatements(const QString& database, db::BackendKind backend)
{
    QList<SchemaStatement> out;
    for (const QString& sql : splitStatements(schemaText(database, backend)))
        out << classify(sql);
    return out;
}

void createSchema(db::Connection& conn, Indexes indexes)
{
    // Every database's statements run in one immediate transaction, followed by the version row.
    db::withImmediateTransaction(conn, [&] {
        for (const QString& database : schemaDatabases()) {
            for (const SchemaStatement& s : schemaStatements(database, conn.kind())) {
                if (s.kind == SchemaStatement::Kind::Index && indexes == Indexes::Defer)
                    continue;
                conn.executeScript(s.sql);
            }
        }
        recordVersion(conn);
    });
}

void createIndexes(db::Connection& conn)
{
    // Because of IF NOT EXISTS, indexes already built are skipped, so this can run after a
    // deferred createSchema or after an interrupted build.
    db::withLongStatements(conn, [&] {
        db::withImmediateTransaction(conn, [&] {
            for (const QString& database : schemaDatabases()) {
                for (const SchemaStatement& s : schemaStatements(database, conn.kind())) {
                    if (s.kind == SchemaStatement::Kind::Index)
                        conn.executeScript(ifNotExists(s.sql));
                }
            }
        });
    });
}

void createIndexes(db::Connection& conn, const std::vector<db::Connection*>& others)
{
    // Statements are read for conn's backend, so every connection in others is used as if it were
    // the same kind.
    QStringList statements;
    for (const QString& database : schemaDatabases()) {
        for (const SchemaStatement& s : schemaStatements(database, conn.kind())) {
            if (s.kind == SchemaStatement::Kind::Index)
                statements << ifNotExists(s.sql);
        }
    }
    // next++ returns the old value, so each index goes to exactly one session. With 5 indexes and
    // three sessions, they first take 0, 1 and 2, and whichever finishes first takes 3.
    std::atomic<qsizetype> next{0};
    std::mutex guard;
    std::optional<platform::Error> failure;
    const auto build = [&](db::Connection& session) {
        for (qsizetype i = next++; i < statements.size(); i = next++) {
            {
                const std::lock_guard<std::mutex> lock(guard);
                if (failure)
                    return;
            }
            try {
                db::withLongStatements(session, [&] { session.executeScript(statements[i]); });
            } catch (const platform::Error& e) {
                RIS_LOG_CAUGHT(e);
                const std::lock_guard<std::mutex> lock(guard);
                // Only the first error is kept and rethrown; later errors are only logged.
                if (!failure)
                    failure = e;
                return;
            }
        }
    };
    std::vector<std::thread> sessions;
    for (db::Connection* other : others)
        sessions.emplace_back(build, std::ref(*other));
    // The calling thread is one of the sessions, using conn.
    build(conn);
    // All threads are joined before statements, next, guard and failure go out of scope, and only
    // then is the error rethrown.
    for (std::thread& t : sessions)
        t.join();
    if (failure)
        throw *failure;
}

int schemaVersion(db::Connection& conn)
{
    // Asked with the database's other tables, which a log-in's components check next.
    if (!conn.hasObjects({kVersionTable}))
        return 0;
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT MAX(Version) AS Version FROM ") + kVersionTable);
    // Returns 0 when the version table is missing or has no rows; upgrade refuses such a database.
    return rs.Eof() ? 0 : int(rs.integer(0));
}

namespace {

QStringList upgrade(db::Connection& conn)
{
    // Only a database created by createSchema, which records a version, can be upgraded. A newer
    // version is refused so that an older program does not change it.
    const int version = schemaVersion(conn);
    if (version == 0)
        throw schemaError(QStringLiteral("The database is not a hospital database: it records no "
                                         "schema version."));
    if (version > SchemaVersion)
        throw schemaError(QStringLiteral("The database has schema version %1, newer than this "
                                         "program's %2.")
                              .arg(version)
                              .arg(SchemaVersion));

    // Find what is missing first, outside the transaction, then change everything in one.
    struct Step {
        QString sql;
        QString change;
    };
    QList<Step> steps;
    QList<SchemaStatement> derived; // views, triggers and rules: rebuilt, they hold no rows
    QStringList newlyIndexed;       // tables that get an index: their statistics are read again
    for (const QString& database : schemaDatabases()) {
        for (const SchemaStatement& s : schemaStatements(database, conn.kind())) {
            switch (s.kind) {
            case SchemaStatement::Kind::Table: {
                // A missing table is created whole from its statement.
                if (!conn.hasObject(s.object)) {
                    steps << Step{s.sql, QStringLiteral("table %1 added").arg(s.object)};
                    break;
                }
                // An existing table gets only the columns it lacks, each added with its full
                // definition, e.g. "ALTER TABLE DB..X ADD COLUMN B DECIMAL(10, 2)". Existing
                // columns whose definition differs are left as they are.
                for (const ColumnDef& c : columnsOf(s.sql)) {
                    if (!conn.hasColumn(s.object, c.name))
                        steps << Step{
                            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(s.object, c.definition),
                            QStringLiteral("column %1 added to %2").arg(c.name, s.object)};
                }
                break;
            }
            case SchemaStatement::Kind::Index:
                if (!indexExists(conn, s.object)) {
                    // Index and drop steps carry no change text, so they do not appear in the
                    // returned list.
                    steps << Step{ifNotExists(s.sql), {}};
                    const QString table = indexedTable(s.sql);
                    if (!table.isEmpty() && !newlyIndexed.contains(table))
                        newlyIndexed << table;
                }
                break;
            case SchemaStatement::Kind::Drop:
                if (indexExists(conn, s.object))
                    steps << Step{s.sql, {}};
                break;
            case SchemaStatement::Kind::View:
            case SchemaStatement::Kind::Trigger:
            case SchemaStatement::Kind::Rule:
                derived << s;
                break;
            case SchemaStatement::Kind::Other:
                break;
            }
        }
    }

    QStringList changes;
    db::withImmediateTransaction(conn, [&] {
        // Views and triggers are dropped in reverse script order, so an object built on an earlier
        // one is dropped first. Rules are not dropped here; they are replaced by CREATE OR REPLACE
        // below.
        for (auto it = derived.crbegin(); it != derived.crend(); ++it) {
            if (it->kind == SchemaStatement::Kind::View)
                conn.executeScript(QStringLiteral("DROP VIEW IF EXISTS %1").arg(it->object));
            else if (it->kind == SchemaStatement::Kind::Trigger)
                conn.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(it->object));
        }
        // The table, column and index steps run between dropping and rebuilding the derived
        // objects, so these are recreated against the upgraded tables.
        for (const Step& step : steps) {
            conn.executeScript(step.sql);
            if (!step.change.isEmpty())
                changes << step.change;
        }
        // The planner weighs a new index by the table's statistics: without them it may take
        // the new index where an old one reads far fewer rows.
        for (const QString& table : newlyIndexed)
            conn.executeScript(QStringLiteral("ANALYZE ") + table);
        // Rebuilt in script order, the reverse of the drops.
        for (const SchemaStatement& s : derived) {
            QString sql = s.sql;
            if (s.kind == SchemaStatement::Kind::Rule)
                sql.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+RULE"),
                                               QRegularExpression::CaseInsensitiveOption),
                            QStringLiteral("CREATE OR REPLACE RULE"));
            conn.executeScript(sql);
        }
        // The version is recorded in the same transaction as the changes it describes.
        recordVersion(conn);
    });
    return changes;
}

} // namespace

QStringList upgradeSchema(db::Connection& conn)
{
    // An index over years of requests may take minutes to build.
    QStringList changes;
    db::withLongStatements(conn, [&] { changes = upgrade(conn); });
    return changes;
}

} // namespace hospital
