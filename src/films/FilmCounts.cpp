#include "FilmCounts.h"

#include <db/Connection.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>

#include <cmath>

namespace films {

namespace rt = platform::runtime;

std::optional<double> countValue(const QString& text)
{
    try {
        return rt::Val(text);
    } catch (const platform::Error&) {
        return std::nullopt; // beyond the double range
    }
}

std::optional<qint32> wholeCount(const QString& text)
{
    const std::optional<double> value = countValue(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default mode: halves to even
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

std::optional<qint32> typedCount(const QString& text)
{
    const std::optional<double> value = countValue(text);
    if (!value || *value != std::trunc(*value))
        return std::nullopt;
    return wholeCount(text);
}

db::Recordset filmsOfGroupType(db::Connection& conn, int gtype)
{
    // Slots are numbered by the film codes, which are digits: the shorter code is the lower.
    return conn
        .cached(DB_HERE, QStringLiteral("SELECT Code, Description FROM DEDUVUROZ..tbBuildFilms "
                                        "WHERE GType = ? ORDER BY LENGTH(Code), Code LIMIT 7"))
        .bind(1, gtype)
        .query();
}

} // namespace films
