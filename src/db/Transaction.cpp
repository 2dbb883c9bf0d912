/*
 * Transaction ties a guard's lifetime to the connection's begin, commit and rollback calls, and
 * pauseBeforeAttempt gives the randomized growing wait between retried transactions.
 */
#include "Transaction.h"

#include <platform/runtime/SoftAssert.h>

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace db {

Transaction::Transaction(Connection& connection, TransactionKind kind) : m_connection(connection)
{
    m_connection.beginTransaction(kind);
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const platform::Error&) {
        // The connection has recorded it in Errors(); a destructor has nobody to tell.
        RIS_ASSERT(!"transaction rollback failed", return );
    }
}

void Transaction::commit()
{
    RIS_ASSERT(m_active, return );
    // If commit throws, m_active stays true and the destructor rolls back.
    m_connection.commitTransaction();
    m_active = false;
}

void Transaction::rollback()
{
    RIS_ASSERT(m_active, return );
    // Cleared before rolling back, so a throwing rollback leaves the guard inactive and it is not
    // tried again.
    m_active = false;
    m_connection.rollbackTransaction();
}

void pauseBeforeAttempt(int attempt)
{
    // bounded(most) gives 0 to most − 1, so attempt 2 sleeps 1–4 ms, attempt 3 1–8 ms, and attempt
    // 6 on 1–64 ms.
    const int most = 1 << std::min(attempt, 6); // up to 64 ms
    QThread::msleep(QRandomGenerator::global()->bounded(most) + 1);
}

} // namespace db
