#include "LongStatements.h"

#include "Connection.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>

namespace db {

void withLongStatements(Connection& connection, const std::function<void()>& fn)
{
    if (connection.kind() != BackendKind::Postgres) {
        fn();
        return;
    }
    // statement_timeout only: lock_timeout stays at CommandTimeout.
    connection.executeScript(QStringLiteral("SET statement_timeout = 0"));
    try {
        fn();
    } catch (...) {
        try {
            connection.setCommandTimeout(connection.CommandTimeout());
        } catch (const platform::Error& e) {
            // The connection may be the reason fn failed; fn's error says more.
            RIS_LOG_CAUGHT(e);
        }
        throw;
    }
    connection.setCommandTimeout(connection.CommandTimeout());
}

} // namespace db
