/*
 * Statement wraps a backend statement: it converts each bound value with storableValue, tracks
 * which parameters have been bound, and runs query, execute and executeLater through one template,
 * run. run clears the connection's errors, flags a possible write inside a transaction, and hands
 * the work to the connection's reconnecting wrapper. A failure dooms an enclosing transaction,
 * gets the SQL as its source and the time waited through withLockHolders, and is recorded on the
 * connection and rethrown. On PostgreSQL, result column names are put back into the caller's
 * spelling.
 */
#include "Statement.h"

#include "Backend.h"
#include "Connection.h"
#include "Errors.h"
#include "StatementKind.h"
#include "Values.h"

#include <platform/runtime/SoftAssert.h>

#include <QElapsedTimer>

#include <algorithm>

namespace db {

platform::Error statementError(const platform::Error& error, const QString& sql)
{
    // The statement is for the log, never for the person at the workstation: it is the source.
    // A statement left for later, which failed with the one that carried it, keeps its own.
    return error.Source().isEmpty() ? error.withSource(sql) : error;
}

Statement::Statement(Connection& connection, const QString& sql, const TranslatedSql& translated,
                     std::unique_ptr<BackendStatement> impl)
    : m_connection(&connection), m_sql(sql), m_names(translated.paramNames),
      m_bound(size_t(translated.paramNames.size()), false), m_readsOnly(readsOnly(sql)),
      m_impl(std::move(impl))
{
    // Only PostgreSQL keeps the translation's spellings; while this stays null restoreSpellings
    // returns at once, so SQLite results keep the names the backend gave.
    if (connection.kind() == BackendKind::Postgres)
        m_spellings = std::make_shared<const QHash<QString, QString>>(translated.spellings);
}

Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

Statement& Statement::bind(int index, const QVariant& value)
{
    // Parameters are 1-based: parameter 1 is m_bound[0].
    RIS_ASSERT(index >= 1 && index <= parameterCount(), return *this);
    m_impl->bind(index, storableValue(value));
    m_bound[size_t(index - 1)] = true;
    return *this;
}

Statement& Statement::bind(QStringView name, const QVariant& value)
{
    // One leading ':' or '@' is stripped and names compare case-insensitively, so ":Id", "@id" and
    // "ID" all reach the first matching position.
    QStringView bare = name;
    if (bare.startsWith(QLatin1Char(':')) || bare.startsWith(QLatin1Char('@')))
        bare = bare.mid(1);
    for (int i = 0; i < m_names.size(); ++i) {
        if (bare.compare(m_names[i], Qt::CaseInsensitive) == 0)
            return bind(i + 1, value);
    }
    RIS_ASSERT(!"no parameter of that name", return *this);
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values)
{
    RIS_ASSERT(values.size() <= parameterCount(), return *this);
    // Fewer values than parameters bind only the first ones; the rest keep earlier values or stay
    // unbound.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

void Statement::clearBindings()
{
    m_impl->clearBindings();
    // The flags reset with the backend bindings, so every parameter must be bound again before the
    // next run.
    std::fill(m_bound.begin(), m_bound.end(), false);
}

template <class Run> auto Statement::run(Run&& work) -> decltype(work())
{
    Connection& c = *m_connection;
    c.clearErrors();
    RIS_ASSERT(std::all_of(m_bound.begin(), m_bound.end(), [](bool b) { return b; }), {});
    // The flag is set before the work runs, so a possibly writing statement inside a transaction
    // counts even if it then fails.
    if (!m_readsOnly && c.m_depth > 0)
        c.m_wrote = true;
    QElapsedTimer waited;
    waited.start();
    try {
        c.backend(); // throws when the connection was closed meanwhile
        c.checkNotDoomed(m_sql);
        return c.reconnecting(work,
                              m_readsOnly ? Connection::Repeat::Safe : Connection::Repeat::Unsafe);
    } catch (const platform::Error& e) {
        // Any failure inside a transaction dooms it, including one thrown by checkNotDoomed.
        if (c.m_depth > 0)
            c.m_doomed = true;
        const platform::Error error = c.withLockHolders(statementError(e, m_sql), waited.elapsed());
        c.recordError(error);
        throw error;
    }
}

Recordset Statement::query()
{
    return run([this] {
        Recordset rs = m_impl->query();
        restoreSpellings(rs);
        return rs;
    });
}

qint64 Statement::execute()
{
    return run([this] { return m_impl->execute(); });
}

void Statement::executeLater()
{
    // At depth 0 nothing is deferred: execute() runs and throws at once.
    if (m_connection->transactionDepth() == 0) {
        execute();
        return;
    }
    run([this] { m_impl->executeLater(m_sql); });
}

void Statement::restoreSpellings(Recordset& rs) const
{
    if (!m_spellings)
        return;
    const QHash<QString, QString>& learned = m_connection->m_spellings;
    QStringList names = rs.columnNames();
    bool changed = false;
    for (QString& n : names) {
        // Example: with the translation's entry patientid → PatientID, a column named patientid
        // becomes PatientID; a name found in neither map keeps its own, and the recordset is
        // renamed only when some name differs.
        auto it = m_spellings->constFind(n);
        if (it == m_spellings->constEnd()) {
            // SELECT * and the like: the spelling of the table's definition.
            it = learned.constFind(n);
            if (it == learned.constEnd())
                continue;
        }
        if (*it != n) {
            n = *it;
            changed = true;
        }
    }
    if (changed)
        rs.renameColumns(names);
}

} // namespace db
