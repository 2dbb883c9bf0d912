#pragma once

#include <Qt>

class QKeyEvent;

namespace platform::ui {

// The old toolkit's key code (vbKeyF2, vbKeyReturn, 65 for A...) of a Qt key; 0 when it has none.
int keyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a key code; Qt::Key_unknown when it has none.
int qtKeyFromKeyCode(int keyCode);
// The Shift argument of key and mouse events (vbShiftMask + vbCtrlMask + vbAltMask).
int shiftFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiersFromShift(int shift);
// The character code KeyPress receives for a key event (13 Enter, 8 Backspace, 27 Escape,
// 1..26 Ctrl+letter, the character's code otherwise); 0 when the key makes no character.
int keyAsciiFromEvent(const QKeyEvent& event);

} // namespace platform::ui
