#include "PostgresBackend.h"

#include "Connection.h"
#include "Errors.h"
#include "PostgresValues.h"
#include "ServerAddress.h"
#include "Values.h"

#include <platform/runtime/ErrorLog.h>

#include <libpq-fe.h>

#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <vector>

#include <cerrno>
#include <poll.h>

namespace db {

namespace {
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
}

// The server connection, shared with the statements prepared on it.
struct PostgresBackend::Handle {
    PGconn* conn = nullptr;
    int nextStatement = 0;
    int timeoutSeconds = 30; // set again on a new session
    // The server's clock as read with a session's first settings, and since when: the first
    // question for the clock is answered from it, without an exchange of its own.
    std::optional<QDateTime> clockSample;
    QElapsedTimer clockSampleAge;
    // A new session being made (PQresetStart was called and the reset is not finished).
    bool resetting = false;
    PostgresPollingStatusType resetState = PGRES_POLLING_WRITING;
    // The server could not be reached at the last attempt, made at lastAttempt.
    bool away = false;
    QElapsedTimer lastAttempt;
    // The server said, while the connection was idle, that it ends the session (a FATAL
    // message, which comes before the connection closes).
    bool endingSession = false;
    // Server statements to drop once the connection can run a command again.
    std::vector<QByteArray> toDeallocate;

    // The statements of this connection by their text, as SQLite keeps its compiled ones: a
    // text run a second time, by whichever Statement, is prepared on the server and stays
    // prepared; the least recently run ones go when more are kept.
    struct Prepared {
        QByteArray name; // empty until prepared
        int runs = 0;
        quint64 lastRun = 0;
    };
    QHash<QByteArray, Prepared> prepared;
    quint64 runs = 0;
    static constexpr qsizetype kPreparedKept = 256;

    // One statement of an exchange with the server.
    struct Sent {
        QByteArray sql;
        QByteArray name;      // the server statement to run; empty: run `sql` unnamed
        bool prepare = false; // prepare `name` from `sql` first
        std::vector<QVariant> values;
        QString source; // the statement as its caller wrote it, for a failure's message
        // A write nobody waits for (PostgresBackend::groupLater): its group, and whether a sync
        // follows it, which keeps the failures of the statements on either side apart.
        int group = 0;
        bool syncAfter = false;
        bool ahead = false; // read ahead (PostgresBackend::readAhead): its answer is kept
    };
    // The writes along and what became of them (Connection::writeAlong).
    std::shared_ptr<WritesAlong> along = std::make_shared<WritesAlong>();
    // Records what became of each group of writes along among `items`: failed as `failed` says,
    // written when `done` holds it or the exchange ended well, else taken by `whole` (the failure
    // of the exchange, with which it may or may not have been written).
    void settleGroups(const std::vector<Sent>& items, const std::map<int, platform::Error>& failed,
                      const std::set<int>& done, const std::optional<platform::Error>& whole);
    // The groups of `items` dropped without being sent, recorded as not written.
    void dropGroups(const std::vector<Sent>& items);
    // The groups of writes along among `items`, each once, in their order.
    static std::vector<int> groupsOf(const std::vector<Sent>& items);
    // Statements left to run before the next one that is sent (see controlLater and
    // executeLater), in their order; `beginLeft` while a BEGIN is among them.
    std::vector<Sent> later;
    bool beginLeft = false;
    // The statements of transaction control of the last exchange that the server skipped after
    // a failure before them (PostgresBackend::skippedAfterFailure).
    std::vector<QByteArray> skipped;
    // The answers of reads sent ahead, owned by their ReadAhead objects: taken once by the same
    // text with the same values (PostgresBackend::readAhead); `collecting` while an exchange
    // reads them.
    std::vector<std::weak_ptr<AheadAnswers>> aheads;
    AheadAnswers* collecting = nullptr;
    std::shared_ptr<pg_result> takeAnswer(const QByteArray& sql,
                                          const std::vector<QVariant>& values)
    {
        for (auto owner = aheads.begin(); owner != aheads.end();) {
            const std::shared_ptr<AheadAnswers> live = owner->lock();
            if (!live) {
                owner = aheads.erase(owner);
                continue;
            }
            std::vector<AheadAnswers::Answer>& answers = live->answers;
            for (auto it = answers.begin(); it != answers.end(); ++it) {
                if (it->sql == sql && it->values == values) {
                    std::shared_ptr<pg_result> r = std::move(it->result);
                    answers.erase(it);
                    return r;
                }
            }
            ++owner;
        }
        return nullptr;
    }
    // What was read ahead may no longer be what the database holds.
    void dropAnswers()
    {
        for (const std::weak_ptr<AheadAnswers>& owner : aheads) {
            if (const std::shared_ptr<AheadAnswers> live = owner.lock())
                live->answers.clear();
        }
        aheads.clear();
    }
    // The session's limits on a failing network and its name, set with its first exchange.
    NetworkLimits limits;
    QByteArray applicationName;
    // The settings of a new session, as one script; those of the statements' time limits.
    QByteArray sessionSettings() const;
    QByteArrayList timeoutSettings() const;
    // `settings` made now, or with the next statement when nothing else waits to be sent.
    void setLater(const QByteArrayList& settings);
    // `text` as a literal of the server's SQL.
    QByteArray literal(const QByteArray& text) const;
    quint64 exchanges = 0;
    // Commands sent in pipeline mode, and then a sync, whose answers are not read yet: the end
    // of a reading transaction, which nobody waits for (see endWithoutWaiting).
    int unreadCommands = 0;
    bool unread = false;
    // Makes a new session of a lost one (PostgresBackend::reconnect).
    std::function<void()> renew;

    ~Handle() { PQfinish(conn); }

    // Reads the answers not read yet (they have come, or come soon: nothing waits for them) and
    // leaves pipeline mode, for a command that libpq sends only outside it. Their failures
    // are not the caller's (a reading transaction's end).
    void drain()
    {
        if (!unread)
            return;
        readUnread();
        PQexitPipelineMode(conn);
    }
    void readUnread()
    {
        for (int c = 0; c < unreadCommands && PQstatus(conn) == CONNECTION_OK; ++c) {
            while (PGresult* raw = PQgetResult(conn))
                PQclear(raw);
        }
        for (int nothing = 0; nothing < 2 && PQstatus(conn) == CONNECTION_OK;) {
            PGresult* raw = PQgetResult(conn);
            if (!raw) {
                ++nothing;
                continue;
            }
            const bool synced = PQresultStatus(raw) == PGRES_PIPELINE_SYNC;
            PQclear(raw);
            if (synced)
                break;
        }
        unread = false;
        unreadCommands = 0;
    }

    void dropPending()
    {
        if (toDeallocate.empty())
            return;
        drain();
        if (PQtransactionStatus(conn) == PQTRANS_INERROR)
            return;
        for (const QByteArray& name : toDeallocate) {
            ++exchanges;
            PQclear(PQexec(conn, "DEALLOCATE " + name));
        }
        toDeallocate.clear();
    }

    // The entry of a text about to run, counted.
    Prepared& run(const QByteArray& sql)
    {
        auto it = prepared.find(sql);
        if (it == prepared.end()) {
            if (prepared.size() >= kPreparedKept)
                forgetLeastRecent();
            it = prepared.insert(sql, Prepared{});
        }
        ++it->runs;
        it->lastRun = ++runs;
        return *it;
    }

    void forgetLeastRecent()
    {
        auto oldest = prepared.begin();
        for (auto it = prepared.begin(); it != prepared.end(); ++it) {
            if (it->lastRun < oldest->lastRun)
                oldest = it;
        }
        if (!oldest->name.isEmpty())
            toDeallocate.push_back(oldest->name);
        prepared.erase(oldest);
    }

    QByteArray newName() { return "ris_" + QByteArray::number(++nextStatement); }

    // Sends `last` after the statements left for later, in one exchange, and returns its
    // result; throws the first failure, which ends the exchange.
    Result exchange(Sent last);
    // Sends what was left for later, in one exchange.
    void sendLater();
    Result direct(const Sent& sent);
    Result pipeline(std::vector<Sent>& items, bool lastIsCallers);

    bool lost() const { return conn && PQstatus(conn) != CONNECTION_OK; }
    bool reconnect(QDeadlineTimer deadline);
    bool advanceReset(QDeadlineTimer deadline);
};

namespace {

// How long a statement waits for the server to come back before the user is told; and, once
// the server was found away, how often and how long it is looked for again (timers ask every
// second, and must not hold the window up).
constexpr int kReconnectWaitMs = 5000;
constexpr int kAwayRetryMs = 2000;
constexpr int kAwayWaitMs = 300;
// How long the end of a session the server said it ends is waited for.
constexpr int kEndingWaitMs = 1000;

platform::Error unreachable(const QString& why = {})
{
    return platform::Error(
        errnum::Connection,
        QStringLiteral("The database server cannot be reached. Nothing was saved."), why,
        platform::ErrorCause::Unreachable);
}

// The cause of a failure the server reported with SQLSTATE `state`.
platform::ErrorCause causeOf(const char* state)
{
    using platform::ErrorCause;
    const auto is = [state](const char* code) { return qstrcmp(state, code) == 0; };
    const auto inClass = [state](const char* prefix) { return qstrncmp(state, prefix, 2) == 0; };
    if (!state)
        return ErrorCause::Refused;
    if (is("53100"))
        return ErrorCause::DiskFull;
    if (inClass("58") || is("XX001") || is("XX002"))
        return ErrorCause::DiskError;
    if (is("25006"))
        return ErrorCause::ReadOnly;
    if (inClass("08") || is("57P01") || is("57P02") || is("57P03"))
        return ErrorCause::Unreachable;
    if (is("55P03"))
        return ErrorCause::Busy;
    if (is("57014"))
        return ErrorCause::TimedOut;
    if (is("40001") || is("40P01"))
        return ErrorCause::Conflict;
    return ErrorCause::Refused;
}

platform::Error serverError(PGconn* conn, const PGresult* res)
{
    if (PQstatus(conn) != CONNECTION_OK) {
        // The user is told what it means; libpq's text ("server closed the connection
        // unexpectedly", "terminating connection due to administrator command") is the source,
        // for the log.
        return unreachable(QString::fromUtf8(res && *PQresultErrorMessage(res)
                                                 ? PQresultErrorMessage(res)
                                                 : PQerrorMessage(conn))
                               .trimmed());
    }
    QString message;
    long number = errnum::Statement;
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    if (res) {
        const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        message = QString::fromUtf8(primary ? primary : PQresultErrorMessage(res));
        // 57014 cancelled by statement_timeout, 55P03 lock_timeout.
        if (state && (qstrcmp(state, "57014") == 0 || qstrcmp(state, "55P03") == 0))
            number = errnum::Timeout;
        // 40001 serialization failure, 40P01 deadlock: the transaction may be run again.
        if (state && (qstrcmp(state, "40001") == 0 || qstrcmp(state, "40P01") == 0))
            number = errnum::Conflict;
        // Data errors (class 22) quote the offending value, which may be a bound password:
        // keep only what was wrong.
        if (state && qstrncmp(state, "22", 2) == 0) {
            const qsizetype quote = message.indexOf(QLatin1String(": \""));
            if (quote > 0)
                message.truncate(quote);
        }
    }
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // The message of a RAISE EXCEPTION (P0001) is the database's own word to the user.
    const bool own = state && qstrcmp(state, "P0001") == 0;
    return engineError(
        number, causeOf(state),
        state ? QStringLiteral("%1 (SQLSTATE %2)").arg(message, QString::fromLatin1(state))
              : message,
        own ? message : QString());
}

Result checked(PGconn* conn, PGresult* res)
{
    Result r(res, &PQclear);
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw serverError(conn, r.get());
    return r;
}

} // namespace

// Moves the reset on until it ends or `deadline` passes; false when it failed or is still going
// (then `resetting` stays set, and the next call goes on from where this one stopped).
bool PostgresBackend::Handle::advanceReset(QDeadlineTimer deadline)
{
    if (!resetting) {
        if (!PQresetStart(conn))
            return false;
        resetting = true;
        resetState = PGRES_POLLING_WRITING;
    }
    for (;;) {
        pollfd ready{PQsocket(conn), short(resetState == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                     0};
        if (ready.fd < 0) {
            resetting = false;
            return false;
        }
        const int waited = ::poll(&ready, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (waited == 0)
            return false; // still going
        if (waited < 0 && errno != EINTR) {
            resetting = false;
            return false;
        }
        resetState = PQresetPoll(conn);
        if (resetState == PGRES_POLLING_OK) {
            resetting = false;
            return true;
        }
        if (resetState == PGRES_POLLING_FAILED) {
            resetting = false;
            return false;
        }
    }
}

bool PostgresBackend::Handle::reconnect(QDeadlineTimer deadline)
{
    for (;;) {
        if (advanceReset(deadline))
            return true;
        if (resetting || deadline.remainingTime() < 250)
            return false;
        // Refused: the server is starting or gone; ask again in a moment.
        QThread::msleep(250);
    }
}

namespace {

platform::Error closedError()
{
    return platform::Error(errnum::Connection,
                           QStringLiteral("Operation is not allowed when the object is closed."));
}

} // namespace

// Statements run one by one: the common case, one exchange each.
Result PostgresBackend::Handle::direct(const Sent& sent)
{
    const postgres::Params p(sent.values);
    ++exchanges;
    if (sent.name.isEmpty())
        return checked(conn, PQexecParams(conn, sent.sql.constData(), p.count(), nullptr,
                                          p.values.data(), p.lengths.data(), p.formats.data(), 0));
    PGresult* res = PQexecPrepared(conn, sent.name.constData(), p.count(), p.values.data(),
                                   p.lengths.data(), p.formats.data(), 0);
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    if (state && qstrcmp(state, "0A000") == 0 && PQtransactionStatus(conn) == PQTRANS_IDLE) {
        // A table changed under the prepared statement ("cached plan must not change result
        // type"): outside a transaction it is safe to prepare it again.
        PQclear(res);
        toDeallocate.push_back(sent.name);
        dropPending();
        const QByteArray name = newName();
        ++exchanges;
        checked(conn, PQprepare(conn, name.constData(), sent.sql.constData(), p.count(), nullptr));
        const auto kept = prepared.find(sent.sql);
        if (kept != prepared.end())
            kept->name = name;
        ++exchanges;
        res = PQexecPrepared(conn, name.constData(), p.count(), p.values.data(), p.lengths.data(),
                             p.formats.data(), 0);
    }
    return checked(conn, res);
}

// Several statements sent at once in libpq's pipeline mode, then their answers read: one wait
// for the server. The server runs them in order and skips the rest after a failure; the first
// failure is thrown, said as the statement that failed (`last` as its caller will say it).
Result PostgresBackend::Handle::pipeline(std::vector<Sent>& items, bool lastIsCallers)
{
    ++exchanges;
    skipped.clear();
    if (!unread && PQenterPipelineMode(conn) != 1)
        throw serverError(conn, nullptr);
    struct Command {
        size_t item;
        bool prepare;
    };
    std::vector<Command> commands;
    bool sent = true;
    for (size_t i = 0; i < items.size() && sent; ++i) {
        const Sent& it = items[i];
        const postgres::Params p(it.values);
        if (it.prepare) {
            sent = PQsendPrepare(conn, it.name.constData(), it.sql.constData(), p.count(),
                                 nullptr) == 1;
            if (!sent)
                break;
            commands.push_back({i, true});
        }
        sent = (it.name.isEmpty()
                    ? PQsendQueryParams(conn, it.sql.constData(), p.count(), nullptr,
                                        p.values.data(), p.lengths.data(), p.formats.data(), 0)
                    : PQsendQueryPrepared(conn, it.name.constData(), p.count(), p.values.data(),
                                          p.lengths.data(), p.formats.data(), 0)) == 1;
        if (sent)
            commands.push_back({i, false});
        if (sent && it.syncAfter && i + 1 < items.size())
            sent = PQpipelineSync(conn) == 1;
    }
    if (sent)
        sent = PQpipelineSync(conn) == 1;
    // What was sent before without waiting is answered first.
    if (unread)
        readUnread();
    const size_t lastItem = items.size() - 1;
    Result last(nullptr, &PQclear);
    std::optional<platform::Error> failure;
    // The failures of groups of writes left for later, which are theirs alone.
    std::map<int, platform::Error> groupFailures;
    std::set<int> groupsDone;
    if (!sent)
        failure = serverError(conn, nullptr);
    for (size_t c = 0; sent && c < commands.size() && PQstatus(conn) == CONNECTION_OK; ++c) {
        const Command& command = commands[c];
        const Sent& it = items[command.item];
        while (PGresult* raw = PQgetResult(conn)) {
            Result r(raw, &PQclear);
            const ExecStatusType status = PQresultStatus(raw);
            const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            if (status == PGRES_PIPELINE_ABORTED && !command.prepare && it.name.isEmpty() &&
                it.values.empty())
                skipped.push_back(it.sql);
            if (it.ahead) {
                // A read ahead that failed is simply not kept: its caller asks again.
                if (ok && !command.prepare && collecting)
                    collecting->answers.push_back(
                        {it.sql, it.values, std::shared_ptr<pg_result>(r.release(), &PQclear)});
            } else if (!ok && status != PGRES_PIPELINE_ABORTED && it.group != 0) {
                if (!groupFailures.count(it.group))
                    groupFailures.emplace(it.group,
                                          statementError(serverError(conn, raw), it.source));
            } else if (!ok && status != PGRES_PIPELINE_ABORTED && !failure) {
                failure = lastIsCallers && command.item == lastItem
                              ? serverError(conn, raw)
                              : statementError(serverError(conn, raw), it.source);
            }
            if (ok && command.prepare) {
                const auto kept = prepared.find(it.sql);
                if (kept != prepared.end() && kept->name.isEmpty())
                    kept->name = it.name;
                else
                    toDeallocate.push_back(it.name);
            } else if (ok && command.item == lastItem) {
                last = std::move(r);
            }
        }
        // The sync that ends a group of writes, or the statements before one.
        if (!command.prepare && it.syncAfter && command.item != lastItem &&
            PQstatus(conn) == CONNECTION_OK) {
            while (PGresult* raw = PQgetResult(conn)) {
                const bool synced = PQresultStatus(raw) == PGRES_PIPELINE_SYNC;
                PQclear(raw);
                if (synced)
                    break;
            }
            // Written once the sync after its last statement was answered.
            if (it.group != 0 && items[command.item + 1].group != it.group)
                groupsDone.insert(it.group);
        }
    }
    if (sent && PQstatus(conn) == CONNECTION_OK) {
        // The answer to the sync ends the exchange.
        while (PGresult* raw = PQgetResult(conn)) {
            const bool synced = PQresultStatus(raw) == PGRES_PIPELINE_SYNC;
            PQclear(raw);
            if (synced)
                break;
        }
    }
    PQexitPipelineMode(conn);
    if (!failure && PQstatus(conn) != CONNECTION_OK)
        failure = serverError(conn, nullptr);
    // A group whose end was not read went with the exchange: it may have been written or not.
    std::optional<platform::Error> unknown;
    if (failure)
        unknown = platform::Error(failure->Number(), failure->Description(), failure->Source(),
                                  platform::ErrorCause::OutcomeUnknown, failure->Detail());
    settleGroups(items, groupFailures, groupsDone, unknown);
    if (failure)
        throw *failure;
    return last;
}

std::vector<int> PostgresBackend::Handle::groupsOf(const std::vector<Sent>& items)
{
    std::vector<int> groups;
    for (const Sent& it : items) {
        if (it.group != 0 && std::find(groups.begin(), groups.end(), it.group) == groups.end())
            groups.push_back(it.group);
    }
    return groups;
}

void PostgresBackend::Handle::settleGroups(const std::vector<Sent>& items,
                                           const std::map<int, platform::Error>& failed,
                                           const std::set<int>& done,
                                           const std::optional<platform::Error>& whole)
{
    // Recorded only: the connection tells them once the exchange is over, never inside it.
    for (const int group : groupsOf(items)) {
        if (const auto f = failed.find(group); f != failed.end())
            along->failed(group, f->second);
        else if (!whole || done.count(group))
            along->written(group);
        else
            along->failed(group, *whole);
    }
}

void PostgresBackend::Handle::dropGroups(const std::vector<Sent>& items)
{
    const platform::Error notSent(errnum::Connection,
                                  QStringLiteral("The connection to the database server was lost "
                                                 "before the change was sent."),
                                  {}, platform::ErrorCause::Unreachable);
    settleGroups(items, {}, {}, notSent);
}

Result PostgresBackend::Handle::exchange(Sent last)
{
    if (later.empty() && !last.prepare && !unread)
        return direct(last);
    // A COMMIT lost on the way may have been kept all the same: never sent again.
    const bool fromBegin = beginLeft && last.sql != "COMMIT";
    std::vector<Sent> items = std::move(later);
    later.clear();
    beginLeft = false;
    items.push_back(std::move(last));
    try {
        return pipeline(items, true);
    } catch (const platform::Error&) {
        if (!fromBegin || !lost() || !renew)
            throw;
    }
    // The lost session took all there was of the transaction, none of it kept: it runs again,
    // whole, on a new session (whose server statements are not prepared yet). A write left for
    // later that went with it may have been written: it is not sent again.
    renew();
    std::vector<Sent> again;
    std::vector<Sent> groups;
    for (Sent& it : items) {
        it.name.clear();
        it.prepare = false;
        (it.group == 0 ? again : groups).push_back(it);
    }
    for (Sent& it : again)
        it.syncAfter = false;
    settleGroups(groups, {}, {},
                 platform::Error(errnum::Connection,
                                 QStringLiteral("The connection to the database server was lost "
                                                "while the change was being written."),
                                 {}, platform::ErrorCause::OutcomeUnknown));
    return pipeline(again, true);
}

void PostgresBackend::Handle::sendLater()
{
    if (later.empty())
        return;
    std::vector<Sent> items = std::move(later);
    later.clear();
    beginLeft = false;
    pipeline(items, false);
}

namespace {

class PostgresStatement : public BackendStatement {
public:
    PostgresStatement(std::shared_ptr<PostgresBackend::Handle> handle, const QString& sql,
                      int parameterCount)
        : m_handle(std::move(handle)), m_sql(sql.toUtf8()), m_values(size_t(parameterCount))
    {
    }

    void bind(int index, const QVariant& value) override { m_values[size_t(index - 1)] = value; }
    void clearBindings() override { std::fill(m_values.begin(), m_values.end(), QVariant()); }

    Recordset query() override
    {
        PostgresBackend::Handle& h = *m_handle;
        if (!h.aheads.empty()) {
            if (const std::shared_ptr<pg_result> answer = h.takeAnswer(m_sql, m_values))
                return postgres::readResult(answer.get());
        }
        return postgres::readResult(run().get());
    }

    qint64 execute() override
    {
        m_handle->dropAnswers();
        const Result r = run();
        return QByteArray(PQcmdTuples(r.get())).toLongLong();
    }

    void executeLater(const QString& source) override
    {
        if (!m_handle->conn)
            throw closedError();
        m_handle->dropAnswers();
        PostgresBackend::Handle::Sent sent = toSend();
        sent.source = source;
        m_handle->later.push_back(std::move(sent));
    }

private:
    // This text with its values, prepared on the server from its second run on (the first
    // uses the unnamed server statement).
    PostgresBackend::Handle::Sent toSend()
    {
        PostgresBackend::Handle& h = *m_handle;
        PostgresBackend::Handle::Prepared& kept = h.run(m_sql);
        PostgresBackend::Handle::Sent sent{m_sql, kept.name, false, m_values, {}};
        if (kept.name.isEmpty() && kept.runs >= 2) {
            // Prepared by a statement left for later and not sent yet: its name.
            for (const PostgresBackend::Handle::Sent& waiting : h.later) {
                if (waiting.prepare && waiting.sql == m_sql)
                    sent.name = waiting.name;
            }
            if (sent.name.isEmpty()) {
                sent.name = h.newName();
                sent.prepare = true;
            }
        }
        return sent;
    }

    Result run()
    {
        PGconn* conn = m_handle->conn;
        if (!conn)
            throw closedError();
        if (PQstatus(conn) != CONNECTION_OK)
            throw serverError(conn, nullptr);
        m_handle->dropPending();
        return m_handle->exchange(toSend());
    }

    std::shared_ptr<PostgresBackend::Handle> m_handle;
    QByteArray m_sql;
    std::vector<QVariant> m_values;
};

void ignoreNotice(void*, const char*) {}

// Notices are dropped, but the message with which the server ends a session is marked.
void receiveNotice(void* handle, const PGresult* res)
{
    const char* severity = PQresultErrorField(res, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
        static_cast<PostgresBackend::Handle*>(handle)->endingSession = true;
}

} // namespace

PostgresBackend::PostgresBackend(const ConnectionInfo& info, const QString& password)
    : m_handle(std::make_shared<Handle>()), m_schemaPrefix(info.schemaPrefix)
{
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    const auto add = [&](const char* key, const QString& value) {
        if (value.isEmpty())
            return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    // The password is taken out of the place before anything of it can reach a message.
    const std::optional<ServerAddress> where =
        info.where.isEmpty() ? std::optional<ServerAddress>() : splitServerAddress(info.where);
    if (!info.where.isEmpty() && !where)
        throw platform::Error(errnum::Connection,
                              QStringLiteral("The address of the database server cannot be read."));
    if (where) {
        add("dbname", where->address);
    } else {
        add("host", info.host);
        add("port", info.port > 0 ? QString::number(info.port) : QString());
        add("dbname", info.database);
        add("user", info.user);
    }
    add("password", password.isEmpty() && where ? where->password : password);
    keys.emplace_back("client_encoding");
    values.emplace_back("UTF8");
    // The workstation, for the other workstations to see who holds what they wait for
    // (Connection::setApplicationName adds the employee once he is known).
    add("application_name", applicationNameOf(QSysInfo::machineHostName(), {}));
    // A server or network that stops answering is found out while the connection idles
    // (keepalives) and while what was sent is not acknowledged (tcp_user_timeout), whatever
    // the operating system's defaults (hours).
    const NetworkLimits& limits = info.limits;
    add("keepalives", QStringLiteral("1"));
    add("keepalives_idle", QString::number(limits.keepaliveIdleSeconds));
    add("keepalives_interval", QString::number(limits.keepaliveIntervalSeconds));
    add("keepalives_count", QString::number(limits.keepaliveCount));
    add("tcp_user_timeout", QString::number(limits.userTimeoutMs));
    m_handle->limits = limits;
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    m_handle->conn = PQconnectdbParams(k.data(), v.data(), 1);
    // The password is needed only to connect; do not keep it in memory longer.
    for (QByteArray& value : values)
        value.fill('\0');
    if (PQstatus(m_handle->conn) != CONNECTION_OK) {
        throw platform::Error(errnum::Connection,
                              QStringLiteral("Cannot connect to the database server: %1")
                                  .arg(QString::fromUtf8(PQerrorMessage(m_handle->conn)).trimmed()),
                              where ? where->address : info.host);
    }
    PQsetNoticeProcessor(m_handle->conn, ignoreNotice, nullptr);
    PQsetNoticeReceiver(m_handle->conn, receiveNotice, m_handle.get());
    m_handle->renew = [this] { reconnect(); };
}

PostgresBackend::~PostgresBackend()
{
    // Close now, even while a caller still holds a statement of this connection. Writes along
    // that still wait are recorded as not sent.
    m_handle->renew = nullptr;
    m_handle->dropGroups(m_handle->later);
    m_handle->later.clear();
    PQfinish(m_handle->conn);
    m_handle->conn = nullptr;
}

std::unique_ptr<BackendStatement> PostgresBackend::prepare(const TranslatedSql& translated)
{
    return std::make_unique<PostgresStatement>(m_handle, translated.sql,
                                               int(translated.paramNames.size()));
}

void PostgresBackend::executeScript(const QString& sql)
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    h.dropPending();
    h.dropAnswers();
    const QByteArray text = sql.toUtf8();
    if (!h.later.empty() && !text.contains(';')) {
        // One statement (a COMMIT, most often) goes with what was left for later.
        h.exchange(Handle::Sent{text, {}, false, {}, sql});
        return;
    }
    h.sendLater();
    h.drain();
    ++h.exchanges;
    checked(h.conn, PQexec(h.conn, text.constData()));
}

void PostgresBackend::controlLater(const QString& sql)
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    if (sql.startsWith(QLatin1String("BEGIN"))) {
        h.beginLeft = true;
        // A transaction that may write: what was read ahead may not be what it reads.
        if (!sql.contains(QLatin1String("READ ONLY")))
            h.dropAnswers();
    }
    h.later.push_back(Handle::Sent{sql.toUtf8(), {}, false, {}, sql});
}

namespace {

bool isBare(const PostgresBackend::Handle::Sent& s, const char* sql)
{
    return s.values.empty() && s.name.isEmpty() && s.sql == sql;
}

} // namespace

void PostgresBackend::setWritesAlong(std::shared_ptr<WritesAlong> along)
{
    m_handle->along = std::move(along);
}

void PostgresBackend::groupLater(size_t from, std::function<void(const platform::Error&)> failed)
{
    Handle& h = *m_handle;
    WritesAlong& along = *h.along;
    if (from >= h.later.size())
        return;
    if (along.broken()) {
        // A write along failed and its failure is not told yet: this one, made after it, is not
        // sent before that one is tried again.
        h.later.erase(h.later.begin() + qsizetype(from), h.later.end());
        along.failNow(std::move(failed),
                      platform::Error(errnum::Connection,
                                      QStringLiteral("The change was not sent: a change made "
                                                     "before it could not be written yet."),
                                      {}, platform::ErrorCause::Unreachable));
        return;
    }
    const int group = along.add(std::move(failed));
    for (size_t i = from; i < h.later.size(); ++i)
        h.later[i].group = group;
    const auto recomputeBegin = [&h] {
        // A BEGIN of a write along is not a transaction of the caller's that an exchange could
        // send again whole.
        h.beginLeft = std::any_of(h.later.begin(), h.later.end(), [](const Handle::Sent& s) {
            return s.group == 0 && s.sql.startsWith("BEGIN") && s.values.empty();
        });
    };
    // The group of a write along still waiting, whose transaction takes this one's statements.
    const bool transaction = h.later.size() - from >= 2 && isBare(h.later[from], "BEGIN") &&
                             isBare(h.later.back(), "COMMIT");
    size_t commit = from;
    while (commit > 0 && h.later[commit - 1].group == 0)
        --commit;
    if (transaction && commit > 0 && isBare(h.later[commit - 1], "COMMIT")) {
        --commit;
        const int into = h.later[commit].group;
        size_t begin = commit;
        while (begin > 0 && h.later[begin - 1].group == into)
            --begin;
        if (commit - begin >= 1 && isBare(h.later[begin], "BEGIN") &&
            h.later[commit - 1].syncAfter) {
            std::vector<Handle::Sent> moved(h.later.begin() + qsizetype(from) + 1,
                                            h.later.end() - 1);
            // A statement that moves before the ones it jumps over does not use a server
            // statement that one of them prepares: it runs unnamed.
            for (Handle::Sent& m : moved) {
                m.group = into;
                m.syncAfter = false;
                if (m.prepare || m.name.isEmpty())
                    continue;
                for (size_t j = commit + 1; j < from; ++j) {
                    if (h.later[j].prepare && h.later[j].name == m.name)
                        m.name.clear();
                }
            }
            h.later.erase(h.later.begin() + qsizetype(from), h.later.end());
            if (!moved.empty()) {
                // The sync before the COMMIT follows the last statement of the transaction.
                h.later[commit - 1].syncAfter = false;
                moved.back().syncAfter = true;
                h.later.insert(h.later.begin() + qsizetype(commit), moved.begin(), moved.end());
            }
            along.join(group, into);
            recomputeBegin();
            return;
        }
    }
    h.later.back().syncAfter = true;
    if (from > 0)
        h.later[from - 1].syncAfter = true;
    // A statement that fails makes the server skip all up to the next sync, its transaction's
    // COMMIT included, and leaves that transaction open and refusing every statement after it.
    // With a sync before the COMMIT the COMMIT always runs, and ends a failed transaction
    // as a rollback.
    if (h.later.size() - from >= 2 && h.later.back().sql == "COMMIT")
        h.later[h.later.size() - 2].syncAfter = true;
    recomputeBegin();
}

size_t PostgresBackend::leftForLater() const
{
    return m_handle->later.size();
}

void PostgresBackend::sendLeft()
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    h.sendLater();
}

bool PostgresBackend::forgetFrom(const QString& sql)
{
    Handle& h = *m_handle;
    const QByteArray text = sql.toUtf8();
    for (auto it = h.later.end(); it != h.later.begin();) {
        --it;
        if (it->name.isEmpty() && it->values.empty() && it->sql == text) {
            h.later.erase(it, h.later.end());
            h.beginLeft = std::any_of(h.later.begin(), h.later.end(), [](const Handle::Sent& s) {
                return s.group == 0 && s.sql.startsWith("BEGIN") && s.values.empty();
            });
            return true;
        }
    }
    // All that waits came after `sql`, which was sent: the caller's undoing of it undoes them.
    h.later.clear();
    h.beginLeft = false;
    return false;
}

void PostgresBackend::endWithoutWaiting(const QString& sql)
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    const bool onlyControl = std::all_of(h.later.begin(), h.later.end(), [](const Handle::Sent& s) {
        return s.values.empty() && s.name.isEmpty();
    });
    // Nothing of the transaction was sent (its reads were answered ahead, say): there is
    // nothing to end. What was left before its BEGIN (a session's settings) still goes with the
    // next exchange.
    if (onlyControl && h.beginLeft) {
        const auto begin =
            std::find_if(h.later.rbegin(), h.later.rend(),
                         [](const Handle::Sent& s) { return s.sql.startsWith("BEGIN"); });
        h.later.erase(std::prev(begin.base()), h.later.end());
        h.beginLeft = false;
        return;
    }
    // A write left for later is refused there, and is told as any failure.
    if (!onlyControl || h.unread || PQstatus(h.conn) != CONNECTION_OK) {
        executeScript(sql);
        return;
    }
    std::vector<Handle::Sent> items = std::move(h.later);
    h.later.clear();
    items.push_back(Handle::Sent{sql.toUtf8(), {}, false, {}, sql});
    if (PQenterPipelineMode(h.conn) != 1) {
        executeScript(sql);
        return;
    }
    for (const Handle::Sent& it : items) {
        if (PQsendQueryParams(h.conn, it.sql.constData(), 0, nullptr, nullptr, nullptr, nullptr,
                              0) != 1)
            break;
        ++h.unreadCommands;
    }
    h.unread = true;
    PQpipelineSync(h.conn);
}

quint64 PostgresBackend::roundTrips() const
{
    return m_handle->exchanges;
}

void PostgresBackend::setTimeout(int seconds)
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    const bool first = h.exchanges == 0;
    h.timeoutSeconds = seconds;
    if (first) {
        // A new session's first exchange reads the server's clock with its settings.
        ++h.exchanges;
        const Result r =
            checked(h.conn, PQexec(h.conn, h.sessionSettings() + "SELECT LOCALTIMESTAMP(3)"));
        h.clockSample = parseDateTimeText(QString::fromLatin1(PQgetvalue(r.get(), 0, 0)));
        h.clockSampleAge.start();
        return;
    }
    h.setLater(h.timeoutSettings());
}

QByteArrayList PostgresBackend::Handle::timeoutSettings() const
{
    // A wait for another session's lock ends a moment before the statement's own limit would:
    // it ends as a lock wait (errnum::Timeout, ErrorCause::Busy), whose holder can be named.
    const qint64 ms = qint64(timeoutSeconds) * 1000;
    const qint64 lockMs = ms >= 2000 ? ms - 1000 : ms;
    return {"SET statement_timeout = " + QByteArray::number(ms),
            "SET lock_timeout = " + QByteArray::number(lockMs)};
}

QByteArray PostgresBackend::Handle::sessionSettings() const
{
    // The server gives up on this workstation as the workstation gives up on the server (see
    // NetworkLimits): a session left in a transaction without a statement is ended, and a
    // connection that stops answering is found dead (on the network; a local socket has none).
    QByteArrayList settings = timeoutSettings();
    settings << "SET idle_in_transaction_session_timeout = " +
                    QByteArray::number(qint64(limits.idleInTransactionSeconds) * 1000)
             << "SET tcp_keepalives_idle = " + QByteArray::number(limits.keepaliveIdleSeconds)
             << "SET tcp_keepalives_interval = " +
                    QByteArray::number(limits.keepaliveIntervalSeconds)
             << "SET tcp_keepalives_count = " + QByteArray::number(limits.keepaliveCount)
             << "SET tcp_user_timeout = " + QByteArray::number(limits.userTimeoutMs);
    // A statement that runs while its workstation went away is stopped (the server checks its
    // socket now and then; from version 14).
    if (PQserverVersion(conn) >= 140000)
        settings << "SET client_connection_check_interval = " +
                        QByteArray::number(limits.keepaliveIntervalSeconds * 1000);
    if (!applicationName.isEmpty())
        settings << "SET application_name = " + literal(applicationName);
    return settings.join("; ") + "; ";
}

QByteArray PostgresBackend::Handle::literal(const QByteArray& text) const
{
    char* quoted = PQescapeLiteral(conn, text.constData(), size_t(text.size()));
    if (!quoted)
        return "''";
    const QByteArray out(quoted);
    PQfreemem(quoted);
    return out;
}

void PostgresBackend::Handle::setLater(const QByteArrayList& settings)
{
    // Answers still unread are those of a transaction's end: the session is outside one.
    if (!beginLeft && (unread || PQtransactionStatus(conn) == PQTRANS_IDLE)) {
        // Outside a transaction a setting goes with the next statement sent.
        for (const QByteArray& setting : settings)
            later.push_back(Sent{setting, {}, false, {}, QString::fromLatin1(setting)});
        return;
    }
    dropPending();
    sendLater();
    drain();
    ++exchanges;
    checked(conn, PQexec(conn, settings.join("; ").constData()));
}

void PostgresBackend::setApplicationName(const QString& name)
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    // The server keeps the first 63 bytes.
    QString kept = name;
    while (kept.toUtf8().size() > 63)
        kept.chop(1);
    h.applicationName = kept.toUtf8();
    h.setLater({"SET application_name = " + h.literal(h.applicationName)});
}

QStringList PostgresBackend::writersSince(int seconds, const QString& statement)
{
    Handle& h = *m_handle;
    QStringList names;
    if (!h.conn || h.lost() || !h.later.empty() || h.unread ||
        PQtransactionStatus(h.conn) != PQTRANS_IDLE)
        return names;
    // The schema-qualified names of the statement; the server finds the tables among them.
    static const QRegularExpression qualified(
        QStringLiteral(R"(("?[A-Za-z_][A-Za-z0-9_$]*"?)\.("?[A-Za-z_][A-Za-z0-9_$]*"?))"));
    QStringList tables;
    for (auto it = qualified.globalMatch(statement); it.hasNext();)
        tables << it.next().captured(0);
    tables.removeDuplicates();
    if (tables.isEmpty())
        return names;
    const QByteArray age = QByteArray::number(std::max(0, seconds));
    const QByteArray list = tables.join(QLatin1Char('\n')).toUtf8();
    ++h.exchanges;
    const Result r(
        PQexecParams(h.conn,
                     "SELECT DISTINCT COALESCE(NULLIF(a.application_name, ''), "
                     "host(a.client_addr), 'pid ' || a.pid) FROM pg_stat_activity a "
                     "WHERE a.datname = current_database() "
                     "AND a.pid <> pg_backend_pid() AND a.backend_xid IS NOT NULL "
                     "AND a.xact_start <= now() - make_interval(secs => $1::int) "
                     "AND EXISTS (SELECT 1 FROM pg_locks l WHERE l.pid = a.pid "
                     "AND l.relation IN (SELECT to_regclass(t) FROM "
                     "unnest(string_to_array($2, E'\\n')) t)) ORDER BY 1",
                     2, nullptr,
                     std::array<const char*, 2>{age.constData(), list.constData()}.data(), nullptr,
                     nullptr, 0),
        &PQclear);
    if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        return names;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        names << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return names;
}

QDateTime PostgresBackend::clock()
{
    if (!m_handle->conn)
        throw closedError();
    if (std::optional<QDateTime> sample = std::exchange(m_handle->clockSample, std::nullopt))
        return sample->addMSecs(m_handle->clockSampleAge.elapsed());
    const Result r =
        m_handle->exchange(Handle::Sent{"SELECT LOCALTIMESTAMP(3)", {}, false, {}, {}});
    return parseDateTimeText(QString::fromLatin1(PQgetvalue(r.get(), 0, 0)));
}

void PostgresBackend::createDatabases(const QStringList& databases)
{
    m_handle->drain();
    const auto hasCitext = [&] {
        const Result r = checked(
            m_handle->conn,
            (++m_handle->exchanges,
             PQexec(m_handle->conn, "SELECT 1 FROM pg_extension WHERE extname = 'citext'")));
        return PQntuples(r.get()) > 0;
    };
    if (!hasCitext()) {
        try {
            executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        } catch (const platform::Error&) {
            // Another workstation may have created it at the same moment.
            if (!hasCitext())
                throw;
        }
    }
    const Dialect dialect{BackendKind::Postgres, m_schemaPrefix};
    const auto missing = [&] {
        const Result r =
            checked(m_handle->conn, (++m_handle->exchanges,
                                     PQexec(m_handle->conn, "SELECT nspname FROM pg_namespace")));
        QSet<QString> present;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            present.insert(QString::fromUtf8(PQgetvalue(r.get(), i, 0)));
        QStringList out;
        for (const QString& database : databases) {
            const QString schema = backendSchemaName(dialect, database);
            if (!present.contains(schema))
                out << schema;
        }
        return out;
    };
    const QStringList toCreate = missing();
    if (toCreate.isEmpty())
        return;
    QString script;
    for (const QString& schema : toCreate)
        script += QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\";").arg(schema);
    try {
        executeScript(script);
    } catch (const platform::Error&) {
        // Another workstation may have created them at the same moment.
        if (!missing().isEmpty())
            throw;
    }
}

void PostgresBackend::copyRows(const QString& copySql, const QList<QVariantList>& rows)
{
    PGconn* conn = m_handle->conn;
    m_handle->dropPending();
    m_handle->sendLater();
    m_handle->drain();
    m_handle->exchanges += 2; // the start, and the end after the rows
    {
        const Result start(PQexec(conn, copySql.toUtf8().constData()), &PQclear);
        if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN)
            throw serverError(conn, start.get());
    }
    // The rows go in pieces of about a megabyte; a piece the connection refuses ends the COPY
    // with that error, and the server's answer is read in any case, so that the connection
    // is ready for the next statement.
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray piece;
    piece.reserve(kPiece + 4096);
    QString sendFailure;
    const auto send = [&] {
        if (sendFailure.isEmpty() && !piece.isEmpty() &&
            PQputCopyData(conn, piece.constData(), int(piece.size())) != 1)
            sendFailure = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        piece.clear();
    };
    for (const QVariantList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                piece += '\t';
            postgres::appendCopyValue(piece, row[c]);
        }
        piece += '\n';
        if (piece.size() >= kPiece)
            send();
    }
    send();
    PQputCopyEnd(conn, sendFailure.isEmpty() ? nullptr : sendFailure.toUtf8().constData());
    std::optional<platform::Error> failure;
    while (PGresult* res = PQgetResult(conn)) {
        const Result r(res, &PQclear);
        if (!failure && PQresultStatus(res) != PGRES_COMMAND_OK)
            failure = serverError(conn, res);
    }
    if (failure)
        throw *failure;
    if (!sendFailure.isEmpty())
        throw platform::Error(errnum::Connection, sendFailure);
}

std::shared_ptr<AheadAnswers> PostgresBackend::readAhead(std::vector<AheadRead> reads)
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    std::vector<Handle::Sent> items = std::move(h.later);
    h.later.clear();
    h.beginLeft = false;
    for (AheadRead& read : reads) {
        // Each between syncs of its own: a failed read takes none of the others along.
        Handle::Sent sent{std::move(read.sql), {}, false, std::move(read.values), {}};
        sent.ahead = true;
        sent.syncAfter = true;
        items.push_back(std::move(sent));
    }
    auto answers = std::make_shared<AheadAnswers>();
    if (items.empty())
        return answers;
    h.dropPending();
    h.collecting = answers.get();
    try {
        h.pipeline(items, false);
    } catch (...) {
        h.collecting = nullptr;
        throw;
    }
    h.collecting = nullptr;
    h.aheads.push_back(answers);
    return answers;
}

bool PostgresBackend::skippedAfterFailure(const QString& sql) const
{
    const std::vector<QByteArray>& skipped = m_handle->skipped;
    return std::find(skipped.begin(), skipped.end(), sql.toUtf8()) != skipped.end();
}

bool PostgresBackend::inTransaction() const
{
    // A lost session took its transaction with it; one whose BEGIN waits to be sent is open.
    return !m_handle->lost() &&
           (m_handle->beginLeft ||
            (!m_handle->unread && PQtransactionStatus(m_handle->conn) != PQTRANS_IDLE));
}

bool PostgresBackend::connectionLost() const
{
    return m_handle->lost();
}

void PostgresBackend::noticeEndedSession()
{
    Handle& h = *m_handle;
    // An idle session receives nothing but what the server says on its own: notices, or the
    // reason it ends the session followed by the end itself, which shows as a read of nothing
    // and marks the connection lost. Once the reason came, the end is waited for a moment.
    h.endingSession = false;
    for (int reads = 0; reads < 8 && h.conn && !h.lost(); ++reads) {
        pollfd ready{PQsocket(h.conn), POLLIN, 0};
        if (ready.fd < 0 || ::poll(&ready, 1, h.endingSession ? kEndingWaitMs : 0) <= 0)
            return;
        if (PQconsumeInput(h.conn) == 0)
            return;
        // The messages read are handled now: notices go to receiveNotice.
        (void)PQisBusy(h.conn);
    }
}

void PostgresBackend::reconnect()
{
    Handle& h = *m_handle;
    if (!h.lost())
        return;
    // Found away: looked for again now and then, each time only for a moment, so that the
    // statements of timers fail at once until it is back. A reset still under way goes on.
    if (h.away && !h.resetting && h.lastAttempt.isValid() && h.lastAttempt.elapsed() < kAwayRetryMs)
        throw unreachable(QString::fromUtf8(PQerrorMessage(h.conn)).trimmed());
    const int firstWaitMs = h.timeoutSeconds > 0
                                ? std::min(kReconnectWaitMs, h.timeoutSeconds * 1000)
                                : kReconnectWaitMs;
    const int waitMs = h.away ? kAwayWaitMs : firstWaitMs;
    if (!h.away) {
        platform::writeErrorLog(QStringLiteral("The connection to the database server is lost: %1")
                                    .arg(QString::fromUtf8(PQerrorMessage(h.conn)).trimmed()),
                                __FILE__, __LINE__);
    }
    const bool back = h.reconnect(QDeadlineTimer(waitMs));
    h.lastAttempt.start();
    if (!back) {
        h.away = true;
        throw unreachable(QString::fromUtf8(PQerrorMessage(h.conn)).trimmed());
    }
    h.away = false;
    h.dropAnswers();
    // The new session has none of the old one's prepared statements nor settings.
    for (Handle::Prepared& kept : h.prepared)
        kept.name.clear();
    h.toDeallocate.clear();
    // Writes left for later went with the old session unsent: they are told so.
    const std::vector<Handle::Sent> dropped = std::move(h.later);
    h.later.clear();
    h.beginLeft = false;
    h.unread = false;
    h.dropGroups(dropped);
    h.unreadCommands = 0;
    // Before anything is sent again on the new session.
    ++h.exchanges;
    checked(h.conn, PQexec(h.conn, h.sessionSettings().constData()));
    platform::writeErrorLog(QStringLiteral("Connected to the database server again."), __FILE__,
                            __LINE__);
}

} // namespace db
