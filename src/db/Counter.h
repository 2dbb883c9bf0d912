#pragma once

#include "Connection.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace db {

// Draws a number from a counter kept in `column` of `table` (DATABASE..object): returns the
// value stored and leaves it one higher, in one statement, so two workstations never draw the
// same number. `where` picks the counter's row (with `parameters`); without it the table must be
// a single-row counter table. A Null counter counts as `nullValue`.
// Returns nullopt when no row matched (nothing is written); throws when more than one row
// matched, which would advance several counters at once. Call it inside the caller's
// Transaction, so that a save that fails later gives the number back.
// `table`, `column` and `where` are the program's own texts, never typed text.
std::optional<qlonglong> drawCounter(Connection& connection, const QString& table,
                                     const QString& column, const QString& where = {},
                                     const QVariantList& parameters = {}, qlonglong nullValue = 0);

// Draws a number as drawCounter does, but takes the counter's row only at the end of the
// transaction, so that no other workstation waits for it while this transaction goes on (over a
// network that may stop): on the server the value is read now, without a lock, and the counter
// is moved on by a statement sent with the outermost COMMIT, in the same exchange, only when
// nobody drew from it meanwhile. When somebody did, the COMMIT fails with errnum::Conflict and
// nothing of the transaction is kept: run it in withCounterTransaction, which runs it again.
// Numbers drawn again from the same counter row in the same transaction follow the first; a
// level of the transaction rolled back gives its numbers back. On the embedded file, whose
// writing transaction holds the write lock from its start, it is drawCounter.
std::optional<qlonglong> drawCounterAtCommit(Connection& connection, const QString& table,
                                             const QString& column, const QString& where = {},
                                             const QVariantList& parameters = {},
                                             qlonglong nullValue = 0);

} // namespace db
