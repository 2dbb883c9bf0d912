/*
 * Builds the name catalogue used for hospital statements and gives it to a connection: every
 * schema database, DEDUVUROZ as the default and as the target of the radiology alias, and two
 * lowercase radiology table names that resolve to their DEDUVUROZ tables.
 */
#include "Catalog.h"

#include <hospital/names/Databases.h>
#include "Schema.h"

#include <db/Connection.h>

namespace hospital {

db::Catalog catalog()
{
    db::Catalog c;
    for (const QString& database : schemaDatabases())
        c.addDatabase(database);
    // A procedure or object named without a database resolves to DEDUVUROZ.
    c.setDefaultDatabase(Database::Deduvuroz);
    c.addDatabaseAlias(Database::Radiology, Database::Deduvuroz);
    c.addObjectAlias(Database::Deduvuroz, QStringLiteral("tbradiologyrevenues"),
                     Database::Deduvuroz, QStringLiteral("tbDeduvurozRevenues"));
    c.addObjectAlias(Database::Deduvuroz, QStringLiteral("tbradiologyrequests"),
                     Database::Deduvuroz, QStringLiteral("tbDeduvurozRequests"));
    // The nuclear log book is printed from NUCLEAR but written in DEDUVUROZ: one set of rows.
    c.addObjectAlias(Database::Nuclear, QStringLiteral("tbNucLogBook"), Database::Deduvuroz,
                     QStringLiteral("tbNucLogBook"));
    return c;
}

void registerCatalog(db::Connection& conn)
{
    conn.setCatalog(catalog());
}

} // namespace hospital
