#include "ConnectionCheck.h"

#include <db/Connection.h>

namespace components {

bool canReadTables(db::Connection& connection, const QStringList& tables)
{
    // The components of a log-in check their tables one after another: the connection reads
    // the database's tables once for all of them.
    return connection.State() == db::Connection::StateOpen && connection.hasObjects(tables);
}

} // namespace components
