/*
 * Relays TCP connections from a loopback port to the test's database server on one background
 * thread, so tests can cut sessions, refuse new ones, or drop a single request or answer. The test
 * thread and the relay share only Relay's atomics and the mutex-guarded loss fields; the socket
 * pairs belong to the relay thread alone. A byte on the wake pipe makes the thread's poll return,
 * so a change takes effect at once. The constructor finishes binding before starting the thread,
 * and the destructor joins it before closing what it polls.
 */
#include "ServerProxy.h"
#include "DbTest.h"

#include <QUrl>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace db::tests {

// Held by ServerProxy through a unique_ptr, so its address stays fixed for the thread that
// captures it by reference.
struct ServerProxy::Relay {
    int listener = -1;
    quint16 port = 0;
    sockaddr_in server{};
    int wake[2] = {-1, -1}; // a byte written wakes the thread up
    // Read by the relay at the top of each pass and in accept(); set by goAway and comeBack, or by
    // the relay itself when a loseAt match asks for it.
    std::atomic<bool> away{false};
    std::atomic<bool> cut{false}; // every session was cut since `away` was set
    // Checked once per pass; poll's 1000 ms timeout bounds how long the thread can go without
    // noticing it when no poke comes.
    std::atomic<bool> stopping{false};
    std::atomic<bool> loseAnswer{false}; // the next request's answer is lost
    // loseAt: the text of the request met, what is lost then, and whether the server goes away.
    std::mutex lossGuard;
    // Empty means no loseAt is pending; a match clears it, so each loseAt call acts at most once.
    QByteArray lossText;
    Lost lossKind = Lost::Answer;
    bool awayAfterLoss = false;
    std::thread thread;

    // One carried session: the socket accepted from the program and the one opened to the server
    // for it.
    struct Pair {
        int client;
        int upstream;
        bool answerLost = false; // the server's next answer is dropped and the session cut
    };
    // Used only by the relay thread, which rebuilds it on every pass.
    std::vector<Pair> pairs;

    void closePair(const Pair& p)
    {
        ::close(p.client);
        ::close(p.upstream);
    }

    // Copies what one side sent to the other; false when either side ended.
    static bool carry(int from, int to)
    {
        // One read moves at most 16384 bytes and the next poll brings the rest; 0 means the sender
        // closed, below 0 an error, and both end the pair.
        char buffer[16384];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        // write may take fewer bytes than offered, so the loop goes on until all n are sent.
        for (ssize_t sent = 0; sent < n;) {
            const ssize_t w = ::write(to, buffer + sent, size_t(n - sent));
            if (w <= 0)
                return false;
            sent += w;
        }
        return true;
    }

    // Copies what the client sent to the server, unless it is the request loseAt waits for;
    // false when either side ended or the request was lost.
    bool carryRequest(Pair& p)
    {
        char buffer[16384];
        const ssize_t n = ::read(p.client, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        bool lostHere = false;
        {
            const std::lock_guard<std::mutex> lock(lossGuard);
            // Only a match within one read counts. The lock keeps loseAt from changing the text,
            // kind and away flag in the middle of this check.
            if (!lossText.isEmpty() &&
                QByteArray::fromRawData(buffer, qsizetype(n)).contains(lossText)) {
                lossText.clear();
                lostHere = true;
                // Setting away here, on the relay thread, makes the next pass cut every session,
                // this one included.
                if (awayAfterLoss)
                    away = true;
                // Returning before forwarding means the server never sees the request; run() then
                // closes the pair.
                if (lossKind == Lost::Request)
                    return false;
            }
        }
        for (ssize_t sent = 0; sent < n;) {
            const ssize_t w = ::write(p.upstream, buffer + sent, size_t(n - sent));
            if (w <= 0)
                return false;
            sent += w;
        }
        // Set only after the request went through, so the server does answer it and run() throws
        // that answer away.
        if (lostHere)
            p.answerLost = true;
        return true;
    }

    void accept()
    {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            return;
        // While away, the connection is accepted and closed at once, so the program sees the
        // server end the session.
        if (away) {
            ::close(client);
            return;
        }
        const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // connect blocks the relay thread until it succeeds or fails; an unreachable server ends
        // the program's connection just as away does.
        if (upstream < 0 ||
            ::connect(upstream, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
            ::close(client);
            if (upstream >= 0)
                ::close(upstream);
            return;
        }
        pairs.push_back({client, upstream, false});
    }

    void run()
    {
        while (!stopping) {
            // Runs before the poll set is built, so the pass that follows a poke from goAway
            // closes every pair and sets cut, which goAway waits for.
            if (away) {
                for (const Pair& p : pairs)
                    closePair(p);
                pairs.clear();
                cut = true;
            }
            // fds[0] is the listener and fds[1] the wake pipe; pair i's client sits at 2+2i and
            // its server side at 3+2i, so pair 1 uses fds[4] and fds[5].
            std::vector<pollfd> fds{{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
            for (const Pair& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.upstream, POLLIN, 0});
            }
            // On timeout or error nothing is read, and the loop only checks stopping and away
            // again.
            if (::poll(fds.data(), fds.size(), 1000) <= 0)
                continue;
            // The wake byte is drained so the pipe does not keep poll returning at once.
            if (fds[1].revents) {
                char byte;
                (void)::read(wake[0], &byte, 1);
            }
            std::vector<Pair> kept;
            for (size_t i = 0; i < pairs.size(); ++i) {
                const pollfd& c = fds[2 + 2 * i];
                const pollfd& u = fds[3 + 2 * i];
                bool open = true;
                // revents also reports hang-ups and errors; the read then returns 0 or less and
                // the pair closes.
                if (c.revents) {
                    open = carryRequest(pairs[i]);
                    // exchange takes the loseNextAnswer flag, so only the first pair to send data
                    // after it is set loses its answer.
                    if (open && loseAnswer.exchange(false))
                        pairs[i].answerLost = true;
                }
                // This read may take only part of the answer, but the pair closes right after, so
                // none of it reaches the program.
                if (open && u.revents && pairs[i].answerLost) {
                    // The answer came: the request was done. It is read and never passed on.
                    char buffer[16384];
                    (void)::read(pairs[i].upstream, buffer, sizeof buffer);
                    open = false;
                } else if (open && u.revents) {
                    open = carry(pairs[i].upstream, pairs[i].client);
                }
                if (open)
                    kept.push_back(pairs[i]);
                else
                    closePair(pairs[i]);
            }
            pairs = kept;
            // New connections are accepted after the pairs are handled, since a pair appended
            // earlier would have no entries in this pass's fds.
            if (fds[0].revents)
                accept();
        }
        for (const Pair& p : pairs)
            closePair(p);
    }

    // One byte is enough: run() only needs poll to return.
    void poke() { (void)::write(wake[1], "x", 1); }
};

ServerProxy::ServerProxy() : m_relay(std::make_unique<Relay>())
{
    const QUrl url(testServerUrl());
    Relay& r = *m_relay;
    r.server.sin_family = AF_INET;
    // Port 5432, PostgreSQL's default, is used when the URL names none; inet_pton parses only
    // numeric addresses, so localhost is written out as 127.0.0.1.
    r.server.sin_port = htons(quint16(url.port(5432)));
    ::inet_pton(AF_INET,
                url.host() == QLatin1String("localhost") ? "127.0.0.1"
                                                         : url.host().toLatin1().constData(),
                &r.server.sin_addr);
    r.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Apart from family and address, here stays zeroed, so bind gets port 0, the kernel picks a
    // free port, and getsockname reads it back.
    sockaddr_in here{};
    here.sin_family = AF_INET;
    here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof here;
    if (r.listener < 0 ||
        ::bind(r.listener, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0 ||
        ::listen(r.listener, 16) != 0 ||
        ::getsockname(r.listener, reinterpret_cast<sockaddr*>(&here), &length) != 0 ||
        ::pipe2(r.wake, O_CLOEXEC) != 0)
        throw std::runtime_error("the relay to the database server cannot listen");
    r.port = ntohs(here.sin_port);
    // The thread starts only once listener, wake pipe and port are set, since run() uses them from
    // its first pass.
    r.thread = std::thread([&r] { r.run(); });
}

ServerProxy::~ServerProxy()
{
    // stopping is set before the poke, so the woken thread sees it. The join comes before closing
    // because the thread polls the listener and the pipe until it ends.
    m_relay->stopping = true;
    m_relay->poke();
    m_relay->thread.join();
    ::close(m_relay->listener);
    ::close(m_relay->wake[0]);
    ::close(m_relay->wake[1]);
}

db::ConnectionInfo ServerProxy::through(const db::ConnectionInfo& info) const
{
    // Only host and port change; the database path and the rest of info pass through as given.
    db::ConnectionInfo relayed = info;
    QUrl url(info.where);
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_relay->port);
    relayed.where = url.toString();
    return relayed;
}

void ServerProxy::goAway()
{
    // cut is cleared first, so the wait below ends only after a pass that ran once away was set;
    // the poke makes that pass come at once.
    m_relay->cut = false;
    m_relay->away = true;
    m_relay->poke();
    while (!m_relay->cut)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void ServerProxy::loseNextAnswer()
{
    // Consumed by the next pair whose client sends data, whichever session that is.
    m_relay->loseAnswer = true;
}

void ServerProxy::loseAt(const QByteArray& text, Lost what, bool thenAway)
{
    // Taken under lossGuard, so carryRequest never sees the text of one call together with the
    // kind of another.
    const std::lock_guard<std::mutex> lock(m_relay->lossGuard);
    m_relay->lossText = text;
    m_relay->lossKind = what;
    m_relay->awayAfterLoss = thenAway;
}

void ServerProxy::comeBack()
{
    // Sessions cut while away stay closed; only new connections are carried again.
    m_relay->away = false;
    m_relay->poke();
}

} // namespace db::tests
