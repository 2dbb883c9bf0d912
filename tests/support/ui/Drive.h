#pragma once

#include <platform/ui/Constants.h>

#include <QImage>
#include <QString>

#include <ostream>

namespace platform::ui {
class ComboBox;
class Control;
class Form;
class ListBox;
class Menu;
class Timer;
} // namespace platform::ui

// Test helpers that drive windows through the same Qt events a person's input makes, so the
// controls' and windows' key, mouse and focus handling runs as it does for a person. A helper
// that asks for something a person could not do (click a hidden or disabled control, choose a
// disabled menu item, tick a stopped timer) fails the test.
namespace platform::ui::tests {

// Moves the focus to the control as a click or Tab would (Validate of the control left may
// refuse); returns whether the control has the focus afterwards.
bool focus(Control& control);
// Focuses the control, then types the text key by key (KeyDown, KeyPress, KeyUp each).
void type(Control& control, const QString& text);
// Presses one key (vbKeyReturn, vbKeyTab, vbKeyEscape, vbKeyF2, vbKeyX with vbCtrlMask...) in
// the control that has the focus, or in the window when none has it.
void pressKey(Form& form, int keyCode, int shift = 0);
// Focuses the control, then presses the key in it.
void pressKey(Control& control, int keyCode, int shift = 0);
// Puts the text on the clipboard, focuses the control and pastes with Ctrl+V.
void paste(Control& control, const QString& text);
void click(Control& control, int button = vbLeftButton);
// Runs the control's Click handler as code does (a timer, the end of a log-in), where a person's
// press would be refused: its window under a pick list or a message box.
void clickByCode(Control& control);
void doubleClick(Control& control);
// Picks an item of the list as a person does with the mouse (focus first).
void choose(ComboBox& combo, int index);
void choose(ListBox& list, int index);
// Chooses the menu item as a person does from the menu bar.
void click(Menu& item);
// One interval of a running timer passes.
void tick(Timer& timer);
// The title-bar close box of the window.
void closeBox(Form& form);
// A picture of the window as drawn now.
QImage grab(Form& form);

} // namespace platform::ui::tests

// Lets test failures show texts readably.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
