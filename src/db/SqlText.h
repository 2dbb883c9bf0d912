#pragma once

#include "Catalog.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

enum class BackendKind { Sqlite, Postgres };

// How names and parameters are spelled on one backend.
struct Dialect {
    BackendKind kind = BackendKind::Sqlite;
    // PostgreSQL only: put in front of every schema name, so that test runs can keep their
    // databases apart on one server ("t42_" gives t42_sales).
    QString schemaPrefix;
};

// The backend's name of `database..object` (both already canonical): on SQLite the one table
// SALES__tbFoo of the single file, on PostgreSQL the object tbFoo of the schema sales.
QString backendObjectName(const Dialect& dialect, const QualifiedName& name);
// The backend's name of the database's own namespace (PostgreSQL schema), empty on SQLite.
QString backendSchemaName(const Dialect& dialect, const QString& database);

// `name` when it is a plain object name that may be put into a statement's text: ASCII letters,
// digits and _, not starting with a digit, at most 63 characters. Anything else throws
// platform::Error (InvalidProcedureCall). For names the program reads from its own tables
// (a department's request or result table); typed text is bound, never named.
QString checkedIdentifier(const QString& name);

// A statement rewritten for one backend.
struct TranslatedSql {
    QString sql;
    // Parameter i (1-based) is called paramNames[i - 1]; empty for positional parameters.
    QStringList paramNames;
    // Identifiers as the statement spells them, by lower-case spelling: PostgreSQL reports
    // result columns in lower case and the layer gives them back their written spelling.
    QHash<QString, QString> spellings;
};

enum class SqlMode {
    Statement, // one statement with parameters ?, ?N, :name, @name
    Script     // several statements without parameters (schema files)
};

// Rewrites a statement written in the portable notation for one backend, outside string
// literals and comments:
// - `DATABASE..object` and `DATABASE.dbo.object` (any case, aliases resolved through the
//   catalogue) become the backend's object name; names in [brackets] become "quoted" names;
// - parameters are numbered in order of first appearance (a repeated name keeps its number)
//   and written as ?N (SQLite) or $N (PostgreSQL);
// - on PostgreSQL LIKE becomes ILIKE, so that LIKE ignores case on both backends, and quoted
//   names are folded to lower case like unquoted ones;
// - on SQLite FOR UPDATE is left out: its write transaction already holds the whole database;
// - the neutral column types of CREATE TABLE, ALTER TABLE ... ADD and CAST(... AS type) become
//   the backend's (see translateType).
TranslatedSql translateSql(const QString& sql, const Catalog& catalog, const Dialect& dialect,
                           SqlMode mode = SqlMode::Statement);

// The neutral type words the schema is written in and what each backend makes of them:
//   TEXT NOCASE         text compared without regard to case: TEXT COLLATE NOCASE / citext
//   TEXT                text compared exactly
//   INTEGER             64-bit integer (also Boolean 0/1): INTEGER / bigint
//   INTEGER PRIMARY KEY [AUTOINCREMENT]   a key the database numbers: as written / bigint identity
//   REAL                double: REAL / double precision
//   MONEY, CURRENCY     an amount: NUMERIC / numeric(19,4)
//   DATETIME            a date and time, read back as QDateTime: DATETIME / timestamp(3)
//   DATE                a date, read back as QDateTime at midnight: DATE / date
//   BIT, BOOLEAN        INTEGER 0/1 on both
//   BLOB                bytes: BLOB / bytea
// Other words (VARCHAR(n), NUMERIC(p,s) ...) are left as written.
// Returns the backend's type for `words` (upper-cased type words), or an empty text when they
// are not a neutral type.
QString translateType(const QStringList& words, BackendKind kind);

} // namespace db
