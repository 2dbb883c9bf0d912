#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::mail::tests {

struct Attachment {
    QString fileName;
    QString contentType; // without its parameters
    QByteArray bytes;
};

// A message as a mail reader shows it, read with a parser of the tests' own: the decoded
// headers, the text of the first text/plain part and the attachments with their bytes. A
// malformed message fails the test that reads it.
struct ParsedMail {
    QString from;
    QString to;
    QString subject;
    QString body;
    QList<Attachment> attachments;
    // Every header as received, folded lines joined: "Name: value".
    QList<QByteArray> headers;

    // The unfolded, undecoded value of the first header of that name ("" when absent).
    QByteArray header(const QByteArray& name) const;
};

ParsedMail parseMail(const QByteArray& data);

} // namespace platform::mail::tests
