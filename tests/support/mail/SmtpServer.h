#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform::mail::tests {

// What one accepted message left on the server.
struct Delivery {
    QString mailFrom;       // the envelope sender, without the angle brackets
    QStringList recipients; // the envelope recipients, in order
    QByteArray data;        // the message as sent after DATA, dot-stuffing undone
    QString authMechanism;  // "PLAIN" or "LOGIN"; empty without a log-in
    QString authUser;
    bool encrypted = false; // the message came over TLS
};

// A small SMTP server on 127.0.0.1 and a free port, in a thread of its own, for tests: one
// session at a time, EHLO/HELO, STARTTLS, AUTH PLAIN and LOGIN, MAIL, RCPT, DATA, RSET, NOOP,
// QUIT. It keeps every message it accepted, and every command line it was sent.
class SmtpServer {
public:
    enum class Refuse {
        Nothing,
        Greeting,   // 554 at once, before any command
        Sender,     // 550 to MAIL FROM
        Recipients, // 550 to the RCPT TO of any address containing "refused"
        Message,    // 554 after the data
    };
    enum class Tls {
        None,
        StartTls, // offers STARTTLS
        Implicit, // TLS from the first byte
    };

    struct Options {
        Refuse refuse = Refuse::Nothing;
        Tls tls = Tls::None;
        // PEM files of the server's certificate and key, for Tls other than None.
        QString certificateFile;
        QString keyFile;
        // When set, MAIL FROM is refused until the client logged in with this account.
        QString user;
        QString password;
        // The mechanisms EHLO offers.
        QStringList mechanisms{QStringLiteral("PLAIN"), QStringLiteral("LOGIN")};
    };

    explicit SmtpServer(Options options);
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    quint16 port() const;
    // Waits until the session in progress, if any, has ended, then returns the messages.
    QList<Delivery> deliveries() const;
    // Every line the clients sent, in order, the message data left out.
    QList<QByteArray> commandLines() const;
    // How many connections were accepted.
    int sessions() const;

    // A port on 127.0.0.1 that nothing listens on.
    static quint16 closedPort();

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace platform::mail::tests
