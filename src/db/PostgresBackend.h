#pragma once

#include "Backend.h"
#include "ReadAhead.h"
#include "WritesAlong.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct pg_result;

namespace db {

struct ConnectionInfo;

// The answers of reads sent ahead (ReadAhead owns them; the backend looks into those alive).
struct AheadAnswers {
    struct Answer {
        QByteArray sql;
        std::vector<QVariant> values;
        std::shared_ptr<pg_result> result;
    };
    std::vector<Answer> answers;
};

// The shared server: each hospital database is a schema, text compared without regard to case
// is citext, dates are timestamps. A statement's text runs first as an unnamed server statement;
// run again on the connection (by any Statement of that text) it is prepared on the server and
// stays prepared for the connection, as SQLite keeps its compiled statements.
class PostgresBackend : public Backend {
public:
    // Throws platform::Error (errnum::Connection) when the server cannot be reached or refuses.
    PostgresBackend(const ConnectionInfo& info, const QString& password);
    ~PostgresBackend() override;

    BackendKind kind() const override { return BackendKind::Postgres; }
    std::unique_ptr<BackendStatement> prepare(const TranslatedSql& translated) override;
    void executeScript(const QString& sql) override;
    // Left until the next statement sent, which carries them in one exchange (libpq's pipeline
    // mode). A session lost with a transaction none of whose statements had been sent before
    // the exchange that found it lost is made again and that exchange sent again: nothing of
    // the transaction was kept.
    void controlLater(const QString& sql) override;
    bool forgetFrom(const QString& sql) override;
    bool skippedAfterFailure(const QString& sql) const override;
    // Ends a transaction that only read (`sql` is its COMMIT): nothing it did can be lost, so
    // the end is sent without waiting for the answer, which the next exchange reads first.
    void endWithoutWaiting(const QString& sql);
    // Makes what was left for later from position `from` on (the statements of a write nobody
    // waits for, with its transaction's BEGIN and COMMIT) a group of writes along, told through
    // `failed` (see WritesAlong). It goes with the next exchange between syncs, so that neither
    // its failure nor that of the statements sent with it touches the other. A group still
    // waiting from an earlier write takes it into its transaction: the writes along land in the
    // order they were made, together or not at all. While the failure of one is not told yet, a
    // new one is not sent, and its caller is told so. What becomes of a group is recorded in
    // the WritesAlong (a session lost meanwhile: that it may or may not have been written, or
    // that it was not sent).
    void groupLater(size_t from, std::function<void(const platform::Error&)> failed);
    void setWritesAlong(std::shared_ptr<WritesAlong> along);
    // Sends `reads` (each a statement's text in the backend's notation, with its values as
    // bound) together, after what was left for later, in one exchange, and returns their
    // answers: each taken by the same text with the same values, once, while the answers live
    // (see ReadAhead); a statement that writes, a transaction that may write or a lost session
    // drops them. A read that failed is not kept: its caller asks again.
    struct AheadRead {
        QByteArray sql;
        std::vector<QVariant> values;
    };
    std::shared_ptr<AheadAnswers> readAhead(std::vector<AheadRead> reads);
    // The name the session gives itself on the server (application_name), kept for every new
    // session; sent with the next statement.
    void setApplicationName(const QString& name);
    // The server's sessions other than this one, in this database, that have kept a write
    // transaction open for at least `seconds` and hold a lock on a table that `statement` (in
    // the backend's notation) names, each as the name it gives itself. Only outside a
    // transaction; empty when it cannot be asked.
    QStringList writersSince(int seconds, const QString& statement);
    // How many statements are left for later now.
    size_t leftForLater() const;
    // Sends what is left for later, in one exchange (nothing when nothing is left).
    void sendLeft();
    quint64 roundTrips() const override;
    void setTimeout(int seconds) override;
    QDateTime clock() override;
    void addFunction(const ScalarFunction&, Connection&) override {}
    void createDatabases(const QStringList& databases) override;
    bool inTransaction() const override;
    // A session the server ended (a restart, a terminated backend, a network failure) is made
    // again with the same parameters, waiting up to 5 seconds (at most CommandTimeout) for the
    // server the first time; once the server was found away, a statement fails at once, and
    // the server is looked for again at most every 2 seconds, for a moment each time.
    bool connectionLost() const override;
    void noticeEndedSession() override;
    void reconnect() override;
    void copyRows(const QString& copySql, const QList<QVariantList>& rows) override;

    struct Handle;

private:
    std::shared_ptr<Handle> m_handle;
    QString m_schemaPrefix;
};

} // namespace db
