#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace films {

// The count a film cell's text stands for: the number at its start, blanks anywhere skipped
// (" 3 ", "3 films" read 3; "2.5" reads 2.5; a word or an empty cell reads 0). nullopt for a
// number beyond what a double holds.
std::optional<double> countValue(const QString& text);

// The whole count of a cell: its count value rounded to the nearest whole number, halves to the
// even one (2.5 gives 2, 3.5 gives 4). nullopt when that is outside -2147483648..2147483647.
std::optional<qint32> wholeCount(const QString& text);

// The count a typed cell text stands for: its whole count, nullopt for a fraction (2.5) or a
// count outside -2147483648..2147483647. A text that is no number reads 0, as in wholeCount.
std::optional<qint32> typedCount(const QString& text);

inline constexpr char FilmCountRangeText[] =
    "A film count must be a whole number from -2147483648 to 2147483647.";

// The film kinds whose counts a request line keeps, in slot order: the first seven films of the
// group type, by code (Code, Description).
db::Recordset filmsOfGroupType(db::Connection& conn, int gtype);

} // namespace films
