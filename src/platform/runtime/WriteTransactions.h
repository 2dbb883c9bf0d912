#pragma once

namespace platform {

// A write transaction open now: the database layer holds one from the outermost BEGIN of a
// transaction that may write to its end. While one is open every other writer waits for it,
// on SQLite every other workstation's: nothing may wait for a person then (Wait in ui/Host.h
// checks it).
class OpenWriteTransaction {
public:
    OpenWriteTransaction();
    ~OpenWriteTransaction();
    OpenWriteTransaction(const OpenWriteTransaction&) = delete;
    OpenWriteTransaction& operator=(const OpenWriteTransaction&) = delete;
};

// How many write transactions are open now.
int openWriteTransactions();

} // namespace platform
