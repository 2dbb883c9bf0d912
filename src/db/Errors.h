#pragma once

#include <platform/runtime/Error.h>

#include <QString>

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

namespace db {

// What a person at the workstation is told of a failure of `cause`, in plain words, whether the
// statement read or wrote. Empty for Unclassified and OutcomeUnknown: such errors say it in
// words of their own.
QString causeText(platform::ErrorCause cause);

// A failure that a database engine reported, sorted by `cause`. It says the cause's plain words,
// or `ownWords` where the database spoke for itself (the message of a trigger); the engine's own
// text, with its code, is the detail for the log.
platform::Error engineError(long number, platform::ErrorCause cause, const QString& engineText,
                            const QString& ownWords = {});

// The one message of a save that failed: what went wrong, as the error says it (never the
// statement or the engine's text), then "Nothing was saved." (unless the error says so already).
// An outcome the database may have kept (OutcomeUnknown) is said as the error says it.
QString saveFailureText(const platform::Error& error);

} // namespace db
