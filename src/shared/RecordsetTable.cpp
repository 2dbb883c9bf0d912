#include "RecordsetTable.h"

#include <db/Connection.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/SoftAssert.h>

#include <algorithm>
#include <limits>

namespace shared {

QString cellText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return platform::runtime::CStr(value);
}

QString RecordsetTable::text(int row, int column) const
{
    if (m_rows.isNullAt(row, column))
        return {};
    return cellText(m_rows.at(row, column));
}

PagedQueryTable::PagedQueryTable(db::Connection& connection, QString sql, QVariantList parameters,
                                 int pageRows)
    : m_connection(connection), m_sql(std::move(sql)), m_parameters(std::move(parameters)),
      m_pageRows(std::max(1, pageRows))
{
    // A trailing semicolon would end the statement before the page's LIMIT.
    while (m_sql.endsWith(u';') || (!m_sql.isEmpty() && m_sql.back().isSpace()))
        m_sql.chop(1);
    const qlonglong rows =
        m_connection
            .query(QStringLiteral("SELECT COUNT(*) FROM (") + m_sql + QStringLiteral(") counted"),
                   m_parameters)
            .integer(0);
    m_rowCount = int(std::min<qlonglong>(rows, std::numeric_limits<int>::max()));
    m_columns = page(0).columnNames();
}

const db::Recordset& PagedQueryTable::page(int index) const
{
    const auto found = m_pages.find(index);
    if (found != m_pages.end()) {
        m_recent.remove(index);
        m_recent.push_front(index);
        return found->second;
    }
    // Page bounds are numbers the table computes, never typed text, so they are written into
    // the statement; the values of the caller's statement stay bound.
    const qlonglong offset = qlonglong(index) * m_pageRows;
    db::Recordset rows = m_connection.query(
        m_sql + QStringLiteral(" LIMIT %1 OFFSET %2").arg(m_pageRows).arg(offset), m_parameters);
    ++m_pagesRead;
    if (int(m_recent.size()) >= PagesKept) {
        m_pages.erase(m_recent.back());
        m_recent.pop_back();
    }
    m_recent.push_front(index);
    return m_pages.emplace(index, std::move(rows)).first->second;
}

QVariant PagedQueryTable::value(int row, int column) const
{
    RIS_ASSERT(row >= 0 && row < m_rowCount && column >= 0 && column < columnCount(), return {});
    const db::Recordset& rows = page(row / m_pageRows);
    const int inPage = row % m_pageRows;
    // The table may have lost rows since they were counted: the missing ones read as Null.
    if (inPage >= rows.rowCount())
        return {};
    return rows.at(inPage, column);
}

QString PagedQueryTable::text(int row, int column) const
{
    try {
        return cellText(value(row, column));
    } catch (const platform::Error& e) {
        m_lastError = e;
        return {};
    }
}

} // namespace shared
