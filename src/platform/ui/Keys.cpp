/*
 * Translates between Qt key values and modifiers and the old toolkit's key codes, Shift masks and
 * KeyPress character codes. Letters and digits pass through unchanged, and keypad keys are told
 * apart by Qt::KeypadModifier. Everything else goes through kKeys, which is scanned linearly in
 * both directions. Several Qt keys share a code: Key_Tab and Key_Backtab, and Key_Return and
 * Key_Enter. For those, the reverse lookup gives the first Qt key listed.
 */
#include "Keys.h"

#include "Constants.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace platform::ui {

namespace {

// Keys whose old code differs from Qt's key value (letters and digits are the same).
constexpr std::array<std::pair<int, int>, 42> kKeys{{
    {Qt::Key_Backspace, vbKeyBack},
    {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital},
    {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},
    {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_F1, vbKeyF1},
    {Qt::Key_F2, vbKeyF2},
    {Qt::Key_F3, vbKeyF3},
    {Qt::Key_F4, vbKeyF4},
    {Qt::Key_F5, vbKeyF5},
    {Qt::Key_F6, vbKeyF6},
    {Qt::Key_F7, vbKeyF7},
    {Qt::Key_F8, vbKeyF8},
    {Qt::Key_F9, vbKeyF9},
    {Qt::Key_F10, vbKeyF10},
    {Qt::Key_F11, vbKeyF11},
    {Qt::Key_F12, vbKeyF12},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_Apostrophe, 222},
}};

} // namespace

int keyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Keypad keys are tried first, so keypad 5 (Qt::Key_5 with KeypadModifier) gives vbKeyNumpad0
    // + 5 rather than the digit's code. Keypad keys outside this switch fall through to the
    // ordinary mapping.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return vbKeyNumpad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return vbKeyMultiply;
        case Qt::Key_Plus:
            return vbKeyAdd;
        case Qt::Key_Minus:
            return vbKeySubtract;
        case Qt::Key_Period:
            return vbKeyDecimal;
        case Qt::Key_Slash:
            return vbKeyDivide;
        default:
            break;
        }
    }
    // Letters and digits need no table: Qt's value is returned as it is, so Qt::Key_A gives 65.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // These three keys are not in kKeys, so qtKeyFromKeyCode has no way back from their codes.
    switch (qtKey) {
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    default:
        break;
    }
    // The first matching entry wins. A key in no table gives 0.
    for (const auto& [qt, code] : kKeys) {
        if (qt == qtKey)
            return code;
    }
    return 0;
}

int qtKeyFromKeyCode(int keyCode)
{
    if ((keyCode >= vbKeyA && keyCode <= vbKeyZ) || (keyCode >= vbKey0 && keyCode <= vbKey9))
        return keyCode;
    // Numpad codes map back to the plain Qt digit without a modifier, so keypad and main-row
    // digits become the same Qt key.
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad9)
        return Qt::Key_0 + (keyCode - vbKeyNumpad0);
    // For a code shared by two Qt keys the first listed wins: vbKeyTab gives Qt::Key_Tab, and
    // vbKeyReturn gives Qt::Key_Return.
    for (const auto& [qt, code] : kKeys) {
        if (code == keyCode)
            return qt;
    }
    return Qt::Key_unknown;
}

int shiftFromQt(Qt::KeyboardModifiers modifiers)
{
    // Each Qt modifier sets its own bit, so Shift+Ctrl gives vbShiftMask | vbCtrlMask. Other
    // modifiers such as Meta are dropped.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

Qt::KeyboardModifiers qtModifiersFromShift(int shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & vbShiftMask)
        modifiers |= Qt::ShiftModifier;
    if (shift & vbCtrlMask)
        modifiers |= Qt::ControlModifier;
    if (shift & vbAltMask)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

int keyAsciiFromEvent(const QKeyEvent& event)
{
    // These keys are decided by the key rather than the event text. Tab and Backtab give 0,
    // meaning no character.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    // Ctrl+letter gives 1 to 26. For example, Ctrl+C gives Qt::Key_C - Qt::Key_A + 1 = 3.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    // Alt combinations, and keys with empty text, make no character.
    if (event.modifiers() & Qt::AltModifier)
        return 0;
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.at(0).unicode();
    // Only the first UTF-16 unit counts, and control characters below 32 give 0.
    return c >= 32 ? int(c) : 0;
}

} // namespace platform::ui
