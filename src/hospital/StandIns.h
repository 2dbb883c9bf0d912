#pragma once

namespace db {
class Connection;
}

namespace hospital {

// Registers every stand-in procedure and scalar function of the hospital databases with the
// connection (they survive Close/Open). Call before opening, or before createSchema, so that the
// functions exist on the new database. On PostgreSQL call conn.createFunctionDefinitions() after
// the schema exists.
//
// A stand-in is C++ over the connection: it reads its arguments as the texts the callers send,
// runs bound statements, and returns its columns in the documented order. Each argument count a
// caller uses is registered on its own; the connection runs every call in a transaction of its
// own, so a stand-in changes everything or nothing.
void registerStandIns(db::Connection& conn);

} // namespace hospital
