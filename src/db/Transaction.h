#pragma once

#include "Connection.h"
#include "Errors.h"

#include <QDeadlineTimer>

#include <type_traits>
#include <utility>

namespace db {

// A transaction guard. The outermost guard begins a transaction of its kind:
// - Write (the default): on SQLite BEGIN IMMEDIATE, which takes the one write lock at once, so
//   writers run one at a time; on PostgreSQL an ordinary transaction, in which writers of
//   different rows go on side by side. A write there is correct on its own through an atomic
//   counter (drawCounter), a unique key, or a row lock (SELECT ... FOR UPDATE, which SQLite
//   ignores); a "Max + 1" read and written back needs withSerializableTransaction.
// - Serializable: as Write on SQLite; serializable on PostgreSQL.
// - ReadOnly: reads one consistent state, takes no write lock and waits for none; a write in it
//   fails.
// Waiting for a lock ends after CommandTimeout with errnum::Timeout.
// A guard inside another is a savepoint of the outer transaction and has its kind.
// commit() ends it explicitly; the destructor rolls back whatever was not committed.
// A statement that fails inside a transaction dooms it: commit() then throws and only rolling
// back is possible, on both backends alike.
class Transaction {
public:
    explicit Transaction(Connection& connection, TransactionKind kind = TransactionKind::Write);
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

// Runs fn() inside a Transaction of `kind` and commits when it returns; an exception rolls back
// and propagates. Returns what fn returns.
template <class Fn>
auto withTransaction(Connection& connection, TransactionKind kind, Fn&& fn)
    -> std::invoke_result_t<Fn&>
{
    Transaction transaction(connection, kind);
    if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
        fn();
        transaction.commit();
    } else {
        auto result = fn();
        transaction.commit();
        return result;
    }
}

// Runs fn() inside a Write transaction (see Transaction).
template <class Fn>
auto withImmediateTransaction(Connection& connection, Fn&& fn) -> std::invoke_result_t<Fn&>
{
    return withTransaction(connection, TransactionKind::Write, fn);
}

// Waits a short, random while before attempt `attempt` (2, 3, ...) of a transaction that
// conflicted, longer after each failed one, so that the ones that collided do not collide
// again at once.
void pauseBeforeAttempt(int attempt);

// Runs fn() inside a transaction of `kind` and commits; when the transaction ends with
// errnum::Conflict, fn runs again from the start in a new one, for as long as a lock wait may
// last (CommandTimeout); then the conflict is thrown. fn must therefore change nothing but the
// database. Outside any transaction, or inside one of the same kind (which then runs again as
// a whole).
template <class Fn>
auto withTransactionRunAgain(Connection& connection, TransactionKind kind, Fn&& fn)
    -> std::invoke_result_t<Fn&>
{
    const QDeadlineTimer deadline(qint64(connection.CommandTimeout()) * 1000);
    for (int attempt = 1;; ++attempt) {
        try {
            return withTransaction(connection, kind, fn);
        } catch (const platform::Error& e) {
            if (e.Number() != errnum::Conflict || connection.transactionDepth() > 0 ||
                deadline.hasExpired())
                throw;
        }
        pauseBeforeAttempt(attempt + 1);
    }
}

// Runs fn() inside a Serializable transaction, for a read-modify-write that no counter, key or
// row lock covers ("Max + 1" numbering): what fn reads stays as read until it commits. On
// PostgreSQL, when the server ends the transaction with errnum::Conflict (another transaction
// changed what this one read), fn runs again from the start (withTransactionRunAgain). Call it
// outside any transaction, or inside a serializable one (which then runs again as a whole).
template <class Fn>
auto withSerializableTransaction(Connection& connection, Fn&& fn) -> std::invoke_result_t<Fn&>
{
    return withTransactionRunAgain(connection, TransactionKind::Serializable, fn);
}

// Runs fn() inside a Write transaction that draws numbers with drawCounterAtCommit: when
// another workstation drew from the same counter first, fn runs again from the start
// (withTransactionRunAgain), and draws the next numbers.
template <class Fn>
auto withCounterTransaction(Connection& connection, Fn&& fn) -> std::invoke_result_t<Fn&>
{
    return withTransactionRunAgain(connection, TransactionKind::Write, fn);
}

} // namespace db
