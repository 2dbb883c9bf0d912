/*
 * Builds an internet mail message and hands it to an SMTP server through libcurl. compose() checks
 * the sender and recipients and writes the headers, using encoded words wherever text is not short
 * plain ASCII. It puts the body and each attachment into base64 parts, using multipart/mixed only
 * when there are attachments. send() composes the message, builds the envelope and sets up a curl
 * transfer whose read callback streams the finished bytes. It turns a curl failure into an Error,
 * using the server's last refusal kept by the debug hook and scrubbing the password from every
 * text. readServerSettings() fills the Server that send() needs from the settings store.
 */
#include "Mail.h"

#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace platform::mail {

namespace {

constexpr int kLineLength = 76; // base64 lines, as MIME asks
// An encoded word is then 10 + 48 + 2 = 60 characters, so it fits a 78-character line behind a
// header name or a folding blank.
constexpr int kWordBytes = 36;  // bytes of text per encoded word: 48 base64 characters
constexpr int kHeaderLineLength = 78;
// Seconds allowed for opening the connection.
constexpr long kConnectSeconds = 20;
// A server that stops answering: less than one byte a second for this long ends the transfer.
constexpr long kStalledSeconds = 60;

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// A parsed sender or recipient: the display name as given and the bare address, which is ASCII by
// the time it is built.
struct Mailbox {
    QString name;
    QByteArray address;
};

// Used for every fault in the message itself, as opposed to faults of the server.
[[noreturn]] void notSendable(const QString& what)
{
    throw Error(errnum::MailNotSent, what, QStringLiteral("mail"));
}

bool isPrintableAscii(const QString& text)
{
    for (QChar c : text) {
        // Only blank through tilde count. Tab and anything outside ASCII make the text need
        // encoding.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// An address goes into the envelope and the headers as it is, so nothing that could end a
// command or a header, or open another address, may be in it.
bool isSendableAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Exactly one '@', with something on each side: "a@b" passes, while "@b", "a@" and "a@b@c" do
    // not.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    for (QChar c : address) {
        // Blanks, controls, non-ASCII characters and the specials that delimit or quote addresses
        // are refused, since the address part is never quoted.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || QStringView(u"<>()[],;:\"\\").contains(c))
            return false;
    }
    return true;
}

// "someone@x.org" or "Some One <someone@x.org>".
Mailbox parseMailbox(const QString& text, const QString& role)
{
    QString address = text.trimmed();
    QString name;
    // The last '<' is taken, so a display name may itself contain '<'.
    const qsizetype open = address.lastIndexOf(QLatin1Char('<'));
    if (open >= 0 && address.endsWith(QLatin1Char('>'))) {
        name = address.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) &&
            name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2)
                       .replace(QLatin1String("\\\""), QLatin1String("\""))
                       .replace(QLatin1String("\\\\"), QLatin1String("\\"));
        address = address.mid(open + 1, address.size() - open - 2).trimmed();
    }
    if (address.isEmpty())
        notSendable(QStringLiteral("The message has no %1 address.").arg(role));
    if (!isSendableAddress(address))
        notSendable(QStringLiteral("The %1 address \"%2\" cannot be sent to.").arg(role, text));
    // toLatin1 loses nothing here, since the address has passed the ASCII check.
    return {name, address.toLatin1()};
}

// Header text with every line break and control character made a blank, so that no text can
// start a header of its own.
QString headerText(const QString& text)
{
    QString clean = text;
    for (QChar& c : clean) {
        // CR and LF become blanks, so "a\r\nBcc: x" can only ever be the text of one header.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    return clean;
}

// Encoded words (RFC 2047) of at most kWordBytes bytes each, never splitting a character.
QList<QByteArray> encodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        // A surrogate pair is taken as one character, so a four-byte UTF-8 sequence is never split
        // between words.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            length = 2;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        // A word closes once the next character would take it past 36 bytes. 40 ASCII characters
        // give words of 36 and 4 bytes; 18 two-byte characters fill one word exactly.
        if (chunk.size() + bytes.size() > kWordBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    // Empty text still yields one empty encoded word, so the header has a value.
    if (!chunk.isEmpty() || words.isEmpty())
        words.append(chunk);
    for (QByteArray& word : words)
        word = "=?UTF-8?B?" + word.toBase64() + "?=";
    return words;
}

// "Name: value" with the value as it is when it fits one line in plain ASCII, else as encoded
// words, one to a line.
QByteArray header(const QByteArray& name, const QString& value)
{
    const QString text = headerText(value);
    // Readers drop blanks at either end of a plain header; encoded words keep them.
    if (isPrintableAscii(text) && text.trimmed() == text &&
        name.size() + 2 + text.size() <= kHeaderLineLength)
        return name + ": " + text.toLatin1() + kCrLf;
    // Otherwise each encoded word goes on its own continuation line, which starts with a blank.
    return name + ": " + encodedWords(text).join("\r\n ") + kCrLf;
}

QByteArray mailboxText(const Mailbox& box)
{
    const QString name = headerText(box.name).trimmed();
    if (name.isEmpty())
        return box.address;
    // A short ASCII name is quoted, with backslash and quote escaped, so a comma in a name like
    // Doe, Jane cannot split the address list.
    if (isPrintableAscii(name) && name.size() <= 40) {
        QString quoted = name;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        return '"' + quoted.toLatin1() + "\" <" + box.address + '>';
    }
    // Longer or non-ASCII names are encoded, and the address follows on its own folded line.
    return encodedWords(name).join("\r\n ") + "\r\n <" + box.address + '>';
}

QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    // Room for the encoded text plus a CR LF per line.
    out.reserve(encoded.size() + encoded.size() / kLineLength * 2 + 2);
    // Empty input gives no lines at all.
    for (qsizetype i = 0; i < encoded.size(); i += kLineLength)
        out += encoded.mid(i, kLineLength) + kCrLf;
    return out;
}

QByteArray crLfText(const QString& text)
{
    QString lines = text;
    // Every line end becomes LF first and then CR LF, so "a\rb\nc\r\nd" becomes
    // "a\r\nb\r\nc\r\nd".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return lines.toUtf8();
}

// A file name parameter: quoted when it is plain ASCII and short, else in the RFC 2231 form,
// split into numbered pieces that each fit a line.
QByteArray fileNameParameter(const QByteArray& parameter, const QString& fileName)
{
    // Short printable names without a quote or backslash need no escaping and go in quotes.
    if (isPrintableAscii(fileName) && !fileName.contains(QLatin1Char('"')) &&
        !fileName.contains(QLatin1Char('\\')) && fileName.size() <= 50)
        return "\r\n " + parameter + "=\"" + fileName.toLatin1() + '"';
    // The UTF-8 bytes are percent-encoded, except letters, digits, "-._~" and the listed
    // characters, which are kept as they are.
    const QByteArray encoded = fileName.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
    QByteArray out;
    int piece = 0;
    for (qsizetype i = 0; i < encoded.size(); ++piece) {
        // Pieces are up to 48 characters, each on its own folded line as name*0*, name*1* and so
        // on. Only the first piece carries the charset and an empty language.
        qsizetype length = qMin<qsizetype>(48, encoded.size() - i);
        // Keep each %XX escape whole.
        if (i + length < encoded.size()) {
            if (encoded.at(i + length - 1) == '%')
                length -= 1;
            else if (encoded.at(i + length - 2) == '%')
                length -= 2;
        }
        out += "\r\n " + parameter + '*' + QByteArray::number(piece) +
               "*=" + (piece == 0 ? "UTF-8''" : "") + encoded.mid(i, length);
        i += length;
        // Pieces are separated by ';', and the caller writes the ';' before the first.
        if (i < encoded.size())
            out += ';';
    }
    return out;
}

QByteArray attachmentPart(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    // A missing file or a folder gives FileNotFound; an existing file that will not open gives
    // PathFileAccess.
    if (!info.exists() || info.isDir())
        throw Error(errnum::FileNotFound,
                    QStringLiteral("The attachment %1 was not found.").arg(path), path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(errnum::PathFileAccess,
                    QStringLiteral("The attachment %1 could not be read.").arg(path), path);
    // The whole attachment is held in memory, and then again in base64.
    const QByteArray bytes = file.readAll();
    const QString type =
        QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).name();
    return "Content-Type: " + type.toLatin1() + ';' + fileNameParameter("name", info.fileName()) +
           kCrLf + "Content-Disposition: attachment;" +
           fileNameParameter("filename", info.fileName()) + kCrLf +
           "Content-Transfer-Encoding: base64\r\n\r\n" + base64Lines(bytes);
}

// Text parts always go as base64 UTF-8, whatever the body holds.
const QByteArray kTextPartHeaders = QByteArrayLiteral("Content-Type: text/plain; charset=UTF-8\r\n"
                                                      "Content-Transfer-Encoding: base64\r\n");

void ensureCurl()
{
    static std::once_flag once;
    // curl_global_init runs once per process, whichever thread sends first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Cursor over the finished message for readPayload. It refers to the payload, which must outlive
// the transfer.
struct Upload {
    const QByteArray& data;
    qsizetype sent = 0;
};

size_t readPayload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    // Copies as much as curl's buffer takes. Returning 0 once everything is sent ends the upload.
    const size_t length = qMin<size_t>(size * count, size_t(upload->data.size() - upload->sent));
    memcpy(buffer, upload->data.constData() + upload->sent, length);
    upload->sent += qsizetype(length);
    return length;
}

// Keeps the last refusal (a 4xx or 5xx reply) the server sent. Only what comes in is looked at:
// what goes out holds the log-in.
int keepRefusal(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    // Only server replies are looked at; a reply starting with 4 or 5 replaces the one kept
    // before.
    if (type == CURLINFO_HEADER_IN && size > 0 && (data[0] == '4' || data[0] == '5'))
        *static_cast<QString*>(user) = QString::fromUtf8(data, qsizetype(size)).trimmed();
    // A debug callback must return 0 to curl.
    return 0;
}

struct CurlDeleter {
    // Lets unique_ptr release curl handles and lists on every exit, throws included.
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// No error text may carry the password, even when a server echoes what it was sent.
QString withoutSecret(QString text, const Server& server)
{
    // Without a password there is nothing to hide.
    if (server.password.isEmpty())
        return text;
    const QByteArray password = server.password.toUtf8();
    // The password is removed in three forms: plain, in base64, and inside the base64 of NUL user
    // NUL password, which is the form the PLAIN log-in sends.
    const QByteArray plain = QByteArray(1, '\0') + server.user.toUtf8() + '\0' + password;
    for (const QByteArray& secret : {password, password.toBase64(), plain.toBase64()})
        text.replace(QString::fromUtf8(secret), QLatin1String("***"));
    return text;
}

} // namespace

QStringList addressList(const QString& text)
{
    QStringList addresses;
    // Both ';' and ',' separate addresses, and empty entries are dropped: "a@x; b@y,," gives two
    // addresses.
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[;,]")))) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

QByteArray compose(const Message& message, const QDateTime& date, const QByteArray& boundary)
{
    // Sender and recipients are parsed first, so a bad address throws before any part is built.
    const Mailbox from = parseMailbox(message.from, QStringLiteral("sender"));
    QList<QByteArray> to;
    for (const QString& recipient : message.to)
        to.append(mailboxText(parseMailbox(recipient, QStringLiteral("recipient"))));

    QByteArray out;
    // Date and boundary come from the caller; send() gives the current time and a fresh boundary.
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + kCrLf;
    out += "From: " + mailboxText(from) + kCrLf;
    // Recipients are listed one to a folded line.
    if (!to.isEmpty())
        out += "To: " + to.join(",\r\n ") + kCrLf;
    out += header("Subject", message.subject);
    // The Message-ID is a random UUID at the sender's domain, the part after '@'.
    const QByteArray domain = from.address.mid(from.address.indexOf('@') + 1);
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain +
           '>' + kCrLf;
    out += "MIME-Version: 1.0\r\n";

    const QByteArray text = base64Lines(crLfText(message.body));
    // Without attachments, the message is the text part alone, with its headers at the top level.
    if (message.attachments.isEmpty())
        return out + kTextPartHeaders + kCrLf + text;

    // The boundary send() makes starts with "=_", which no base64 line can contain, since '_' is
    // not a base64 character.
    out += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + kCrLf + kTextPartHeaders + kCrLf + text;
    for (const QString& path : message.attachments)
        out += "--" + boundary + kCrLf + attachmentPart(path);
    // The closing boundary ends with two extra dashes.
    return out + "--" + boundary + "--\r\n";
}

void send(const Server& server, const Message& message)
{
    const QString place = QStringLiteral("%1:%2").arg(server.host).arg(server.port);
    const QString source = QStringLiteral("SMTP %1").arg(place);
    // Server and recipients are checked before anything is composed.
    if (server.host.trimmed().isEmpty())
        throw Error(errnum::MailNotSent, QStringLiteral("No mail server is set."), source);
    if (message.to.isEmpty())
        notSendable(QStringLiteral("The message has no recipient."));

    const QByteArray payload = compose(message, QDateTime::currentDateTime(),
                                       "=_" + QUuid::createUuid().toByteArray(QUuid::Id128));
    // compose() has already checked these addresses; they are parsed again because the envelope
    // takes the bare addresses.
    const Mailbox from = parseMailbox(message.from, QStringLiteral("sender"));
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    for (const QString& recipient : message.to) {
        const QByteArray envelope =
            '<' + parseMailbox(recipient, QStringLiteral("recipient")).address + '>';
        // curl_slist_append returns the list head, or null on failure with the old list left
        // intact.
        curl_slist* list = curl_slist_append(recipients.get(), envelope.constData());
        if (!list)
            throw std::bad_alloc();
        // release() comes before reset(), because reset() with the pointer already held would free
        // the list still in use.
        recipients.release();
        recipients.reset(list);
    }

    ensureCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw Error(errnum::MailNotSent, QStringLiteral("The mail library could not start."),
                    source);
    CURL* c = curl.get();

    const QString host = server.host.trimmed();
    const QByteArray hostPart =
        host.contains(QLatin1Char(':')) ? '[' + host.toLatin1() + ']' : QUrl::toAce(host);
    // Tls means implicit TLS over smtps. StartTls and None both use smtp and differ only in
    // CURLOPT_USE_SSL below.
    const QByteArray url = (server.security == Security::Tls ? "smtps://" : "smtp://") + hostPart +
                           ':' + QByteArray::number(server.port);
    const QByteArray sender = '<' + from.address + '>';
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(server.caFile);
    Upload upload{payload};
    QString refusal;
    // curl writes its own error text here; it stays empty when curl has none.
    char curlText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Only SMTP and SMTPS are allowed for this transfer.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // curl raises no signals, since send() may run on any thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // A transfer slower than 1 byte a second for kStalledSeconds is aborted.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlText);
    // With CURLUSESSL_ALL, StartTls and Tls require TLS, and the send fails rather than going on
    // without it.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     server.security == Security::None ? long(CURLUSESSL_NONE)
                                                       : long(CURLUSESSL_ALL));
    // The server's certificate and host name are always checked. CAFILE only replaces the
    // certificate authority bundle used for that check.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // Without a user name, curl does not log in.
    if (!server.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    // The envelope uses the bare addresses in angle brackets; display names stay in the headers.
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    // The exact size is known because the message is composed in full beforehand.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(payload.size()));
    // The debug hook is the way to see the server's replies; it also keeps curl's own trace off
    // the standard error. QUIT follows a refusal, so the last reply is not the one wanted.
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, keepRefusal);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &refusal);
    // Verbose mode is what makes curl call the debug hook.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return;

    long code = 0;
    // The last reply code the server gave, or 0 if none came.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    // curl's own detailed text is preferred to the generic text for the result code.
    const QString detail = withoutSecret(
        QString::fromUtf8(curlText[0] ? curlText : curl_easy_strerror(result)), server);
    const QString said = withoutSecret(refusal, server);
    // Connection and TLS failures are told apart from refusals, and a refused log-in gets its own
    // error number.
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        throw Error(
            errnum::MailNotSent,
            QStringLiteral("The mail server %1 could not be reached (%2).").arg(place, detail),
            source);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        throw Error(errnum::MailNotSent,
                    QStringLiteral("No secure connection to the mail server %1 could be made (%2).")
                        .arg(place, detail),
                    source);
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        throw Error(errnum::MailLoginFailed,
                    QStringLiteral("The mail server %1 refused the log-in of %2 (%3).")
                        .arg(place, server.user, said.isEmpty() ? detail : said),
                    source);
    default:
        break;
    }
    // Any other failure after a 4xx or 5xx reply counts as a refusal of the message, shown with
    // the server's own words when they were kept.
    if (code >= 400) {
        throw Error(errnum::MailNotSent,
                    QStringLiteral("The mail server %1 refused the message (%2).")
                        .arg(place, said.isEmpty() ? detail : said),
                    source);
    }
    // Anything else, without a refusal code, reports curl's text.
    throw Error(errnum::MailNotSent,
                QStringLiteral("The message could not be sent through the mail server %1 (%2).")
                    .arg(place, detail),
                source);
}

Server readServerSettings(const QString& app, const QString& section)
{
    // Every setting except the password is trimmed, since blanks may belong to a password.
    const auto setting = [&](const char* key) {
        return settings::GetSetting(app, section, QLatin1String(key)).trimmed();
    };
    const auto wrong = [&](const QString& what) {
        return Error(errnum::MailNotSent, what,
                     QStringLiteral("settings %1\\%2").arg(app, section));
    };

    Server server;
    server.host = setting("SERVER");
    if (server.host.isEmpty())
        throw wrong(
            QStringLiteral("No mail server is set (setting SERVER of section %1).").arg(section));

    const QString security = setting("SECURITY").toUpper();
    // SECURITY is read without regard to case, and an empty value means no TLS.
    if (security.isEmpty() || security == QLatin1String("NONE"))
        server.security = Security::None;
    else if (security == QLatin1String("STARTTLS"))
        server.security = Security::StartTls;
    else if (security == QLatin1String("TLS"))
        server.security = Security::Tls;
    else
        throw wrong(QStringLiteral("The mail setting SECURITY is \"%1\"; it must be NONE, STARTTLS "
                                   "or TLS.")
                        .arg(setting("SECURITY")));

    const QString port = setting("PORT");
    if (port.isEmpty()) {
        // Default ports by security: 465 for TLS, 587 for STARTTLS, 25 otherwise.
        server.port = server.security == Security::Tls        ? 465
                      : server.security == Security::StartTls ? 587
                                                              : 25;
    } else {
        bool ok = false;
        server.port = port.toInt(&ok);
        // Anything that is not a whole number from 1 to 65535 is refused.
        if (!ok || server.port < 1 || server.port > 65535)
            throw wrong(
                QStringLiteral("The mail setting PORT is \"%1\", not a port number.").arg(port));
    }

    server.user = setting("USER");
    server.password = settings::GetSetting(app, section, QStringLiteral("PASSWORD"));
    server.caFile = setting("CAFILE");
    return server;
}

} // namespace platform::mail
