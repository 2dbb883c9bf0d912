#include "Connection.h"

#include "Errors.h"
#include "PostgresBackend.h"
#include "ServerAddress.h"
#include "SqliteBackend.h"
#include "StatementKind.h"
#include "Transaction.h"
#include "Values.h"
#include "WritesAlong.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/SoftAssert.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace db {

QString applicationNameOf(const QString& workstation, const QString& employee)
{
    QString name = QStringLiteral("ris ") + workstation.trimmed();
    if (!employee.trimmed().isEmpty())
        name += QLatin1Char(' ') + employee.trimmed();
    return name;
}

QString sessionHolderText(const QString& applicationName)
{
    const QStringList parts = applicationName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 3 && parts[0] == QLatin1String("ris"))
        return QStringLiteral("workstation %1 (employee %2)").arg(parts[1], parts[2]);
    if (parts.size() == 2 && parts[0] == QLatin1String("ris"))
        return QStringLiteral("workstation %1").arg(parts[1]);
    return applicationName;
}

BackendKind ConnectionInfo::kind() const
{
    if (isConnectionString(where) || (where.isEmpty() && !host.isEmpty()))
        return BackendKind::Postgres;
    return BackendKind::Sqlite;
}

void Backend::copyRows(const QString& copySql, const QList<QVariantList>&)
{
    throw platform::Error(errnum::Statement,
                          QStringLiteral("This database does not take rows by COPY."), copySql);
}

void Backend::copyDatabase(const QString& file, CopyDirection)
{
    throw platform::Error(errnum::Statement,
                          QStringLiteral("Only the embedded database is copied to or from a file."),
                          file);
}

Connection::Connection() : m_along(std::make_shared<WritesAlong>()) {}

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
    if (dialect.kind == BackendKind::Postgres)
        static_cast<PostgresBackend&>(*backend).setWritesAlong(m_along);
    backend->setTimeout(m_commandTimeout);
    if (mode == OpenMode::CreateDatabases)
        backend->createDatabases(m_catalog.databases());
    m_backend = std::move(backend);
    m_createsDatabases = mode == OpenMode::CreateDatabases;
    for (const ScalarFunction& f : m_functions)
        m_backend->addFunction(f, *this);
    if (!m_applicationName.isEmpty())
        setApplicationName(m_applicationName);
}

void Connection::createDatabases()
{
    backend().createDatabases(m_catalog.databases());
    m_createsDatabases = true;
}

void Connection::Close()
{
    m_flushTimer.reset();
    // Writes left waiting go before the connection does.
    if (m_backend && kind() == BackendKind::Postgres && m_depth == 0) {
        try {
            sendWaitingWrites();
        } catch (const platform::Error&) {
            // Their failures have been told where writeAlong sends them; the connection closes.
        }
    }
    m_cache.clear();
    m_backend.reset();
    // What the writes along that waited met (a session gone with them) is told too.
    tellFailedWrites();
    m_writingAlong = false;
    m_objects.reset();
    m_serverAheadMs.reset();
    m_transactionNow.reset();
    m_createsDatabases = false;
    m_depth = 0;
    m_openWrite.reset();
    m_doomed = false;
    m_drawnAtCommit.clear();
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    if (m_backend)
        reconnecting([&] { m_backend->setTimeout(seconds); }, Repeat::Safe);
}

platform::Error Connection::fateUnknown(const platform::Error& lost)
{
    return platform::Error(errnum::Connection,
                           QStringLiteral("The connection to the database server was lost while "
                                          "the change was being written: it may or may not have "
                                          "been saved. Please look whether it was kept before "
                                          "making it again."),
                           lost.Source(), platform::ErrorCause::OutcomeUnknown, lost.Detail());
}

Backend& Connection::backend()
{
    if (!m_backend)
        throw platform::Error(
            errnum::Connection,
            QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_backend;
}

void Connection::setCatalog(const Catalog& catalog)
{
    // Statements kept prepared were translated through the old names.
    m_cache.clear();
    m_objects.reset();
    m_catalog = catalog;
    if (m_backend && m_createsDatabases)
        m_backend->createDatabases(m_catalog.databases());
}

void Connection::addDatabase(const QString& name)
{
    m_catalog.addDatabase(name);
    if (m_backend && m_createsDatabases)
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

namespace {

// A name as the backend's catalogue stores it: without [brackets] or "quotes".
QString bareName(const QString& name)
{
    const QString t = name.trimmed();
    if (t.size() >= 2 && ((t.front() == QLatin1Char('[') && t.back() == QLatin1Char(']')) ||
                          (t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))))
        return t.mid(1, t.size() - 2);
    return t;
}

} // namespace

QualifiedName Connection::qualifiedName(const QString& name) const
{
    qsizetype at = name.indexOf(QLatin1String(".."));
    qsizetype length = 2;
    if (at < 0) {
        at = name.indexOf(QLatin1String(".dbo."), 0, Qt::CaseInsensitive);
        length = 5;
    }
    const std::optional<QString> database =
        at > 0 ? m_catalog.database(QStringView(name).left(at).trimmed()) : std::nullopt;
    if (!database)
        throw platform::Error(
            errnum::Statement,
            QStringLiteral("%1 does not name an object of a known database.").arg(name), name);
    return m_catalog.resolve(*database, bareName(name.mid(at + length)));
}

bool Connection::hasObject(const QString& name)
{
    const QualifiedName q = qualifiedName(name);
    if (kind() == BackendKind::Sqlite)
        return !query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') "
                                     "AND name = ?1 COLLATE NOCASE"),
                      {q.database + QLatin1String("__") + q.object})
                    .Eof();
    // Unquoted names are folded to lower case on the server, and the layer folds quoted ones.
    return !query(
                QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                               "ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p', 'v', "
                               "'m', 'f') AND n.nspname = ?1 AND c.relname = ?2"),
                {backendSchemaName(m_dialect, q.database), q.object.toLower()})
                .Eof();
}

bool Connection::hasObjects(const QStringList& names)
{
    if (!m_objects) {
        QSet<QString> found;
        Recordset rs;
        if (kind() == BackendKind::Sqlite) {
            rs = query(QStringLiteral("SELECT LOWER(name) FROM sqlite_master "
                                      "WHERE type IN ('table', 'view')"));
        } else {
            QStringList marks;
            QVariantList schemas;
            for (const QString& database : m_catalog.databases()) {
                marks << QStringLiteral("?");
                schemas << backendSchemaName(m_dialect, database);
            }
            // The catalogue itself: the information schema's view of it costs tens of
            // milliseconds to plan.
            rs = query(QStringLiteral("SELECT LOWER(n.nspname || '.' || c.relname) FROM "
                                      "pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                                      "n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p', 'v', "
                                      "'m', 'f') AND n.nspname IN (") +
                           marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                       schemas);
        }
        for (; !rs.Eof(); rs.MoveNext())
            found.insert(rs.text(0));
        m_objects = std::move(found);
    }
    for (const QString& name : names) {
        const QualifiedName q = qualifiedName(name);
        const QString key =
            kind() == BackendKind::Sqlite
                ? (q.database + QLatin1String("__") + q.object).toLower()
                : backendSchemaName(m_dialect, q.database) + QLatin1Char('.') + q.object.toLower();
        if (m_objects->contains(key))
            continue;
        if (!hasObject(name))
            return false;
        m_objects->insert(key);
    }
    return true;
}

bool Connection::hasColumn(const QString& name, const QString& column)
{
    const QualifiedName q = qualifiedName(name);
    if (kind() == BackendKind::Sqlite)
        return !query(QStringLiteral("SELECT 1 FROM pragma_table_xinfo(?1) "
                                     "WHERE name = ?2 COLLATE NOCASE"),
                      {q.database + QLatin1String("__") + q.object, bareName(column)})
                    .Eof();
    return !query(QStringLiteral("SELECT 1 FROM information_schema.columns "
                                 "WHERE table_schema = ?1 AND table_name = ?2 "
                                 "AND column_name = ?3"),
                  {backendSchemaName(m_dialect, q.database), q.object.toLower(),
                   bareName(column).toLower()})
                .Eof();
}

Statement Connection::prepare(const QString& sql)
{
    Backend& b = backend();
    m_errors.clear();
    // A statement that may make or drop tables: the tables are read again when next asked.
    const QStringView first = QStringView(sql).trimmed().left(6);
    if (first.compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0 ||
        first.left(4).compare(QLatin1String("DROP"), Qt::CaseInsensitive) == 0 ||
        first.left(5).compare(QLatin1String("ALTER"), Qt::CaseInsensitive) == 0)
        m_objects.reset();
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

void Connection::executeLater(const QString& sql, const QVariantList& parameters)
{
    Statement s = prepare(sql);
    s.bindAll(parameters);
    s.executeLater();
}

void Connection::executeScript(const QString& sql)
{
    Backend& b = backend();
    m_errors.clear();
    checkNotDoomed(sql);
    const TranslatedSql translated = translateSql(sql, m_catalog, m_dialect, SqlMode::Script);
    learn(translated);
    m_objects.reset();
    if (m_depth > 0)
        m_wrote = true;
    try {
        if (m_depth == 0)
            b.beforeWriting();
        reconnecting([&] { b.executeScript(translated.sql); }, Repeat::Unsafe);
    } catch (const platform::Error& e) {
        const platform::Error error = statementError(e, sql);
        recordError(error);
        if (m_depth > 0)
            m_doomed = true;
        throw error;
    }
}

void Connection::insertRows(const QString& table, const QStringList& columns,
                            const QList<QVariantList>& rows)
{
    if (rows.isEmpty())
        return;
    const QString names = columns.join(QStringLiteral(", "));
    if (kind() == BackendKind::Sqlite) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        Statement& insert =
            cached(DB_HERE, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, names, marks.join(QStringLiteral(", "))));
        for (const QVariantList& row : rows)
            insert.bindAll(row).execute();
        return;
    }
    const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, names);
    Backend& b = backend();
    m_errors.clear();
    checkNotDoomed(sql);
    const TranslatedSql translated = translateSql(sql, m_catalog, m_dialect);
    QList<QVariantList> stored;
    stored.reserve(rows.size());
    for (const QVariantList& row : rows) {
        QVariantList values;
        values.reserve(row.size());
        for (const QVariant& v : row)
            values << storableValue(v);
        stored << values;
    }
    if (m_depth > 0)
        m_wrote = true;
    try {
        reconnecting([&] { b.copyRows(translated.sql, stored); }, Repeat::Unsafe);
    } catch (const platform::Error& e) {
        const platform::Error error = statementError(e, sql);
        recordError(error);
        if (m_depth > 0)
            m_doomed = true;
        throw error;
    }
}

void Connection::loadCopy(const QString& file)
{
    Backend& b = backend();
    if (m_depth > 0)
        throw platform::Error(errnum::Statement,
                              QStringLiteral("A database is not replaced inside a transaction."),
                              file);
    // Statements kept prepared were compiled against the objects about to be replaced.
    m_cache.clear();
    m_objects.reset();
    b.copyDatabase(file, Backend::CopyDirection::Load);
}

void Connection::saveCopy(const QString& file)
{
    Backend& b = backend();
    if (m_depth > 0)
        throw platform::Error(errnum::Statement,
                              QStringLiteral("A database is not copied inside a transaction."),
                              file);
    b.copyDatabase(file, Backend::CopyDirection::Save);
}

void Connection::learnSpellings(const QString& schemaText)
{
    // Only the server's results need them (see Statement::restoreSpellings).
    if (kind() != BackendKind::Postgres)
        return;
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
                                   Procedure procedure, Access access)
{
    m_procedures[procedureKey(database, name, argumentCount)] =
        RegisteredProcedure{std::move(procedure), access};
}

void Connection::registerProcedure(const QString& database, const QString& name, int argumentCount,
                                   StatementProcedure procedure)
{
    m_procedures[procedureKey(database, name, argumentCount)] =
        RegisteredProcedure{{}, Access::ReadOnly, std::move(procedure)};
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
        if (const std::optional<StatementProcedure>& one = it->second.statement) {
            // One statement: no transaction of its own.
            const Read statement = one->statement(arguments);
            if (!readsOnly(statement.sql))
                throw platform::Error(errnum::Statement,
                                      QStringLiteral("A reading procedure does not write."),
                                      statement.sql);
            Recordset rows = read(statement);
            if (one->shape)
                rows = one->shape(*this, std::move(rows), arguments);
            rows.MoveFirst();
            return rows;
        }
        Transaction transaction(*this, it->second.access == Access::ReadOnly
                                           ? TransactionKind::ReadOnly
                                           : TransactionKind::Write);
        Recordset result = it->second.procedure(*this, arguments);
        transaction.commit();
        result.MoveFirst();
        return result;
    } catch (const platform::Error& e) {
        // The procedure, and the statement in it that failed, are for the log: the source.
        // A database that cannot be reached or written names its place already.
        const platform::Error wrapped =
            e.Number() == errnum::Connection
                ? e
                : e.withSource(e.Source().isEmpty() ? what
                                                    : what + QStringLiteral(": ") + e.Source());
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
    if (!m_backend || kind() != BackendKind::Postgres) {
        const QDateTime now = m_backend
                                  ? reconnecting([&] { return m_backend->clock(); }, Repeat::Safe)
                                  : QDateTime::currentDateTime();
        return now.addSecs(m_clockOffset);
    }
    if (m_depth > 0 && m_transactionNow)
        return *m_transactionNow;
    // Read again now and then, so that the time follows the server's when either clock is set.
    constexpr qint64 kReadAgainMs = 5 * 60 * 1000;
    if (!m_serverAheadMs || m_serverClockRead.elapsed() > kReadAgainMs) {
        const QDateTime server = reconnecting([&] { return m_backend->clock(); }, Repeat::Safe);
        m_serverAheadMs = QDateTime::currentDateTime().msecsTo(server);
        m_serverClockRead.start();
    }
    const QDateTime now =
        QDateTime::currentDateTime().addMSecs(*m_serverAheadMs).addSecs(m_clockOffset);
    if (m_depth > 0)
        m_transactionNow = now;
    return now;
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

void Connection::writeAlong(const std::function<void()>& write,
                            std::function<void(const platform::Error&)> failed)
{
    // What earlier writes met is told before this one runs: whoever keeps them to try again
    // then keeps them ahead of it.
    tellFailedWrites();
    PostgresBackend* const server = m_depth == 0 ? this->server() : nullptr;
    if (!server) {
        try {
            write();
        } catch (const platform::Error& e) {
            m_along->failNow(std::move(failed), e);
            armFlush();
        }
        return;
    }
    size_t from = server->leftForLater();
    const quint64 exchanges = roundTrips();
    {
        // Restored on every way out of the write, whatever it throws.
        const bool before = std::exchange(m_writingAlong, true);
        const auto restore = qScopeGuard([this, before] { m_writingAlong = before; });
        try {
            write();
        } catch (const platform::Error& e) {
            m_along->failNow(std::move(failed), e);
            armFlush();
            return;
        }
    }
    // A write that had to ask the server sent what was left before it: what is left now is its.
    if (roundTrips() != exchanges)
        from = 0;
    server->groupLater(from, std::move(failed));
    armFlush();
}

PostgresBackend* Connection::server() const
{
    return m_backend && kind() == BackendKind::Postgres
               ? static_cast<PostgresBackend*>(m_backend.get())
               : nullptr;
}

void Connection::sendWaitingWrites()
{
    PostgresBackend* const server = this->server();
    if (server && m_depth == 0 && server->leftForLater() > 0) {
        try {
            reconnecting([&] { server->sendLeft(); }, Repeat::Safe);
        } catch (const platform::Error&) {
            tellFailedWrites();
            throw;
        }
    }
    tellFailedWrites();
}

void Connection::tellFailedWrites()
{
    // A caller told who writes along again is told at the next telling.
    if (m_telling || !m_along->hasUntold())
        return;
    m_telling = true;
    const auto done = qScopeGuard([this] { m_telling = false; });
    for (auto& [failed, error] : m_along->takeUntold()) {
        const auto logged = [&](const QString& what) {
            platform::writeErrorLog(
                QStringLiteral("A write's failure handler threw (%1) when told: %2")
                    .arg(what, error.Description()),
                __FILE__, __LINE__);
        };
        try {
            if (failed)
                failed(error);
        } catch (const std::exception& e) {
            logged(QString::fromUtf8(e.what()));
        } catch (...) {
            logged(QStringLiteral("not an exception of the program's"));
        }
    }
}

void Connection::armFlush()
{
    if (!server() && !m_along->hasUntold())
        return;
    // A timer needs the event loop of the thread the program runs in.
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    if (!m_flushTimer) {
        m_flushTimer = std::make_unique<QTimer>();
        m_flushTimer->setSingleShot(true);
        QObject::connect(m_flushTimer.get(), &QTimer::timeout, [this] { flush(); });
    }
    if (!m_flushTimer->isActive())
        m_flushTimer->start(kFlushDelayMs);
}

void Connection::flush()
{
    // Inside a transaction the writes go with its first statement; a failure is told after it.
    if (m_depth > 0 || m_telling) {
        armFlush();
        return;
    }
    try {
        sendWaitingWrites();
    } catch (const platform::Error& e) {
        // The writes have been told; what took the exchange with it is for the log.
        RIS_LOG_CAUGHT(e);
    }
}

ReadAhead Connection::readAhead(const std::vector<Read>& reads)
{
    PostgresBackend* const server = this->server();
    if (!server || m_depth > 0)
        return {};
    std::vector<PostgresBackend::AheadRead> ahead;
    for (const Read& read : reads) {
        try {
            const Read statement = read.isCall() ? statementOf(read) : read;
            const TranslatedSql translated = translateSql(statement.sql, m_catalog, m_dialect);
            // The values as a Statement binds them: by position, the rest Null.
            std::vector<QVariant> values(size_t(translated.paramNames.size()));
            for (qsizetype i = 0; i < statement.values.size() && size_t(i) < values.size(); ++i)
                values[size_t(i)] = storableValue(statement.values[i]);
            ahead.push_back({translated.sql.toUtf8(), std::move(values)});
        } catch (const platform::Error&) {
            // Its loader asks, and meets the failure itself.
        }
    }
    try {
        return ReadAhead(reconnecting([&] { return server->readAhead(ahead); }, Repeat::Safe));
    } catch (const platform::Error&) {
        // Each loader asks again, and meets the failure itself.
        tellFailedWrites();
        return {};
    }
}

Recordset Connection::read(const Read& read)
{
    if (read.isCall())
        return call(read.database, read.procedure, read.values);
    return cached(DB_HERE, read.sql).bindAll(read.values).query();
}

Read Connection::statementOf(const Read& call) const
{
    const auto it =
        m_procedures.find(procedureKey(call.database, call.procedure, int(call.values.size())));
    if (it == m_procedures.end() || !it->second.statement)
        throw platform::Error(errnum::NoSuchProcedure,
                              QStringLiteral("%1..%2 is no procedure of one statement.")
                                  .arg(call.database, call.procedure));
    return it->second.statement->statement(call.values);
}

void Connection::setApplicationName(const QString& name)
{
    m_applicationName = name;
    if (PostgresBackend* const server = this->server())
        reconnecting([&] { server->setApplicationName(name); }, Repeat::Safe);
}

platform::Error Connection::withLockHolders(const platform::Error& error, qint64 waitedMs)
{
    PostgresBackend* const server = this->server();
    if (!server || error.Cause() != platform::ErrorCause::Busy || m_depth > 1)
        return error;
    try {
        // The failed statement doomed its transaction: ended now, it lets go of what it holds
        // at once, and the server can be asked. Its guard's rollback has nothing left to end.
        if (m_depth == 1 && m_backend->inTransaction())
            m_backend->executeScript(QStringLiteral("ROLLBACK"));
    } catch (const platform::Error&) {
        return error;
    }
    QString statement;
    try {
        statement = translateSql(error.Source(), m_catalog, m_dialect).sql;
    } catch (const platform::Error&) {
        return error;
    }
    const QStringList holders = server->writersSince(int(waitedMs / 1000) - 1, statement);
    if (holders.isEmpty() || holders.size() > 3)
        return error;
    QStringList names;
    for (const QString& h : holders)
        names << sessionHolderText(h);
    return platform::Error(
        error.Number(),
        QStringLiteral("Another workstation holds the record and did not let it go in time: "
                       "%1.")
            .arg(names.join(QStringLiteral(", "))),
        error.Source(), error.Cause(), error.Detail());
}

void Connection::control(const QString& sql)
{
    try {
        // Outside a transaction this starts one or rolls one back: a lost session keeps nothing
        // of either.
        reconnecting([&] { backend().executeScript(sql); }, Repeat::Safe);
    } catch (const platform::Error& e) {
        const platform::Error error = statementError(e, sql);
        recordError(error);
        throw error;
    }
}

void Connection::controlLater(const QString& sql)
{
    try {
        // Opening a transaction or a savepoint changes nothing yet: safe to send again.
        reconnecting([&] { backend().controlLater(sql); }, Repeat::Safe);
    } catch (const platform::Error& e) {
        const platform::Error error = statementError(e, sql);
        recordError(error);
        throw error;
    }
}

void Connection::beginTransaction(TransactionKind wanted)
{
    // The statements that begin a transaction or a savepoint, and that release a savepoint, go
    // to the server with the statement after them: they need no answer of their own.
    if (m_depth > 0) {
        // A serializable transaction inside a weaker one would not be serializable, and could
        // not be run again on its own.
        RIS_ASSERT(wanted != TransactionKind::Serializable ||
                       m_kind == TransactionKind::Serializable, );
        checkNotDoomed(QStringLiteral("SAVEPOINT"));
        controlLater(QStringLiteral("SAVEPOINT ris_%1").arg(m_depth));
        ++m_depth;
        return;
    }
    if (wanted != TransactionKind::ReadOnly) {
        try {
            backend().beforeWriting();
        } catch (const platform::Error& e) {
            recordError(e);
            throw;
        }
    }
    // SQLite lets one writer in at a time: a writing transaction takes the lock at once, so that
    // what it reads stays as read until it has written. A reading one takes none and, in WAL
    // mode, reads the last committed state while another connection writes. The server keeps
    // writers apart row by row; there a reading transaction waits for nobody.
    QString begin;
    if (kind() == BackendKind::Sqlite) {
        begin = wanted == TransactionKind::ReadOnly ? QStringLiteral("BEGIN")
                                                    : QStringLiteral("BEGIN IMMEDIATE");
    } else {
        begin = wanted == TransactionKind::ReadOnly
                    ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                : wanted == TransactionKind::Serializable
                    ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE")
                    : QStringLiteral("BEGIN");
    }
    try {
        controlLater(begin);
        m_begin = begin;
    } catch (const platform::Error&) {
        // BEGIN may have run before the lock wait failed.
        if (m_backend && m_backend->inTransaction())
            m_backend->executeScript(QStringLiteral("ROLLBACK"));
        throw;
    }
    if (wanted == TransactionKind::ReadOnly)
        m_backend->setReadOnly(true);
    m_kind = wanted;
    m_wrote = false;
    ++m_depth;
    if (wanted != TransactionKind::ReadOnly)
        m_openWrite.emplace();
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
    // A transaction that only read (a writing procedure called to read, say) has nothing to
    // lose at its end: it ends as a read-only one. A serializable one may still fail there.
    const bool onlyRead =
        m_kind == TransactionKind::ReadOnly || (m_kind == TransactionKind::Write && !m_wrote);
    if (m_depth == 1 && onlyRead) {
        endTransaction(QString());
        try {
            // A transaction that wrote nothing: its end is safe to send again.
            reconnecting(
                [&] {
                    if (kind() == BackendKind::Postgres)
                        static_cast<PostgresBackend&>(backend()).endWithoutWaiting(
                            QStringLiteral("COMMIT"));
                    else
                        backend().executeScript(QStringLiteral("COMMIT"));
                },
                Repeat::Safe);
        } catch (const platform::Error& e) {
            const platform::Error error = statementError(e, QStringLiteral("COMMIT"));
            recordError(error);
            throw error;
        }
    } else if (m_depth == 1 && m_writingAlong) {
        // A write nobody waits for: its end goes with it (writeAlong).
        sendCommitChecks();
        endTransaction(QString());
        controlLater(QStringLiteral("COMMIT"));
    } else if (m_depth == 1) {
        try {
            sendCommitChecks();
            endTransaction(QStringLiteral("COMMIT"));
        } catch (const platform::Error& e) {
            if (!m_backend || !m_backend->connectionLost()) {
                const platform::Error failure = commitFailure(e);
                if (failure.Number() == e.Number())
                    throw;
                m_errors.clear();
                recordError(failure);
                throw failure;
            }
            // The server may have committed before the connection went: the save is not
            // known to be lost.
            const platform::Error unknown(
                errnum::Connection,
                QStringLiteral("The database server cannot be reached. The save may not have "
                               "been completed: please look whether it was kept before saving "
                               "again."),
                e.Source(), platform::ErrorCause::OutcomeUnknown, e.Detail());
            m_errors.clear();
            recordError(unknown);
            throw unknown;
        }
    } else
        controlLater(QStringLiteral("RELEASE SAVEPOINT ris_%1").arg(m_depth - 1));
    if (--m_depth == 0)
        m_openWrite.reset();
    // What a savepoint drew belongs to the level around it now.
    for (DrawnAtCommit& d : m_drawnAtCommit) {
        for (int& level : d.levels)
            level = std::min(level, m_depth);
    }
    forgetDrawsAbove(m_depth);
}

std::optional<qlonglong> Connection::drawAtCommit(const QString& table, const QString& column,
                                                  const QString& where,
                                                  const QVariantList& parameters,
                                                  qlonglong nullValue)
{
    for (DrawnAtCommit& d : m_drawnAtCommit) {
        if (d.table == table && d.column == column && d.where == where &&
            d.parameters == parameters && d.nullValue == nullValue) {
            d.levels.push_back(m_depth);
            return d.first + qlonglong(d.levels.size()) - 1;
        }
    }
    // The value as now committed, its row not locked.
    QString sql = QStringLiteral("SELECT COALESCE(%1, %2) FROM %3")
                      .arg(column, QString::number(nullValue), table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const Recordset rs = query(sql, parameters);
    if (rs.RecordCount() > 1)
        throw platform::Error(errnum::Statement,
                              QStringLiteral("The counter %1.%2 matched %3 rows instead of one.")
                                  .arg(table, column)
                                  .arg(rs.RecordCount()),
                              sql);
    if (rs.RecordCount() == 0)
        return std::nullopt;
    m_drawnAtCommit.push_back(
        {table, column, where, parameters, nullValue, rs.integer(0), {m_depth}});
    // Its end writes the counter.
    m_wrote = true;
    return rs.integer(0);
}

void Connection::sendCommitChecks()
{
    m_commitChecks.clear();
    for (const DrawnAtCommit& d : m_drawnAtCommit) {
        // The counter moves on only from the value read: when another transaction drew from it
        // meanwhile, the division by nought fails the statement, and the COMMIT with it.
        const QString value = QStringLiteral("COALESCE(%1, %2)").arg(d.column).arg(d.nullValue);
        QString sql = QStringLiteral("WITH drawn AS (UPDATE %1 SET %2 = %3 + %4 WHERE ")
                          .arg(d.table, d.column, value)
                          .arg(d.levels.size());
        sql += (d.where.isEmpty() ? QString()
                                  : QStringLiteral("(") + d.where + QStringLiteral(") AND ")) +
               value + QStringLiteral(" = ") + QString::number(d.first) +
               QStringLiteral(" RETURNING 1) SELECT 1 / (CASE WHEN COUNT(*) = 1 THEN 1 ELSE 0 "
                              "END) FROM drawn");
        m_commitChecks << sql;
        Statement check = prepare(sql);
        check.bindAll(d.parameters);
        check.executeLater();
    }
    m_drawnAtCommit.clear();
}

void Connection::forgetDrawsAbove(int depth)
{
    // The numbers a level drew are the last of its counter rows'.
    for (DrawnAtCommit& d : m_drawnAtCommit) {
        while (!d.levels.empty() && d.levels.back() > depth)
            d.levels.pop_back();
    }
    m_drawnAtCommit.erase(std::remove_if(m_drawnAtCommit.begin(), m_drawnAtCommit.end(),
                                         [](const DrawnAtCommit& d) { return d.levels.empty(); }),
                          m_drawnAtCommit.end());
    if (depth == 0)
        m_drawnAtCommit.clear();
}

platform::Error Connection::commitFailure(const platform::Error& error) const
{
    // Only the check's own division by nought says that somebody drew meanwhile; any other
    // failure of it (a disk, a lost session) is told as itself.
    if (!m_commitChecks.contains(error.Source()) ||
        !error.Detail().contains(QLatin1String("(SQLSTATE 22012)")))
        return error;
    return platform::Error(errnum::Conflict, causeText(platform::ErrorCause::Conflict),
                           error.Source(), platform::ErrorCause::Conflict, error.Detail());
}

void Connection::rollbackTransaction()
{
    if (m_depth == 0)
        return;
    if (--m_depth == 0)
        m_openWrite.reset();
    forgetDrawsAbove(m_depth);
    m_doomed = false;
    if (!m_backend)
        return;
    if (m_backend->connectionLost()) {
        // The server ended the transaction with the session.
        if (m_depth == 0)
            endTransaction(QString());
        return;
    }
    const QString savepoint = QStringLiteral("SAVEPOINT ris_%1").arg(m_depth);
    if (m_depth == 0) {
        // SQLite ends the transaction by itself after some failures (a full disk, an
        // interrupt); a second ROLLBACK would then fail. A BEGIN never sent needs none.
        const bool sent = !m_backend->forgetFrom(m_begin);
        endTransaction(sent && m_backend->inTransaction() ? QStringLiteral("ROLLBACK") : QString());
    } else if (m_backend->forgetFrom(savepoint)) {
        // The savepoint was never sent: there is nothing to undo.
    } else if (!m_backend->inTransaction() || m_backend->skippedAfterFailure(savepoint)) {
        // SQLite ended the whole transaction inside a savepoint (a disk I/O error), or the
        // server skipped the savepoint after a write of the outer level sent with it had
        // failed: the outer levels' work is lost too, and they may only roll back; a statement
        // now would run outside any transaction or in a failed one.
        m_doomed = true;
    } else {
        control(
            QStringLiteral("ROLLBACK TO SAVEPOINT ris_%1; RELEASE SAVEPOINT ris_%1").arg(m_depth));
    }
}

void Connection::endTransaction(const QString& sql)
{
    m_transactionNow.reset();
    const bool lift = m_kind == TransactionKind::ReadOnly;
    try {
        if (!sql.isEmpty())
            control(sql);
    } catch (const platform::Error&) {
        if (lift && m_backend)
            m_backend->setReadOnly(false);
        throw;
    }
    if (lift && m_backend)
        m_backend->setReadOnly(false);
}

} // namespace db
