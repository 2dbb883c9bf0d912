#pragma once

#include "Backend.h"
#include "Catalog.h"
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

namespace db {

class PostgresBackend;

// Where a statement is written, to keep one prepared statement per place: conn.cached(DB_HERE,
// sql).
struct CallSite {
    const char* file;
    int line;
};
#define DB_HERE (::db::CallSite{__FILE__, __LINE__})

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

    BackendKind kind() const;
    static ConnectionInfo memory() { return {}; }
    static ConnectionInfo file(const QString& path) { return ConnectionInfo{path}; }
};

// A stand-in stored procedure: runs SQL over the connection it is given and returns its result
// (an empty Recordset without columns when it returns none).
using Procedure = std::function<Recordset(Connection&, const QVariantList& arguments)>;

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

    // Writes for the record that nobody waits for (a line of an activity log): `write` runs
    // (a statement left for later, or a procedure that leaves its statements for later) and,
    // outside a transaction on the server, what it left goes to the server with the next
    // exchange, in a transaction of its own, without an exchange of its own: neither its
    // failure nor that of the statements it goes with touches the other. A failure is given to
    // `failed`: at once when `write` throws, or after that exchange (during a later statement,
    // whose own outcome it does not change). Inside a transaction, and on the embedded file,
    // `write` runs at once and its failure goes to `failed`.
    void writeAlong(const std::function<void()>& write,
                    std::function<void(const platform::Error&)> failed);
    // Sends the writes left waiting by writeAlong now, in one exchange (a timer's tick, the end
    // of a log-in); nothing when none waits.
    void sendWaitingWrites();

    // Reads a series of loaders is about to make, sent to the server together: each of `reads`
    // runs up to its first query, which is kept instead of run (what the loader did before it,
    // it does again when it runs for real), and the kept queries go in one exchange with the
    // writes left waiting. Each answer is taken, once, by the same statement with the same
    // values, which then does not ask the server; a write, a transaction that may write or
    // dropReadAhead drops the answers not taken. Only on the server, outside a transaction; a
    // read that fails ahead is asked again by its loader, which meets the failure itself.
    void readAhead(const std::vector<std::function<void()>>& reads);
    void dropReadAhead();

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
    };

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
    std::optional<QDateTime> m_fixedNow;
    qint64 m_clockOffset = 0;
    // The server's clock as last read: how far it is ahead of the workstation's, and when.
    std::optional<qint64> m_serverAheadMs;
    QElapsedTimer m_serverClockRead;
    std::optional<QDateTime> m_transactionNow;
};

} // namespace db
