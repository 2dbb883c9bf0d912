#pragma once

#include <platform/ui/Colors.h>

#include <initializer_list>

#include <QString>

#include <optional>
#include <shared/ColorScheme.h>

namespace platform::ui {
class Form;
class Label;
class Shape;
} // namespace platform::ui

namespace shared {

// The user's colour scheme: three colours kept per user in the settings store (application
// "VantorColor", section "FormColor"), painted by the windows when the department's set-up
// switches the scheme on.
namespace scheme {

// Keys and their roles.
inline const QString BackColor = QStringLiteral("BackColor");   // window backgrounds
inline const QString BandColor = QStringLiteral("BandColor");   // bands and their labels
inline const QString OtherColor = QStringLiteral("OtherColor"); // texts on the bands

// The colour a key has when nothing is stored: button face, grey 128, black.
platform::ui::OleColor defaultColor(const QString& key);
// The stored text as a colour: the number at its start (none reads as 0, black), rounded to
// the nearest whole number and read as a signed 32-bit value (system colours are negative).
// Empty for a number outside that range.
std::optional<platform::ui::OleColor> parseColor(const QString& text);
// The stored colour of `key`, its default when nothing is stored; empty as parseColor.
std::optional<platform::ui::OleColor> readColor(const QString& key);
// Stores `color` under `key` as the decimal text of its signed 32-bit value.
void saveColor(const QString& key, platform::ui::OleColor color);

// Paints a dialog with a title band the usual way: the window in BackColor, the band's fill and
// border in BandColor, the texts on the band in OtherColor. Colours that cannot be read are left.
void paintBandedWindow(platform::ui::Form& window, platform::ui::Shape& band,
                       std::initializer_list<platform::ui::Label*> onBand);

} // namespace scheme

// A title band before any colour scheme: its fill and border in grey 128.
void paintTitleBand(platform::ui::Shape& band);

// The title band of a window before any colour scheme: the band's fill and border in grey 128,
// the title on it transparent and white; in bold of `fontSize` points when given (its font left
// as it is when not), in `fontName` unless empty.
void paintTitleBand(platform::ui::Shape& band, platform::ui::Label& title,
                    std::optional<double> fontSize = std::nullopt,
                    const QString& fontName = QString());

} // namespace shared
