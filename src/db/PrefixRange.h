#pragma once

#include <QString>

#include <optional>

namespace db {

class Connection;

// The texts that begin with `typed` (case aside) as one range of an index on the column, for a
// search by the beginning of a name: `column >= from AND column < below`, beside the statement's
// own `column LIKE typed || '%'`, which no index reads on the server (LIKE there compares without
// regard to case, and a bound pattern is not known when the statement is planned). Exactly the
// texts that begin so lie in the range where the database keeps beginnings together
// (Connection::keepsBeginningsTogether). Nothing when it does not, or when `typed` is empty or
// holds a wildcard or LIKE's escape: the LIKE alone then says what matches.
struct PrefixRange {
    QString from;
    QString below;
};
std::optional<PrefixRange> prefixRange(Connection& conn, const QString& typed);

} // namespace db
