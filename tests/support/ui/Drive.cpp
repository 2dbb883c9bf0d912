/*
 * Drives the program's controls the way a person would. Each helper checks that the control can be
 * reached, then sends synthetic Qt key or mouse events to the focused or targeted widget, or
 * triggers the list, menu or timer directly. Key helpers convert the program's key codes and shift
 * masks into Qt keys, modifiers and text. Failures go through gtest, and typing stops once a
 * window unloads.
 */
#include "Drive.h"

#include <platform/ui/ComboBox.h>
#include <platform/ui/Control.h>
#include <platform/ui/ErrorBarrier.h>
#include <platform/ui/ListBox.h>
#include <platform/ui/Form.h>
#include <platform/ui/Keys.h>
#include <platform/ui/Menu.h>
#include <platform/ui/Timer.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QListWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace platform::ui::tests {

namespace {

QWidget* keyTarget(Form& form)
{
    Control* active = form.ActiveControl();
    // Without an active control, or one with no widget of its own, keys go to the form's window.
    if (!active || !active->widget())
        return form.window();
    // The key goes where the keyboard is: the part of a control of several that has it (the
    // check box of a date box).
    QWidget* focused = QApplication::focusWidget();
    if (focused && active->keyboardParts().contains(focused))
        return focused;
    return active->widget();
}

// The text a key makes, as a keyboard would give it.
QString keyText(int qtKey, int keyCode, int shift)
{
    // Ctrl with a letter yields the matching control character: Ctrl+A gives code 1 and Ctrl+V
    // gives 22. Ctrl with any other key gives no text.
    if (shift & vbCtrlMask) {
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            return QString(QChar(qtKey - Qt::Key_A + 1));
        return {};
    }
    switch (keyCode) {
    case vbKeyReturn:
        return QStringLiteral("\r");
    case vbKeyBack:
        return QStringLiteral("\b");
    case vbKeyEscape:
        return QStringLiteral("\x1b");
    case vbKeyTab:
        return QStringLiteral("\t");
    case vbKeySpace:
        return QStringLiteral(" ");
    default:
        break;
    }
    // Letters are upper case only with Shift: Key_A alone gives "a". Digits give text only without
    // Shift, and every other key gives none.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QString(QChar(shift & vbShiftMask ? qtKey : qtKey - Qt::Key_A + 'a'));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 && !(shift & vbShiftMask))
        return QString(QChar(qtKey));
    return {};
}

void send(QWidget* target, QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers,
          const QString& text)
{
    QKeyEvent event(type, qtKey, modifiers, text);
    QApplication::sendEvent(target, &event);
}

void sendKey(Form& form, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!form.isLoaded()) {
        ADD_FAILURE() << "a key pressed in a window that is not loaded";
        return;
    }
    send(keyTarget(form), QEvent::KeyPress, qtKey, modifiers, text);
    // The key may have closed the window or moved the focus: the release goes where the
    // focus is now, if the window is still there.
    if (form.isLoaded())
        send(keyTarget(form), QEvent::KeyRelease, qtKey, modifiers, text);
}

void typeCharacter(Form& form, QChar ch)
{
    // Characters that fit no branch below, such as non-ASCII letters or control characters like
    // tab, are sent as Key_unknown with the character itself as text.
    int qtKey = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    if (ch.isLetter() && ch.unicode() < 128) {
        // An ASCII letter's key code is its upper-case code, as Qt::Key_A to Key_Z are. Shift
        // marks a capital, so 'b' sends Key_B alone and 'B' sends Key_B with Shift.
        qtKey = ch.toUpper().unicode();
        if (ch.isUpper())
            modifiers |= Qt::ShiftModifier;
    } else if (ch.unicode() < 128 && ch.unicode() >= 32) {
        qtKey = ch.unicode();
    } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
        sendKey(form, Qt::Key_Return, {}, QStringLiteral("\r"));
        return;
    }
    sendKey(form, qtKey, modifiers, QString(ch));
}

bool reachable(Control& control, const char* what)
{
    if (!control.Parent()->isLoaded()) {
        ADD_FAILURE() << what << ": the control's window is not loaded";
        return false;
    }
    if (!control.isReachable()) {
        ADD_FAILURE() << what << ": a person cannot reach " << control.Name().toStdString()
                      << " (hidden or disabled)";
        return false;
    }
    return true;
}

void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button)
{
    // Presses at the widget's centre, but a check or option box is hit at most 8 pixels in from
    // its left edge so the click lands on its mark.
    QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // Check and option boxes take clicks on their mark and caption only.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        at.setX(std::min(8.0, at.x()));
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The widget that takes mouse input: the viewport of a scrolling widget.
QWidget* mouseTarget(Control& control)
{
    QWidget* widget = control.widget();
    // Qt gives a scroll area's viewport this object name. Mouse input on a list or table goes to
    // the viewport rather than the frame.
    if (auto* area = widget->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")))
        return area;
    return widget;
}

Qt::MouseButton qtButton(int button)
{
    switch (button) {
    case vbRightButton:
        return Qt::RightButton;
    case vbMiddleButton:
        return Qt::MiddleButton;
    default:
        return Qt::LeftButton;
    }
}

} // namespace

bool focus(Control& control)
{
    if (!reachable(control, "focus"))
        return false;
    control.SetFocus();
    return control.Parent()->ActiveControl() == &control;
}

void type(Control& control, const QString& text)
{
    if (!reachable(control, "type"))
        return;
    if (!focus(control)) {
        ADD_FAILURE() << "type \"" << text.toStdString() << "\": the control did not get the focus";
        return;
    }
    Form& form = *control.Parent();
    // Stops quietly if a character closes the window, since the remaining characters would have
    // nowhere to go.
    for (QChar ch : text) {
        if (!form.isLoaded())
            return;
        typeCharacter(form, ch);
    }
}

void pressKey(Form& form, int keyCode, int shift)
{
    const int qtKey = qtKeyFromKeyCode(keyCode);
    int key = qtKey;
    Qt::KeyboardModifiers modifiers = qtModifiersFromShift(shift);
    // Shift+Tab is sent as Qt's Key_Backtab, as a keyboard delivers it. The text still comes from
    // the plain Tab key, "\t".
    if (keyCode == vbKeyTab && (shift & vbShiftMask))
        key = Qt::Key_Backtab;
    sendKey(form, key, modifiers, keyText(qtKey, keyCode, shift));
}

void pressKey(Control& control, int keyCode, int shift)
{
    if (!reachable(control, "pressKey"))
        return;
    if (!focus(control)) {
        ADD_FAILURE() << "pressKey: the control did not get the focus";
        return;
    }
    pressKey(*control.Parent(), keyCode, shift);
}

void paste(Control& control, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    // The clipboard is filled before the key so the control finds the text when Ctrl+V arrives.
    pressKey(control, vbKeyV, vbCtrlMask);
}

void click(Control& control, int button)
{
    if (!reachable(control, "click"))
        return;
    QWidget* target = mouseTarget(control);
    mouse(target, QEvent::MouseButtonPress, qtButton(button));
    // The press may change the control. The release is sent only if the control still has a widget
    // afterwards.
    if (control.widget())
        mouse(target, QEvent::MouseButtonRelease, qtButton(button));
}

void clickByCode(Control& control)
{
    // Skips the reachability check and sends no mouse events; the Click event is raised with
    // runHandler running its handler.
    control.Click.raiseBehind([](auto&& handler) { runHandler(handler); });
}

void doubleClick(Control& control)
{
    if (!reachable(control, "doubleClick"))
        return;
    QWidget* target = mouseTarget(control);
    mouse(target, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, Qt::LeftButton);
}

void choose(ComboBox& combo, int index)
{
    if (!focus(combo))
        return;
    auto* widget = static_cast<QComboBox*>(combo.widget());
    if (index < 0 || index >= widget->count()) {
        ADD_FAILURE() << "choose: the list has no item " << index;
        return;
    }
    // Both steps are needed because setCurrentIndex does not emit activated, while a person's pick
    // does.
    widget->setCurrentIndex(index);
    emit widget->activated(index);
}

void choose(ListBox& list, int index)
{
    if (!focus(list))
        return;
    auto* widget = static_cast<QListWidget*>(list.widget());
    if (index < 0 || index >= widget->count()) {
        ADD_FAILURE() << "choose: the list has no item " << index;
        return;
    }
    // In a multi-select list the pick toggles the row, as a click does; otherwise it replaces the
    // selection.
    widget->setCurrentRow(index, list.MultiSelect() ? QItemSelectionModel::Toggle
                                                    : QItemSelectionModel::ClearAndSelect);
}

void click(Menu& item)
{
    bool shown = item.Parent()->isLoaded();
    // Walks from the item up through its parent menus. Any hidden or disabled level, or an
    // unloaded window, makes the item one a person cannot choose.
    for (const Menu* up = &item; up && shown; up = up->parentMenu())
        shown = up->Visible() && up->Enabled();
    if (!shown) {
        ADD_FAILURE() << "click: a person cannot choose the menu item \""
                      << item.action()->text().toStdString() << "\"";
        return;
    }
    item.action()->trigger();
}

void tick(Timer& timer)
{
    if (!timer.running()) {
        ADD_FAILURE() << "tick: the timer is not running (Enabled " << timer.Enabled()
                      << ", Interval " << timer.Interval() << ")";
        return;
    }
    timer.elapse();
}

void closeBox(Form& form)
{
    form.window()->close();
}

QImage grab(Form& form)
{
    return form.window()->grab().toImage();
}

} // namespace platform::ui::tests
