/*
 * Converts between the toolkit's Font and QFont, member by member.
 */
#include "Font.h"

#include <platform/fonts/FontMapping.h>

namespace platform::ui {

QFont toQFont(const Font& font)
{
    // Installed before the QFont is built, so the old family name resolves to its substitute.
    fonts::installSubstitutions();
    QFont f(font.Name);
    // A Size of zero or below falls back to fonts::kDefaultPointSize.
    f.setPointSizeF(font.Size > 0 ? font.Size : fonts::kDefaultPointSize);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.Strikethrough);
    return f;
}

Font fromQFont(const QFont& f)
{
    Font font;
    font.Name = f.family();
    font.Size = f.pointSizeF();
    font.Bold = f.bold();
    font.Italic = f.italic();
    font.Underline = f.underline();
    font.Strikethrough = f.strikeOut();
    return font;
}

} // namespace platform::ui
