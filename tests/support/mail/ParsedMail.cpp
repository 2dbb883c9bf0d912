/*
 * Parses a raw message into ParsedMail the way a mail reader would. splitEntity separates headers
 * from body and joins folded header lines, decodeWords turns encoded words in From, To and Subject
 * into text, and parameter reads header parameters in plain, quoted or continued form. A
 * multipart/mixed body is cut at its boundary lines into parts; parts marked as attachments are
 * decoded by their transfer encoding, and the first other text/plain part becomes the body.
 * Anything unexpected, such as a charset other than UTF-8, malformed base64, an overlong base64
 * line or a missing closing boundary, is reported through gtest expectations, so parsing carries
 * on and the test fails.
 */
#include "ParsedMail.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace platform::mail::tests {

namespace {

// One MIME entity: its header lines, with folded continuations already joined, and the raw body
// after the blank line.
struct Entity {
    QList<QByteArray> headers;
    QByteArray body;
};

Entity splitEntity(const QByteArray& data)
{
    Entity entity;
    // The first empty line ends the headers; without one, the whole text counts as headers and the
    // body stays empty.
    const qsizetype end = data.indexOf("\r\n\r\n");
    const QByteArray block = end < 0 ? data : data.left(end);
    entity.body = end < 0 ? QByteArray() : data.mid(end + 4);
    for (const QByteArray& line : block.split('\n')) {
        QByteArray text = line;
        if (text.endsWith('\r'))
            text.chop(1);
        // A line starting with a blank continues the previous header and is appended with its
        // leading blank kept, so "Subject: a" then " b" becomes "Subject: a b".
        if ((text.startsWith(' ') || text.startsWith('\t')) && !entity.headers.isEmpty())
            entity.headers.last() += text;
        else
            entity.headers.append(text);
    }
    return entity;
}

QByteArray valueOf(const QList<QByteArray>& headers, const QByteArray& name)
{
    for (const QByteArray& header : headers) {
        const qsizetype colon = header.indexOf(':');
        // colon > 0 skips lines without a name; names match regardless of case and surrounding
        // blanks, and the first match wins.
        if (colon > 0 && header.left(colon).trimmed().toLower() == name.toLower())
            return header.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray quotedPrintable(const QByteArray& text, bool underscoreIsBlank)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // An '=' before CR is a soft line break: i += 2 plus the loop's ++i skip the '=', the CR
        // and the LF.
        if (c == '=' && i + 1 < text.size() && text.at(i + 1) == '\r') {
            i += 2; // soft line break
        } else if (c == '=' && i + 2 < text.size()) {
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else if (c == '_' && underscoreIsBlank) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Encoded words (RFC 2047) decoded; blanks between two adjacent encoded words dropped.
QString decodeWords(const QByteArray& value)
{
    // Captures the charset, the encoding letter and the encoded text of one encoded word.
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=)"));
    const QString text = QString::fromLatin1(value);
    QString out;
    QByteArray pending;
    qsizetype at = 0;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        // Text between two words is kept unless it is only blanks and decoded bytes are pending;
        // then it is dropped so adjacent words join.
        const QString between = text.mid(at, match.capturedStart() - at);
        // Bytes of adjacent words are pooled before UTF-8 conversion, so a multibyte character
        // split across two words still decodes.
        if (!between.trimmed().isEmpty() || pending.isEmpty()) {
            out += QString::fromUtf8(pending);
            pending.clear();
            out += between;
        }
        // Only UTF-8 words are expected; another charset fails the test, but its bytes are still
        // read as UTF-8.
        EXPECT_EQ(match.captured(1).toUpper(), QStringLiteral("UTF-8"));
        const QByteArray encoded = match.captured(3).toLatin1();
        pending += match.captured(2).toUpper() == QLatin1String("B")
                       ? QByteArray::fromBase64(encoded)
                       : quotedPrintable(encoded, true);
        at = match.capturedEnd();
    }
    // Flushes the last pending bytes and the text after the final word.
    return out + QString::fromUtf8(pending) + text.mid(at);
}

// The parameter `name` of a structured header value, in its plain, RFC 2231 or numbered form.
QString parameter(const QByteArray& value, const QByteArray& name)
{
    // Sections keyed by number, so the map's ascending order reassembles name*0, name*1 and so on
    // whatever their order in the header.
    QMap<int, QByteArray> pieces;
    bool encoded = false;
    for (const QByteArray& part : value.split(';')) {
        const qsizetype equals = part.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = part.left(equals).trimmed().toLower();
        QByteArray text = part.mid(equals + 1).trimmed();
        // An exact plain key returns at once, unquoted, without looking at later starred forms.
        if (key == name) {
            if (text.startsWith('"') && text.endsWith('"'))
                text = text.mid(1, text.size() - 2).replace("\\\"", "\"").replace("\\\\", "\\");
            return QString::fromUtf8(text);
        }
        if (!key.startsWith(name + '*'))
            continue;
        // rest is what follows "name*": empty for name*=, "0" for name*0=, "0*" for name*0*=. A
        // trailing star marks an encoded section and is dropped before the number is read, so
        // filename*0*=UTF-8''a%20 and filename*1*=b join to "UTF-8''a%20b" and decode to "a b".
        QByteArray rest = key.mid(name.size() + 1);
        if (rest.isEmpty() || rest.endsWith('*')) {
            encoded = true;
            if (!rest.isEmpty())
                rest.chop(1);
        }
        pieces.insert(rest.isEmpty() ? 0 : rest.toInt(), text);
    }
    if (pieces.isEmpty())
        return {};
    QByteArray joined;
    for (const QByteArray& piece : pieces)
        joined += piece;
    if (encoded) {
        // Expects charset''value with an empty language; the part before '' must be UTF-8, and
        // what follows is percent-decoded.
        const qsizetype quote = joined.indexOf("''");
        EXPECT_EQ(joined.left(quote).toUpper(), QByteArray("UTF-8"));
        joined = QByteArray::fromPercentEncoding(joined.mid(quote + 2));
    }
    return QString::fromUtf8(joined);
}

QByteArray decodeBody(const Entity& entity)
{
    // Only base64 and quoted-printable are decoded; any other encoding, or none, returns the body
    // as it is.
    const QByteArray encoding = valueOf(entity.headers, "Content-Transfer-Encoding").toLower();
    if (encoding == "base64") {
        // 77 allows 76 characters plus the CR left on each line by splitting at LF.
        for (const QByteArray& line : entity.body.split('\n'))
            EXPECT_LE(line.size(), 77) << "a base64 line is longer than 76 characters";
        // CR and LF are stripped before strict decoding, which would otherwise abort on them.
        QByteArray compact = entity.body;
        compact.replace("\r", "").replace("\n", "");
        const auto decoded =
            QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        EXPECT_TRUE(decoded) << "malformed base64";
        return *decoded;
    }
    if (encoding == "quoted-printable")
        return quotedPrintable(entity.body, false);
    return entity.body;
}

QByteArray contentType(const Entity& entity)
{
    const QByteArray type = valueOf(entity.headers, "Content-Type");
    // A missing Content-Type counts as text/plain; parameters are cut off and the type lowercased.
    return (type.isEmpty() ? QByteArray("text/plain") : type.split(';').first().trimmed())
        .toLower();
}

} // namespace

QByteArray ParsedMail::header(const QByteArray& name) const
{
    return valueOf(headers, name);
}

ParsedMail parseMail(const QByteArray& data)
{
    ParsedMail mail;
    const Entity top = splitEntity(data);
    mail.headers = top.headers;
    mail.from = decodeWords(valueOf(top.headers, "From"));
    mail.to = decodeWords(valueOf(top.headers, "To"));
    mail.subject = decodeWords(valueOf(top.headers, "Subject"));

    QList<Entity> parts;
    // Only multipart/mixed is split; any other type, other multipart kinds included, is handled as
    // a single part.
    if (contentType(top) == "multipart/mixed") {
        const QByteArray boundary =
            parameter(valueOf(top.headers, "Content-Type"), "boundary").toLatin1();
        EXPECT_FALSE(boundary.isEmpty());
        // A delimiter line must be exactly "--boundary" and CRLF; the closing delimiter may sit
        // anywhere, and everything from it on is cut off.
        const QByteArray open = "--" + boundary + "\r\n";
        const QByteArray close = "--" + boundary + "--";
        EXPECT_TRUE(top.body.contains(close)) << "the multipart body has no closing boundary";
        const QByteArray body = top.body.left(top.body.indexOf(close));
        const QList<QByteArray> pieces = body.split('\n');
        QByteArray current;
        bool inside = false;
        for (const QByteArray& piece : pieces) {
            // Splitting at LF and adding it back restores each line's CRLF, so a part's bytes are
            // copied unchanged; lines before the first delimiter are skipped because inside is
            // still false.
            const QByteArray line = piece + '\n';
            if (line == open) {
                // Each new delimiter ends the part collected so far.
                if (inside)
                    parts.append(splitEntity(current));
                current.clear();
                inside = true;
            } else if (inside) {
                current += line;
            }
        }
        // The last part has no delimiter after it, because the closing one was cut off above.
        if (inside)
            parts.append(splitEntity(current));
    } else {
        parts.append(top);
    }

    for (const Entity& part : parts) {
        const QByteArray disposition = valueOf(part.headers, "Content-Disposition");
        // Attachments are recognised by their disposition, whatever their type; among the other
        // parts, only the first text/plain one becomes the body.
        if (disposition.toLower().startsWith("attachment")) {
            mail.attachments.append({parameter(disposition, "filename"),
                                     QString::fromLatin1(contentType(part)), decodeBody(part)});
        } else if (contentType(part) == "text/plain" && mail.body.isEmpty()) {
            // The body must declare charset UTF-8; otherwise the test fails, but the text is still
            // read as UTF-8.
            EXPECT_EQ(parameter(valueOf(part.headers, "Content-Type"), "charset").toUpper(),
                      QStringLiteral("UTF-8"));
            mail.body = QString::fromUtf8(decodeBody(part));
        }
    }
    return mail;
}

} // namespace platform::mail::tests
