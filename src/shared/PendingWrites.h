#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace platform {
class Error;
}

namespace shared {

// What the program writes for the record once a save is done: the lines of the activity log and
// the request log, and the clearing of a request's "open" mark when its result window closes. A
// person never waits for these and is never told of them. On the server they go with the
// connection's next exchange, or on their own within a second (db::Connection::writeAlong), in
// the order written. A failed one is not dropped: it is recorded in the workstation's log and
// waits here to be tried again, ahead of every write made after it, at the main window's next
// timer tick, before the next line is written, when the workstation is locked, and a last time
// when the log-in ends (closing its log-in row). What is still waiting when the log-in's state
// is dropped is recorded in the log as lost. Never throws.
class PendingWrites {
public:
    // A write: what it is (for the log) and how to run it on a connection. `repeatable` says
    // whether running it once more after a failure whose outcome is unknown (the connection went
    // during its commit) is harmless: clearing a mark is, appending a line is not.
    struct Write {
        QString what;
        std::function<void(db::Connection&)> run;
        bool repeatable = false;
        int failures = 0;
    };

    PendingWrites() = default;
    ~PendingWrites();
    PendingWrites(const PendingWrites&) = delete;
    PendingWrites& operator=(const PendingWrites&) = delete;

    // Runs `write` on `conn` after the writes still waiting (which are tried first, except
    // inside a transaction); answers whether it was written, or handed to the server's
    // connection to be sent, now. On the server, outside a transaction, it goes as a write along
    // (db::Connection::writeAlong), and its failure comes back here when the connection tells
    // it (before the next write is made at the latest). A write that fails, or that waits
    // behind one, is kept. (A write made inside a save's transaction that fails does not end
    // the save: it runs as a procedure of its own within it.)
    bool write(db::Connection& conn, Write write);
    // Tries the waiting writes in order, on `conn` (never inside a transaction), and answers how
    // many still wait. A database
    // that is away (unreachable, busy, full, read-only) stops the round: the rest would meet it
    // too. A write the database refuses is tried at most kMaxFailures times, then given up and
    // recorded in the log.
    int retry(db::Connection& conn);
    int waiting() const { return int(m_writes.size()); }

    static constexpr int kMaxFailures = 3;
    // The most writes kept: beyond it the oldest is given up (and recorded in the log).
    static constexpr int kMaxWaiting = 500;

private:
    // Runs one write; false when it failed and should be tried again.
    bool attempt(db::Connection& conn, Write& write, bool& databaseAway);
    // After `write` failed with `error`: whether to try it again (it is recorded either way).
    bool keepAfter(Write& write, const platform::Error& error, bool& databaseAway);
    void keep(Write write);
    void giveUp(const Write& write, const QString& why);

    std::deque<Write> m_writes;
    // This object while it lives, for the failures of writes sent without waiting, which come
    // back later.
    std::shared_ptr<PendingWrites*> m_self = std::make_shared<PendingWrites*>(this);
};

// The writes waiting for the current log-in (dropped with it).
PendingWrites& pendingWrites();

// Tries the current log-in's waiting writes on its connection (the main window's timer tick, the
// end of the log-in). Nothing without a log-in.
void retryPendingWrites();

} // namespace shared
