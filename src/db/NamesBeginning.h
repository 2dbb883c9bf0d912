#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {

class Connection;

// Where a search by a name's beginning looks: the texts of `column` (compared without regard to
// case) in the rows of `table` (DATABASE..object) whose `keyColumn` equals `key`.
struct NameColumn {
    QString table;
    QString keyColumn;
    QVariant key;
    QString column;
};

// The different texts of `where` that begin with `typed` (case aside), in their order, read in
// one statement: each the next one of an index, one seek a text, as long as they begin so. At
// most `most`; nothing (std::nullopt) when more begin so, or when `typed` is empty or holds a
// wildcard or LIKE's escape. SQLite walks an index of (keyColumn, column), whose NOCASE order
// keeps the texts of one beginning together. The server's index of the column follows the
// database's collation, which may pass over blanks and marks: there the texts are walked in lower
// case by the codes of their characters, through an index of
// (keyColumn, LOWER(CAST(column AS TEXT)) text_pattern_ops) whatever the collation, and each
// comes in lower case, once whatever its spellings (a comparison without regard to case finds
// them all).
std::optional<QStringList> namesBeginning(Connection& conn, const NameColumn& where,
                                          const QString& typed, int most);

} // namespace db
