#include "PendingWrites.h"

#include "Program.h"

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>

namespace shared {
namespace {

// Failures that say the database cannot take writes at the moment, whatever the write.
bool databaseAway(platform::ErrorCause cause)
{
    using platform::ErrorCause;
    switch (cause) {
    case ErrorCause::DiskFull:
    case ErrorCause::DiskError:
    case ErrorCause::ReadOnly:
    case ErrorCause::Unreachable:
    case ErrorCause::Busy:
    case ErrorCause::TimedOut:
    case ErrorCause::Conflict:
        return true;
    default:
        return false;
    }
}

} // namespace

PendingWrites::~PendingWrites()
{
    *m_self = nullptr;
    for (const Write& w : m_writes)
        giveUp(w, QStringLiteral("the log-in ended"));
}

bool PendingWrites::write(db::Connection& conn, Write write)
{
    // What the earlier writes met is told first: one that failed then waits here, ahead of this
    // one.
    conn.tellFailedWrites();
    // Inside a transaction the waiting writes are not tried (they would go with whatever
    // becomes of it); a new one waits behind them, to keep their order.
    const bool inTransaction = conn.transactionDepth() > 0;
    if (!m_writes.empty() && (inTransaction || retry(conn) > 0)) {
        platform::writeErrorLog(QStringLiteral("Waits behind earlier writes: %1").arg(write.what),
                                __FILE__, __LINE__);
        keep(std::move(write));
        return false;
    }
    if (!inTransaction) {
        // Nobody waits for it: it goes with the next exchange, or on its own within moments,
        // and a failure comes back here (at once on the embedded file).
        const auto failed = std::make_shared<bool>(false);
        const std::shared_ptr<PendingWrites*> self = m_self;
        conn.writeAlong(
            [&] { write.run(conn); },
            [self, write, failed](const platform::Error& e) mutable {
                *failed = true;
                bool away = false;
                if (!*self)
                    platform::writeErrorLog(
                        QStringLiteral("Not written, the log-in ended: %1").arg(write.what),
                        __FILE__, __LINE__);
                else if ((*self)->keepAfter(write, e, away))
                    (*self)->keep(std::move(write));
            });
        conn.tellFailedWrites();
        return !*failed;
    }
    bool away = false;
    if (attempt(conn, write, away))
        return true;
    keep(std::move(write));
    return false;
}

void PendingWrites::keep(Write write)
{
    m_writes.push_back(std::move(write));
    while (int(m_writes.size()) > kMaxWaiting) {
        giveUp(m_writes.front(), QStringLiteral("too many writes wait"));
        m_writes.pop_front();
    }
}

int PendingWrites::retry(db::Connection& conn)
{
    // A write tried inside a transaction would go with whatever becomes of that transaction.
    if (conn.transactionDepth() > 0)
        return int(m_writes.size());
    std::deque<Write> left;
    bool away = false;
    while (!m_writes.empty()) {
        Write w = std::move(m_writes.front());
        m_writes.pop_front();
        if (away || !attempt(conn, w, away))
            left.push_back(std::move(w));
    }
    m_writes = std::move(left);
    return int(m_writes.size());
}

bool PendingWrites::attempt(db::Connection& conn, Write& write, bool& databaseAwayNow)
{
    try {
        write.run(conn);
        if (write.failures > 0)
            platform::writeErrorLog(QStringLiteral("Written at last: %1").arg(write.what), __FILE__,
                                    __LINE__);
        return true;
    } catch (const platform::Error& e) {
        return !keepAfter(write, e, databaseAwayNow);
    }
}

bool PendingWrites::keepAfter(Write& write, const platform::Error& e, bool& databaseAwayNow)
{
    RIS_LOG_CAUGHT(e);
    ++write.failures;
    if (e.Cause() == platform::ErrorCause::OutcomeUnknown && !write.repeatable) {
        // Another try could write it twice.
        platform::writeErrorLog(
            QStringLiteral("May not have been written, and is not tried again: %1").arg(write.what),
            __FILE__, __LINE__);
        return false;
    }
    if (databaseAway(e.Cause()) || e.Cause() == platform::ErrorCause::OutcomeUnknown) {
        databaseAwayNow = true;
    } else if (write.failures >= kMaxFailures) {
        giveUp(write, QStringLiteral("the database refused it %1 times").arg(write.failures));
        return false;
    }
    platform::writeErrorLog(QStringLiteral("Not written, to be tried again: %1").arg(write.what),
                            __FILE__, __LINE__);
    return true;
}

void PendingWrites::giveUp(const Write& write, const QString& why)
{
    platform::writeErrorLog(QStringLiteral("Given up (%1): %2").arg(why, write.what), __FILE__,
                            __LINE__);
}

PendingWrites& pendingWrites()
{
    return prog().loginState<PendingWrites>();
}

void retryPendingWrites()
{
    if (!prog().hasUserComponent() || prog().db().State() != db::Connection::StateOpen)
        return;
    // What was sent without waiting and still waits for an exchange goes now; a failure of it
    // comes back to wait with the others.
    try {
        prog().db().sendWaitingWrites();
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
    }
    PendingWrites& writes = pendingWrites();
    if (writes.waiting() > 0)
        writes.retry(prog().db());
}

} // namespace shared
