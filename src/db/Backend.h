#pragma once

#include "Recordset.h"
#include "SqlText.h"

#include <platform/runtime/Error.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// The interface each database backend implements. Only the layer itself sees it: callers use
// Connection and Statement.
namespace db {

class Connection;

// A scalar function that SQL can call as DATABASE.dbo.name(...): on SQLite the layer registers
// `native`; on PostgreSQL the function is a SQL or PL/pgSQL function whose definition is
// `postgresDefinition`, written in the layer's notation (CREATE OR REPLACE FUNCTION
// SALES..fnName(a text) RETURNS ...), created by Connection::createFunctionDefinitions.
struct ScalarFunction {
    QString database;
    QString name;
    int argumentCount = 0;
    std::function<QVariant(Connection&, const QVariantList&)> native;
    QString postgresDefinition;
};

// `error` raised by the caller's statement: the statement (never the bound values) becomes its
// source, for the log, unless it names a source already. The description stays as it is.
platform::Error statementError(const platform::Error& error, const QString& sql);

class BackendStatement {
public:
    virtual ~BackendStatement() = default;
    // 1-based; values are already reduced to null, qlonglong, double, QString, QByteArray.
    virtual void bind(int index, const QVariant& value) = 0;
    virtual void clearBindings() = 0;
    virtual Recordset query() = 0;
    // Runs a statement that returns no rows; returns the number of rows it changed.
    virtual qint64 execute() = 0;
    // Runs the statement, with the values bound now, before the next statement whose answer is
    // awaited (or the end of the transaction), in the same exchange with the server; its
    // failure is that later statement's, said as `source`. By default at once.
    virtual void executeLater(const QString& source)
    {
        Q_UNUSED(source);
        execute();
    }
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual BackendKind kind() const = 0;
    // `translated` is already in the backend's notation.
    virtual std::unique_ptr<BackendStatement> prepare(const TranslatedSql& translated) = 0;
    // Runs statements without parameters, one after another.
    virtual void executeScript(const QString& sql) = 0;
    // A statement of transaction control (BEGIN ..., SAVEPOINT, RELEASE SAVEPOINT) run before
    // the next statement that is sent, in the same exchange with the server; by default at once.
    virtual void controlLater(const QString& sql) { executeScript(sql); }
    // Forgets what was left to run later since `sql` was passed to controlLater: true when
    // `sql` itself had not been sent (nothing of it reached the database, nothing is to be
    // undone there), false when it had been (the caller undoes it). By default false.
    virtual bool forgetFrom(const QString&) { return false; }
    // Whether `sql`, passed to controlLater and sent with the last exchange, was skipped by the
    // server because a statement before it in that exchange failed: it never ran, and the
    // transaction it was to run in has failed. By default false.
    virtual bool skippedAfterFailure(const QString&) const { return false; }
    // The exchanges with the database server so far, each a wait for the server's answer (none
    // on the embedded file).
    virtual quint64 roundTrips() const { return 0; }
    virtual void setTimeout(int seconds) = 0;
    // The database's own clock (the workstation's for the embedded file).
    virtual QDateTime clock() = 0;
    virtual void addFunction(const ScalarFunction& function, Connection& connection) = 0;
    // Makes each database of the catalogue exist (PostgreSQL schemas, with the citext extension
    // their text columns need) and readies the database for the program (SQLite's WAL mode).
    virtual void createDatabases(const QStringList& databases) = 0;
    // True while a transaction is open on the database (a failed statement may have ended it,
    // and a lost server connection ends it).
    virtual bool inTransaction() const = 0;
    // Called before a transaction that may write begins, and before a statement that writes
    // outside one: throws platform::Error (errnum::Connection, with a message for the user)
    // when what it wrote would not be kept.
    virtual void beforeWriting() {}
    // Whether the connection to the server is lost (the server went away, or ended the
    // session); a statement then fails until reconnect() has made a new one.
    virtual bool connectionLost() const { return false; }
    // Reads, without waiting and without sending anything, what the server sent while the
    // connection was idle: a session it ended meanwhile (a restart, an ended backend) is then
    // known to be lost before a statement is sent on it.
    virtual void noticeEndedSession() {}
    // Connects to the server again, waiting at most a short while, and readies the new session
    // as the lost one was; the statements prepared on the lost one are prepared again when they
    // next run. Throws platform::Error (errnum::Connection) when the server cannot be reached.
    // Only called outside a transaction: one that was open on the lost session is gone.
    virtual void reconnect() {}
    // While `on`, statements that would write are refused with an error: the embedded file's
    // reading transaction. (The server refuses them in its own READ ONLY transaction.)
    virtual void setReadOnly(bool) {}
    // Adds rows through `copySql` (COPY table (columns) FROM STDIN, in the backend's notation),
    // each row one value per column, already reduced to what the backend stores. Only the
    // server has it; Connection::insertRows takes another road on SQLite.
    virtual void copyRows(const QString& copySql, const QList<QVariantList>& rows);
    // Copies the whole database from the database file `file` (load) or into it (save, the file
    // replaced). Only the embedded file has it.
    enum class CopyDirection { Load, Save };
    virtual void copyDatabase(const QString& file, CopyDirection direction);
};

} // namespace db
