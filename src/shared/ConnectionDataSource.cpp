#include "ConnectionDataSource.h"

#include <db/Connection.h>

namespace shared {

namespace {

platform::report::DataTable toTable(const db::Recordset& rs)
{
    platform::report::DataTable table;
    table.columns = rs.columnNames();
    table.rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        QVariantList row;
        row.reserve(rs.fieldCount());
        for (int c = 0; c < rs.fieldCount(); ++c)
            row.append(rs.at(r, c));
        table.rows.append(std::move(row));
    }
    return table;
}

} // namespace

platform::report::DataTable ConnectionDataSource::query(const QString& sql,
                                                        const platform::report::NamedValues& values,
                                                        const QString&)
{
    // The engine has already pointed the text's tables at the report's database; the values are
    // bound, in the order the text first names them.
    const platform::report::PositionalSql positional = platform::report::toPositional(sql, values);
    return toTable(m_connection.query(positional.sql, positional.values));
}

platform::report::DataTable ConnectionDataSource::callProcedure(const QString& database,
                                                                const QString& name,
                                                                const QVariantList& arguments)
{
    return toTable(m_connection.call(database, name, arguments));
}

} // namespace shared
