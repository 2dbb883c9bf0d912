#include "Connection.h"

#include "Errors.h"
#include "PostgresBackend.h"
#include "SqliteBackend.h"
#include "Transaction.h"

namespace db {

BackendKind ConnectionInfo::kind() const
{
    if (where.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        where.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive) ||
        (where.isEmpty() && !host.isEmpty()))
        return BackendKind::Postgres;
    return BackendKind::Sqlite;
}

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

void Connection::Open(const ConnectionInfo& info, const QString& password, OpenMode mode)
{
    Close();
    Dialect dialect{info.kind(), info.schemaPrefix};
    std::unique_ptr<Backend> backend;
    if (dialect.kind == BackendKind::Postgres)
        backend = std::make_unique<PostgresBackend>(info, password);
    else
        backend = std::make_unique<SqliteBackend>(info.where, dialect, m_commandTimeout);
    m_dialect = dialect;
    backend->setTimeout(m_commandTimeout);
    if (mode == OpenMode::CreateDatabases)
        backend->createDatabases(m_catalog.databases());
    m_backend = std::move(backend);
    for (const ScalarFunction& f : m_functions)
        m_backend->addFunction(f, *this);
}

void Connection::createDatabases()
{
    backend().createDatabases(m_catalog.databases());
}

void Connection::Close()
{
    m_cache.clear();
    m_backend.reset();
    m_depth = 0;
    m_doomed = false;
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    if (m_backend)
        m_backend->setTimeout(seconds);
}

Backend& Connection::backend()
{
    if (!m_backend)
        throw platform::Error(
            errnum::Connection,
            QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_backend;
}

void Connection::addDatabase(const QString& name)
{
    m_catalog.addDatabase(name);
    if (m_backend)
        m_backend->createDatabases({name});
}

void Connection::addDatabaseAlias(const QString& alias, const QString& database)
{
    m_catalog.addDatabaseAlias(alias, database);
}

void Connection::addObjectAlias(const QString& aliasDatabase, const QString& alias,
                                const QString& database, const QString& object)
{
    m_catalog.addObjectAlias(aliasDatabase, alias, database, object);
}

QString Connection::backendName(const QString& database, const QString& object) const
{
    return backendObjectName(m_dialect, m_catalog.resolve(database, object));
}

Statement Connection::prepare(const QString& sql)
{
    Backend& b = backend();
    m_errors.clear();
    const TranslatedSql translated = translateSql(sql, m_catalog, m_dialect);
    try {
        return Statement(*this, sql, translated, b.prepare(translated));
    } catch (const platform::Error& e) {
        const platform::Error error = statementError(e, sql);
        recordError(error);
        throw error;
    }
}

Statement& Connection::cached(CallSite site, const QString& sql)
{
    std::vector<CachedStatement>& atSite = m_cache[{site.file, site.line}];
    for (CachedStatement& c : atSite) {
        if (c.sql == sql) {
            c.statement->clearBindings();
            return *c.statement;
        }
    }
    atSite.push_back(CachedStatement{sql, std::make_unique<Statement>(prepare(sql))});
    return *atSite.back().statement;
}

Recordset Connection::query(const QString& sql, const QVariantList& parameters)
{
    Statement s = prepare(sql);
    s.bindAll(parameters);
    return s.query();
}

qint64 Connection::execute(const QString& sql, const QVariantList& parameters)
{
    Statement s = prepare(sql);
    s.bindAll(parameters);
    return s.execute();
}

void Connection::executeScript(const QString& sql)
{
    Backend& b = backend();
    m_errors.clear();
    checkNotDoomed(sql);
    const TranslatedSql translated = translateSql(sql, m_catalog, m_dialect, SqlMode::Script);
    learn(translated);
    try {
        b.executeScript(translated.sql);
    } catch (const platform::Error& e) {
        const platform::Error error = statementError(e, sql);
        recordError(error);
        if (m_depth > 0)
            m_doomed = true;
        throw error;
    }
}

void Connection::learnSpellings(const QString& schemaText)
{
    learn(translateSql(schemaText, m_catalog, m_dialect, SqlMode::Script));
}

void Connection::learn(const TranslatedSql& translated)
{
    for (auto it = translated.spellings.constBegin(); it != translated.spellings.constEnd(); ++it) {
        if (!m_spellings.contains(it.key()))
            m_spellings.insert(it.key(), it.value());
    }
}

Connection::ProcedureKey Connection::procedureKey(const QString& database, const QString& name,
                                                  int count) const
{
    const QString db =
        database.isEmpty() ? defaultDatabase() : m_catalog.database(database).value_or(database);
    const QualifiedName resolved = m_catalog.resolve(db, name);
    return ProcedureKey{resolved.database.toLower(), resolved.object.toLower(), count};
}

void Connection::registerProcedure(const QString& database, const QString& name, int argumentCount,
                                   Procedure procedure)
{
    m_procedures[procedureKey(database, name, argumentCount)] = std::move(procedure);
}

bool Connection::hasProcedure(const QString& database, const QString& name, int argumentCount) const
{
    return m_procedures.count(procedureKey(database, name, argumentCount)) > 0;
}

Recordset Connection::call(const QString& database, const QString& name,
                           const QVariantList& arguments)
{
    const QString what =
        (database.isEmpty() ? defaultDatabase() : database) + QLatin1String("..") + name;
    m_errors.clear();
    const auto it = m_procedures.find(procedureKey(database, name, int(arguments.size())));
    if (it == m_procedures.end()) {
        const platform::Error e(errnum::NoSuchProcedure,
                                QStringLiteral("Could not find stored procedure '%1' with %2 "
                                               "arguments.")
                                    .arg(what)
                                    .arg(arguments.size()),
                                what);
        recordError(e);
        throw e;
    }
    try {
        Transaction transaction(*this);
        Recordset result = it->second(*this, arguments);
        transaction.commit();
        result.MoveFirst();
        return result;
    } catch (const platform::Error& e) {
        const platform::Error wrapped(
            e.Number(), e.Description() + QStringLiteral(" [procedure %1]").arg(what), what);
        m_errors.clear();
        recordError(wrapped);
        throw wrapped;
    }
}

void Connection::registerFunction(const ScalarFunction& function)
{
    m_functions.push_back(function);
    if (m_backend)
        m_backend->addFunction(function, *this);
}

void Connection::createFunctionDefinitions()
{
    if (kind() != BackendKind::Postgres)
        return;
    for (const ScalarFunction& f : m_functions) {
        if (!f.postgresDefinition.isEmpty())
            executeScript(f.postgresDefinition);
    }
}

QDateTime Connection::serverNow()
{
    if (m_fixedNow)
        return *m_fixedNow;
    const QDateTime now = m_backend ? m_backend->clock() : QDateTime::currentDateTime();
    return now.addSecs(m_clockOffset);
}

void Connection::setClockFixed(const QDateTime& now)
{
    m_fixedNow = now;
}

void Connection::setClockOffset(qint64 seconds)
{
    m_fixedNow.reset();
    m_clockOffset = seconds;
}

void Connection::useRealClock()
{
    m_fixedNow.reset();
    m_clockOffset = 0;
}

void Connection::recordError(const platform::Error& error)
{
    m_errors.append(error);
}

void Connection::checkNotDoomed(const QString& what) const
{
    if (m_doomed)
        throw platform::Error(
            errnum::Statement,
            QStringLiteral("The transaction was abandoned after a statement in it "
                           "failed; it can only be rolled back."),
            what);
}

void Connection::control(const QString& sql)
{
    try {
        backend().executeScript(sql);
    } catch (const platform::Error& e) {
        const platform::Error error = statementError(e, sql);
        recordError(error);
        throw error;
    }
}

namespace {

// The number of the server lock that write transactions take: the same for every workstation
// of one set of databases (one schema prefix). FNV-1a, stable across processes.
qint32 transactionLockKey(const QString& schemaPrefix)
{
    quint32 h = 2166136261u;
    for (const char c : (QStringLiteral("ris:") + schemaPrefix).toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return qint32(h);
}

} // namespace

void Connection::beginTransaction()
{
    if (m_depth == 0) {
        // SQLite lets one writer in at a time; the server is given the same rule with a lock
        // of its own, so that what a transaction reads stays as read until it has written
        // (a Max + 1 inside it draws a number nobody else draws).
        const QString begin = kind() == BackendKind::Sqlite
                                  ? QStringLiteral("BEGIN IMMEDIATE")
                                  : QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1)")
                                        .arg(transactionLockKey(m_dialect.schemaPrefix));
        try {
            control(begin);
        } catch (const platform::Error&) {
            // BEGIN may have run before the lock wait failed.
            if (m_backend && m_backend->inTransaction())
                m_backend->executeScript(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else {
        checkNotDoomed(QStringLiteral("SAVEPOINT"));
        control(QStringLiteral("SAVEPOINT ris_%1").arg(m_depth));
    }
    ++m_depth;
}

void Connection::commitTransaction()
{
    if (m_doomed) {
        const platform::Error e(errnum::Statement,
                                QStringLiteral("The transaction was not committed because a "
                                               "statement in it failed."),
                                QStringLiteral("COMMIT"));
        recordError(e);
        throw e;
    }
    if (m_depth == 1)
        control(QStringLiteral("COMMIT"));
    else
        control(QStringLiteral("RELEASE SAVEPOINT ris_%1").arg(m_depth - 1));
    --m_depth;
}

void Connection::rollbackTransaction()
{
    if (m_depth == 0)
        return;
    --m_depth;
    m_doomed = false;
    if (!m_backend)
        return;
    if (m_depth == 0) {
        // SQLite ends the transaction by itself after some failures (a full disk, an
        // interrupt); a second ROLLBACK would then fail.
        if (m_backend->inTransaction())
            control(QStringLiteral("ROLLBACK"));
    } else {
        control(
            QStringLiteral("ROLLBACK TO SAVEPOINT ris_%1; RELEASE SAVEPOINT ris_%1").arg(m_depth));
    }
}

} // namespace db
