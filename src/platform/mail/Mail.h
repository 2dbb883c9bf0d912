#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Sending mail through an SMTP server (libcurl underneath).
//
//     platform::mail::Message m;
//     m.from = "results@example.org";
//     m.to = platform::mail::addressList("a@example.org;b@example.org;");
//     m.subject = "Result";
//     m.body = "See the attached file.\r\n";
//     m.attachments << "/tmp/result.pdf";
//     platform::mail::send(platform::mail::readServerSettings("MyApp", "MAIL"), m);
//
// Every failure throws platform::Error: errnum::MailNotSent when the server cannot be reached,
// the secure connection cannot be made or the server refuses the message, errnum::MailLoginFailed
// when it refuses the log-in, errnum::FileNotFound for a missing attachment. The account's
// password never appears in an error.
namespace platform::mail {

enum class Security {
    None,     // plain text all the way
    StartTls, // plain connection switched to TLS with STARTTLS before anything else; required
    Tls,      // TLS from the first byte (SMTPS)
};

struct Server {
    QString host;
    int port = 25;
    Security security = Security::None;
    // Log in when a user is given.
    QString user;
    QString password;
    // Certificates (PEM) that the server's certificate is checked against in place of the
    // system's; empty for the system's. The server's certificate is always checked.
    QString caFile;
};

struct Message {
    // "someone@example.org" or "Some One <someone@example.org>".
    QString from;
    QStringList to;
    QString subject;
    // Plain text; line breaks are sent as CR LF whatever the text holds.
    QString body;
    // Full paths of files sent as attachments under their file names.
    QStringList attachments;
};

// Sends the message and returns once the server accepted it for every recipient. Throws
// platform::Error (see above); an error means the server did not accept the message.
void send(const Server& server, const Message& message);

// The message as it goes to the server: headers and MIME body, CR LF line ends, no line longer
// than 78 characters. `boundary` separates the parts of a message with attachments. Throws
// platform::Error(errnum::MailNotSent) for an address that cannot be sent to, and
// errnum::FileNotFound for an attachment that cannot be read.
QByteArray compose(const Message& message, const QDateTime& date, const QByteArray& boundary);

// The addresses of a list separated by ";" or ",", blanks around them dropped, empty entries
// skipped: "a@x.org;b@y.org;" gives the two addresses.
QStringList addressList(const QString& text);

// The server as a settings section holds it (platform::settings, application `app`):
//   SERVER    host name or address of the SMTP server
//   PORT      its port; by default 25, 587 with STARTTLS, 465 with TLS
//   SECURITY  NONE, STARTTLS or TLS (case ignored); NONE when absent
//   USER      account to log in with; no log-in when empty
//   PASSWORD  that account's password
//   CAFILE    certificates to check the server's against (PEM); the system's when empty
// Throws platform::Error(errnum::MailNotSent) naming the setting when SERVER is empty, PORT is
// not a port number or SECURITY is none of the three.
Server readServerSettings(const QString& app, const QString& section);

} // namespace platform::mail
