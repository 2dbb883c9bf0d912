#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// The text a date and time is stored as on SQLite and sent as to PostgreSQL:
// "yyyy-MM-dd HH:mm:ss", with ".zzz" only when there are milliseconds. It sorts and compares
// as the dates do.
QString dateTimeText(const QDateTime& value);
// Reads that text back (also "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss" and up to six decimals of
// seconds); an invalid QDateTime when it is not a date.
QDateTime parseDateTimeText(QStringView text);
// The same text in the stored form ("yyyy-MM-dd HH:mm:ss[.zzz]"), or an empty text when it is
// not a date. Cheaper than a round trip through QDateTime, which consults the time zone.
QString canonicalDateTimeText(const QString& text);
// The same two for the UTF-8 bytes of a cell as the database gave them.
QDateTime parseDateTimeText(QByteArrayView utf8);
QString canonicalDateTimeText(QByteArrayView utf8);

// The other hospital programs store free text with ` in place of '; callers swap at the edges
// (typed text on its way in, stored text on its way to the screen). The swap must stay symmetric.
QString toStored(const QString& text);
QString fromStored(const QString& text);

// A caller's value reduced to what the backends store: null, qlonglong, double, QString,
// QByteArray. Booleans become 1/0; dates become their stored text, which both backends compare
// as dates.
QVariant storableValue(const QVariant& value);

} // namespace db
