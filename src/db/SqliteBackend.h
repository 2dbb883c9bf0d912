#pragma once

#include "Backend.h"

#include <memory>
#include <vector>

struct sqlite3;

namespace db {

// The embedded database: one SQLite file in WAL mode (or a private in-memory database) holding
// every hospital database's objects as DATABASE__object tables.
class SqliteBackend : public Backend {
public:
    // `path` empty or ":memory:" opens a private in-memory database.
    // Waits up to timeoutSeconds for a lock, from the first read of the file on.
    SqliteBackend(const QString& path, const Dialect& dialect, int timeoutSeconds);
    ~SqliteBackend() override;

    BackendKind kind() const override { return BackendKind::Sqlite; }
    std::unique_ptr<BackendStatement> prepare(const TranslatedSql& translated) override;
    void executeScript(const QString& sql) override;
    void setTimeout(int seconds) override;
    QDateTime clock() override;
    void addFunction(const ScalarFunction& function, Connection& connection) override;
    // Puts a database file in WAL mode (once: the file keeps it).
    void createDatabases(const QStringList&) override;
    bool inTransaction() const override;
    // Refuses the write (errnum::Connection) when the file was moved or removed since it was
    // opened (SQLite's SQLITE_FCNTL_HAS_MOVED), or when this process no longer holds the locks
    // SQLite keeps on it, which any close of another descriptor of the file drops: another
    // program would no longer see the file in use, and the write could be lost. A lost lock
    // refuses every later write too: the program must open the file again.
    void beforeWriting() override;
    // Checked statement by statement (sqlite3_stmt_readonly): a switch of SQLite's own, such as
    // PRAGMA query_only, would make every prepared statement of the connection compile again.
    void setReadOnly(bool on) override;
    // Through SQLite's backup API, page by page in one step.
    void copyDatabase(const QString& file, CopyDirection direction) override;

    struct Handle;
    struct FunctionContext;

private:
    platform::Error openError(const platform::Error& e) const;

    std::shared_ptr<Handle> m_handle;
    Dialect m_dialect;
    QString m_path;
    std::vector<std::unique_ptr<FunctionContext>> m_functions;
};

} // namespace db
