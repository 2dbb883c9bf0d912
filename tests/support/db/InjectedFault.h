#pragma once

#include <db/Connection.h>

#include <QString>

#include <vector>

namespace db::tests {

// A failure of the database engine that a test makes a statement meet, reported as the engine
// reports it (SQLite's result code, PostgreSQL's SQLSTATE) with the engine's own words.
struct EngineFault {
    const char* name;           // for the trace
    platform::ErrorCause cause; // what the database layer must sort it into
    const char* engineText;     // what the engine says: never shown to the user
};

// The engine failures a save may meet on `kind`: a full disk, a failing disk, a read-only
// database, a record another workstation holds, a refusal by a rule of the data; on PostgreSQL
// also a conflict with another workstation's transaction.
std::vector<EngineFault> engineFaults(db::BackendKind kind);

// While it lives, each row that `operation` ("INSERT", "UPDATE" or "DELETE") writes in `table`
// (DATABASE..object, a table) fails its statement with `fault`; a statement that writes no row
// of it does not fail. A trigger of the table does it, so a procedure's statement fails too.
class InjectedFault {
public:
    InjectedFault(db::Connection& conn, const QString& table, const QString& operation,
                  const EngineFault& fault);
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

private:
    db::Connection& m_conn;
    QString m_drop;
};

} // namespace db::tests
