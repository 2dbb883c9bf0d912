#pragma once

#include "Connection.h"

#include <type_traits>
#include <utility>

namespace db {

// A transaction guard. The outermost guard begins a transaction that takes the write lock at
// once (SQLite BEGIN IMMEDIATE; on PostgreSQL BEGIN and a server lock shared by every
// workstation of the same databases), so write transactions run one at a time on both backends
// and a number read inside one (Max + 1) cannot be read by another workstation before this one
// writes it. Waiting for the lock ends after CommandTimeout with errnum::Timeout.
// A guard inside another is a savepoint.
// commit() ends it explicitly; the destructor rolls back whatever was not committed.
// A statement that fails inside a transaction dooms it: commit() then throws and only rolling
// back is possible, on both backends alike.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Connection& m_connection;
    bool m_active = false;
};

// Runs fn() inside a Transaction and commits when it returns; an exception rolls back and
// propagates. Returns what fn returns.
template <class Fn>
auto withImmediateTransaction(Connection& connection, Fn&& fn) -> std::invoke_result_t<Fn&>
{
    Transaction transaction(connection);
    if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
        fn();
        transaction.commit();
    } else {
        auto result = fn();
        transaction.commit();
        return result;
    }
}

} // namespace db
