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
    for (const Write& w : m_writes)
        giveUp(w, QStringLiteral("the log-in ended"));
}

bool PendingWrites::write(db::Connection& conn, Write write)
{
    // Inside a transaction the waiting writes are not tried (they would go with whatever
    // becomes of it); a new one waits behind them, to keep their order.
    const bool inTransaction = conn.transactionDepth() > 0;
    if (!m_writes.empty() && (inTransaction || retry(conn) > 0)) {
        platform::writeErrorLog(QStringLiteral("Waits behind earlier writes: %1").arg(write.what),
                                __FILE__, __LINE__);
        m_writes.push_back(std::move(write));
    } else {
        bool away = false;
        if (attempt(conn, write, away))
            return true;
        m_writes.push_back(std::move(write));
    }
    while (int(m_writes.size()) > kMaxWaiting) {
        giveUp(m_writes.front(), QStringLiteral("too many writes wait"));
        m_writes.pop_front();
    }
    return false;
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
        RIS_LOG_CAUGHT(e);
        ++write.failures;
        if (e.Cause() == platform::ErrorCause::OutcomeUnknown && !write.repeatable) {
            // Another try could write it twice.
            platform::writeErrorLog(
                QStringLiteral("May not have been written, and is not tried again: %1")
                    .arg(write.what),
                __FILE__, __LINE__);
            return true;
        }
        if (databaseAway(e.Cause()) || e.Cause() == platform::ErrorCause::OutcomeUnknown) {
            databaseAwayNow = true;
        } else if (write.failures >= kMaxFailures) {
            giveUp(write, QStringLiteral("the database refused it %1 times").arg(write.failures));
            return true;
        }
        platform::writeErrorLog(
            QStringLiteral("Not written, to be tried again: %1").arg(write.what), __FILE__,
            __LINE__);
        return false;
    }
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
    PendingWrites& writes = pendingWrites();
    if (writes.waiting() > 0)
        writes.retry(prog().db());
}

} // namespace shared
