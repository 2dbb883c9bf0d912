#pragma once

#include <platform/controls/TableSource.h>

#include <QList>
#include <QStringList>

namespace platform::ui {

// A result set held in memory, standing in for the database layer's adapter.
class MemoryTable : public TableSource {
public:
    MemoryTable(QStringList names, QList<QStringList> rows)
        : m_names(std::move(names)), m_rows(std::move(rows))
    {
    }
    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.value(column); }
    QString text(int row, int column) const override { return m_rows[row].value(column); }

private:
    QStringList m_names;
    QList<QStringList> m_rows;
};

} // namespace platform::ui
