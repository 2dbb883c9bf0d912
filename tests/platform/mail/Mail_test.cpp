/*
 * Exercises the mail sender end to end against a local test SMTP server. It covers composing
 * headers, body and attachments, logging in, TLS and STARTTLS, and the errors raised for a refused
 * message, an unreachable server or a bad setting. Most tests build a Server with loopback and a
 * Message with simpleMessage, then call send. They then inspect what the SmtpServer recorded
 * through deliveries, sessions and commandLines, and parse the delivered bytes back with
 * parseMail. errorOf turns a thrown platform::Error into a value whose number and description can
 * be checked. MailSettingsTest points the settings store at a temporary folder.
 */
#include <platform/mail/Mail.h>
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>
#include <support/mail/Certificate.h>
#include <support/mail/ParsedMail.h>
#include <support/mail/SmtpServer.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::mail;
using platform::mail::tests::parseMail;
using platform::mail::tests::SmtpServer;

namespace {

// Holds a double quote, a space and non-ASCII letters, so quoting, UTF-8 and Base64 handling of
// the secret are all exercised.
const QString kPassword = QStringLiteral("s3cr\"et p\u00e4ssw\u00f6rd");

Server loopback(const SmtpServer& smtp)
{
    // Only host and port are set. The remaining Server fields keep their defaults, which the first
    // test shows mean no encryption and no log-in.
    Server server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = smtp.port();
    return server;
}

// A server that speaks TLS as `tls` says with `certificate` and takes the log-in of "clerk".
SmtpServer::Options secureOptions(SmtpServer::Tls tls,
                                  const platform::mail::tests::Certificate& certificate)
{
    SmtpServer::Options options;
    options.tls = tls;
    options.certificateFile = certificate.certificateFile;
    options.keyFile = certificate.keyFile;
    options.user = QStringLiteral("clerk");
    options.password = kPassword;
    return options;
}

// Runs `action` and returns the platform::Error it throws; fails the test when it throws none.
platform::Error errorOf(const std::function<void()>& action)
{
    try {
        // Only platform::Error is caught; any other exception propagates and fails the test on its
        // own.
        action();
    } catch (const platform::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error was thrown";
    // After recording the failure, returns an Error numbered 0 with an empty description, so the
    // caller's own checks still run.
    return platform::Error(0, {});
}

bool containsCommand(const QList<QByteArray>& lines, const QByteArray& verb)
{
    for (const QByteArray& line : lines) {
        // Upper-casing makes the match ignore case, and startsWith lets a bare verb such as MAIL
        // match a whole "MAIL FROM" line.
        if (line.toUpper().startsWith(verb))
            return true;
    }
    return false;
}

class MailTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test before writeFile can try to use an unusable folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes, and so flushes the bytes, when it goes out of scope after this return,
        // so the file is complete before send reads it.
        return file.fileName();
    }

    Message simpleMessage() const
    {
        Message m;
        m.from = QStringLiteral("results@hospital.test");
        m.to = {QStringLiteral("patient@home.test")};
        m.subject = QStringLiteral("Result");
        m.body = QStringLiteral("See the attached file.");
        return m;
    }

    QTemporaryDir m_dir;
};

TEST_F(MailTest, MessageArrivesWithItsRecipientsTextAndAttachments)
{
    SmtpServer smtp({});
    QByteArray pdf;
    // Forty rounds of all 256 byte values give a 10240-byte attachment that only survives
    // unchanged if the transfer encoding loses no byte.
    for (int round = 0; round < 40; ++round) {
        for (int b = 0; b < 256; ++b)
            pdf += char(b);
    }
    // A line beginning with a dot, and CRLF line endings, must arrive byte for byte, whatever
    // encoding carries the text.
    const QByteArray notes = "first line\r\n.a line starting with a dot\r\n";
    // The non-ASCII letter and the length force the file name to be encoded and split across
    // header lines, yet it must parse back exactly as written.
    const QString longName =
        QStringLiteral("Notes of the examination \u00e9 with a name longer than one line.txt");

    Message m;
    m.from = QStringLiteral("Radiology Results <results@hospital.test>");
    m.to = {QStringLiteral("a@x.test"), QStringLiteral("b@y.test"), QStringLiteral("c@z.test")};
    m.subject = QStringLiteral("Email Result of DELA CRUZ, JUAN P - [CHEST PA] ");
    // The lone LF endings and the line holding only a dot must come out as CRLF lines with the dot
    // kept, as the body check below spells out.
    m.body = QStringLiteral("Patient Name: DELA CRUZ\r\n\r\nDepartment: X\n.\nFooter \u00d1");
    m.attachments = {writeFile("000123_XR456.pdf", pdf), writeFile(longName, notes)};
    send(loopback(smtp), m);

    const auto deliveries = smtp.deliveries();
    ASSERT_EQ(deliveries.size(), 1);
    const auto& d = deliveries.first();
    // The envelope sender is the bare address taken from the display form of From.
    EXPECT_EQ(d.mailFrom, "results@hospital.test");
    EXPECT_EQ(d.recipients, QStringList({"a@x.test", "b@y.test", "c@z.test"}));
    EXPECT_FALSE(d.encrypted);
    EXPECT_TRUE(d.authMechanism.isEmpty());

    const auto mail = parseMail(d.data);
    // The display name comes back quoted in the From header.
    EXPECT_EQ(mail.from, "\"Radiology Results\" <results@hospital.test>");
    EXPECT_EQ(mail.to, "a@x.test, b@y.test, c@z.test");
    EXPECT_EQ(mail.subject, m.subject);
    EXPECT_EQ(mail.body, "Patient Name: DELA CRUZ\r\n\r\nDepartment: X\r\n.\r\nFooter \u00d1");
    ASSERT_EQ(mail.attachments.size(), 2);
    EXPECT_EQ(mail.attachments[0].fileName, "000123_XR456.pdf");
    EXPECT_EQ(mail.attachments[0].contentType, "application/pdf");
    EXPECT_EQ(mail.attachments[0].bytes, pdf);
    EXPECT_EQ(mail.attachments[1].fileName, longName);
    EXPECT_EQ(mail.attachments[1].contentType, "text/plain");
    EXPECT_EQ(mail.attachments[1].bytes, notes);
    EXPECT_FALSE(mail.header("Date").isEmpty());
    // The Message-ID takes its domain from the sender address.
    EXPECT_TRUE(mail.header("Message-ID").endsWith("@hospital.test>"));
    for (const QByteArray& line : d.data.split('\n'))
        EXPECT_LE(line.size(), 79) << line.constData(); // 78 characters and the CR
}

TEST_F(MailTest, HeaderTextsArriveAsWrittenAndCannotAddHeaders)
{
    const QString longSubject =
        QStringLiteral("Email Result of A VERY LONG FAMILY NAME, GIVEN NAMES "
                       "OF THE PATIENT - [COMPUTED TOMOGRAPHY OF THE "
                       "WHOLE ABDOMEN WITH CONTRAST] ");
    // The line-break cases show that CR and LF each become a space. "Hello\r\nBcc: ..." therefore
    // stays a single Subject line, and a name with a break is also quoted.
    const struct {
        const char* trace;
        QString from;
        QString subject;
        QString expectedFrom;
        QString expectedSubject;
    } kCases[] = {
        {"plain", "r@h.test", "Result", "r@h.test", "Result"},
        {"empty subject", "r@h.test", "", "r@h.test", ""},
        {"long subject", "r@h.test", longSubject, "r@h.test", longSubject},
        {"accents and a character outside the basic plane", "r@h.test",
         QStringLiteral("R\u00e9sultat \u2013 \u00d1o\u00f1o \U0001F600 ") + longSubject,
         "r@h.test",
         QStringLiteral("R\u00e9sultat \u2013 \u00d1o\u00f1o \U0001F600 ") + longSubject},
        {"line break in the subject", "r@h.test", "Hello\r\nBcc: evil@x.test", "r@h.test",
         "Hello  Bcc: evil@x.test"},
        {"quoted name", "\"Dr. \\\"X\\\" Y\" <r@h.test>", "s", "\"Dr. \\\"X\\\" Y\" <r@h.test>",
         "s"},
        {"accented name", QStringLiteral("Radiolog\u00eda <r@h.test>"), "s",
         QStringLiteral("Radiolog\u00eda <r@h.test>"), "s"},
        {"line break in the name", "Eve\r\nBcc: evil@x.test <r@h.test>", "s",
         "\"Eve  Bcc: evil@x.test\" <r@h.test>", "s"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.trace);
        Message m = simpleMessage();
        m.from = c.from;
        m.subject = c.subject;
        // compose is called directly, with a fixed boundary and the current time, so each case is
        // checked without a server.
        const QByteArray data = compose(m, QDateTime::currentDateTime(), "b0undary");
        const auto mail = parseMail(data);
        EXPECT_EQ(mail.from, c.expectedFrom);
        EXPECT_EQ(mail.subject, c.expectedSubject);
        EXPECT_EQ(mail.body, "See the attached file.");
        // No case may produce a Bcc header, not even those whose text tries to start one after a
        // line break.
        EXPECT_TRUE(mail.header("Bcc").isEmpty());
        // Long and non-ASCII subjects must still be folded within the line limit.
        for (const QByteArray& line : data.split('\n'))
            EXPECT_LE(line.size(), 79) << line.constData();
    }
}

TEST_F(MailTest, LogsInWithEitherMechanism)
{
    // In each round the server offers one mechanism only, so a delivery proves the sender can
    // complete that mechanism by itself.
    for (const char* mechanism : {"PLAIN", "LOGIN"}) {
        SCOPED_TRACE(mechanism);
        SmtpServer::Options options;
        options.user = QStringLiteral("clerk@hospital.test");
        options.password = kPassword;
        options.mechanisms = {QString::fromLatin1(mechanism)};
        SmtpServer smtp(options);
        Server server = loopback(smtp);
        // The user name contains an @ and must reach the server unchanged as authUser.
        server.user = options.user;
        server.password = kPassword;
        send(server, simpleMessage());

        const auto deliveries = smtp.deliveries();
        ASSERT_EQ(deliveries.size(), 1);
        EXPECT_EQ(deliveries.first().authMechanism, mechanism);
        EXPECT_EQ(deliveries.first().authUser, "clerk@hospital.test");
    }
}

TEST_F(MailTest, RefusedLogInSendsNothingAndNeverShowsThePassword)
{
    SmtpServer::Options options;
    options.user = QStringLiteral("clerk@hospital.test");
    // The server expects a different password, so the log-in is refused.
    options.password = QStringLiteral("the right one");
    SmtpServer smtp(options);
    Server server = loopback(smtp);
    server.user = options.user;
    server.password = kPassword;

    const auto e = errorOf([&] { send(server, simpleMessage()); });
    EXPECT_EQ(e.Number(), platform::errnum::MailLoginFailed);
    EXPECT_TRUE(e.Description().contains("refused the log-in of clerk@hospital.test"))
        << e.Description().toStdString();
    // PLAIN sends Base64 of a NUL, the user, a NUL and the password, while LOGIN sends the
    // password alone in Base64. The raw secret and both encodings are therefore all searched for.
    const QByteArray plain = QByteArray(1, '\0') + server.user.toUtf8() + '\0' + kPassword.toUtf8();
    // The error's three texts are joined so that one search covers all of them.
    const QString shown = e.Description() + e.Source() + QString::fromUtf8(e.what());
    for (const QString& secret : {kPassword, QString::fromLatin1(kPassword.toUtf8().toBase64()),
                                  QString::fromLatin1(plain.toBase64())})
        EXPECT_FALSE(shown.contains(secret)) << shown.toStdString();
    // A refused log-in must stop before any message is handed over.
    EXPECT_TRUE(smtp.deliveries().isEmpty());
}

TEST_F(MailTest, RefusedMessageIsAnErrorAndNothingArrives)
{
    // Refuse picks the stage at which the test server says no, and the reply code it sends must
    // appear in the error text.
    const struct {
        SmtpServer::Refuse refuse;
        const char* trace;
        const char* reply;
    } kCases[] = {
        {SmtpServer::Refuse::Greeting, "greeting", "554"},
        {SmtpServer::Refuse::Sender, "sender", "550"},
        {SmtpServer::Refuse::Recipients, "one of the recipients", "550"},
        {SmtpServer::Refuse::Message, "the data", "554"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.trace);
        SmtpServer::Options options;
        options.refuse = c.refuse;
        SmtpServer smtp(options);
        Message m = simpleMessage();
        // Of the two recipients, one is named refused. The test expects no delivery at all when
        // the recipient stage refuses, not a partial one.
        m.to = {QStringLiteral("a@x.test"), QStringLiteral("refused@x.test")};
        const auto e = errorOf([&] { send(loopback(smtp), m); });
        EXPECT_EQ(e.Number(), platform::errnum::MailNotSent);
        EXPECT_TRUE(e.Description().contains(
            QStringLiteral("The mail server 127.0.0.1:%1 refused the message").arg(smtp.port())))
            << e.Description().toStdString();
        EXPECT_TRUE(e.Description().contains(c.reply)) << e.Description().toStdString();
        EXPECT_TRUE(smtp.deliveries().isEmpty());
    }
}

TEST_F(MailTest, ServerThatIsDownIsAnError)
{
    // closedPort gives a port with no listener, tried over IPv4 and IPv6 loopback. For ::1 the
    // text joins host and port with a colon and no brackets.
    for (const char* host : {"127.0.0.1", "::1"}) {
        SCOPED_TRACE(host);
        Server server;
        server.host = QString::fromLatin1(host);
        server.port = SmtpServer::closedPort();
        const auto e = errorOf([&] { send(server, simpleMessage()); });
        EXPECT_EQ(e.Number(), platform::errnum::MailNotSent);
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("The mail server %1:%2 could not be "
                                                              "reached")
                                                   .arg(server.host)
                                                   .arg(server.port)))
            << e.Description().toStdString();
    }
}

TEST_F(MailTest, MessageThatCannotBeSentNeverReachesTheServer)
{
    // Each case breaks one part of the message; the sessions() check below shows that validation
    // happens before any connection is opened.
    const struct {
        const char* trace;
        std::function<void(Message&)> change;
        long number;
        const char* text;
    } kCases[] = {
        {"no recipient", [](Message& m) { m.to.clear(); }, platform::errnum::MailNotSent,
         "The message has no recipient."},
        {"no sender", [](Message& m) { m.from.clear(); }, platform::errnum::MailNotSent,
         "The message has no sender address."},
        {"sender without @", [](Message& m) { m.from = "results"; }, platform::errnum::MailNotSent,
         "The sender address \"results\" cannot be sent to."},
        {"recipient carrying a command",
         [](Message& m) { m.to = {"a@x.test>\r\nRCPT TO:<evil@x.test"}; },
         platform::errnum::MailNotSent, "cannot be sent to."},
        {"two addresses in one", [](Message& m) { m.to = {"a@x.test b@x.test"}; },
         platform::errnum::MailNotSent, "cannot be sent to."},
        {"missing attachment", [](Message& m) { m.attachments = {"/nonexistent/result.pdf"}; },
         platform::errnum::FileNotFound, "The attachment /nonexistent/result.pdf was not found."},
    };
    // A recipient holding CR LF followed by a second command, or two addresses separated by a
    // space, is rejected outright rather than passed on.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.trace);
        SmtpServer smtp({});
        Message m = simpleMessage();
        c.change(m);
        const auto e = errorOf([&] { send(loopback(smtp), m); });
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_TRUE(e.Description().contains(QString::fromLatin1(c.text)))
            << e.Description().toStdString();
        // Zero sessions means the test server never saw a connection.
        EXPECT_EQ(smtp.sessions(), 0);
    }
}

TEST_F(MailTest, SecureConnectionsCarryTheMessageAndTheLogIn)
{
    // makeLoopbackCertificate writes a certificate and key into the temporary folder and yields
    // nothing when it cannot; the test is then skipped rather than failed.
    const auto certificate = platform::mail::tests::makeLoopbackCertificate(m_dir.path(), "server");
    if (!certificate)
        GTEST_SKIP() << "the openssl tool is needed to make a test certificate";
    const struct {
        SmtpServer::Tls tls;
        Security security;
        const char* trace;
    } kCases[] = {
        {SmtpServer::Tls::StartTls, Security::StartTls, "STARTTLS"},
        {SmtpServer::Tls::Implicit, Security::Tls, "TLS"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.trace);
        SmtpServer smtp(secureOptions(c.tls, *certificate));
        Server server = loopback(smtp);
        server.security = c.security;
        // Trusting the server's own certificate as the CA lets verification succeed on the
        // loopback address.
        server.caFile = certificate->certificateFile;
        server.user = QStringLiteral("clerk");
        server.password = kPassword;
        Message m = simpleMessage();
        m.attachments = {writeFile("r.pdf", "%PDF-1.4 bytes")};
        send(server, m);

        const auto deliveries = smtp.deliveries();
        ASSERT_EQ(deliveries.size(), 1);
        // Under both STARTTLS and implicit TLS, the delivery must be flagged encrypted and must
        // carry the log-in.
        EXPECT_TRUE(deliveries.first().encrypted);
        EXPECT_EQ(deliveries.first().authUser, "clerk");
        const auto mail = parseMail(deliveries.first().data);
        ASSERT_EQ(mail.attachments.size(), 1);
        EXPECT_EQ(mail.attachments.first().bytes, "%PDF-1.4 bytes");
    }
}

TEST_F(MailTest, NoLogInOrMessageGoesOutWithoutTheSecureConnection)
{
    const auto certificate = platform::mail::tests::makeLoopbackCertificate(m_dir.path(), "server");
    // A second, unrelated certificate is the only trusted CA, so the server's certificate fails
    // verification.
    const auto stranger = platform::mail::tests::makeLoopbackCertificate(m_dir.path(), "stranger");
    if (!certificate || !stranger)
        GTEST_SKIP() << "the openssl tool is needed to make a test certificate";
    // In the first case the server offers no STARTTLS while the client requires it, so the client
    // must fail instead of going on in plain text.
    const struct {
        const char* trace;
        SmtpServer::Tls tls;
        Security security;
    } kCases[] = {
        {"server without STARTTLS", SmtpServer::Tls::None, Security::StartTls},
        {"STARTTLS with a certificate not trusted", SmtpServer::Tls::StartTls, Security::StartTls},
        {"TLS with a certificate not trusted", SmtpServer::Tls::Implicit, Security::Tls},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.trace);
        SmtpServer smtp(secureOptions(c.tls, *certificate));
        Server server = loopback(smtp);
        server.security = c.security;
        server.caFile = stranger->certificateFile;
        server.user = QStringLiteral("clerk");
        server.password = kPassword;

        const auto e = errorOf([&] { send(server, simpleMessage()); });
        EXPECT_EQ(e.Number(), platform::errnum::MailNotSent);
        EXPECT_TRUE(e.Description().startsWith(
            QStringLiteral("No secure connection to the mail server 127.0.0.1:%1 could be made")
                .arg(smtp.port())))
            << e.Description().toStdString();
        // The recorded commands show that neither AUTH nor MAIL was sent, so neither the password
        // nor the message went out without a verified secure connection.
        const auto lines = smtp.commandLines();
        EXPECT_FALSE(containsCommand(lines, "AUTH"));
        EXPECT_FALSE(containsCommand(lines, "MAIL"));
        EXPECT_TRUE(smtp.deliveries().isEmpty());
    }
}

TEST(MailAddressList, SplitsOnSemicolonsAndCommas)
{
    // Splitting uses both semicolons and commas, trims the blanks around each address and drops
    // empty pieces, so trailing separators add nothing.
    const struct {
        const char* text;
        QStringList addresses;
    } kCases[] = {
        {"", {}},
        {";", {}},
        {"a@x.test;", {"a@x.test"}},
        {"a@x.test;b@y.test;", {"a@x.test", "b@y.test"}},
        {" a@x.test ; ;b@y.test,c@z.test ", {"a@x.test", "b@y.test", "c@z.test"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(addressList(QString::fromLatin1(c.text)), c.addresses);
    }
}

class MailSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // setStoreFolder returns the folder it replaces, which TearDown restores so later tests
        // see the original store.
        m_previous = platform::settings::setStoreFolder(m_dir.path());
    }
    void TearDown() override { platform::settings::setStoreFolder(m_previous); }

    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(MailSettingsTest, ServerComesFromTheSection)
{
    const struct {
        const char* security;
        const char* port;
        Security expectedSecurity;
        int expectedPort;
    } kCases[] = {
        {"", "", Security::None, 25},
        {"none", "", Security::None, 25},
        {"STARTTLS", "", Security::StartTls, 587},
        {"starttls", "2525", Security::StartTls, 2525},
        {"TLS", "", Security::Tls, 465},
        {"Tls", " 10465 ", Security::Tls, 10465},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.security) + "/" + c.port);
        // Clearing the section each round keeps values from the previous case from leaking in.
        platform::settings::DeleteSetting("App", "MAIL");
        platform::settings::SaveSetting("App", "MAIL", "SERVER", " smtp.hospital.test ");
        platform::settings::SaveSetting("App", "MAIL", "SECURITY", c.security);
        platform::settings::SaveSetting("App", "MAIL", "PORT", c.port);
        platform::settings::SaveSetting("App", "MAIL", "USER", "clerk");
        platform::settings::SaveSetting("App", "MAIL", "PASSWORD", " with blanks ");
        platform::settings::SaveSetting("App", "MAIL", "CAFILE", "/etc/ca.pem");
        // The cases show that SECURITY is read without regard to case, that an empty PORT falls
        // back to 25, 587 or 465 according to security, and that a given port is trimmed.
        const Server server = readServerSettings("App", "MAIL");
        // The host is trimmed, but the password keeps its blanks.
        EXPECT_EQ(server.host, "smtp.hospital.test");
        EXPECT_EQ(server.security, c.expectedSecurity);
        EXPECT_EQ(server.port, c.expectedPort);
        EXPECT_EQ(server.user, "clerk");
        EXPECT_EQ(server.password, " with blanks ");
        EXPECT_EQ(server.caFile, "/etc/ca.pem");
    }
}

TEST_F(MailSettingsTest, WrongSettingsAreNamed)
{
    const struct {
        const char* server;
        const char* security;
        const char* port;
        const char* text;
    } kCases[] = {
        {"", "", "", "No mail server is set (setting SERVER of section MAIL)."},
        {"smtp", "SSL", "",
         "The mail setting SECURITY is \"SSL\"; it must be NONE, STARTTLS or TLS."},
        {"smtp", "", "smtp", "The mail setting PORT is \"smtp\", not a port number."},
        {"smtp", "", "0", "The mail setting PORT is \"0\", not a port number."},
        {"smtp", "", "65536", "The mail setting PORT is \"65536\", not a port number."},
    };
    // No section delete here: each case writes all three checked settings itself.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        platform::settings::SaveSetting("App", "MAIL", "SERVER", c.server);
        platform::settings::SaveSetting("App", "MAIL", "SECURITY", c.security);
        platform::settings::SaveSetting("App", "MAIL", "PORT", c.port);
        // Port 0 and port 65536 fall outside 1 to 65535 and are refused like a non-number. Each
        // expected message names the setting at fault.
        const auto e = errorOf([] { readServerSettings("App", "MAIL"); });
        // Setting errors share the MailNotSent number, so callers see them as a failed send.
        EXPECT_EQ(e.Number(), platform::errnum::MailNotSent);
        EXPECT_EQ(e.Description(), c.text);
    }
}

} // namespace
