#include "ConnectionCheck.h"

#include <db/Connection.h>

namespace components {

bool canReadTables(db::Connection& connection, const QStringList& tables)
{
    if (connection.State() != db::Connection::StateOpen)
        return false;
    for (const QString& table : tables) {
        if (!connection.hasObject(table))
            return false;
    }
    return true;
}

} // namespace components
