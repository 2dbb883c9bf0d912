#include "SqliteBackend.h"

#include "Connection.h"
#include "Errors.h"
#include "Values.h"

#include <platform/runtime/DatabaseFiles.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/PrivateFiles.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <limits>
#include <optional>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace db {

// The open database, shared with the statements prepared on it: a statement that outlives
// the connection finds it closed instead of touching a freed handle.
struct SqliteBackend::Handle {
    sqlite3* db = nullptr;
    QString path; // empty for an in-memory database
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
    // The locks SQLite holds on the file for as long as it is open in WAL mode, as the system
    // lists them (see checkWritable); unknown until seen once.
    QByteArray databaseLock;     // "major:minor:inode" of the database file
    QByteArray sharedMemoryLock; // of the "-shm" file
    bool lockLost = false;
    sqlite3_stmt* journalMode = nullptr; // PRAGMA journal_mode, prepared once

    // Throws instead of letting a write through when the file it would go to is not the one
    // the other programs see as in use.
    void checkWritable();
    void watchLocks();
    // Whether the file is in WAL mode now (a statement may have changed it).
    bool walMode();

    ~Handle()
    {
        sqlite3_finalize(journalMode);
        for (auto& e : idle)
            sqlite3_finalize(e.second);
        sqlite3_close_v2(db);
        if (!path.isEmpty())
            platform::removeDatabaseFile(path);
    }
};

struct SqliteBackend::FunctionContext {
    ScalarFunction function;
    Connection* connection;
};

namespace {

platform::Error readOnlyError()
{
    // A fault of the program, not of the database: a reading transaction writes nothing.
    return engineError(errnum::Statement, platform::ErrorCause::Refused,
                       QStringLiteral("attempt to write a readonly database: a reading "
                                      "transaction writes nothing"));
}

// Whether this process may write `path` (a folder: make and remove files in it), asked with
// its effective rights, as opening the file would be. A file that does not exist is writable.
bool writable(const QString& path, bool folder)
{
    const QByteArray name = QFile::encodeName(path);
    if (::faccessat(AT_FDCWD, name.constData(), folder ? W_OK | X_OK : W_OK, AT_EACCESS) == 0)
        return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

// Why the database at `path` cannot be written: the file itself, its folder (where SQLite makes
// and removes the files it keeps beside it) or one of those files is read-only. Nothing when all
// can be written.
std::optional<QString> readOnlyReason(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString shown = QFileInfo(path).absoluteFilePath();
    if (!writable(path, false))
        return QStringLiteral("The database file %1 is read-only.").arg(shown);
    const QString folder = QFileInfo(shown).absolutePath();
    if (!writable(folder, true))
        return QStringLiteral("The database file %1 is read-only: its folder %2 cannot be "
                              "written, and the database keeps its journal files there.")
            .arg(shown, folder);
    for (const char* beside : {"-wal", "-shm"}) {
        const QString file = path + QLatin1String(beside);
        if (!writable(file, false))
            return QStringLiteral("The database file %1 is read-only: the file %2 beside it "
                                  "cannot be written.")
                .arg(shown, QFileInfo(file).absoluteFilePath());
    }
    return std::nullopt;
}

platform::ErrorCause causeOf(int code)
{
    using platform::ErrorCause;
    switch (code & 0xff) {
    case SQLITE_FULL:
        return ErrorCause::DiskFull;
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_NOLFS:
        return ErrorCause::DiskError;
    case SQLITE_READONLY:
        return ErrorCause::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrorCause::Busy;
    case SQLITE_INTERRUPT:
        return ErrorCause::TimedOut;
    default:
        return ErrorCause::Refused;
    }
}

// The code a function's failure of `cause` gives its statement, so that the statement fails
// for the same reason (see causeOf).
int codeOf(platform::ErrorCause cause)
{
    using platform::ErrorCause;
    switch (cause) {
    case ErrorCause::DiskFull:
        return SQLITE_FULL;
    case ErrorCause::DiskError:
        return SQLITE_IOERR;
    case ErrorCause::ReadOnly:
        return SQLITE_READONLY;
    case ErrorCause::Busy:
    case ErrorCause::Conflict:
        return SQLITE_BUSY;
    case ErrorCause::TimedOut:
        return SQLITE_INTERRUPT;
    default:
        return SQLITE_ERROR;
    }
}

// A failure with SQLite's (extended) result code `code` and its message, on the database file
// at `path` (empty in memory).
platform::Error sqliteFailure(int code, const QString& message, const QString& path)
{
    const int primary = code & 0xff;
    // SQLite says "attempt to write a readonly database" or "unable to open database file" for
    // a file or folder the program may not write: say which.
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) {
        if (const std::optional<QString> reason = readOnlyReason(path))
            return platform::Error(errnum::Connection,
                                   *reason + QStringLiteral(" Nothing was saved."), path,
                                   platform::ErrorCause::ReadOnly, message);
    }
    const long number =
        (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? errnum::Timeout : errnum::Statement;
    // The message of a trigger's RAISE is the database's own word to the user.
    const QString own = code == SQLITE_CONSTRAINT_TRIGGER ? message : QString();
    return engineError(number, causeOf(code),
                       QStringLiteral("%1 (SQLite %2)").arg(message).arg(code), own);
}

platform::Error sqliteError(sqlite3* db, int rc, const QString& path = {})
{
    const int code = db && (sqlite3_extended_errcode(db) & 0xff) == (rc & 0xff)
                         ? sqlite3_extended_errcode(db)
                         : rc;
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return sqliteFailure(code, message, path);
}

// The name /proc/locks gives the file at `path`: its device's major and minor number in
// hexadecimal and its inode.
QByteArray lockName(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') + ':' +
           QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') + ':' +
           QByteArray::number(qulonglong(info.st_ino));
}

// SQLite's bytes: a connection in WAL mode holds a read lock on the database file's shared
// range and on the "-shm" file's dead-man byte for as long as it is open.
constexpr qint64 kSharedFirst = 0x40000002;
constexpr qint64 kDeadManByte = 128;

// The system's list of record locks. Read at every write, through one descriptor kept open for
// the process: opening the list costs more than reading it.
QByteArray systemLocks()
{
    static const int list = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (list < 0)
        return {};
    QByteArray text(16384, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const ssize_t n =
            ::pread(list, text.data() + size, size_t(text.size() - size), off_t(size));
        if (n < 0)
            return {};
        if (n == 0)
            break;
        size += n;
        if (size == text.size())
            text.resize(size * 2);
    }
    text.truncate(size);
    return text;
}

// The name of the file that this process holds a record lock on over `offset`, among the locks
// the system lists: `name` itself, or, when the system names the file otherwise (a layered file
// system), the only one with its inode. Empty when there is none.
QByteArray heldLock(const QByteArray& locks, const QByteArray& name, qint64 offset)
{
    if (name.isEmpty())
        return {};
    const QByteArray pid = QByteArray::number(qlonglong(::getpid()));
    const QByteArrayView inode = QByteArrayView(name).sliced(name.lastIndexOf(':'));
    QByteArrayView sameInode;
    int withInode = 0;
    const QByteArrayView all(locks);
    for (qsizetype at = 0; at < all.size();) {
        qsizetype next = all.indexOf('\n', at);
        if (next < 0)
            next = all.size();
        const QByteArrayView line = all.sliced(at, next - at);
        at = next + 1;
        // "1: POSIX  ADVISORY  READ 4242 fe:00:1234 1073741826 1073742335"; a waiter's line has
        // "->" after the number and holds nothing.
        QByteArrayView f[8];
        int fields = 0;
        for (qsizetype i = 0; i < line.size() && fields < 8;) {
            while (i < line.size() && line[i] == ' ')
                ++i;
            const qsizetype from = i;
            while (i < line.size() && line[i] != ' ')
                ++i;
            if (i > from)
                f[fields++] = line.sliced(from, i - from);
        }
        if (fields < 8 || f[1] != "POSIX" || f[4] != pid)
            continue;
        const qint64 first = f[6].toLongLong();
        const qint64 last = f[7] == "EOF" ? std::numeric_limits<qint64>::max() : f[7].toLongLong();
        if (offset < first || offset > last)
            continue;
        if (f[5] == name)
            return name;
        if (f[5].endsWith(inode)) {
            sameInode = f[5];
            ++withInode;
        }
    }
    return withInode == 1 ? sameInode.toByteArray() : QByteArray();
}

} // namespace

// Notes the locks SQLite holds on the file once it has them (WAL mode, after a first read), so
// that checkWritable can tell when they are gone. Where the system does not list them the check
// is left out.
void SqliteBackend::Handle::watchLocks()
{
    if (path.isEmpty() || lockLost || !databaseLock.isEmpty() || !walMode())
        return;
    const QByteArray locks = systemLocks();
    const QByteArray database = heldLock(locks, lockName(path), kSharedFirst);
    const QByteArray shared =
        heldLock(locks, lockName(path + QStringLiteral("-shm")), kDeadManByte);
    if (database.isEmpty() || shared.isEmpty())
        return;
    databaseLock = database;
    sharedMemoryLock = shared;
}

bool SqliteBackend::Handle::walMode()
{
    if (!journalMode &&
        sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &journalMode, nullptr) != SQLITE_OK)
        return false;
    const bool wal =
        sqlite3_step(journalMode) == SQLITE_ROW &&
        qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(journalMode, 0)), "wal") == 0;
    sqlite3_reset(journalMode);
    return wal;
}

void SqliteBackend::Handle::checkWritable()
{
    if (path.isEmpty())
        return;
    int moved = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved)
        throw platform::Error(errnum::Connection,
                              QStringLiteral("The database file %1 is no longer where it was "
                                             "opened: it was moved, renamed or removed. Nothing "
                                             "was saved.")
                                  .arg(QFileInfo(path).absoluteFilePath()),
                              path, platform::ErrorCause::DiskError);
    if (!lockLost && databaseLock.isEmpty()) {
        watchLocks();
    } else if (!lockLost && walMode()) {
        // The system drops every lock of a process on a file when the process closes any
        // descriptor of it. Another program would then take this one's WAL file for unused and
        // remove it, and what this one wrote would be seen by nobody. (Only a connection in WAL
        // mode holds its locks between transactions.)
        const QByteArray locks = systemLocks();
        lockLost = heldLock(locks, databaseLock, kSharedFirst).isEmpty() ||
                   heldLock(locks, sharedMemoryLock, kDeadManByte).isEmpty();
        if (lockLost) {
            // Closing must not write this connection's view of the WAL into the file either.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            platform::writeErrorLog(
                QStringLiteral("The locks on the database file %1 are gone.").arg(path), __FILE__,
                __LINE__);
        }
    }
    if (lockLost)
        throw platform::Error(
            errnum::Connection,
            QStringLiteral("The program has lost its lock on the database file %1, so other "
                           "programs no longer see that it is in use. Nothing was saved. Please "
                           "close the program and start it again.")
                .arg(QFileInfo(path).absoluteFilePath()),
            path, platform::ErrorCause::DiskError);
}

namespace {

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
        checkWriteOnItsOwn();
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
        checkWriteOnItsOwn();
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

    // A statement that writes outside a transaction is a transaction of its own, checked as
    // the connection checks the start of one (Backend::beforeWriting).
    void checkWriteOnItsOwn() const
    {
        if (!m_handle->path.isEmpty() && sqlite3_get_autocommit(m_handle->db) &&
            !sqlite3_stmt_readonly(m_stmt))
            m_handle->checkWritable();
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
        const platform::Error e = sqliteError(m_handle->db, rc, m_handle->path);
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
    } catch (const platform::Error& e) {
        // The statement fails for the reason the function failed; the engine's text, where the
        // function met one, is what the statement's error keeps for the log.
        const QString text = e.Detail().isEmpty() ? e.Description() : e.Detail();
        sqlite3_result_error(context, text.toUtf8().constData(), -1);
        sqlite3_result_error_code(context, codeOf(e.Cause()));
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
    // SQLite would open a read-only file for reading without a word, and fail in a read-only
    // folder with "unable to open database file".
    if (!memory) {
        if (const std::optional<QString> reason = readOnlyReason(path))
            throw platform::Error(errnum::Connection, *reason, path,
                                  platform::ErrorCause::ReadOnly);
        // A database made here is the user's alone, and so is one of his that was open to
        // others; SQLite gives the files it keeps beside it the same permissions.
        platform::createPrivateFile(path);
        platform::keepDatabaseFilesToOwner(path);
    }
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
        m_handle->path = path;
        platform::addDatabaseFile(path);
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
        m_handle->watchLocks();
    }
}

platform::Error SqliteBackend::openError(const platform::Error& e) const
{
    // Whoever sets the workstation up needs SQLite's own words ("file is not a database").
    return platform::Error(errnum::Connection,
                           QStringLiteral("Cannot open the database %1: %2")
                               .arg(m_path, e.Detail().isEmpty() ? e.Description() : e.Detail()),
                           m_path, e.Cause());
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
        if (!wal) {
            // The read after the switch takes the locks a connection in WAL mode keeps.
            executeScript(
                QStringLiteral("PRAGMA journal_mode=WAL; SELECT COUNT(*) FROM sqlite_master"));
        }
    } catch (const platform::Error& e) {
        throw openError(e);
    }
    m_handle->watchLocks();
}

void SqliteBackend::beforeWriting()
{
    m_handle->checkWritable();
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
        const int extended = sqlite3_extended_errcode(m_handle->db);
        throw sqliteFailure((extended & 0xff) == (rc & 0xff) ? extended : rc, text, m_handle->path);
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
    if (!load) {
        platform::createPrivateFile(file);
        platform::keepDatabaseFilesToOwner(file);
    }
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
