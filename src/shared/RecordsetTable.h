#pragma once

#include <db/Recordset.h>
#include <platform/controls/TableSource.h>
#include <platform/runtime/Error.h>

#include <QString>
#include <QVariantList>

#include <list>
#include <map>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace shared {

// The database's rows as a grid's data source. A window binds a grid with
//     grdList.setDataSource(std::make_shared<shared::RecordsetTable>(conn.query(sql, values)));
// for a list it reads whole (a procedure's result, a pick list, a few hundred rows), and with a
// PagedQueryTable for a list that may be long (a worklist, a ledger), which reads one page of
// rows at a time as the grid shows them.
//
// Cells read as the old run time writes a value as text (CStr): Null is the empty text, a date
// "MM/dd/yyyy h:mm:ss AM" (without the time at midnight), a real number without a trailing
// zero. Texts are shown as stored (the grave accent of a stored apostrophe included).

// The text of one value as a grid shows it.
QString cellText(const QVariant& value);

// A result read whole. The grid shares it; the window may keep its own copy of the recordset.
class RecordsetTable : public platform::ui::TableSource {
public:
    explicit RecordsetTable(db::Recordset rows) : m_rows(std::move(rows)) {}

    int rowCount() const override { return m_rows.rowCount(); }
    int columnCount() const override { return m_rows.fieldCount(); }
    QString columnName(int column) const override { return m_rows.columnName(column); }
    QString text(int row, int column) const override;

    const db::Recordset& recordset() const { return m_rows; }

private:
    db::Recordset m_rows;
};

// A long list read a page at a time. The rows are counted once, when the table is made; a page
// (pageRows rows) is read the first time the grid asks for one of its cells, and only the
// pages last read are kept, so scrolling through two million rows never holds more than a few
// pages. The connection must outlive the table (a window drops its grid's source when it
// unloads).
//
// `sql` is one SELECT in the layer's notation, with its parameters in `parameters`, without
// LIMIT or OFFSET, and with an ORDER BY that gives every row one place (end it with the key):
// each page is the same statement limited to its rows.
//
// Making the table runs the count and the first page; their failures are thrown as
// platform::Error to the window's handler. A later page is read while the grid paints, where
// nothing may be thrown: its cells then read empty, the page is asked again the next time, and
// the failure is kept in lastError() for the window to show.
class PagedQueryTable : public platform::ui::TableSource {
public:
    static constexpr int DefaultPageRows = 200;
    static constexpr int PagesKept = 8;

    PagedQueryTable(db::Connection& connection, QString sql, QVariantList parameters = {},
                    int pageRows = DefaultPageRows);

    int rowCount() const override { return m_rowCount; }
    int columnCount() const override { return int(m_columns.size()); }
    QString columnName(int column) const override { return m_columns.value(column); }
    QString text(int row, int column) const override;

    // The value of a cell, as the database gave it (reads its page when needed; throws when the
    // page cannot be read).
    QVariant value(int row, int column) const;

    int pageRows() const { return m_pageRows; }
    // How many page statements ran (the first page included).
    int pagesRead() const { return m_pagesRead; }
    // The last failure of a page read while the grid painted; cleared by clearError().
    const std::optional<platform::Error>& lastError() const { return m_lastError; }
    void clearError() { m_lastError.reset(); }

private:
    const db::Recordset& page(int index) const;

    db::Connection& m_connection;
    QString m_sql;
    QVariantList m_parameters;
    int m_pageRows;
    int m_rowCount = 0;
    QStringList m_columns;
    mutable std::map<int, db::Recordset> m_pages;
    mutable std::list<int> m_recent; // page numbers, most recently used first
    mutable int m_pagesRead = 0;
    mutable std::optional<platform::Error> m_lastError;
};

} // namespace shared
