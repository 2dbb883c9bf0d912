/*
 * Counts rows by building the statement as text, with the table and the condition written in and
 * only the values bound.
 */
#include "TableCounts.h"

#include <db/Connection.h>

namespace shared::tests {

int countRows(db::Connection& conn, const QString& table, const QString& where,
              const QVariantList& values)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return int(conn.query(sql, values).integer(0));
}

} // namespace shared::tests
