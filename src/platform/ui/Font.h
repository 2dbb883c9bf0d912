#pragma once

#include <QFont>
#include <QString>

namespace platform::ui {

// The font of a control or window with the old toolkit's members. Size is in points.
struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;

    bool operator==(const Font&) const = default;
};

QFont toQFont(const Font& font);
Font fromQFont(const QFont& font);

} // namespace platform::ui
