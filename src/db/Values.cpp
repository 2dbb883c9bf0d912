#include "Values.h"

#include <cstdio>
#include <optional>

namespace db {

namespace {

QString formatParts(const QDate& d, const QTime& t)
{
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year(),
                          d.month(), d.day(), t.hour(), t.minute(), t.second());
    if (t.msec() != 0)
        n += std::snprintf(buffer + n, sizeof buffer - size_t(n), ".%03d", t.msec());
    return QString::fromLatin1(buffer, n);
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

std::optional<DateTimeParts> parseParts(QStringView text)
{
    // yyyy-MM-dd[( |T)HH:mm[:ss[.f{1,6}]]]; parsed by hand because this runs for every date cell.
    const auto digits = [&](qsizetype at, qsizetype count, int* out) {
        if (at + count > text.size())
            return false;
        int v = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const QChar c = text[i];
            if (!c.isDigit())
                return false;
            v = v * 10 + c.digitValue();
        }
        *out = v;
        return true;
    };
    int y = 0, mo = 0, d = 0;
    if (text.size() < 10 || !digits(0, 4, &y) || text[4] != QLatin1Char('-') ||
        !digits(5, 2, &mo) || text[7] != QLatin1Char('-') || !digits(8, 2, &d))
        return {};
    const QDate date(y, mo, d);
    if (!date.isValid())
        return {};
    if (text.size() == 10)
        return DateTimeParts{date, QTime(0, 0)};
    int h = 0, mi = 0, s = 0, ms = 0;
    if ((text[10] != QLatin1Char(' ') && text[10] != QLatin1Char('T')) || !digits(11, 2, &h) ||
        text.size() < 16 || text[13] != QLatin1Char(':') || !digits(14, 2, &mi))
        return {};
    qsizetype p = 16;
    if (p < text.size() && text[p] == QLatin1Char(':')) {
        if (!digits(p + 1, 2, &s))
            return {};
        p += 3;
        if (p < text.size() && text[p] == QLatin1Char('.')) {
            ++p;
            int scale = 100;
            while (p < text.size() && text[p].isDigit()) {
                ms += text[p].digitValue() * scale;
                scale /= 10;
                ++p;
            }
        }
    }
    if (p != text.size())
        return {};
    const QTime time(h, mi, s, ms);
    if (!time.isValid())
        return {};
    return DateTimeParts{date, time};
}

} // namespace

QDateTime parseDateTimeText(QStringView text)
{
    const auto parts = parseParts(text);
    return parts ? QDateTime(parts->date, parts->time) : QDateTime();
}

QString canonicalDateTimeText(const QString& text)
{
    const auto parts = parseParts(text);
    if (!parts)
        return {};
    // Text this layer wrote is already in the stored form: keep it (no new string).
    const bool stored = text.size() == 19 || (text.size() == 23 && text[19] == QLatin1Char('.') &&
                                              parts->time.msec() != 0);
    if (stored && text[10] == QLatin1Char(' ') && text[16] == QLatin1Char(':'))
        return text;
    return formatParts(parts->date, parts->time);
}

QString toStored(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1Char('`'));
    return out;
}

QString fromStored(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('`'), QLatin1Char('\''));
    return out;
}

} // namespace db
