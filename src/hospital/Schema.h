#pragma once

#include <db/SqlText.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace hospital {

// Version of the schema this program writes; upgradeSchema brings an older database to it.
inline constexpr int SchemaVersion = 3;

// The hospital databases in the order their schema files run (a view may read an earlier one):
// the one list of them, which the catalogue (hospital/Catalog.h) is made from.
const QStringList& schemaDatabases();

// One statement of a schema file, in the database layer's notation.
struct SchemaStatement {
    // Drop: DROP INDEX IF EXISTS of an index the schema no longer has (an upgrade drops it).
    enum class Kind { Table, View, Index, Trigger, Rule, Drop, Other };
    Kind kind = Kind::Other;
    QString object; // DATABASE..object as the file writes it
    QString sql;
};

// The text of one database's schema file for one backend: the blocks marked for the other
// backend ("-- @sqlite" / "-- @postgresql" up to "-- @end") are left out.
QString schemaText(const QString& database, db::BackendKind backend);
// The statements of that text, in file order.
QList<SchemaStatement> schemaStatements(const QString& database, db::BackendKind backend);

enum class Indexes { Create, Defer };

// Creates every object of every hospital database in an empty database and records the schema
// version, all in one transaction. With Indexes::Defer the indexes wait for createIndexes, which
// makes loading many rows faster. Throws platform::Error when an object already exists.
void createSchema(db::Connection& conn, Indexes indexes = Indexes::Create);
// Creates the indexes of the schema that are missing. Both forms build them without the
// statement time limit (db::withLongStatements): an index over years of requests may take
// minutes.
void createIndexes(db::Connection& conn);
// The same side by side: on `conn` and on `others`, more sessions of the same server database,
// each index in a transaction of its own, so that the server builds several at once. Throws the
// first failure once every session has stopped.
void createIndexes(db::Connection& conn, const std::vector<db::Connection*>& others);

// The schema version the database records; 0 when it has no version table (not a hospital
// database). Whether the table is there is asked of the database's catalogue: a failure to ask
// (a lock wait, a lost connection) throws platform::Error.
int schemaVersion(db::Connection& conn);

// Adds every table, column, view, trigger and index that the schema has and the database lacks,
// drops the indexes the schema retired, keeps every row, and records the version; one
// transaction. Returns one line per change.
// Throws platform::Error for a database without a version (not a hospital database), one written
// by a newer program, or a column that cannot be added to a table that has rows. What is missing
// is asked of the database's catalogue first, then everything is changed in one transaction,
// without the statement time limit (db::withLongStatements).
QStringList upgradeSchema(db::Connection& conn);

} // namespace hospital
