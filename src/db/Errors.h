#pragma once

#include <platform/runtime/Error.h>

// The database layer's names for the numbers of platform::errnum that it raises.
namespace db::errnum {
constexpr long Statement = platform::errnum::DbStatement;
constexpr long Timeout = platform::errnum::DbTimeout;
constexpr long Connection = platform::errnum::DbConnection;
constexpr long Conflict = platform::errnum::DbConflict;
constexpr long NoSuchProcedure = platform::errnum::NoSuchProcedure;
constexpr long NoSuchField = platform::errnum::NoSuchField;
constexpr long NoCurrentRecord = platform::errnum::NoCurrentRecord;
} // namespace db::errnum
