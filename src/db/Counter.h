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

} // namespace db
