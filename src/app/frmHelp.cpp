/*
 * Builds and shows the "Shortcut Keys" window. The constructor lays out two tabs and fills each
 * with a twelve-row table from kMainScreen and kResultEntry, drawn as three label arrays that
 * share one running index. Form_Load repaints the banded window from the department's scheme only
 * when that scheme is switched on; otherwise the colours set in the constructor stay. Escape
 * closes the window whether the form's key preview or the tab control receives it.
 */
#include "frmHelp.h"

#include <department/RadioSetup.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>

namespace app {

RIS_WINDOW_CLASS(frmHelp);

namespace scheme = shared::scheme;

namespace {

// One row of a shortcut table: the key's text and what it does, both read as Latin-1 when the
// labels are made.
struct KeyRow {
    const char* key;
    const char* description;
};

const KeyRow kMainScreen[] = {
    {"F1", "View Shortcut Keys"},
    {"F2", "Pharmacy Request Entry"},
    {"F3", "CSS Request Entry"},
    {"F4", "In- Patient Request Entry"},
    {"F5", "Out - Patient Request Entry"},
    {"F6", "Assessment Entry"},
    {"F7", "Pending Request"},
    {"F8", "Request Cancellation"},
    {"F9", "Request Status"},
    {"F11", "Result Entry"},
    {"F12", "Result Inquiry/ Retrieval"},
    {"Ctrl + L", "Patient's Ledger"},
};

const KeyRow kResultEntry[] = {
    {"F1", "View Shortcut Keys"},
    {"F2", "Direct Print / Verify"},
    {"F3", "Save / Verify"},
    {"F4", "Print / Verify"},
    {"F5", "Save Only"},
    {"F6", "Save / Print"},
    {"F7", "View Previous Result"},
    {"F8", "Coded Interpretation"},
    {"F9", "View Remarks"},
    {"F11", "To Enlarge Result Entry"},
    {"F12", "Show the list of Patients"},
    {"Ctrl + V", "Result Verification"},
};

// The designed colours, which stay on screen whenever the department's colour scheme is off.
constexpr ui::OleColor kDesignedBack = 0xC0FFFF;
constexpr ui::OleColor kDesignedBand = 0x808080;

} // namespace

frmHelp::frmHelp()
{
    setCaption(QStringLiteral("Shortcut Keys"));
    setBorderStyle(ui::vbFixedDialog);
    setKeyPreview(true);
    Move(0, 0, 6705, 5640);
    setBackColor(kDesignedBack);
    Shape2.setFillStyle(0);
    Shape2.setFillColor(kDesignedBand);
    Shape2.setBorderColor(kDesignedBand);
    Label6.setForeColor(ui::vbWhite);
    Label6.setBackStyle(0);
    SSTab1.setTabCaption(0, QStringLiteral("Main Screen"));
    SSTab1.setTabCaption(1, QStringLiteral("Result Entry/Retrieval"));
    for (ui::Frame* frame : {&Frame1, &Frame2})
        frame->setBackColor(kDesignedBack);
    // The index runs across both tables so every control-array index is unique: 0-11 on Frame1,
    // then 12-23 on Frame2.
    int index = 0;
    for (const auto& [frame, rows] : {std::pair{&Frame1, kMainScreen}, {&Frame2, kResultEntry}}) {
        // Each table is read for exactly 12 rows, which is how many entries both arrays hold; rows
        // step down by 330, so row 3 sits at top 120 + 3 * 330 = 1110.
        for (int row = 0; row < 12; ++row, ++index) {
            const int top = 120 + row * 330;
            lblKey.add(index, frame, QString::fromLatin1(rows[row].key), {120, top, 1095, 255});
            lblEquals.add(index, frame, QStringLiteral("="), {1260, top, 255, 255});
            lblDescription.add(index, frame, QString::fromLatin1(rows[row].description),
                               {1560, top, 4575, 255});
        }
    }
    SSTab1.KeyDown.bind(this, &frmHelp::SSTab1_KeyDown);
}

void frmHelp::Form_Load()
{
    // With the scheme off nothing is repainted, and the constructor's designed colours remain.
    if (!department::radioSetup().SetupColorScheme)
        return;
    scheme::paintBandedWindow(*this, Shape2, {&Label6});
}

void frmHelp::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Clearing KeyCode stops Escape from being handled any further once the window unloads.
        KeyCode = 0;
        Unload();
    }
}

void frmHelp::SSTab1_KeyDown(int& KeyCode, int Shift)
{
    // Forwarded so that Escape also closes the window when the key event arrives through the tab
    // control.
    Form_KeyDown(KeyCode, Shift);
}

} // namespace app
