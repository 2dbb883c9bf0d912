#include "SmtpServer.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::mail::tests {

namespace {

// Ten seconds: the limit for each socket wait within a session and for the accessors' wait for an
// idle server.
constexpr int kWaitMs = 10000;

int listenOnLoopback(quint16* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one it gave.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // Any failing step is reported as a test failure and gives -1, leaving *port unchanged.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "the test SMTP server cannot listen on 127.0.0.1";
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

QString angleAddress(const QByteArray& argument)
{
    // Takes the text between the first '<' and the next '>', so "FROM:<a@b> SIZE=10" gives "a@b";
    // without brackets, the whole trimmed argument is used.
    const qsizetype open = argument.indexOf('<');
    const qsizetype close = argument.indexOf('>', open);
    if (open < 0 || close < 0)
        return QString::fromUtf8(argument.trimmed());
    return QString::fromUtf8(argument.mid(open + 1, close - open - 1));
}

} // namespace

// Everything the server thread and the test thread share; the thread holds a raw pointer to it,
// which stays valid because the destructor joins the thread first.
struct SmtpServer::State {
    Options options;
    int listenFd = -1;
    // The accept loop polls the read end; one byte written to the write end stops it.
    int stopPipe[2] = {-1, -1};
    quint16 port = 0;
    std::thread thread;

    // mutex guards inSession, sessions, deliveries and lines; idle is notified each time a session
    // ends.
    mutable std::mutex mutex;
    mutable std::condition_variable idle;
    bool inSession = false;
    // Counted on accept, so connections whose setup fails are counted too.
    int sessions = 0;
    QList<Delivery> deliveries;
    QList<QByteArray> lines;

    void run();
    void session(qintptr fd);
};

void SmtpServer::State::run()
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        // poll without a timeout blocks until a connection or the stop byte arrives; an error such
        // as EINTR just retries.
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Stop takes precedence over a waiting connection, which is then never served.
        if (fds[1].revents)
            return;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        {
            std::lock_guard lock(mutex);
            // Marked busy before serving, so an accessor called meanwhile waits for this session's
            // results.
            inSession = true;
            ++sessions;
        }
        // Sessions run one after another; a second client waits in the listen backlog until this
        // one ends.
        session(fd);
        {
            std::lock_guard lock(mutex);
            inSession = false;
        }
        idle.notify_all();
    }
}

void SmtpServer::State::session(qintptr fd)
{
    QSslSocket socket;
    // On failure nothing owns the descriptor, so it is closed here.
    if (!socket.setSocketDescriptor(fd)) {
        ::close(int(fd));
        return;
    }
    if (options.tls != Tls::None) {
        QSslConfiguration config = socket.sslConfiguration();
        const auto certificates = QSslCertificate::fromPath(options.certificateFile);
        QFile keyFile(options.keyFile);
        keyFile.open(QIODevice::ReadOnly);
        const QByteArray keyPem = keyFile.readAll();
        // The key is tried as EC first, the kind makeLoopbackCertificate writes, then as RSA;
        // client certificates are not requested.
        QSslKey key(keyPem, QSsl::Ec);
        if (key.isNull())
            key = QSslKey(keyPem, QSsl::Rsa);
        if (!certificates.isEmpty())
            config.setLocalCertificate(certificates.first());
        config.setPrivateKey(key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.setSslConfiguration(config);
    }

    // Writes the reply with CRLF and pushes it out with blocking waits, since this thread runs no
    // event loop; it stops when the buffer drains or a wait times out.
    const auto reply = [&](const QByteArray& text) {
        socket.write(text + "\r\n");
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kWaitMs)) {
        }
    };
    // Blocks until a whole line arrives and strips its line ending; ten seconds of silence or a
    // closed connection gives false, which ends the session.
    const auto readLine = [&](QByteArray* line) {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(kWaitMs))
                return false;
        }
        *line = socket.readLine();
        while (line->endsWith('\n') || line->endsWith('\r'))
            line->chop(1);
        return true;
    };
    const auto encrypt = [&] {
        socket.startServerEncryption();
        return socket.waitForEncrypted(kWaitMs);
    };

    // Implicit TLS completes the handshake before the greeting; a failed handshake drops the
    // client.
    if (options.tls == Tls::Implicit && !encrypt())
        return;
    // Refuse::Greeting answers 554 and hangs up before any command is read.
    if (options.refuse == Refuse::Greeting) {
        reply("554 no service here");
        return;
    }
    reply("220 localhost test SMTP");

    Delivery current;
    bool loggedIn = false;
    QString authUser;
    QString authMechanism;
    QByteArray line;
    while (readLine(&line)) {
        {
            std::lock_guard lock(mutex);
            // Only lines read by this loop are recorded: answers to AUTH prompts and the message
            // text after DATA are read elsewhere and never appear in lines.
            lines.append(line);
        }
        const qsizetype blank = line.indexOf(' ');
        // The verb is matched regardless of case, and the argument keeps its own, e.g. "mail
        // FROM:<a@b>" gives MAIL and "FROM:<a@b>".
        const QByteArray verb = line.left(blank < 0 ? line.size() : blank).toUpper();
        const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);

        if (verb == "EHLO") {
            // Multiline reply: "250-" on every line but the last, which uses "250 ". STARTTLS is
            // offered only until the connection is encrypted, AUTH only when mechanisms are
            // configured.
            QList<QByteArray> offers{"localhost", "8BITMIME"};
            if (options.tls == Tls::StartTls && !socket.isEncrypted())
                offers.append("STARTTLS");
            if (!options.mechanisms.isEmpty())
                offers.append("AUTH " + options.mechanisms.join(QLatin1Char(' ')).toLatin1());
            for (qsizetype i = 0; i < offers.size(); ++i)
                reply("250" + QByteArray(i + 1 == offers.size() ? " " : "-") + offers.at(i));
        } else if (verb == "HELO" || verb == "NOOP") {
            reply("250 ok");
        } else if (verb == "STARTTLS" && options.tls == Tls::StartTls && !socket.isEncrypted()) {
            reply("220 go ahead");
            if (!encrypt())
                return;
        } else if (verb == "AUTH") {
            // An initial response may follow the mechanism on the AUTH line; otherwise the server
            // prompts with 334 and reads it.
            const QList<QByteArray> parts = argument.split(' ');
            const QString mechanism = QString::fromLatin1(parts.value(0)).toUpper();
            QByteArray user;
            QByteArray password;
            QByteArray answer;
            if (mechanism == QLatin1String("PLAIN")) {
                answer = parts.value(1);
                if (answer.isEmpty()) {
                    reply("334 ");
                    if (!readLine(&answer))
                        return;
                }
                // PLAIN decodes to authzid NUL user NUL password, so "\0u\0p" gives user u and
                // password p.
                const QList<QByteArray> fields = QByteArray::fromBase64(answer).split('\0');
                user = fields.value(1);
                password = fields.value(2);
            } else if (mechanism == QLatin1String("LOGIN")) {
                // LOGIN gets the user, possibly from the AUTH line, and the password as separate
                // base64 lines, each after its own 334 prompt.
                user = parts.value(1);
                if (user.isEmpty()) {
                    reply("334 VXNlcm5hbWU6");
                    if (!readLine(&user))
                        return;
                }
                reply("334 UGFzc3dvcmQ6");
                if (!readLine(&password))
                    return;
                user = QByteArray::fromBase64(user);
                password = QByteArray::fromBase64(password);
            } else {
                reply("504 unknown mechanism");
                continue;
            }
            // A mechanism the server knows but is not configured to offer is refused, even with
            // correct credentials.
            if (!options.mechanisms.contains(mechanism)) {
                reply("504 mechanism not offered");
            } else if (QString::fromUtf8(user) == options.user &&
                       QString::fromUtf8(password) == options.password) {
                loggedIn = true;
                authUser = QString::fromUtf8(user);
                authMechanism = mechanism;
                reply("235 welcome");
            } else {
                reply("535 5.7.8 authentication failed");
            }
        } else if (verb == "MAIL") {
            // With a user configured, MAIL needs a successful AUTH first; without one, any client
            // may send.
            if (!options.user.isEmpty() && !loggedIn) {
                reply("530 5.7.0 log in first");
            } else if (options.refuse == Refuse::Sender) {
                reply("550 5.7.1 sender not welcome");
            } else {
                // Each MAIL starts a fresh delivery, dropping recipients given earlier.
                current = Delivery{};
                current.mailFrom = angleAddress(argument);
                reply("250 ok");
            }
        } else if (verb == "RCPT") {
            const QString recipient = angleAddress(argument);
            // Only addresses containing "refused" are rejected, so one message can mix accepted
            // and refused recipients.
            if (options.refuse == Refuse::Recipients &&
                recipient.contains(QLatin1String("refused"))) {
                reply("550 5.1.1 no such mailbox");
            } else {
                current.recipients.append(recipient);
                reply("250 ok");
            }
        } else if (verb == "DATA") {
            if (current.recipients.isEmpty()) {
                reply("554 no valid recipients");
                continue;
            }
            reply("354 end with .");
            QByteArray data;
            QByteArray dataLine;
            // Reads until a line holding a single dot, removes one leading dot from dot-stuffed
            // lines and stores each line with CRLF.
            for (;;) {
                if (!readLine(&dataLine))
                    return;
                if (dataLine == ".")
                    break;
                if (dataLine.startsWith('.'))
                    dataLine.remove(0, 1);
                data += dataLine + "\r\n";
            }
            // The whole message is read before it is refused, so the client gets the error only
            // after sending it.
            if (options.refuse == Refuse::Message) {
                reply("554 5.6.0 message refused");
                continue;
            }
            current.data = data;
            current.authUser = authUser;
            current.authMechanism = authMechanism;
            // Records the user and mechanism that authenticated and whether TLS was on when the
            // message arrived.
            current.encrypted = socket.isEncrypted();
            {
                std::lock_guard lock(mutex);
                deliveries.append(current);
            }
            // The next message needs its own MAIL and RCPT.
            current = Delivery{};
            reply("250 queued");
        } else if (verb == "RSET") {
            current = Delivery{};
            reply("250 ok");
        } else if (verb == "QUIT") {
            reply("221 bye");
            return;
        } else {
            reply("502 not implemented");
        }
    }
}

SmtpServer::SmtpServer(Options options) : m(std::make_unique<State>())
{
    m->options = std::move(options);
    // A failed listen leaves listenFd at -1, the port at 0 and no thread.
    m->listenFd = listenOnLoopback(&m->port);
    if (::pipe2(m->stopPipe, O_CLOEXEC) != 0)
        ADD_FAILURE() << "the test SMTP server cannot make its stop pipe";
    if (m->listenFd >= 0)
        m->thread = std::thread([state = m.get()] { state->run(); });
}

SmtpServer::~SmtpServer()
{
    // Only a started thread needs the stop byte: poll finds the pipe readable and run returns.
    if (m->thread.joinable()) {
        const char stop = 's';
        [[maybe_unused]] const auto written = ::write(m->stopPipe[1], &stop, 1);
        m->thread.join();
    }
    for (int fd : {m->listenFd, m->stopPipe[0], m->stopPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

quint16 SmtpServer::port() const
{
    return m->port;
}

QList<Delivery> SmtpServer::deliveries() const
{
    std::unique_lock lock(m->mutex);
    // Waits up to ten seconds for a session in progress to end; after a timeout it returns what
    // has been recorded so far.
    m->idle.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return !m->inSession; });
    return m->deliveries;
}

QList<QByteArray> SmtpServer::commandLines() const
{
    std::unique_lock lock(m->mutex);
    m->idle.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return !m->inSession; });
    return m->lines;
}

int SmtpServer::sessions() const
{
    std::unique_lock lock(m->mutex);
    m->idle.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return !m->inSession; });
    return m->sessions;
}

// A port that was just free and is now closed, for tests that need a connection to fail; 0 if
// listening failed.
quint16 SmtpServer::closedPort()
{
    quint16 port = 0;
    const int fd = listenOnLoopback(&port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace platform::mail::tests
