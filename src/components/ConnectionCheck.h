#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace components {

// True when the connection is open and every table (DATABASE..object, the component's own
// constants) is in the database. Throws platform::Error when the database cannot be asked (a
// lock wait, a lost connection).
bool canReadTables(db::Connection& connection, const QStringList& tables);

} // namespace components
