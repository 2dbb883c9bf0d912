/*
 * A picker for a fixed row of special characters, with one label per character in the Label1
 * control array. Pointing at a label highlights it and makes its character the answer in m_symbol.
 * A double-click or Select closes the window with that answer, while Close clears it first.
 * Form_Load clears the answer, so each showing starts with none.
 */
#include "frmSymbols.h"

#include <department/RadioSetup.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>

namespace results::editor {

RIS_WINDOW_CLASS(frmSymbols);

namespace {

constexpr ui::OleColor kNavy = 0x800000; // red 0, green 0, blue 128
constexpr ui::OleColor kWhite = 0xFFFFFF;

} // namespace

const QString& frmSymbols::symbols()
{
    static const QString all = QStringLiteral(
        "\u00BA\u00BC\u00BD\u00BE\u00B9\u00B2\u00B3\u00A7\u00D8\u00DF\u00A9\u00A3\u00D2\u00D1"
        "\u00F1\u00E6\u00AE");
    return all;
}

frmSymbols::frmSymbols()
{
    // Escape is tied to Command1, the button that clears the answer.
    setClosesOnEscape(true, &Command1);
    setCaption(QStringLiteral("Commonly Used Symbols "));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6780, 2160);
    Label6.setFontBold(true);
    for (int i = 0; i < int(symbols().size()); ++i) {
        // Each label is 375 twips wide but placed every 360, so neighbours overlap by 15. The
        // padding spaces in the caption are trimmed off again when it becomes the answer.
        ui::Label& label =
            Label1.add(i, &Frame1, QLatin1Char(' ') + symbols()[i] + QLatin1Char(' '),
                       {60 + 360 * i, 120, 375, 375});
        ui::Font font = label.Font();
        font.Name = QStringLiteral("Arial");
        font.Size = 14.25;
        label.setFont(font);
        label.setAlignment(ui::vbCenter);
    }
    // At first the others show the window's own colours; pointing makes them white.
    highlight(0);
    for (int i = 1; i < int(symbols().size()); ++i)
        Label1(i).setBackColor(ui::vbWindowBackground);
    Label1.MouseMove = [this](int Index, int, int, double, double) { Label1_MouseMove(Index); };
    Label1.DblClick = [this](int Index) { Label1_DblClick(Index); };
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    Command1.Click = [this] { Command1_Click(); };
}

void frmSymbols::Form_Load()
{
    m_symbol.clear();
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
}

void frmSymbols::highlight(int Index)
{
    for (int i = 0; i < int(symbols().size()); ++i) {
        ui::Label& label = Label1(i);
        const bool pointed = i == Index;
        label.setBackColor(pointed ? kNavy : kWhite);
        label.setForeColor(pointed ? kWhite : ui::vbWindowText);
    }
}

void frmSymbols::Label1_MouseMove(int Index)
{
    highlight(Index);
    m_symbol = Label1(Index).Caption().trimmed();
}

void frmSymbols::Label1_DblClick(int Index)
{
    m_symbol = Label1(Index).Caption().trimmed();
    Unload();
}

void frmSymbols::cmdSelect_Click()
{
    // The answer is whatever label the pointer last passed over, which may still be empty.
    Unload();
}

void frmSymbols::Command1_Click()
{
    m_symbol.clear();
    Unload();
}

} // namespace results::editor
