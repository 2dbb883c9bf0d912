#include "PrefixRange.h"

#include "Connection.h"

namespace db {

std::optional<PrefixRange> prefixRange(Connection& conn, const QString& typed)
{
    if (typed.isEmpty() || typed.contains(QLatin1Char('%')) || typed.contains(QLatin1Char('_')) ||
        typed.contains(QLatin1Char('\\')))
        return std::nullopt;
    // The last code point of all: every text that begins with `typed` goes on with a smaller one.
    const char32_t last = 0x10FFFF;
    return PrefixRange{typed, typed + QString::fromUcs4(&last, 1),
                       conn.kind() == BackendKind::Postgres};
}

namespace {

QString rangeCondition(bool lowerCaseKey, const QString& column, const QString& from,
                       const QString& below)
{
    if (!lowerCaseKey)
        return QStringLiteral("%1 >= %2 AND %1 < %3").arg(column, from, below);
    // The server lowers the bounds as it lowers the names.
    return QStringLiteral("LOWER(CAST(%1 AS TEXT)) ~>=~ LOWER(%2) "
                          "AND LOWER(CAST(%1 AS TEXT)) ~<~ LOWER(%3)")
        .arg(column, from, below);
}

} // namespace

QString PrefixRange::condition(const QString& column, const QString& name) const
{
    return rangeCondition(lowerCaseKey, column, QLatin1Char(':') + name + QLatin1String("From"),
                          QLatin1Char(':') + name + QLatin1String("Below"));
}

QString PrefixRange::condition(const QString& column) const
{
    return rangeCondition(lowerCaseKey, column, QStringLiteral("?"), QStringLiteral("?"));
}

} // namespace db
