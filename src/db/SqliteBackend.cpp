#include "SqliteBackend.h"

#include "Connection.h"
#include "Errors.h"
#include "Values.h"

#include <QElapsedTimer>

#include <algorithm>
#include <QThread>

#include <sqlite3.h>

namespace db {

// The open database, shared with the statements prepared on it: a statement that outlives
// the connection finds it closed instead of touching a freed handle.
struct SqliteBackend::Handle {
    sqlite3* db = nullptr;
    int timeoutMs = 30000;
    bool readOnly = false; // a reading transaction is open: statements that write are refused
    QElapsedTimer waiting;
    // Statements whose Statement has gone, reset, by their text: the same text prepared again
    // (Connection::query, a procedure's statements) takes one instead of compiling it anew.
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> idle;
    static constexpr size_t kIdleKept = 32;

    sqlite3_stmt* takeIdle(const QByteArray& sql)
    {
        for (auto it = idle.begin(); it != idle.end(); ++it) {
            if (it->first == sql) {
                sqlite3_stmt* stmt = it->second;
                idle.erase(it);
                return stmt;
            }
        }
        return nullptr;
    }
    void putIdle(QByteArray sql, sqlite3_stmt* stmt)
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        const bool kept =
            std::any_of(idle.begin(), idle.end(), [&](const auto& e) { return e.first == sql; });
        if (kept || !db) {
            sqlite3_finalize(stmt);
            return;
        }
        idle.emplace_back(std::move(sql), stmt);
        if (idle.size() > kIdleKept) {
            sqlite3_finalize(idle.front().second);
            idle.erase(idle.begin());
        }
    }
    ~Handle()
    {
        for (auto& e : idle)
            sqlite3_finalize(e.second);
        sqlite3_close_v2(db);
    }
};

struct SqliteBackend::FunctionContext {
    ScalarFunction function;
    Connection* connection;
};

namespace {

platform::Error readOnlyError()
{
    return platform::Error(errnum::Statement,
                           QStringLiteral("attempt to write a readonly database: a reading "
                                          "transaction writes nothing"));
}

platform::Error sqliteError(sqlite3* db, int rc)
{
    const int code = rc & 0xff;
    const long number =
        (code == SQLITE_BUSY || code == SQLITE_LOCKED) ? errnum::Timeout : errnum::Statement;
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return platform::Error(number, message);
}

// Waits for another process's lock in short steps up to the command time-out; SQLite's own
// handler sleeps up to 100 ms at a time, which makes two busy writers crawl.
int busyHandler(void* data, int attempt)
{
    auto* handle = static_cast<SqliteBackend::Handle*>(data);
    if (attempt == 0)
        handle->waiting.start();
    else if (handle->waiting.elapsed() >= handle->timeoutMs)
        return 0;
    QThread::usleep(attempt < 100 ? 200 : 1000);
    return 1;
}

// Appends the current row's cell to `rs` as SQLite holds it: text stays UTF-8 until it is read.
void readColumn(sqlite3_stmt* stmt, int column, Recordset& rs)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        rs.appendNull();
        break;
    case SQLITE_INTEGER:
        rs.appendInteger(qlonglong(sqlite3_column_int64(stmt, column)));
        break;
    case SQLITE_FLOAT:
        rs.appendReal(sqlite3_column_double(stmt, column));
        break;
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        rs.appendBlob(data, sqlite3_column_bytes(stmt, column));
        break;
    }
    default: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        rs.appendText(data, sqlite3_column_bytes(stmt, column));
        break;
    }
    }
}

bool isDateType(const char* declared)
{
    if (!declared)
        return false;
    const QByteArray t = QByteArray(declared).toUpper();
    return t.contains("DATE") || t.contains("TIME");
}

class SqliteStatement : public BackendStatement {
public:
    SqliteStatement(std::shared_ptr<SqliteBackend::Handle> handle, QByteArray sql,
                    sqlite3_stmt* stmt)
        : m_handle(std::move(handle)), m_sql(std::move(sql)), m_stmt(stmt)
    {
    }
    ~SqliteStatement() override { m_handle->putIdle(std::move(m_sql), m_stmt); }

    void bind(int index, const QVariant& value) override
    {
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(m_stmt, index);
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw sqliteError(m_handle->db, rc);
    }

    void clearBindings() override { sqlite3_clear_bindings(m_stmt); }

    Recordset query() override
    {
        refuseWriteWhileReading();
        // The columns are read after the first step: a statement that SQLite prepared again
        // after a schema change may have gained columns.
        int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc);
        const int columns = sqlite3_column_count(m_stmt);
        readColumnsIfChanged(columns);
        Recordset rs(m_names);
        rs.setDateColumns(m_dates);
        while (rc == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                readColumn(m_stmt, i, rs);
            rc = sqlite3_step(m_stmt);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                fail(rc);
        }
        sqlite3_reset(m_stmt);
        rs.MoveFirst();
        return rs;
    }

    qint64 execute() override
    {
        refuseWriteWhileReading();
        for (;;) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                fail(rc);
        }
        sqlite3_reset(m_stmt);
        return sqlite3_changes64(m_handle->db);
    }

private:
    void refuseWriteWhileReading() const
    {
        if (m_handle->readOnly && !sqlite3_stmt_readonly(m_stmt))
            throw readOnlyError();
    }

    // The names and date columns of the result, worked out again only when SQLite reports
    // other names or declared types (after a schema change): most statements run many times.
    void readColumnsIfChanged(int columns)
    {
        const auto same = [](const QByteArray& kept, const char* now) {
            return now ? kept.isNull() ? false : qstrcmp(kept.constData(), now) == 0
                       : kept.isNull();
        };
        bool changed = m_columnText.size() != size_t(2 * columns);
        for (int i = 0; !changed && i < columns; ++i) {
            changed = !same(m_columnText[size_t(2 * i)], sqlite3_column_name(m_stmt, i)) ||
                      !same(m_columnText[size_t(2 * i + 1)], sqlite3_column_decltype(m_stmt, i));
        }
        if (!changed)
            return;
        m_columnText.clear();
        m_names.clear();
        m_dates.assign(size_t(columns), false);
        for (int i = 0; i < columns; ++i) {
            const char* name = sqlite3_column_name(m_stmt, i);
            const char* declared = sqlite3_column_decltype(m_stmt, i);
            m_columnText.push_back(name ? QByteArray(name) : QByteArray());
            m_columnText.push_back(declared ? QByteArray(declared) : QByteArray());
            m_names << QString::fromUtf8(name);
            m_dates[size_t(i)] = isDateType(declared);
        }
    }

    [[noreturn]] void fail(int rc)
    {
        const platform::Error e = sqliteError(m_handle->db, rc);
        sqlite3_reset(m_stmt);
        throw e;
    }

    std::shared_ptr<SqliteBackend::Handle> m_handle;
    QByteArray m_sql;
    sqlite3_stmt* m_stmt;
    std::vector<QByteArray> m_columnText; // name and declared type of each column
    QStringList m_names;
    std::vector<bool> m_dates;
};

void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* fc = static_cast<SqliteBackend::FunctionContext*>(sqlite3_user_data(context));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            args << QVariant();
            break;
        case SQLITE_INTEGER:
            args << QVariant(qlonglong(sqlite3_value_int64(v)));
            break;
        case SQLITE_FLOAT:
            args << QVariant(sqlite3_value_double(v));
            break;
        case SQLITE_BLOB:
            args << QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)),
                                        sqlite3_value_bytes(v)));
            break;
        default:
            args << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                               sqlite3_value_bytes(v)));
        }
    }
    try {
        const QVariant r = fc->function.native(*fc->connection, args);
        switch (r.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_result_null(context);
            break;
        case QMetaType::Bool:
            sqlite3_result_int64(context, r.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            sqlite3_result_int64(context, r.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_result_double(context, r.toDouble());
            break;
        case QMetaType::QDateTime:
            sqlite3_result_text(context, dateTimeText(r.toDateTime()).toUtf8().constData(), -1,
                                SQLITE_TRANSIENT);
            break;
        default:
            if (r.isNull()) {
                sqlite3_result_null(context);
            } else {
                const QByteArray text = r.toString().toUtf8();
                sqlite3_result_text64(context, text.constData(), sqlite3_uint64(text.size()),
                                      SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        }
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

} // namespace

SqliteBackend::SqliteBackend(const QString& path, const Dialect& dialect, int timeoutSeconds)
    : m_handle(std::make_shared<Handle>()), m_dialect(dialect), m_path(path)
{
    m_handle->timeoutMs = timeoutSeconds * 1000;
    const bool memory = path.isEmpty() || path == QLatin1String(":memory:");
    const QByteArray file = memory ? QByteArrayLiteral(":memory:") : path.toUtf8();
    const int rc =
        sqlite3_open_v2(file.constData(), &m_handle->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_handle->db ? QString::fromUtf8(sqlite3_errmsg(m_handle->db))
                                             : QString::fromUtf8(sqlite3_errstr(rc));
        throw platform::Error(errnum::Connection,
                              QStringLiteral("Cannot open the database %1: %2").arg(path, message),
                              path);
    }
    sqlite3_busy_handler(m_handle->db, busyHandler, m_handle.get());
    if (!memory) {
        // NORMAL sync keeps every committed transaction across a crash of the program. The
        // journal mode waits for createDatabases: it is written into the file, which may turn
        // out to be another program's.
        try {
            executeScript(
                QStringLiteral("PRAGMA synchronous=NORMAL; SELECT COUNT(*) FROM sqlite_master"));
        } catch (const platform::Error& e) {
            // The first read of the file: a file that is not a database fails here.
            throw openError(e);
        }
    }
}

platform::Error SqliteBackend::openError(const platform::Error& e) const
{
    return platform::Error(
        errnum::Connection,
        QStringLiteral("Cannot open the database %1: %2").arg(m_path, e.Description()), m_path);
}

void SqliteBackend::createDatabases(const QStringList&)
{
    if (m_path.isEmpty() || m_path == QLatin1String(":memory:"))
        return;
    // WAL lets readers go on while one workstation writes; the file keeps the mode, so it is
    // changed only once.
    try {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_handle->db, "PRAGMA journal_mode", -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            const platform::Error error = sqliteError(m_handle->db, rc);
            sqlite3_finalize(stmt);
            throw error;
        }
        const bool wal =
            qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal") == 0;
        sqlite3_finalize(stmt);
        if (!wal)
            executeScript(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (const platform::Error& e) {
        throw openError(e);
    }
}

SqliteBackend::~SqliteBackend() = default;

std::unique_ptr<BackendStatement> SqliteBackend::prepare(const TranslatedSql& translated)
{
    const QByteArray sql = translated.sql.toUtf8();
    if (sqlite3_stmt* idle = m_handle->takeIdle(sql))
        return std::make_unique<SqliteStatement>(m_handle, sql, idle);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_handle->db, sql.constData(), int(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        throw sqliteError(m_handle->db, rc);
    if (!stmt)
        throw platform::Error(errnum::Statement, QStringLiteral("The statement is empty."));
    // SQLite would quietly ignore a second statement; the server refuses it, and so does this.
    // (Checked before the statement is made: one refused never goes to the idle ones.)
    sqlite3_stmt* second = nullptr;
    const char* end = sql.constData() + sql.size();
    sqlite3_prepare_v2(m_handle->db, tail, int(end - tail), &second, nullptr);
    if (second) {
        sqlite3_finalize(second);
        sqlite3_finalize(stmt);
        throw platform::Error(errnum::Statement,
                              QStringLiteral("A prepared statement holds one command; several "
                                             "commands go through executeScript."));
    }
    return std::make_unique<SqliteStatement>(m_handle, sql, stmt);
}

void SqliteBackend::executeScript(const QString& sql)
{
    if (m_handle->readOnly) {
        // Each statement is looked at before it runs.
        const QByteArray text = sql.toUtf8();
        const char* next = text.constData();
        const char* end = next + text.size();
        while (next < end) {
            sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            int rc = sqlite3_prepare_v2(m_handle->db, next, int(end - next), &stmt, &tail);
            if (rc != SQLITE_OK)
                throw sqliteError(m_handle->db, rc);
            next = tail;
            if (!stmt)
                continue;
            if (!sqlite3_stmt_readonly(stmt)) {
                sqlite3_finalize(stmt);
                throw readOnlyError();
            }
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                throw sqliteError(m_handle->db, rc);
        }
        return;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(m_handle->db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text =
            message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        const int code = rc & 0xff;
        throw platform::Error(code == SQLITE_BUSY ? errnum::Timeout : errnum::Statement, text);
    }
}

void SqliteBackend::setTimeout(int seconds)
{
    m_handle->timeoutMs = seconds * 1000;
}

QDateTime SqliteBackend::clock()
{
    return QDateTime::currentDateTime();
}

void SqliteBackend::addFunction(const ScalarFunction& function, Connection& connection)
{
    auto context = std::make_unique<FunctionContext>(FunctionContext{function, &connection});
    const QByteArray name =
        backendObjectName(m_dialect, {function.database, function.name}).toUtf8();
    const int rc = sqlite3_create_function_v2(m_handle->db, name.constData(),
                                              function.argumentCount, SQLITE_UTF8, context.get(),
                                              callFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(m_handle->db, rc);
    m_functions.push_back(std::move(context));
}

void SqliteBackend::setReadOnly(bool on)
{
    m_handle->readOnly = on;
}

void SqliteBackend::copyDatabase(const QString& file, CopyDirection direction)
{
    const bool load = direction == CopyDirection::Load;
    // Kept statements would be compiled against the objects a load replaces.
    if (load) {
        for (auto& e : m_handle->idle)
            sqlite3_finalize(e.second);
        m_handle->idle.clear();
    }
    sqlite3* other = nullptr;
    const QByteArray path = file.toUtf8();
    int rc = sqlite3_open_v2(
        path.constData(), &other,
        load ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3* to = load ? m_handle->db : other;
        sqlite3_backup* backup =
            sqlite3_backup_init(to, "main", load ? other : m_handle->db, "main");
        if (!backup) {
            rc = sqlite3_errcode(to);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(other);
        throw platform::Error(
            errnum::Statement,
            QStringLiteral("Cannot copy the database %1 %2: %3")
                .arg(load ? QStringLiteral("from") : QStringLiteral("to"), file, message),
            file);
    }
    sqlite3_close_v2(other);
}

bool SqliteBackend::inTransaction() const
{
    return sqlite3_get_autocommit(m_handle->db) == 0;
}

} // namespace db
