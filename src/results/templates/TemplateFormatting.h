#pragma once

#include <QString>

namespace platform::ui {
class CommonDialog;
class Toolbar;
} // namespace platform::ui
namespace platform::richtext {
class RichTextBox;
}

// The formatting toolbar of a template's text: its buttons, what each does to the selection of
// the rich text box, and the page and line of the caret against a line budget per page.
namespace results::templates {

// Adds the buttons, keyed "Font", "Bold", "Italic", "Underline", "Image", "Color",
// "Lowercase", "Uppercase", "AlignLeft", "AlignCenter", "AlignRight", "Bullets", with their
// tool tips.
void setUpFormattingToolbar(platform::ui::Toolbar& toolbar);

// Runs the action of the button `key` on the selection of `text`; a key of no action ("Image"
// or an unknown one) does nothing. A toggle (bold, italic, underline, bullets) on a selection
// whose formatting is mixed changes nothing and leaves its button as it was. The font and colour
// dialogs answer a cancel by changing nothing; other dialog errors go to the caller.
void applyFormattingButton(const QString& key, platform::richtext::RichTextBox& text,
                           platform::ui::Toolbar& toolbar, platform::ui::CommonDialog& dialog);

// The lines the page display counts per page: the registry's "VANTORDEDUVUROZ" "RESULTENTRY"
// "TOTALLINEBREAKSPERPAGE", 43 when it is missing, not a number, or not from 1 to 32767.
int lineBudgetPerPage();

// The page (from 1) on which line `lineIndex` (from 0) stands with `budget` lines a page: an
// exact multiple of the budget still belongs to the page before (line 43 of 43 a page is on
// page 1, line 44 on page 2).
int pageOfLine(int lineIndex, int budget);

} // namespace results::templates
