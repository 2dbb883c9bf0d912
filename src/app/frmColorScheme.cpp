/*
 * Runs a dialog for choosing three colours: the window's background, the band's background and the
 * band's text. Each has a clickable swatch, and a chosen colour is previewed at once on the window
 * or on the sample band. Stored colours replace the defaults when the window loads. Apply saves
 * all three swatches and closes. Close discards the choices.
 */
#include "frmColorScheme.h"

#include <department/RadioSetup.h>
#include <platform/ui/Host.h>
#include <security/ActingUser.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>

namespace app {

RIS_WINDOW_CLASS(frmColorScheme);

namespace scheme = shared::scheme;

frmColorScheme::frmColorScheme()
{
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("DEDUVUROZ: Color Selection"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4425, 3045);
    // Defaults are shown here, and Form_Load may replace them with stored colours.
    lblBand.setBackColor(scheme::defaultColor(scheme::BandColor));
    lblBand.setForeColor(ui::vbWhite);
    for (ui::Label* swatch : {&lblBackColor, &lblBandColor, &lblOther})
        swatch->setBorderStyle(1);
    lblBackColor.setBackColor(scheme::defaultColor(scheme::BackColor));
    lblBandColor.setBackColor(scheme::defaultColor(scheme::BandColor));
    lblOther.setBackColor(scheme::defaultColor(scheme::OtherColor));
    lblBackColor.Click = [this] { lblBackColor_Click(); };
    lblBandColor.Click = [this] { lblBandColor_Click(); };
    lblOther.Click = [this] { lblOther_Click(); };
    cmdApply.Click = [this] { cmdApply_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmColorScheme::Form_Load()
{
    // Each load starts the colour dialog at black; pickColor then starts each later pick at the
    // last colour chosen.
    m_dialogColor = ui::vbBlack;
    // When the department's setup turns the scheme off, the swatches keep their defaults.
    if (!department::radioSetup().SetupColorScheme)
        return;
    const std::pair<ui::Label*, const QString*> swatches[] = {
        {&lblBackColor, &scheme::BackColor},
        {&lblBandColor, &scheme::BandColor},
        {&lblOther, &scheme::OtherColor},
    };
    for (const auto& [swatch, key] : swatches) {
        // A key with no stored colour leaves its swatch at the default.
        if (const auto color = scheme::readColor(*key))
            swatch->setBackColor(*color);
    }
}

std::optional<ui::OleColor> frmColorScheme::pickColor()
{
    // When the dialog is cancelled, the result is empty, and both the swatch and the remembered
    // colour stay as they were.
    const std::optional<ui::OleColor> chosen = ui::showColorDialog({m_dialogColor, 0});
    if (chosen)
        m_dialogColor = *chosen;
    return chosen;
}

void frmColorScheme::lblBackColor_Click()
{
    if (const auto color = pickColor()) {
        lblBackColor.setBackColor(*color);
        setBackColor(*color);
    }
}

void frmColorScheme::lblBandColor_Click()
{
    if (const auto color = pickColor()) {
        lblBandColor.setBackColor(*color);
        lblBand.setBackColor(*color);
    }
}

void frmColorScheme::lblOther_Click()
{
    if (const auto color = pickColor()) {
        lblOther.setBackColor(*color);
        // The "other" colour is previewed as the band's text colour.
        lblBand.setForeColor(*color);
    }
}

void frmColorScheme::cmdApply_Click()
{
    // When the setup asks for a log-in check and the check fails, nothing is saved and the dialog
    // stays open.
    if (department::radioSetup().SetupLoginID && !security::VerifyActingUser())
        return;
    // All three colours are saved as the swatches show them, including any default that was never
    // changed.
    scheme::saveColor(scheme::BackColor, lblBackColor.BackColor());
    scheme::saveColor(scheme::BandColor, lblBandColor.BackColor());
    scheme::saveColor(scheme::OtherColor, lblOther.BackColor());
    Unload();
}

void frmColorScheme::cmdClose_Click()
{
    Unload();
}

} // namespace app
