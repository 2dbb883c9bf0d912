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

QString PrefixRange::condition(const QString& column, const QString& name) const
{
    if (!lowerCaseKey)
        return QStringLiteral("%1 >= :%2From AND %1 < :%2Below").arg(column, name);
    // The server lowers the bounds as it lowers the names.
    return QStringLiteral("LOWER(CAST(%1 AS TEXT)) ~>=~ LOWER(:%2From) "
                          "AND LOWER(CAST(%1 AS TEXT)) ~<~ LOWER(:%2Below)")
        .arg(column, name);
}

} // namespace db
