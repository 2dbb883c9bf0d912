/*
 * Counts open write transactions in one process-wide integer; each OpenWriteTransaction adds one
 * while it lives.
 */
#include "WriteTransactions.h"

namespace platform {

namespace {
int g_open = 0;
} // namespace

OpenWriteTransaction::OpenWriteTransaction()
{
    ++g_open;
}

OpenWriteTransaction::~OpenWriteTransaction()
{
    --g_open;
}

int openWriteTransactions()
{
    return g_open;
}

} // namespace platform
