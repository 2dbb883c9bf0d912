#pragma once

#include <QFont>
#include <QString>

namespace platform::ui {

// The font of a control or window with the old toolkit's members. Size is in points. The default
// is the old default window font.
struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;

    bool operator==(const Font&) const = default;
};

// The Qt font keeps the old family name; Qt draws it with the free font that stands in for it
// (platform/fonts).
QFont toQFont(const Font& font);
Font fromQFont(const QFont& font);

} // namespace platform::ui
