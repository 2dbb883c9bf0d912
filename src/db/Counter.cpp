#include "Counter.h"

#include "Errors.h"

#include <platform/runtime/SoftAssert.h>

namespace db {

std::optional<qlonglong> drawCounter(Connection& connection, const QString& table,
                                     const QString& column, const QString& where,
                                     const QVariantList& parameters, qlonglong nullValue)
{
    RIS_ASSERT(connection.transactionDepth() > 0, {});
    // nullValue is a number of the program's, written into the text so that the caller's
    // parameters keep their positions.
    QString sql = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, %3) + 1")
                      .arg(table, column, QString::number(nullValue));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" RETURNING %1 - 1").arg(column);

    Statement s = connection.prepare(sql);
    s.bindAll(parameters);
    const Recordset rs = s.query();
    if (rs.RecordCount() > 1) {
        // Put the counters back: the rows are locked by this transaction, so nobody drew from
        // them in between. Cheaper than a savepoint around every draw.
        QString undo = QStringLiteral("UPDATE %1 SET %2 = %2 - 1").arg(table, column);
        if (!where.isEmpty())
            undo += QStringLiteral(" WHERE ") + where;
        connection.execute(undo, parameters);
        throw platform::Error(errnum::Statement,
                              QStringLiteral("The counter %1.%2 matched %3 rows instead of one.")
                                  .arg(table, column)
                                  .arg(rs.RecordCount()),
                              sql);
    }
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return rs.integer(0);
}

std::optional<qlonglong> drawCounterAtCommit(Connection& connection, const QString& table,
                                             const QString& column, const QString& where,
                                             const QVariantList& parameters, qlonglong nullValue)
{
    RIS_ASSERT(connection.transactionDepth() > 0, {});
    if (connection.kind() != BackendKind::Postgres)
        return drawCounter(connection, table, column, where, parameters, nullValue);
    return connection.drawAtCommit(table, column, where, parameters, nullValue);
}

} // namespace db
