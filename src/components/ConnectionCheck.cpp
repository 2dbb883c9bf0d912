#include "ConnectionCheck.h"

#include <db/Connection.h>

namespace components {

bool canReadTables(db::Connection& connection, const QStringList& tables)
{
    if (connection.State() != db::Connection::StateOpen)
        return false;
    for (const QString& table : tables) {
        // A missing table is the answer "no", not an error of the caller's.
        try {
            connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        } catch (const platform::Error&) {
            return false;
        }
    }
    return true;
}

} // namespace components
