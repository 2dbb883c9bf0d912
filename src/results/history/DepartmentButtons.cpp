/*
 * Builds and lays out the header band, department buttons, list and text pane that the
 * result-history windows share. styleHistoryParts runs at construction and creates the buttons
 * through createHistoryButtons. showHistoryDepartments paints the parts with the colour scheme,
 * reveals the user's departments and deepens the band when a second row is needed.
 * fitHistoryLayout then places frames and panes under the band's current height on each resize.
 */
#include "DepartmentButtons.h"

#include <algorithm>

#include <department/DepartmentContext.h>
#include <shared/ColorScheme.h>
#include <department/RadioSetup.h>

namespace results::history {

department::DepartmentButtonRows historyButtonRows(int top)
{
    // Both the button layout and the row count in showHistoryDepartments use these numbers, so a
    // change here moves both.
    return {240, top, 780, 405, 780, 11, kSecondButtonRow};
}

void createHistoryButtons(ui::ControlArray<ui::OptionButton>& buttons, ui::Place place, int top)
{
    department::createDepartmentButtons(buttons, place, historyButtonRows(top));
    for (int i : buttons.indexes()) {
        ui::OptionButton& button = buttons(i);
        button.setForeColor(0xE0E0E0);
        button.setFontName(QStringLiteral("Arial"));
        button.setFontSize(12);
        button.setFontBold(true);
    }
}

void styleHistoryParts(ui::Form& window, const HistoryParts& p)
{
    p.header.setFillStyle(0);
    p.header.setFillColor(0x808080);
    p.header.setBorderColor(0x808080);
    p.title.setBackStyle(0);
    p.title.setForeColor(ui::vbWhite);
    p.title.setFontName(QStringLiteral("Arial"));
    p.title.setFontSize(14);
    p.title.setFontBold(true);
    // The buttons sit at top 660, inside the 1140-twip band. showHistoryDepartments counts rows
    // with the same top.
    createHistoryButtons(p.buttons, &window, 660);
    p.list.setFixedRows(1);
    p.list.setFixedCols(1);
    p.list.setSelectionMode(ui::flexSelectionByRow);
}

int showHistoryDepartments(const HistoryParts& p)
{
    namespace scheme = shared::scheme;
    if (department::radioSetup().SetupColorScheme) {
        if (const auto band = scheme::readColor(scheme::BandColor)) {
            p.header.setFillColor(*band);
            p.header.setBorderColor(*band);
            p.listFrame.setBorderColor(*band);
            p.textFrame.setBorderColor(*band);
            for (int i : p.buttons.indexes())
                p.buttons(i).setBackColor(*band);
        }
        if (const auto other = scheme::readColor(scheme::OtherColor))
            p.title.setForeColor(*other);
    }
    const int shown = department::showDepartments(p.buttons);
    // When the shown buttons need a second row, the band grows by 450 to 1590 twips.
    // fitHistoryLayout later reads this height to place everything beneath it.
    if (department::departmentButtonRows(shown, historyButtonRows(660)) > 1)
        p.header.setHeight(kBandHeight + kSecondButtonRow);
    return shown;
}

void fitHistoryLayout(const ui::Form& window, const HistoryParts& l)
{
    // A minimised window is not laid out, so the parts keep their last places.
    if (window.WindowState() == ui::vbMinimized)
        return;
    const int H = window.Height();
    const int W = window.Width();
    const int h = l.header.Height();
    // The list keeps its width; only its height follows the window.
    const int listWidth = l.list.Width();
    l.header.setWidth(W);
    // Every width and height is floored at 300 twips, so a small window never gets a zero or
    // negative size.
    const auto fit = [](int twips) { return std::max(twips, 300); };
    l.listFrame.Move(l.listFrame.Left(), h + 120, l.listFrame.Width(), fit(H - h - 800));
    l.list.Move(l.list.Left(), h + 180, listWidth, fit(H - h - 1200));
    // Example: in a window 16500 wide with a list 7995 wide, the text frame gets 16500 - 7995 -
    // 700 = 7805 twips. With H 8400 and band 1140, its height is 8400 - 1140 - 800 = 6460.
    l.textFrame.Move(l.textFrame.Left(), h + 120, fit(W - listWidth - 700), fit(H - h - 800));
    // The text sits inside its frame, smaller by the two insets. frmPrevious's insets of 300 and
    // 200 give 7505 x 6260 at the design size.
    l.text.Move(l.text.Left(), h + 180, fit(W - listWidth - 700 - l.textWidthInset),
                fit(H - h - 800 - l.textHeightInset));
}

} // namespace results::history
