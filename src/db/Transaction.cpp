#include "Transaction.h"

#include <platform/runtime/SoftAssert.h>

namespace db {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.beginTransaction();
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
    m_connection.commitTransaction();
    m_active = false;
}

void Transaction::rollback()
{
    RIS_ASSERT(m_active, return );
    m_active = false;
    m_connection.rollbackTransaction();
}

} // namespace db
