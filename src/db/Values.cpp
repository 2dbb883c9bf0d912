#include "Values.h"

namespace db {

QString dateTimeText(const QDateTime& value)
{
    const QTime t = value.time();
    return value.toString(t.msec() != 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                        : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime parseDateTimeText(QStringView text)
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
    if (text.size() < 10 || !digits(0, 4, &y) || text[4] != QLatin1Char('-') || !digits(5, 2, &mo)
        || text[7] != QLatin1Char('-') || !digits(8, 2, &d))
        return {};
    const QDate date(y, mo, d);
    if (!date.isValid())
        return {};
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0));
    int h = 0, mi = 0, s = 0, ms = 0;
    if ((text[10] != QLatin1Char(' ') && text[10] != QLatin1Char('T')) || !digits(11, 2, &h)
        || text.size() < 16 || text[13] != QLatin1Char(':') || !digits(14, 2, &mi))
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
    return QDateTime(date, time);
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

}  // namespace db
