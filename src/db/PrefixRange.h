#pragma once

#include <QString>

#include <optional>

namespace db {

class Connection;

// The texts that begin with `typed` (case aside) as one range of an index, for a search by the
// beginning of a name, beside the statement's own `column LIKE typed || '%'`, which no index
// reads on the server (LIKE there compares without regard to case, and a bound pattern is not
// known when the statement is planned). SQLite's index of the column orders its texts by their
// codes, case aside, so that the texts of one beginning lie together in it. The server's follows
// the database's collation, which may pass over blanks and marks: there the range is of the
// text in lower case, by the codes of its characters, which an index of
// LOWER(CAST(column AS TEXT)) with the operator class text_pattern_ops reads whatever the
// collation. Nothing when `typed` is empty or holds a wildcard or LIKE's escape: the LIKE alone
// then says what matches.
struct PrefixRange {
    QString from;
    QString below;
    bool lowerCaseKey = false; // the server's form

    // The range as a condition on `column`, its bounds bound by name as :<name>From and
    // :<name>Below.
    QString condition(const QString& column, const QString& name) const;
    // The same with its bounds as two positional marks, `from` then `below`.
    QString condition(const QString& column) const;
};
std::optional<PrefixRange> prefixRange(Connection& conn, const QString& typed);

} // namespace db
