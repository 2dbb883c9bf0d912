/*
 * Converts OLE colours, red in the low byte, then green, then blue, to and from QColor. A colour
 * that isSystemColor accepts is read instead from the application palette, by its low byte.
 * oleColorFromLong takes a stored number only within the 32-bit signed range and keeps its bits;
 * longFromOleColor gives those bits back as a signed number.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <limits>

namespace platform::ui {

OleColor RGB(int red, int green, int blue)
{
    // Each part is clamped to 0..255, e.g. RGB(300, -5, 128) gives 0x8000FF.
    const auto part = [](int v) { return static_cast<OleColor>(std::clamp(v, 0, 255)); };
    return part(red) | (part(green) << 8) | (part(blue) << 16);
}

namespace {

// System colour indexes mapped onto the nearest palette role of the running style.
QColor systemColor(unsigned index)
{
    const QPalette pal = QApplication::palette();
    // Indexes 0x00 to 0x18 are read from the palette of the running style; any other index gives
    // black.
    switch (index) {
    case 0x00:
        return pal.color(QPalette::Button);
    case 0x01:
        return pal.color(QPalette::Window).darker(150);
    case 0x02:
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 0x03:
        return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 0x04:
        return pal.color(QPalette::Window);
    case 0x05:
        return pal.color(QPalette::Base);
    case 0x06:
        return pal.color(QPalette::Shadow);
    case 0x07:
        return pal.color(QPalette::WindowText);
    case 0x08:
        return pal.color(QPalette::Text);
    case 0x09:
        return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 0x0A:
        return pal.color(QPalette::Active, QPalette::Window);
    case 0x0B:
        return pal.color(QPalette::Inactive, QPalette::Window);
    case 0x0C:
        return pal.color(QPalette::Dark);
    case 0x0D:
        return pal.color(QPalette::Highlight);
    case 0x0E:
        return pal.color(QPalette::HighlightedText);
    case 0x0F:
        return pal.color(QPalette::Button);
    case 0x10:
        return pal.color(QPalette::Dark);
    case 0x11:
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12:
        return pal.color(QPalette::ButtonText);
    case 0x13:
        return pal.color(QPalette::Inactive, QPalette::HighlightedText);
    case 0x14:
        return pal.color(QPalette::Light);
    case 0x15:
        return pal.color(QPalette::Shadow);
    case 0x16:
        return pal.color(QPalette::Midlight);
    case 0x17:
        return pal.color(QPalette::ToolTipText);
    case 0x18:
        return pal.color(QPalette::ToolTipBase);
    default:
        return QColor(Qt::black);
    }
}

} // namespace

QColor toQColor(OleColor color)
{
    // Only the low byte chooses the palette entry.
    if (isSystemColor(color))
        return systemColor(color & 0xFFu);
    // E.g. 0x0080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

OleColor fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

std::optional<OleColor> oleColorFromLong(qint64 stored)
{
    // 2147483648 is refused, while -2147483648 is accepted and becomes 0x80000000.
    if (stored < std::numeric_limits<qint32>::min() || stored > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<OleColor>(static_cast<qint32>(stored));
}

qint32 longFromOleColor(OleColor color)
{
    // Colours of 0x80000000 and above come back negative, the inverse of oleColorFromLong.
    return static_cast<qint32>(color);
}

} // namespace platform::ui
