#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace db {

class BackendStatement;
class Connection;
struct TranslatedSql;

// A prepared statement with bound parameters: `?` or `?N` by position (1-based), `:name` or
// `@name` by name (case ignored); a name used twice is one parameter. Values are QVariant:
// null, integers, double, bool (stored as 1/0), QString, QDateTime, QDate (as its midnight),
// QByteArray (BLOB). Bound values stay bound until rebound or cleared, and a statement runs
// as often as wanted. A failure throws platform::Error and is added to the connection's Errors().
class Statement {
public:
    Statement(Connection& connection, const QString& sql, const TranslatedSql& translated,
              std::unique_ptr<BackendStatement> impl);
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    Statement& bind(int index, const QVariant& value);
    Statement& bind(QStringView name, const QVariant& value);
    // Binds values[i] to parameter i + 1.
    Statement& bindAll(const QVariantList& values);
    void clearBindings();
    int parameterCount() const { return int(m_names.size()); }

    // Runs the statement and reads all its rows.
    Recordset query();
    // Runs a statement that returns no rows; returns the number of rows changed.
    qint64 execute();
    // Inside a transaction: runs a statement that returns no rows, and whose count is not
    // needed, with the values bound now, together with the next statement whose answer is
    // awaited or with the commit: on PostgreSQL in the same exchange with the server, which
    // saves a round trip each. Its failure is thrown there, and dooms the transaction as any
    // statement's. Outside a transaction, and on SQLite, it runs at once.
    void executeLater();

    // The statement as the caller wrote it.
    const QString& sql() const { return m_sql; }

private:
    template <class Run> auto run(Run&& work) -> decltype(work());
    void restoreSpellings(Recordset& rs) const;

    Connection* m_connection;
    QString m_sql;
    QStringList m_names;
    std::shared_ptr<const QHash<QString, QString>> m_spellings;
    std::vector<bool> m_bound;
    // Run again on a new session when the connection was lost while it ran outside a
    // transaction: only a statement that reads is.
    bool m_readsOnly = false;
    std::unique_ptr<BackendStatement> m_impl;
};

} // namespace db
