#include "Catalog.h"

#include "Schema.h"

#include <db/Connection.h>

namespace hospital {

db::Catalog catalog()
{
    db::Catalog c;
    for (const QString& database : schemaDatabases())
        c.addDatabase(database);
    const QString main = QStringLiteral("DEDUVUROZ");
    c.setDefaultDatabase(main);
    c.addDatabaseAlias(QStringLiteral("radiology"), main);
    c.addObjectAlias(main, QStringLiteral("tbradiologyrevenues"), main,
                     QStringLiteral("tbDeduvurozRevenues"));
    c.addObjectAlias(main, QStringLiteral("tbradiologyrequests"), main,
                     QStringLiteral("tbDeduvurozRequests"));
    // The nuclear log book is printed from NUCLEAR but written in DEDUVUROZ: one set of rows.
    c.addObjectAlias(QStringLiteral("NUCLEAR"), QStringLiteral("tbNucLogBook"), main,
                     QStringLiteral("tbNucLogBook"));
    return c;
}

void registerCatalog(db::Connection& conn)
{
    conn.setCatalog(catalog());
}

} // namespace hospital
