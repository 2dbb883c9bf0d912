#pragma once

#include <db/Connection.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace db::tests {

// A stand-in for the network between the program and the database server of RIS_PG_URL: a TCP
// relay on 127.0.0.1 and a port of its own, in a thread of its own. While the server is "away"
// the relay cuts every session it carries and ends each new connection at once, as a server that
// stopped does; "back", it carries connections again.
class ServerProxy {
public:
    ServerProxy(); // relays to the server of RIS_PG_URL; without it, see testServerUrl()
    ~ServerProxy();
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    // `info` (a test database's, see TestDatabase) reaching the server through the relay.
    db::ConnectionInfo through(const db::ConnectionInfo& info) const;

    void goAway();
    void comeBack();
    // The next request a session sends reaches the server, which answers it; the answer is
    // lost on the way back and the session cut, as a network that fails at that moment does.
    // Later connections are carried as before.
    void loseNextAnswer();
    // The answer to the next request holding `text` (the statement "COMMIT", say) is lost on the
    // way back and its session cut; or, with `request`, that request itself is lost before the
    // server reads it. With `thenAway` the server is away from that moment (until comeBack).
    enum class Lost { Answer, Request };
    void loseAt(const QByteArray& text, Lost what = Lost::Answer, bool thenAway = false);

private:
    struct Relay;
    std::unique_ptr<Relay> m_relay;
};

} // namespace db::tests
