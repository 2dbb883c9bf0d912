#pragma once

#include <platform/runtime/Error.h>

// Error numbers the database layer raises. They are the numbers the old data-access library gave,
// so a handler that tests Number() reads the same as before.
namespace db::errnum {
// The database refused a statement (syntax, constraint, missing object, aborted transaction).
constexpr long Statement = -2147217900;
// A statement or a lock wait ran longer than the connection's CommandTimeout.
constexpr long Timeout = -2147217871;
// The database could not be opened or the connection is closed.
constexpr long Connection = -2147467259;
// No procedure or function of that database, name and argument count is registered.
constexpr long NoSuchProcedure = 2812;
// A field name or position that the result does not have.
constexpr long NoSuchField = 3265;
// Reading a field with no current record (EOF or BOF).
constexpr long NoCurrentRecord = platform::errnum::NoCurrentRecord;
} // namespace db::errnum
