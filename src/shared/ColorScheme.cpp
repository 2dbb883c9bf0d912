/*
 * Reads, stores and paints the per-user colour scheme. readColor turns a key's stored text, or its
 * default written as text, into a colour through parseColor, and saveColor writes the reverse.
 * paintBandedWindow applies the three colours, and paintTitleBand gives the fixed grey band used
 * when no scheme is painted.
 */
#include "ColorScheme.h"

#include <platform/settings/Settings.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace shared::scheme {

namespace ui = platform::ui;

namespace {

const QString kApp = QStringLiteral("VantorColor");
const QString kSection = QStringLiteral("FormColor");

} // namespace

ui::OleColor defaultColor(const QString& key)
{
    if (key == BackColor)
        return ui::vbButtonFace;
    if (key == BandColor)
        return ui::RGB(128, 128, 128);
    return ui::vbBlack;
}

std::optional<ui::OleColor> parseColor(const QString& text)
{
    // The number at the start of the text, as the old Val reads it: blanks skipped, a sign,
    // digits and a fraction; anything after it is ignored.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?\d*\.?\d+|[+-]?\d+\.))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return ui::vbBlack;
    // Examples: "-16777201xyz" reads as -16777201, "12.6" rounds to 13, and "abc" has no number
    // and reads as black.
    const double value = std::round(match.captured(1).toDouble());
    // A value outside qint32 gives no colour, so paintBandedWindow leaves that part unpainted.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<ui::OleColor>(static_cast<qint32>(value));
}

std::optional<ui::OleColor> readColor(const QString& key)
{
    // The default is passed as text, so a missing setting goes through the same parsing as a
    // stored one.
    const QString byDefault = QString::number(static_cast<qint32>(defaultColor(key)));
    return parseColor(platform::settings::GetSetting(kApp, kSection, key, byDefault));
}

void saveColor(const QString& key, ui::OleColor color)
{
    platform::settings::SaveSetting(kApp, kSection, key,
                                    QString::number(static_cast<qint32>(color)));
}

void paintBandedWindow(ui::Form& window, ui::Shape& band, std::initializer_list<ui::Label*> onBand)
{
    // Each colour is applied on its own, so one unreadable key does not stop the others.
    if (const auto back = readColor(BackColor))
        window.setBackColor(*back);
    if (const auto color = readColor(BandColor)) {
        band.setFillColor(*color);
        band.setBorderColor(*color);
    }
    if (const auto other = readColor(OtherColor))
        for (ui::Label* label : onBand)
            label->setForeColor(*other);
}

} // namespace shared::scheme

namespace shared {

void paintTitleBand(platform::ui::Shape& band)
{
    band.setFillStyle(0);
    band.setFillColor(platform::ui::RGB(128, 128, 128));
    band.setBorderColor(platform::ui::RGB(128, 128, 128));
}

void paintTitleBand(platform::ui::Shape& band, platform::ui::Label& title,
                    std::optional<double> fontSize, const QString& fontName)
{
    paintTitleBand(band);
    title.setBackStyle(0);
    title.setForeColor(platform::ui::vbWhite);
    // Without a font size the title's font is left untouched, and fontName is ignored.
    if (!fontSize)
        return;
    if (!fontName.isEmpty())
        title.setFontName(fontName);
    title.setFontSize(*fontSize);
    title.setFontBold(true);
}

} // namespace shared
