#pragma once

#include "PrintAlignment.h"

#include <QString>

#include <array>

namespace results::printing {

// One printed result: the twelve areas, each a complete RTF document (empty: nothing printed
// there). A document is built whole for every print, so no area carries over from another
// result.
struct ResultDocument {
    std::array<QString, AreaCount> areas;

    QString& operator[](Area a) { return areas[a]; }
    const QString& operator[](Area a) const { return areas[a]; }
};

} // namespace results::printing
