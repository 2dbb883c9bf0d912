#include "PostgresBackend.h"

#include "Connection.h"
#include "Errors.h"
#include "ServerAddress.h"
#include "Values.h"

#include <platform/runtime/ErrorLog.h>

#include <libpq-fe.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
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
        bool ahead = false; // read ahead (PostgresBackend::sendAhead): its answer is kept
    };
    // What becomes of each group of writes left for later that failed, by group.
    std::map<int, std::function<void(const platform::Error&)>> groupFailed;
    int nextGroup = 0;
    // Gives the failure of each group among `items` that went with the items it was left with,
    // or that `whole` (a failure of the exchange) took with it.
    void tellGroups(const std::vector<Sent>& items, const std::map<int, platform::Error>& failed,
                    const std::optional<platform::Error>& whole);
    // The groups of `items` dropped without being sent, told that they were not written.
    void dropGroups(const std::vector<Sent>& items);
    // Statements left to run before the next one that is sent (see controlLater and
    // executeLater), in their order; `beginLeft` while a BEGIN is among them.
    std::vector<Sent> later;
    bool beginLeft = false;
    // The statements of transaction control of the last exchange that the server skipped after
    // a failure before them (PostgresBackend::skippedAfterFailure).
    std::vector<QByteArray> skipped;
    // Reads a caller is about to make, sent ahead together, with their answers: taken once by
    // the same text with the same values (PostgresBackend::readAhead).
    struct Answer {
        QByteArray sql;
        std::vector<QVariant> values;
        Result result;
    };
    bool capturing = false;
    std::vector<Sent> captured;
    std::vector<Answer> answers;
    Result takeAnswer(const QByteArray& sql, const std::vector<QVariant>& values)
    {
        for (auto it = answers.begin(); it != answers.end(); ++it) {
            if (it->sql == sql && it->values == values) {
                Result r = std::move(it->result);
                answers.erase(it);
                return r;
            }
        }
        return Result(nullptr, &PQclear);
    }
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

// Type numbers of the server's built-in types.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700
};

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

QByteArray decodeBytea(const char* text, int length)
{
    if (length >= 2 && text[0] == '\\' && text[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(text + 2, length - 2));
    size_t size = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(size));
    PQfreemem(raw);
    return out;
}

// Appends one cell as the server sent it: numbers as numbers, text and dates as their UTF-8
// text (the result reads a date column's text as a date when asked), bytes decoded.
void appendValue(Recordset& rs, const PGresult* res, int row, int column, Oid type)
{
    if (PQgetisnull(res, row, column)) {
        rs.appendNull();
        return;
    }
    const char* text = PQgetvalue(res, row, column);
    int length = PQgetlength(res, row, column);
    switch (type) {
    case kBool:
        rs.appendInteger(text[0] == 't' ? 1 : 0);
        return;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        rs.appendInteger(QByteArray::fromRawData(text, length).toLongLong());
        return;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        rs.appendReal(QByteArray::fromRawData(text, length).toDouble());
        return;
    case kTimestampTz:
        // The session runs in the server's zone; the offset suffix is dropped.
        for (int i = length - 1; i > 10; --i) {
            if (text[i] == '+' || text[i] == '-') {
                length = i;
                break;
            }
        }
        rs.appendText(text, length);
        return;
    case kBytea: {
        const QByteArray bytes = decodeBytea(text, length);
        rs.appendBlob(bytes.constData(), bytes.size());
        return;
    }
    default:
        rs.appendText(text, length);
    }
}

Recordset readResult(const PGresult* res)
{
    const int columns = PQnfields(res);
    const int rows = PQntuples(res);
    QStringList names;
    std::vector<Oid> types(static_cast<size_t>(columns));
    std::vector<bool> dates(static_cast<size_t>(columns), false);
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf8(PQfname(res, c));
        types[size_t(c)] = PQftype(res, c);
        dates[size_t(c)] = types[size_t(c)] == kDate || types[size_t(c)] == kTimestamp ||
                           types[size_t(c)] == kTimestampTz;
    }
    Recordset rs(names);
    rs.setDateColumns(dates);
    rs.reserveRows(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            appendValue(rs, res, r, c, types[size_t(c)]);
    }
    rs.MoveFirst();
    return rs;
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

// The bound values as libpq takes them.
struct Params {
    std::vector<QByteArray> buffers;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit Params(const std::vector<QVariant>& bound)
        : buffers(bound.size()), values(bound.size(), nullptr), lengths(bound.size(), 0),
          formats(bound.size(), 0)
    {
        for (size_t i = 0; i < bound.size(); ++i) {
            const QVariant& v = bound[i];
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::QByteArray) {
                buffers[i] = v.toByteArray();
                formats[i] = 1; // raw bytes, as bytea's binary form is
            } else if (v.typeId() == QMetaType::Double) {
                buffers[i] = QByteArray::number(v.toDouble(), 'g', 17);
            } else {
                buffers[i] = v.toString().toUtf8();
            }
            values[i] = buffers[i].constData();
            lengths[i] = int(buffers[i].size());
        }
    }
    int count() const { return int(values.size()); }
};

platform::Error closedError()
{
    return platform::Error(errnum::Connection,
                           QStringLiteral("Operation is not allowed when the object is closed."));
}

} // namespace

// Statements run one by one: the common case, one exchange each.
Result PostgresBackend::Handle::direct(const Sent& sent)
{
    const Params p(sent.values);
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
        const Params p(it.values);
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
                if (ok && !command.prepare)
                    answers.push_back({it.sql, it.values, std::move(r)});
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
    // The groups whose end was read and that did not fail were written (all, when the exchange
    // ended well).
    if (!failure) {
        for (const Sent& it : items) {
            if (it.group != 0)
                groupsDone.insert(it.group);
        }
    }
    for (const int group : groupsDone) {
        if (!groupFailures.count(group))
            groupFailed.erase(group);
    }
    tellGroups(items, groupFailures, unknown);
    if (failure)
        throw *failure;
    return last;
}

void PostgresBackend::Handle::tellGroups(const std::vector<Sent>& items,
                                         const std::map<int, platform::Error>& failed,
                                         const std::optional<platform::Error>& whole)
{
    std::vector<std::pair<std::function<void(const platform::Error&)>, platform::Error>> tell;
    for (const Sent& it : items) {
        if (it.group == 0 || !it.syncAfter)
            continue;
        const auto handler = groupFailed.find(it.group);
        if (handler == groupFailed.end())
            continue;
        const auto f = failed.find(it.group);
        if (f != failed.end())
            tell.emplace_back(handler->second, f->second);
        else if (whole)
            tell.emplace_back(handler->second, *whole);
        groupFailed.erase(handler);
    }
    // Told once the exchange is over: what they do may use the connection.
    for (const auto& [handler, error] : tell)
        handler(error);
}

void PostgresBackend::Handle::dropGroups(const std::vector<Sent>& items)
{
    tellGroups(items, {},
               platform::Error(errnum::Connection,
                               QStringLiteral("The connection to the database server was lost "
                                              "before the change was sent."),
                               {}, platform::ErrorCause::Unreachable));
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
    tellGroups(groups, {},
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
        if (h.capturing) {
            h.captured.push_back(PostgresBackend::Handle::Sent{m_sql, {}, false, m_values, {}});
            throw PostgresBackend::ReadCaptured{};
        }
        if (!h.answers.empty()) {
            const Result answer = h.takeAnswer(m_sql, m_values);
            if (answer)
                return readResult(answer.get());
        }
        return readResult(run().get());
    }

    qint64 execute() override
    {
        m_handle->answers.clear();
        const Result r = run();
        return QByteArray(PQcmdTuples(r.get())).toLongLong();
    }

    void executeLater(const QString& source) override
    {
        if (!m_handle->conn)
            throw closedError();
        m_handle->answers.clear();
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
    keys.emplace_back("application_name");
    values.emplace_back("ris");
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
    // Close now, even while a caller still holds a statement of this connection.
    m_handle->renew = nullptr;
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
    h.answers.clear();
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
            h.answers.clear();
    }
    h.later.push_back(Handle::Sent{sql.toUtf8(), {}, false, {}, sql});
}

void PostgresBackend::groupLater(size_t from, std::function<void(const platform::Error&)> failed)
{
    Handle& h = *m_handle;
    if (from >= h.later.size())
        return;
    const int group = ++h.nextGroup;
    for (size_t i = from; i < h.later.size(); ++i)
        h.later[i].group = group;
    h.later.back().syncAfter = true;
    if (from > 0)
        h.later[from - 1].syncAfter = true;
    // A statement that fails makes the server skip all up to the next sync, its transaction's
    // COMMIT included, and leaves that transaction open and refusing every statement after it.
    // With a sync before the COMMIT the COMMIT always runs, and ends a failed transaction
    // as a rollback.
    if (h.later.size() - from >= 2 && h.later.back().sql == "COMMIT")
        h.later[h.later.size() - 2].syncAfter = true;
    h.groupFailed.emplace(group, std::move(failed));
    // Its BEGIN is not a transaction of the caller's that an exchange could send again whole.
    h.beginLeft = std::any_of(h.later.begin(), h.later.end(), [](const Handle::Sent& s) {
        return s.group == 0 && s.sql.startsWith("BEGIN") && s.values.empty();
    });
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
    const QByteArray ms = QByteArray::number(qint64(seconds) * 1000);
    if (first) {
        // A new session's first exchange reads the server's clock with its settings.
        ++h.exchanges;
        const Result r = checked(h.conn, PQexec(h.conn, "SET statement_timeout = " + ms +
                                                            "; SET lock_timeout = " + ms +
                                                            "; SELECT LOCALTIMESTAMP(3)"));
        h.clockSample = parseDateTimeText(QString::fromLatin1(PQgetvalue(r.get(), 0, 0)));
        h.clockSampleAge.start();
        return;
    }
    if (h.later.empty() && !h.unread && PQtransactionStatus(h.conn) == PQTRANS_IDLE) {
        // Outside a transaction a setting goes with the next statement sent.
        for (const QByteArray& setting :
             {"SET statement_timeout = " + ms, "SET lock_timeout = " + ms})
            h.later.push_back(Handle::Sent{setting, {}, false, {}, QString::fromLatin1(setting)});
        return;
    }
    executeScript(QStringLiteral("SET statement_timeout = %1; SET lock_timeout = %1")
                      .arg(QString::fromLatin1(ms)));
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

namespace {

// One value in COPY's text form: \N for Null; a backslash, tab, line feed or carriage return
// escaped; bytes as bytea's hexadecimal form.
void appendCopyValue(QByteArray& out, const QVariant& v)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
        out += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::Double:
        out += QByteArray::number(v.toDouble(), 'g', 17);
        return;
    case QMetaType::QByteArray:
        out += "\\\\x";
        out += v.toByteArray().toHex();
        return;
    default:
        break;
    }
    const QByteArray text = v.toString().toUtf8();
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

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
            appendCopyValue(piece, row[c]);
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

void PostgresBackend::readAhead(const std::vector<std::function<void()>>& reads)
{
    Handle& h = *m_handle;
    if (!h.conn)
        throw closedError();
    h.answers.clear();
    h.captured.clear();
    for (const std::function<void()>& read : reads) {
        h.capturing = true;
        try {
            read();
        } catch (const ReadCaptured&) {
        } catch (...) {
            h.capturing = false;
            h.captured.clear();
            throw;
        }
        h.capturing = false;
    }
    std::vector<Handle::Sent> items = std::move(h.later);
    h.later.clear();
    h.beginLeft = false;
    for (Handle::Sent& read : h.captured) {
        // Each between syncs of its own: a failed read takes none of the others along.
        read.ahead = true;
        read.syncAfter = true;
        items.push_back(std::move(read));
    }
    h.captured.clear();
    if (items.empty())
        return;
    h.dropPending();
    h.pipeline(items, false);
}

void PostgresBackend::dropReadAhead()
{
    m_handle->answers.clear();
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
    h.answers.clear();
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
    executeScript(QStringLiteral("SET statement_timeout = %1; SET lock_timeout = %1")
                      .arg(qint64(h.timeoutSeconds) * 1000));
    platform::writeErrorLog(QStringLiteral("Connected to the database server again."), __FILE__,
                            __LINE__);
}

} // namespace db
