#pragma once

namespace db {
class Connection;
}

namespace hospital {

// Gives the connection the hospital catalogue (registerCatalog) and registers every stand-in
// procedure and scalar function of the hospital databases with it (they survive Close/Open).
// Call before opening, or before createSchema, so that the functions exist on the new database.
// On PostgreSQL call conn.createFunctionDefinitions() after the schema exists.
//
// A stand-in is C++ over the connection: it reads its arguments as the texts the callers send,
// runs bound statements, and returns its columns in the documented order. Each argument count a
// caller uses is registered on its own; the connection runs every call in a transaction of its
// own, so a stand-in changes everything or nothing. A stand-in that only reads is registered as
// reading and runs in a read-only transaction. One that writes is correct without any lock
// shared by all workstations: it writes in one statement, through a unique key, or after
// locking the rows it read (SELECT ... FOR UPDATE).
void registerStandIns(db::Connection& conn);

} // namespace hospital
