/*
 * Builds the formatting toolbar of a template's rich text and carries out its buttons on the
 * text's selection. setUpFormattingToolbar adds the buttons from kButtons and shows the toggles
 * released. applyFormattingButton then maps a clicked button's key to a helper, which changes the
 * selection and, for toggles and alignment, sets the button's pressed state. lineBudgetPerPage
 * reads the lines per page from the settings, and pageOfLine turns a line index into a page number
 * with that budget.
 */
#include "TemplateFormatting.h"

#include <platform/controls/CommonDialog.h>
#include <platform/controls/Toolbar.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>

#include <cmath>
#include <optional>

namespace results::templates {

namespace ui = platform::ui;
namespace rt = platform::richtext;

namespace {

// One toolbar button: key is what applyFormattingButton dispatches on, caption the text shown on
// the button, toolTip its hint (empty for Font).
struct ButtonSpec {
    const char* key;
    const char* caption;
    const char* toolTip;
};

// In the order they stand on the toolbar.
constexpr ButtonSpec kButtons[] = {
    {"Font", "Font", ""},
    {"Bold", "B", "Bold"},
    {"Italic", "I", "Italic"},
    {"Underline", "U", "Underline"},
    {"Image", "Img", "Load an Image to Text Area"},
    {"Color", "Color", "Color"},
    {"Lowercase", "abc", "Lower Case"},
    {"Uppercase", "ABC", "Upper Case"},
    {"AlignLeft", "Left", "Align Left"},
    {"AlignCenter", "Ctr", "Center"},
    {"AlignRight", "Right", "Align Right"},
    {"Bullets", "\u2022", "Bullets"},
};

// The one place a button's pressed state is written, shared by the toggles, the alignments and the
// set-up.
void setPressed(ui::Toolbar& toolbar, const QString& key, bool pressed)
{
    toolbar.Buttons(key).setValue(pressed ? ui::tbrPressed : ui::tbrUnpressed);
}

// Turns a character property over; a selection whose value is mixed (nullopt) is left alone.
template <class Get, class Set>
void toggle(ui::Toolbar& toolbar, const QString& key, Get get, Set set)
{
    const std::optional<bool> now = get();
    if (!now)
        return;
    set(!*now);
    // The state is read again after the write, so the button shows what the selection now holds;
    // if it reads back as mixed, the button shows released.
    setPressed(toolbar, key, get().value_or(false));
}

void changeCase(rt::RichTextBox& text, bool upper)
{
    // With no selection there is nothing to convert, and the caret stays where it is.
    if (text.SelLength() == 0)
        return;
    const int start = text.SelStart();
    const QString selected = text.SelText();
    text.setSelText(upper ? selected.toUpper() : selected.toLower());
    // Replacing the selection text moves the selection, so start and length are set back to
    // reselect the changed text for a further command.
    text.setSelStart(start);
    text.setSelLength(int(selected.size()));
}

void chooseFont(rt::RichTextBox& text, ui::CommonDialog& dialog)
{
    // With CancelError on, a cancel arrives as a platform::Error numbered CancelError, which the
    // catch below treats as no change.
    dialog.setCancelError(true);
    dialog.setFlags(771);
    try {
        dialog.ShowFont();
    } catch (const platform::Error& e) {
        if (e.Number() == platform::errnum::CancelError)
            return;
        // Any other dialog error goes to the caller unchanged.
        throw;
    }
    // Every property the dialog answers, colour included, is applied, so the chosen font replaces
    // the selection's whole former style.
    text.setSelFontName(dialog.FontName());
    text.setSelFontSize(dialog.FontSize());
    text.setSelItalic(dialog.FontItalic());
    text.setSelBold(dialog.FontBold());
    text.setSelUnderline(dialog.FontUnderline());
    text.setSelStrikeThru(dialog.FontStrikethru());
    text.setSelColor(dialog.Color());
}

void chooseColor(rt::RichTextBox& text, ui::CommonDialog& dialog)
{
    // Same cancel handling as chooseFont; only the colour is applied to the selection.
    dialog.setCancelError(true);
    try {
        dialog.ShowColor();
    } catch (const platform::Error& e) {
        if (e.Number() == platform::errnum::CancelError)
            return;
        throw;
    }
    text.setSelColor(dialog.Color());
}

void align(rt::RichTextBox& text, ui::Toolbar& toolbar, int alignment, const QString& key)
{
    text.setSelAlignment(alignment);
    // Only the given alignment's button is marked pressed; the other two alignment buttons are not
    // touched here.
    setPressed(toolbar, key, true);
}

} // namespace

void setUpFormattingToolbar(ui::Toolbar& toolbar)
{
    // The buttons are added in kButtons order, which fixes their order on the toolbar.
    for (const ButtonSpec& spec : kButtons) {
        ui::ToolbarButton& button =
            toolbar.Add(QString::fromLatin1(spec.key), QString::fromUtf8(spec.caption));
        button.setToolTipText(QString::fromLatin1(spec.toolTip));
    }
    // The buttons whose commands show them pressed are released toggles from the start, so
    // that assistive tools hear buttons that stay pressed before the first command.
    for (const char* key :
         {"Bold", "Italic", "Underline", "Bullets", "AlignLeft", "AlignCenter", "AlignRight"})
        setPressed(toolbar, QLatin1String(key), false);
}

void applyFormattingButton(const QString& key, rt::RichTextBox& text, ui::Toolbar& toolbar,
                           ui::CommonDialog& dialog)
{
    if (key == QLatin1String("Font")) {
        chooseFont(text, dialog);
    } else if (key == QLatin1String("Bold")) {
        // Each toggle gets the text's getter and setter for one property as lambdas, so toggle
        // itself needs no knowledge of which property it turns.
        toggle(
            toolbar, key, [&] { return text.SelBold(); }, [&](bool on) { text.setSelBold(on); });
    } else if (key == QLatin1String("Italic")) {
        toggle(
            toolbar, key, [&] { return text.SelItalic(); },
            [&](bool on) { text.setSelItalic(on); });
    } else if (key == QLatin1String("Underline")) {
        toggle(
            toolbar, key, [&] { return text.SelUnderline(); },
            [&](bool on) { text.setSelUnderline(on); });
    } else if (key == QLatin1String("Color")) {
        chooseColor(text, dialog);
    } else if (key == QLatin1String("Lowercase")) {
        changeCase(text, false);
    } else if (key == QLatin1String("Uppercase")) {
        changeCase(text, true);
    } else if (key == QLatin1String("AlignLeft")) {
        align(text, toolbar, rt::rtfLeft, key);
    } else if (key == QLatin1String("AlignCenter")) {
        align(text, toolbar, rt::rtfCenter, key);
    } else if (key == QLatin1String("AlignRight")) {
        align(text, toolbar, rt::rtfRight, key);
    } else if (key == QLatin1String("Bullets")) {
        toggle(
            toolbar, key, [&] { return text.SelBullet(); },
            [&](bool on) { text.setSelBullet(on); });
    }
}

int lineBudgetPerPage()
{
    // The fallback used when the setting is absent, is not a number, or rounds to a value outside
    // 1 to 32767.
    constexpr int kDefault = 43;
    bool ok = false;
    const double value = platform::settings::GetSetting(
                             QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("RESULTENTRY"),
                             QStringLiteral("TOTALLINEBREAKSPERPAGE"), QString::number(kDefault))
                             .trimmed()
                             .toDouble(&ok);
    if (!ok)
        return kDefault;
    // The value is rounded to the nearest whole number: 20.6 gives 21, while 0.4 gives 0 and so
    // falls back to 43.
    const long long rounded = std::llround(value);
    return rounded >= 1 && rounded <= 32767 ? int(rounded) : kDefault;
}

int pageOfLine(int lineIndex, int budget)
{
    if (budget < 1 || lineIndex < budget)
        return 1;
    return lineIndex / budget + (lineIndex % budget == 0 ? 0 : 1);
}

} // namespace results::templates
