#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace components {

// True when the connection is open and every table (DATABASE..object, the component's own
// constants) can be read. Run it outside a transaction: on PostgreSQL a failed read would end
// the caller's transaction.
bool canReadTables(db::Connection& connection, const QStringList& tables);

} // namespace components
