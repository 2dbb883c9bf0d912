#pragma once

#include <functional>

namespace db {

class Connection;

// Runs fn with no limit on how long one statement of `connection` may run: for the long
// statements of a bulk load or a schema upgrade (rows copied by the hundred thousand, an index
// built over years of requests, ANALYZE), which CommandTimeout would cut. Waiting for another
// session's lock still ends after CommandTimeout (PostgreSQL's lock_timeout), so an upgrade
// never keeps the workstations' sessions queued behind it for long. SQLite limits only the lock
// wait: nothing changes there. Call it outside a transaction (one rolled back takes the setting
// back with it). Afterwards, whether fn returned or threw, a statement is limited to
// CommandTimeout again; when fn threw, its error is the one that goes on.
void withLongStatements(Connection& connection, const std::function<void()>& fn);

} // namespace db
