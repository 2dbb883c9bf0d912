/*
 * Lists the values of a column that begin with the typed text, only in rows whose key column
 * equals where.key, in sorted order. A recursive query finds the smallest value at or after the
 * typed text, then each next larger one, and stops once a value no longer begins with it. It
 * returns nullopt for empty input, for input holding a LIKE wildcard or backslash, or when more
 * than `most` names match. PostgreSQL lowercases the values and compares them with the ~>=~ and
 * ~<~ pattern operators.
 */
#include "NamesBeginning.h"

#include "Connection.h"
#include "Statement.h"

namespace db {

std::optional<QStringList> namesBeginning(Connection& conn, const NameColumn& where,
                                          const QString& typed, int most)
{
    // '%', '_' and '\' would act as wildcards or the escape inside LIKE, so such input gets no
    // list.
    if (typed.isEmpty() || typed.contains(QLatin1Char('%')) || typed.contains(QLatin1Char('_')) ||
        typed.contains(QLatin1Char('\\')))
        return std::nullopt;
    // One name more than are taken says that there are too many.
    const QString sql =
        conn.kind() == BackendKind::Sqlite
            ? QStringLiteral("WITH RECURSIVE Names (Name, N) AS ("
                             "SELECT (SELECT MIN(%3) FROM %1 WHERE %2 = ?1 AND %3 >= ?2), 1 "
                             "UNION ALL "
                             "SELECT (SELECT MIN(R.%3) FROM %1 R "
                             "WHERE R.%2 = ?1 AND R.%3 > Names.Name), Names.N + 1 "
                             "FROM Names WHERE Names.Name LIKE ?2 || '%' AND Names.N <= ?3) "
                             "SELECT Name FROM Names WHERE Name LIKE ?2 || '%' ORDER BY N")
            : QStringLiteral(
                  "WITH RECURSIVE Names (Name, N) AS ("
                  "SELECT (SELECT LOWER(CAST(%3 AS TEXT)) FROM %1 "
                  "WHERE %2 = ?1 AND LOWER(CAST(%3 AS TEXT)) ~>=~ LOWER(?2) "
                  "ORDER BY LOWER(CAST(%3 AS TEXT)) USING ~<~ LIMIT 1), 1 "
                  "UNION ALL "
                  "SELECT (SELECT LOWER(CAST(R.%3 AS TEXT)) FROM %1 R "
                  "WHERE R.%2 = ?1 AND LOWER(CAST(R.%3 AS TEXT)) ~>~ Names.Name "
                  "ORDER BY LOWER(CAST(R.%3 AS TEXT)) USING ~<~ LIMIT 1), "
                  "Names.N + 1 "
                  "FROM Names WHERE STARTS_WITH(Names.Name, LOWER(?2)) "
                  "AND Names.N <= ?3) "
                  "SELECT Name FROM Names WHERE STARTS_WITH(Name, LOWER(?2)) ORDER BY N");
    // %1, %2 and %3 are filled with the table, key column and name column. ?1 is the key, ?2 the
    // typed text and ?3 the limit.
    Recordset rs = conn.cached(DB_HERE, sql.arg(where.table, where.keyColumn, where.column))
                       .bind(1, where.key)
                       .bind(2, typed)
                       .bind(3, most)
                       .query();
    QStringList names;
    // The recursion adds a row while N <= most, so at most most+1 rows come back. The outer filter
    // drops the final non-matching value, and a NULL when nothing larger exists.
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.text(0);
    // With most = 5, a sixth matching name means the list is cut short, so none is offered.
    if (names.size() > most)
        return std::nullopt;
    return names;
}

} // namespace db
