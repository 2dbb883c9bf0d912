/*
 * Converts between QDateTime and the stored text "yyyy-MM-dd HH:mm:ss[.zzz]", and reduces QVariant
 * values to what the backends store. formatParts writes the text; parseParts reads it through one
 * template for both QString and UTF-8 bytes. isStoredForm lets canonicalDateTimeText return its
 * input unchanged when it already has the stored shape. toStored and fromStored swap ' and ` in
 * opposite directions.
 */
#include "Values.h"

#include <cstdio>
#include <optional>

namespace db {

namespace {

QString formatParts(const QDate& d, const QTime& t)
{
    // Written digit by digit: this runs for every date a report or grid shows.
    char16_t buffer[23];
    const auto put = [&](int at, int value, int width) {
        // Writes right to left, exactly `width` digits: put(0, 7, 4) gives "0007", and a larger
        // value keeps only its last `width` digits.
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            buffer[i] = char16_t(u'0' + value % 10);
    };
    const int year = d.year();
    // Years outside 1–9999 and invalid parts go through snprintf, whose widths are minimums: year
    // 12345 prints all five digits, where put would keep four.
    if (!d.isValid() || !t.isValid() || year < 1 || year > 9999) {
        char text[48];
        int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, d.month(),
                              d.day(), t.hour(), t.minute(), t.second());
        if (t.msec() != 0)
            n += std::snprintf(text + n, sizeof text - size_t(n), ".%03d", t.msec());
        return QString::fromLatin1(text, n);
    }
    put(0, year, 4);
    buffer[4] = u'-';
    put(5, d.month(), 2);
    buffer[7] = u'-';
    put(8, d.day(), 2);
    buffer[10] = u' ';
    put(11, t.hour(), 2);
    buffer[13] = u':';
    put(14, t.minute(), 2);
    buffer[16] = u':';
    put(17, t.second(), 2);
    qsizetype n = 19;
    // Milliseconds appear only when non-zero, so a whole second is 19 characters and never ends in
    // ".000".
    if (t.msec() != 0) {
        buffer[19] = u'.';
        put(20, t.msec(), 3);
        n = 23;
    }
    return QString(reinterpret_cast<const QChar*>(buffer), n);
}

} // namespace

QString dateTimeText(const QDateTime& value)
{
    return formatParts(value.date(), value.time());
}

namespace {

struct DateTimeParts {
    QDate date;
    QTime time;
};

// One character of the text as a UTF-16 unit: the parser reads QString text and the UTF-8
// bytes of a cell alike (a date is ASCII, so any other byte simply fails to match).
inline char16_t unit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}
inline char16_t unit(QByteArrayView text, qsizetype i)
{
    return char16_t(uchar(text[i]));
}
inline bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

template <class View> std::optional<DateTimeParts> parseParts(View text)
{
    // yyyy-MM-dd[( |T)HH:mm[:ss[.f{1,6}]]]; parsed by hand because this runs for every date cell.
    const auto digits = [&](qsizetype at, qsizetype count, int* out) {
        if (at + count > text.size())
            return false;
        int v = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = unit(text, i);
            if (!isDigit(c))
                return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    const auto is = [&](qsizetype i, char16_t c) { return unit(text, i) == c; };
    int y = 0, mo = 0, d = 0;
    // Size 10 or more is checked first, so indexes 4 and 7 exist.
    if (text.size() < 10 || !digits(0, 4, &y) || !is(4, u'-') || !digits(5, 2, &mo) ||
        !is(7, u'-') || !digits(8, 2, &d))
        return {};
    const QDate date(y, mo, d);
    // QDate rejects what the digits allow but the calendar does not, such as month 13 or day 31 of
    // April.
    if (!date.isValid())
        return {};
    if (text.size() == 10)
        return DateTimeParts{date, QTime(0, 0)};
    int h = 0, mi = 0, s = 0, ms = 0;
    // Anything after the date starts with ' ' or 'T'; digits(11, 2) bounds-checks itself, and the
    // size check comes before index 13 is read.
    if ((!is(10, u' ') && !is(10, u'T')) || !digits(11, 2, &h) || text.size() < 16 ||
        !is(13, u':') || !digits(14, 2, &mi))
        return {};
    qsizetype p = 16;
    if (p < text.size() && is(p, u':')) {
        if (!digits(p + 1, 2, &s))
            return {};
        p += 3;
        if (p < text.size() && is(p, u'.')) {
            ++p;
            // The first decimal counts 100 ms, the second 10, the third 1; scale then reaches 0,
            // so further digits add nothing: ".5" is 500 ms and ".123456" 123 ms.
            int scale = 100;
            while (p < text.size() && isDigit(unit(text, p))) {
                ms += (unit(text, p) - u'0') * scale;
                scale /= 10;
                ++p;
            }
        }
    }
    // Any trailing character, such as a zone suffix, rejects the whole text.
    if (p != text.size())
        return {};
    const QTime time(h, mi, s, ms);
    // QTime rejects hour 24 or minute 60.
    if (!time.isValid())
        return {};
    return DateTimeParts{date, time};
}

// True when `text`, read as `parts`, is already in the stored form.
template <class View> bool isStoredForm(View text, const DateTimeParts& parts)
{
    // Only 19 characters, or 23 with '.' at 19 and non-zero milliseconds, match what formatParts
    // writes; 'T' at 10, ".000" or a fraction of other length is reformatted.
    const bool stored = text.size() == 19 ||
                        (text.size() == 23 && unit(text, 19) == u'.' && parts.time.msec() != 0);
    return stored && unit(text, 10) == u' ' && unit(text, 16) == u':';
}

} // namespace

QDateTime parseDateTimeText(QStringView text)
{
    const auto parts = parseParts(text);
    return parts ? QDateTime(parts->date, parts->time) : QDateTime();
}

QString canonicalDateTimeText(const QString& text)
{
    const auto parts = parseParts(QStringView(text));
    if (!parts)
        return {};
    // Text this layer wrote is already in the stored form: keep it (no new string).
    if (isStoredForm(QStringView(text), *parts))
        return text;
    return formatParts(parts->date, parts->time);
}

QDateTime parseDateTimeText(QByteArrayView utf8)
{
    const auto parts = parseParts(utf8);
    return parts ? QDateTime(parts->date, parts->time) : QDateTime();
}

QString canonicalDateTimeText(QByteArrayView utf8)
{
    const auto parts = parseParts(utf8);
    if (!parts)
        return {};
    if (isStoredForm(utf8, *parts))
        return QString::fromLatin1(utf8.data(), utf8.size());
    return formatParts(parts->date, parts->time);
}

QString toStored(const QString& text)
{
    QString out = text;
    // Replaces every occurrence; the length never changes.
    out.replace(QLatin1Char('\''), QLatin1Char('`'));
    return out;
}

QString fromStored(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('`'), QLatin1Char('\''));
    return out;
}

QVariant storableValue(const QVariant& value)
{
    // Invalid and null values both become a null QVariant.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return qlonglong(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDateTime:
        // An invalid date becomes null, not text.
        return value.toDateTime().isValid() ? QVariant(dateTimeText(value.toDateTime()))
                                            : QVariant();
    case QMetaType::QDate:
        return value.toDate().isValid()
                   ? QVariant(dateTimeText(QDateTime(value.toDate(), QTime(0, 0))))
                   : QVariant();
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QString:
        return value.toString();
    default:
        // Any other type is sent as its QVariant string conversion.
        return value.toString();
    }
}

} // namespace db
