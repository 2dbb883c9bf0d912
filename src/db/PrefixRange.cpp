#include "PrefixRange.h"

#include "Connection.h"

namespace db {

std::optional<PrefixRange> prefixRange(Connection& conn, const QString& typed)
{
    if (typed.isEmpty() || typed.contains(QLatin1Char('%')) || typed.contains(QLatin1Char('_')) ||
        typed.contains(QLatin1Char('\\')) || !conn.keepsBeginningsTogether())
        return std::nullopt;
    // The last code point of all: every text that begins with `typed` goes on with a smaller one.
    const char32_t last = 0x10FFFF;
    return PrefixRange{typed, typed + QString::fromUcs4(&last, 1)};
}

} // namespace db
