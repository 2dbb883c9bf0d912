#pragma once

#include <QString>
#include <QStringList>

namespace platform::fonts {

// The windows, reports and stored rich text name the fonts of the old workstations ("MS Sans
// Serif", "Arial", "Times New Roman", ...). Each stands for a free font with the same metrics
// (Liberation Sans, Serif and Mono; Standard Symbols PS for Symbol), so a caption laid out in
// twips for the old font still fits and a printed slip looks as it did.
//
// Fonts keep the old names (a window's FontName, a document's font table read back unchanged);
// Qt finds the stand-in through its substitution table, which installSubstitutions() fills.

// The family that stands in for an old one; names compare without regard to case. A family that
// is not one of the old ones is given back unchanged.
QString mappedFamily(const QString& family);
// Every old family the mapping knows, as written in the table.
QStringList mappedFamilies();
// Puts the mapping into Qt's font substitution table. Idempotent; every layer that makes fonts
// (windows, printing, reports, rich text) calls it before its first font, so the result does not
// depend on which ran first.
void installSubstitutions();

// The old default font of a window: MS Sans Serif, 8 points (8.25 as the old toolkit stores it).
inline const QString kDefaultFamily = QStringLiteral("MS Sans Serif");
constexpr double kDefaultPointSize = 8.25;

} // namespace platform::fonts
