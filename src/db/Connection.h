#pragma once

#include "Backend.h"
#include "Catalog.h"
#include "ReadAhead.h"
#include "Recordset.h"
#include "SqlText.h"
#include "Statement.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/WriteTransactions.h>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QTimer;

namespace db {

class PostgresBackend;
struct WritesAlong;

// Where a statement is written, to keep one prepared statement per place: conn.cached(DB_HERE,
// sql).
struct CallSite {
    const char* file;
    int line;
};
#define DB_HERE (::db::CallSite{__FILE__, __LINE__})

// How soon a workstation and the server give up on each other over a network that fails
// (PostgreSQL only), so that no session of a workstation that went away (a cable pulled, a
// power cut, a network that stops carrying) holds its locks for more than a minute: the
// connection is probed after `keepaliveIdleSeconds` without traffic, every
// `keepaliveIntervalSeconds`, and given up after `keepaliveCount` probes unanswered; what is sent
// and not acknowledged for `userTimeoutMs` ends it; and the server ends a session that leaves a
// transaction open `idleInTransactionSeconds` without sending a statement. Both ends use the
// same limits (the server's for the session are set when it starts). The defaults are the
// program's; tests make them short.
struct NetworkLimits {
    int keepaliveIdleSeconds = 10;
    int keepaliveIntervalSeconds = 5;
    int keepaliveCount = 4;
    int userTimeoutMs = 30000;
    int idleInTransactionSeconds = 45;
};

// Where the databases are.
// - `where` is a file path (the embedded SQLite database, created when missing), ":memory:" or
//   empty for a private in-memory database, or a connection string of the PostgreSQL server
//   (a "postgresql://user@host:port/database" URL, or "host=... dbname=..." pairs; see
//   ServerAddress.h, which takes a password written into it out before it is shown);
// - or, with `where` empty, `host` (and `port`, `database`, `user`) name the PostgreSQL server.
// A password is never kept here: it is handed to Connection::Open and forgotten after use.
struct ConnectionInfo {
    QString where;
    QString host;
    int port = 0;
    QString database;
    QString user;
    // PostgreSQL only: put in front of every schema name (tests keep their rows apart with it).
    QString schemaPrefix;
    NetworkLimits limits;

    BackendKind kind() const;
    static ConnectionInfo memory() { return {}; }
    static ConnectionInfo file(const QString& path) { return ConnectionInfo{path}; }
};

// A stand-in stored procedure: runs SQL over the connection it is given and returns its result
// (an empty Recordset without columns when it returns none).
using Procedure = std::function<Recordset(Connection&, const QVariantList& arguments)>;

// A stand-in of a procedure that reads with one statement, given as data: `statement` is the
// statement (Read::statement) for the call's arguments, and throws platform::Error for arguments
// the procedure refuses; `shape`, when given, makes the procedure's result of the rows read. One
// statement reads one consistent state by itself, so the procedure runs without a transaction of
// its own (inside the caller's when there is one), and a call of it can be read ahead
// (Read::call). A statement that would write is refused.
struct StatementProcedure {
    std::function<Read(const QVariantList& arguments)> statement;
    std::function<Recordset(Connection&, Recordset rows, const QVariantList& arguments)> shape;
};

// The name a workstation's sessions give themselves on the server (application_name): the
// program's, the workstation's and, once known, the employee's. sessionHolderText reads it back.
QString applicationNameOf(const QString& workstation, const QString& employee);
// A server session's name as a person reads it: "workstation WS1 (employee CLK001)" for the
// program's own sessions, else the name as given.
QString sessionHolderText(const QString& applicationName);

// What a procedure does to the database. A reading procedure runs in a read-only transaction,
// which takes no write lock and waits for none; a write in it fails.
enum class Access { Writes, ReadOnly };

// The kinds of transaction (see Transaction).
enum class TransactionKind {
    // Takes SQLite's write lock at once; on PostgreSQL an ordinary (read committed) transaction,
    // in which counters, unique keys and row locks keep concurrent writers apart.
    Write,
    // As Write on SQLite; on PostgreSQL serializable: the server ends it with errnum::Conflict
    // when another transaction changed what it read, and it may be run again.
    Serializable,
    // Reads one consistent state of the database without locking anything; writes fail.
    ReadOnly
};

// The one connection to the databases, over SQLite or PostgreSQL.
//
// Statements name objects DATABASE..object (see translateSql); the connection resolves the names
// through its catalogue, which whoever opens the connection registers. Procedures and scalar
// functions are registered with the connection and survive Close/Open.
class Connection {
public:
    enum { StateClosed = 0, StateOpen = 1 };

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // What Open may change in the database it opens.
    enum class OpenMode {
        CreateDatabases, // run createDatabases
        ExistingOnly     // change nothing: for a database not yet known to be a hospital's
    };
    // Opens the database (closing the one open before). Throws platform::Error
    // (errnum::Connection) when it cannot be opened.
    void Open(const ConnectionInfo& info, const QString& password = {},
              OpenMode mode = OpenMode::CreateDatabases);
    // Readies the open database for the catalogue's databases: on PostgreSQL makes the citext
    // extension and the schema of every catalogue database exist; puts a SQLite file in WAL mode.
    // From then on (as after Open with CreateDatabases) a database added to the catalogue is made
    // to exist at once.
    void createDatabases();
    void Close();
    int State() const { return m_backend ? StateOpen : StateClosed; }
    BackendKind kind() const { return m_dialect.kind; }
    const Dialect& dialect() const { return m_dialect; }
    // Seconds a statement may run or wait for a lock (default 30).
    int CommandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);

    // Names
    const Catalog& catalog() const { return m_catalog; }
    // Replaces the catalogue (set it before registering procedures, whose databases it
    // resolves). A new connection has an empty one and knows no database.
    void setCatalog(const Catalog& catalog);
    void addDatabase(const QString& name);
    void addDatabaseAlias(const QString& alias, const QString& database);
    void addObjectAlias(const QString& aliasDatabase, const QString& alias, const QString& database,
                        const QString& object);
    // The backend's name of DATABASE..object (aliases resolved), for checks on the backend's own
    // catalogue.
    QString backendName(const QString& database, const QString& object) const;
    // Whether `name` (DATABASE..object, aliases resolved) is a table or view of the open
    // database, and whether that one has `column` (case ignored, [brackets] allowed). Asked of
    // the backend's own catalogue, so a failure to ask (a lock wait, a lost connection) throws
    // and is never taken for "missing". A database the catalogue does not know throws.
    bool hasObject(const QString& name);
    bool hasColumn(const QString& name, const QString& column);
    // Whether every one of `names` (DATABASE..object) is a table or view of the open database,
    // for the checks that a database holds what a part of the program reads. The first call on
    // an opened database reads the tables and views of every catalogue database in one
    // statement and keeps them until this connection runs a script or a statement that may make
    // or drop tables; later calls answer from that list, asking the backend only of a name not
    // in it (one another session made since). A failure to ask throws, as hasObject's does.
    bool hasObjects(const QStringList& names);

    // Writes for the record that nobody waits for (a line of an activity log, a mark). On the
    // server, outside a transaction, `write` runs now and what it leaves for later (its
    // statements and its transaction's BEGIN and COMMIT) waits to go with the next exchange, in a
    // transaction of its own, without an exchange of its own: neither its failure nor that of the
    // statements it goes with touches the other. What still waits after kFlushDelayMs goes on
    // its own (the flush: a timer of the thread's event loop, running only while something
    // waits), and with Close. Writes along that wait together go in one transaction, in the
    // order they were made: they land together or not at all, and none made after one that
    // failed is sent before that failure has been told (it is told "not sent" itself), so that
    // a write tried again never lands after a later one. Inside a transaction, and on the
    // embedded file, `write` runs at once, within the caller's transaction if any.
    //
    // `failed` is told a failure of `write`'s: platform::Error thrown by `write`, the failure of
    // its statements on the server, a session lost before or while they went. It may run after
    // writeAlong has returned: only from tellFailedWrites (called by sendWaitingWrites, the flush,
    // Close and writeAlong itself before it runs a new write), on this connection's thread,
    // outside every statement and every exchange. It must not throw: what it throws is caught,
    // recorded in the log, and the other callers are told all the same. It may use the
    // connection. Anything but platform::Error thrown by `write` is no failure of the database:
    // it leaves writeAlong as it came, and nothing of `write` is sent.
    void writeAlong(const std::function<void()>& write,
                    std::function<void(const platform::Error&)> failed);
    // Sends the writes along that wait now, in one exchange (nothing when none waits; not inside
    // a transaction, whose first statement carries them), then tells the failures found.
    // Throws platform::Error when the exchange fails (after telling).
    void sendWaitingWrites();
    // Tells the `failed` callbacks of writeAlong the failures found so far, in the order the
    // writes were made; sends nothing. The one place they are told.
    void tellFailedWrites();
    // How long a write along waits for an exchange before the flush sends it.
    static constexpr int kFlushDelayMs = 500;

    // Reads given as data (see Read), sent to the server together in one exchange with the
    // writes along that wait, and answered from what came back while the returned ReadAhead
    // lives: the loader that runs the same read (Connection::read) then takes its answer without
    // asking the server. Only on the server, outside a transaction; a read that cannot be sent
    // ahead (or that fails there) is asked by its loader, which meets the failure itself.
    ReadAhead readAhead(const std::vector<Read>& reads);
    // Runs `read`: its statement (prepared once per text), or the call of its procedure.
    Recordset read(const Read& read);

    // The name this workstation's sessions give themselves on the server (see
    // applicationNameOf), kept for every new session. Nothing on the embedded file.
    void setApplicationName(const QString& name);

    // See drawCounterAtCommit (Counter.h): the server only, inside a transaction.
    std::optional<qlonglong> drawAtCommit(const QString& table, const QString& column,
                                          const QString& where, const QVariantList& parameters,
                                          qlonglong nullValue);

    // Statements
    Statement prepare(const QString& sql);
    // The statement prepared once for this place and text, with its bindings cleared.
    Statement& cached(CallSite site, const QString& sql);
    Recordset query(const QString& sql, const QVariantList& parameters = {});
    qint64 execute(const QString& sql, const QVariantList& parameters = {});
    // Statement::executeLater of `sql` with `parameters`.
    void executeLater(const QString& sql, const QVariantList& parameters = {});
    // Adds many rows to one table (DATABASE..object) at once, each row one value per column, as
    // Statement binds them: on PostgreSQL in one COPY, which saves a round trip per row; on
    // SQLite through one prepared INSERT. Runs in the caller's transaction; a failure throws and
    // fails that transaction as any statement's does.
    void insertRows(const QString& table, const QStringList& columns,
                    const QList<QVariantList>& rows);
    // Runs several statements without parameters (schema files), in the same notation. The
    // spellings of the names it defines are learnt as by learnSpellings.
    void executeScript(const QString& sql);
    // The embedded database only, outside a transaction: loadCopy replaces everything in the open
    // database (an in-memory one too) with the content of the database file `file`; saveCopy
    // writes the open database's content to `file`, replacing what the file held. Registered
    // procedures and functions stay. Throws platform::Error on PostgreSQL, inside a transaction,
    // or when the file cannot be read or written.
    void loadCopy(const QString& file);
    void saveCopy(const QString& file);
    // PostgreSQL reports the columns of SELECT * in lower case; results give them back in the
    // spelling of the schema text learnt here (the schema files, at start-up, when the database
    // already exists). Learnt for the open database: nothing on SQLite, which keeps the defined
    // spelling itself.
    void learnSpellings(const QString& schemaText);

    // Procedures and functions
    // A procedure of `database` (or of the default database when `database` is empty) is
    // registered by name (case ignored) and argument count; each count is its own entry.
    void registerProcedure(const QString& database, const QString& name, int argumentCount,
                           Procedure procedure, Access access = Access::Writes);
    void registerProcedure(const QString& database, const QString& name, int argumentCount,
                           StatementProcedure procedure);
    bool hasProcedure(const QString& database, const QString& name, int argumentCount) const;
    // Runs a procedure inside a transaction of its own (a savepoint inside the caller's), so it
    // changes everything or nothing: a Write transaction, or a ReadOnly one for a procedure
    // registered as reading. Unknown database, name or count throws NoSuchProcedure.
    Recordset call(const QString& database, const QString& name,
                   const QVariantList& arguments = {});
    // The database of a procedure called without one: the catalogue's default.
    const QString& defaultDatabase() const { return m_catalog.defaultDatabase(); }
    void registerFunction(const ScalarFunction& function);
    // PostgreSQL: runs the definition of every registered function (CREATE OR REPLACE), for
    // the program's database tool and tests. Nothing on SQLite, where functions are native.
    void createFunctionDefinitions();

    // The server's clock: the database server's date and time (on SQLite the workstation's),
    // moved by the offset, or the fixed time set by a test. The server's clock is read once a
    // few minutes; in between the workstation's clock tells how much time has passed since.
    // Inside a transaction on the server it is one time, as the server's own LOCALTIMESTAMP.
    QDateTime serverNow();
    QDate serverDate() { return serverNow().date(); }
    void setClockFixed(const QDateTime& now);
    void setClockOffset(qint64 seconds);
    void useRealClock();

    // The errors of the last statement or call that failed (the old Errors collection); a
    // statement or call that runs clears it.
    const QList<platform::Error>& Errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }

    // The exchanges with the database server so far, each a wait for its answer (none on the
    // embedded file): what a network's delay multiplies.
    quint64 roundTrips() const { return m_backend ? m_backend->roundTrips() : 0; }

    // Nesting depth of open transactions (0 outside one).
    int transactionDepth() const { return m_depth; }
    // The kind of the outermost open transaction (meaningless outside one).
    TransactionKind transactionKind() const { return m_kind; }

private:
    friend class Statement;
    friend class Transaction;

    Backend& backend();
    // The server's backend, for what only the server does; null on the embedded file or closed.
    PostgresBackend* server() const;
    // Whether `work` may run a second time when the connection was lost while it ran: a read,
    // or what leaves the database as one run does (a session setting, the start of a
    // transaction).
    enum class Repeat { Safe, Unsafe };
    // Runs `work` (a statement, a script, the start of a transaction) on the backend. Outside a
    // transaction, a lost server connection is made again first (for Unsafe work also one the
    // server ended while the connection was idle), and `work` that fails because the connection
    // was lost meanwhile runs once more on the new one when it is Safe; Unsafe work may have
    // been done by the server before the connection went, so that failure is reported as a
    // change whose fate is unknown. Inside a transaction it is never run again: what the
    // transaction did went with the lost session.
    template <class Work> auto reconnecting(Work&& work, Repeat repeat) -> decltype(work())
    {
        Backend& b = backend();
        if (m_depth > 0)
            return work();
        if (repeat == Repeat::Unsafe)
            b.noticeEndedSession();
        if (b.connectionLost())
            b.reconnect();
        try {
            return work();
        } catch (const platform::Error& e) {
            if (!b.connectionLost())
                throw;
            if (repeat == Repeat::Unsafe)
                throw fateUnknown(e);
        }
        b.reconnect();
        return work();
    }
    // The failure of a change sent outside a transaction when the connection was lost before
    // its answer came.
    static platform::Error fateUnknown(const platform::Error& lost);
    void learn(const TranslatedSql& translated);
    void recordError(const platform::Error& error);
    // Throws when a failed statement has doomed the open transaction.
    void checkNotDoomed(const QString& what) const;
    // Runs a transaction-control statement, reporting a failure as any statement's.
    void control(const QString& sql);
    // The same, sent with the next statement (see Backend::controlLater).
    void controlLater(const QString& sql);
    void beginTransaction(TransactionKind kind);
    void commitTransaction();
    void rollbackTransaction();
    // Ends the outermost transaction with COMMIT or ROLLBACK and lifts a read-only one's ban on
    // writing, even when ending fails.
    void endTransaction(const QString& sql);

    struct ProcedureKey {
        QString database;
        QString name;
        int argumentCount;
        bool operator<(const ProcedureKey& o) const
        {
            return std::tie(database, name, argumentCount) <
                   std::tie(o.database, o.name, o.argumentCount);
        }
    };
    ProcedureKey procedureKey(const QString& database, const QString& name, int count) const;
    // DATABASE..object (or DATABASE.dbo.object) resolved; throws for an unknown database.
    QualifiedName qualifiedName(const QString& name) const;

    struct RegisteredProcedure {
        Procedure procedure;
        Access access;
        std::optional<StatementProcedure> statement;
    };
    // The statement of a call of a StatementProcedure; throws for another procedure.
    Read statementOf(const Read& call) const;
    // A Busy failure of `error`'s statement, which waited `waitedMs` for a lock, saying who
    // holds the lock when that can be known: the transaction, doomed by the failure, is ended
    // first (only an outermost one), so that the server can be asked.
    platform::Error withLockHolders(const platform::Error& error, qint64 waitedMs);
    // Sends the checks of the numbers drawn at commit with the outermost COMMIT (see
    // drawAtCommit); forgets those of the levels that end.
    void sendCommitChecks();
    void forgetDrawsAbove(int depth);
    // The failure of a COMMIT whose check of a number drawn at commit found that somebody drew
    // from the counter meanwhile: errnum::Conflict. Any other failure stays as it is.
    platform::Error commitFailure(const platform::Error& error) const;
    // Starts the flush's timer, unless it runs.
    void armFlush();
    void flush();

    std::unique_ptr<Backend> m_backend;
    Dialect m_dialect;
    Catalog m_catalog;
    // Whether the open database may be changed to hold the catalogue's databases.
    bool m_createsDatabases = false;
    int m_commandTimeout = 30;
    // Statements by call site, then by text (a place may build its text, e.g. a table name).
    struct CachedStatement {
        QString sql;
        std::unique_ptr<Statement> statement;
    };
    std::map<std::pair<const char*, int>, std::vector<CachedStatement>> m_cache;
    std::map<ProcedureKey, RegisteredProcedure> m_procedures;
    std::vector<ScalarFunction> m_functions;
    QList<platform::Error> m_errors;
    QHash<QString, QString> m_spellings; // lower case -> as the schema writes it
    // The tables and views of the open database found by hasObjects, as lower-case backend
    // names; empty until it first reads them, emptied whenever the database may have changed
    // shape (a script, another database or catalogue).
    std::optional<QSet<QString>> m_objects;
    int m_depth = 0;
    TransactionKind m_kind = TransactionKind::Write;
    // Held while the outermost transaction is one that may write.
    std::optional<platform::OpenWriteTransaction> m_openWrite;
    QString m_begin; // the statement that began the outermost transaction
    bool m_doomed = false;
    // Whether the outermost transaction has run a statement that may write: one that only read
    // ends without waiting for the server, whatever kind it was begun as.
    bool m_wrote = false;
    // While a write runs for writeAlong: its transaction's COMMIT is left for later too.
    bool m_writingAlong = false;
    std::shared_ptr<WritesAlong> m_along;
    bool m_telling = false;
    std::unique_ptr<QTimer> m_flushTimer;
    QString m_applicationName;
    // The numbers drawn at commit in the open transaction, by counter row: the first value drawn
    // and, for each number drawn, the level of the transaction that drew it.
    struct DrawnAtCommit {
        QString table;
        QString column;
        QString where;
        QVariantList parameters;
        qlonglong nullValue = 0;
        qlonglong first = 0;
        std::vector<int> levels;
    };
    std::vector<DrawnAtCommit> m_drawnAtCommit;
    // The checks sent with the last outermost COMMIT.
    QStringList m_commitChecks;
    std::optional<QDateTime> m_fixedNow;
    qint64 m_clockOffset = 0;
    // The server's clock as last read: how far it is ahead of the workstation's, and when.
    std::optional<qint64> m_serverAheadMs;
    QElapsedTimer m_serverClockRead;
    std::optional<QDateTime> m_transactionNow;
};

} // namespace db
