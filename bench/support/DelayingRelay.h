/*
 * A relay thread, started by the constructor, polls the listener, a wake pipe and each
 * client/server socket pair. Bytes from the program are queued with a due time and written
 * upstream once it passes, while the server's answers are forwarded at once, so the delay is added
 * once per round trip. setDelay and roundTrips may be called from another thread while the relay
 * runs. Programs connect through the URL returned by through().
 */
#pragma once

#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

// A network with a delay, between the program and a PostgreSQL server on this machine: a TCP
// relay on 127.0.0.1 that holds what the program sends for `delay` before passing it on (so
// each round trip takes that much longer; what the program sends at once is held once), and
// counts the round trips: the times the program sends after an answer of the server reached it.
class DelayingRelay {
public:
    // Relays to the server of `url` (a postgresql:// URL naming 127.0.0.1 or localhost).
    explicit DelayingRelay(const QString& url)
    {
        // When the URL names no port, the server port defaults to 5432.
        const QUrl u(url);
        m_server.sin_family = AF_INET;
        m_server.sin_port = htons(quint16(u.port(5432)));
        ::inet_pton(AF_INET,
                    u.host() == QLatin1String("localhost") ? "127.0.0.1"
                                                           : u.host().toLatin1().constData(),
                    &m_server.sin_addr);
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // sin_port is left at zero, so bind picks a free port, which getsockname then reads back.
        sockaddr_in here{};
        here.sin_family = AF_INET;
        here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof here;
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&here), &length) != 0 ||
            ::pipe2(m_wake, O_CLOEXEC) != 0)
            throw std::runtime_error("the relay cannot listen");
        m_port = ntohs(here.sin_port);
        // The thread starts last, after every field it reads has been set.
        m_thread = std::thread([this] { run(); });
    }
    ~DelayingRelay()
    {
        // The byte written to the pipe wakes poll at once, instead of after its timeout of up to a
        // second. The join must come before the sockets close, so the thread no longer uses them.
        m_stopping = true;
        (void)::write(m_wake[1], "x", 1);
        m_thread.join();
        for (Pair& p : m_pairs) {
            ::close(p.client);
            ::close(p.upstream);
        }
        ::close(m_listener);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }
    DelayingRelay(const DelayingRelay&) = delete;
    DelayingRelay& operator=(const DelayingRelay&) = delete;

    // `url` reaching its server through the relay.
    QString through(const QString& url) const
    {
        QUrl u(url);
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(m_port);
        return u.toString();
    }
    // The new delay applies to bytes read after the call; chunks already held keep their due
    // times.
    void setDelay(std::chrono::microseconds delay) { m_delayUs = delay.count(); }
    long long roundTrips() const { return m_roundTrips; }

private:
    using Clock = std::chrono::steady_clock;
    struct Held {
        Clock::time_point due;
        std::vector<char> bytes;
    };
    struct Pair {
        int client;
        int upstream;
        std::deque<Held> held; // from the program, waiting for their time
        bool answered = true;  // the server's last answer reached the program
    };

    // The loop is needed because write may accept fewer bytes than asked. It returns false on an
    // error or a zero-byte write.
    static bool writeAll(int fd, const char* data, size_t size)
    {
        for (size_t sent = 0; sent < size;) {
            const ssize_t w = ::write(fd, data + sent, size - sent);
            if (w <= 0)
                return false;
            sent += size_t(w);
        }
        return true;
    }

    // Each client gets its own upstream connection. When the server cannot be reached, the client
    // is closed right away.
    void accept()
    {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (upstream < 0 || ::connect(upstream, reinterpret_cast<const sockaddr*>(&m_server),
                                      sizeof m_server) != 0) {
            ::close(client);
            if (upstream >= 0)
                ::close(upstream);
            return;
        }
        // TCP_NODELAY on both sides keeps small protocol messages from being held back by the
        // kernel, which would add a wait of its own to the chosen delay.
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ::setsockopt(upstream, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_pairs.push_back(Pair{client, upstream, {}, true});
    }

    void run()
    {
        char buffer[65536];
        while (!m_stopping) {
            // fds holds the listener at index 0, the wake pipe at 1, then pair i's client at 2+2i
            // and its upstream at 3+2i. The loop below relies on this layout.
            std::vector<pollfd> fds{{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            // The timeout is at most one second, shortened to the earliest due chunk and rounded
            // down to milliseconds. A chunk due in 2.7 ms gives 2 ms, and the remaining 0.7 ms is
            // slept below.
            int timeoutMs = 1000;
            const Clock::time_point now = Clock::now();
            for (const Pair& p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.upstream, POLLIN, 0});
                if (!p.held.empty()) {
                    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(
                                          p.held.front().due - now)
                                          .count();
                    timeoutMs = std::min(timeoutMs, int(std::max<long long>(0, wait / 1000)));
                }
            }
            ::poll(fds.data(), fds.size(), timeoutMs);
            if (fds[1].revents) {
                char byte;
                (void)::read(m_wake[0], &byte, 1);
            }
            // The pairs are rebuilt without the closed ones. New clients are accepted only after
            // the loop, so the indexes still match this poll's fds.
            std::vector<Pair> kept;
            for (size_t i = 0; i < m_pairs.size(); ++i) {
                Pair& p = m_pairs[i];
                bool open = true;
                if (fds[2 + 2 * i].revents) {
                    const ssize_t n = ::read(p.client, buffer, sizeof buffer);
                    if (n <= 0) {
                        open = false;
                    } else {
                        // A send counts as a round trip only when the server has answered since
                        // the last one. A query that arrives in two reads counts once.
                        if (p.answered)
                            ++m_roundTrips;
                        p.answered = false;
                        p.held.push_back(
                            {Clock::now() + std::chrono::microseconds(m_delayUs.load()),
                             std::vector<char>(buffer, buffer + n)});
                    }
                }
                // An answer from the server is forwarded without delay and marks the pair as
                // answered.
                if (open && fds[3 + 2 * i].revents) {
                    const ssize_t n = ::read(p.upstream, buffer, sizeof buffer);
                    open = n > 0 && writeAll(p.client, buffer, size_t(n));
                    p.answered = true;
                }
                // What the program sent goes on when its time has come; a delay shorter than
                // the poll's millisecond is waited out here.
                while (open && !p.held.empty()) {
                    const auto left = p.held.front().due - Clock::now();
                    if (left > std::chrono::milliseconds(1))
                        break;
                    if (left > Clock::duration::zero())
                        std::this_thread::sleep_for(left);
                    open = writeAll(p.upstream, p.held.front().bytes.data(),
                                    p.held.front().bytes.size());
                    p.held.pop_front();
                }
                if (open) {
                    kept.push_back(std::move(p));
                } else {
                    ::close(p.client);
                    ::close(p.upstream);
                }
            }
            m_pairs = std::move(kept);
            if (fds[0].revents)
                accept();
        }
    }

    int m_listener = -1;
    quint16 m_port = 0;
    sockaddr_in m_server{};
    int m_wake[2] = {-1, -1};
    // These three fields are atomic because the benchmark's thread sets or reads them while the
    // relay thread runs.
    std::atomic<bool> m_stopping{false};
    std::atomic<long long> m_delayUs{0};
    std::atomic<long long> m_roundTrips{0};
    // After construction, only the relay thread touches m_pairs; the destructor touches it only
    // after the join.
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};

} // namespace bench
