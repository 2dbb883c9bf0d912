/*
 * Keeps a window's controls, menus, tab order and focus, and routes key presses to its handlers.
 * Controls and menus register themselves through add/remove calls, which feed the lookups, the tab
 * order and the default, cancel and Escape buttons. Focus moves go through moveFocus, which raises
 * Validate, LostFocus and GotFocus in that order and uses m_movingFocus so that focusArrived
 * ignores the focus changes Qt reports meanwhile. Key events arrive in handleKeyPress and
 * handleKeyRelease, which check after every handler whether the window is still loaded, since a
 * handler may unload it.
 */
#include "FormWindow.h"

#include "Accessibility.h"
#include "ControlArray.h"
#include "Control.h"
#include "Host.h"
#include "Keys.h"
#include "Menu.h"
#include "Screen.h"
#include "Twips.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/SoftAssert.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

namespace {

// The old controls always drew their focus frame; Qt's styles draw it only once the keyboard has
// moved the focus in the window.
void showFocus(QWidget* window)
{
    window->setAttribute(Qt::WA_KeyboardFocusChange);
}

// Whether the keyboard is in the control's widget or one of its parts.
bool holdsKeyboard(const Control& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control.widget() || control.keyboardParts().contains(focused));
}

} // namespace

Control* Form::ActiveControl() const
{
    // Unlike namedControl, touching this loads the window first.
    touch();
    return m_activeControl;
}

QList<Control*> Form::Controls() const
{
    touch();
    return m_controls;
}

Control* Form::namedControl(const QString& name, int index) const
{
    // An empty name matches nothing, so unnamed controls are never found. Otherwise the first
    // control in creation order with that name and index wins; index -1 matches only controls
    // outside arrays.
    if (name.isEmpty())
        return nullptr;
    for (Control* control : m_controls) {
        if (control->Name() == name && control->Index() == index)
            return control;
    }
    return nullptr;
}

Menu* Form::namedMenu(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (Menu* menu : m_menus) {
        if (menu->Name() == name)
            return menu;
    }
    return nullptr;
}

void Form::PopupMenu(Menu& menu)
{
    touch();
    // showPopupMenu gives the chosen item, or nullptr when the menu was dismissed, so Click is
    // raised only for a real choice.
    if (Menu* chosen = showPopupMenu(*this, menu))
        chosen->Click();
}

void Form::focusNextControl(bool forward)
{
    touch();
    // A control of several parts first moves among its own parts; only when it has no further part
    // does the focus leave it.
    if (m_activeControl && m_activeControl->isReachable() &&
        m_activeControl->focusNextPart(forward))
        return;
    Control* next = nextInTabOrder(m_activeControl, forward);
    // Shift+Tab comes into a control of several parts at its last part.
    if (next && moveFocus(next) && !forward && m_activeControl == next) {
        const qsizetype parts = next->keyboardParts().size();
        // Stepping forward from the first part lands on the last one; the bound of one step per
        // part keeps the loop finite even if focusNextPart never answers false.
        for (qsizetype i = 0; i < parts && next->focusNextPart(true); ++i) {
        }
    }
}

bool Form::focusFirstControl()
{
    touch();
    Control* first = nextInTabOrder(nullptr, true);
    return first && moveFocus(first);
}

void Form::Refresh()
{
    touch();
    m_window->repaint();
}

QWidget* Form::window() const
{
    return m_window.get();
}

QWidget* Form::clientArea() const
{
    return m_client;
}

QMenuBar* Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(m_window.get());
        m_menuBar->setNativeMenuBar(false);
        // The bar is not native, so it sits inside the window's own layout, which this cast
        // requires to be a QVBoxLayout.
        static_cast<QVBoxLayout*>(m_window->layout())->setMenuBar(m_menuBar);
    }
    return m_menuBar;
}

void Form::updateMenuBar()
{
    if (!m_menuBar)
        return;
    // The bar shows only while at least one top-level menu is visible; submenus do not count.
    const bool any = std::any_of(m_menus.begin(), m_menus.end(), [](const Menu* menu) {
        return !menu->parentMenu() && menu->m_visible;
    });
    m_menuBar->setVisible(any);
}

void Form::addControl(Control* control)
{
    m_controls.append(control);
    m_tabOrder.append(control);
}

void Form::removeControl(Control* control)
{
    // Every reference to the control is dropped, so no focus, default, cancel or Escape pointer is
    // left to a control that is gone.
    m_controls.removeAll(control);
    m_tabOrder.removeAll(control);
    m_controlDesign.erase(control);
    if (m_activeControl == control)
        m_activeControl = nullptr;
    if (m_defaultButton == control)
        m_defaultButton = nullptr;
    if (m_cancelButton == control)
        m_cancelButton = nullptr;
    if (m_escapeButton == control)
        m_escapeButton = nullptr;
}

void Form::addArray(ControlArrayBase* array)
{
    m_arrays.append(array);
}

void Form::removeArray(ControlArrayBase* array)
{
    m_arrays.removeAll(array);
}

void Form::addMenu(Menu* menu)
{
    m_menus.append(menu);
}

void Form::removeMenu(Menu* menu)
{
    m_menus.removeAll(menu);
    m_menuDesign.erase(menu);
}

void Form::setDefaultButton(Control* button, bool on)
{
    // Turning off a button that is not the current default leaves the current one in place.
    if (on)
        m_defaultButton = button;
    else if (m_defaultButton == button)
        m_defaultButton = nullptr;
}

void Form::setCancelButton(Control* button, bool on)
{
    if (on)
        m_cancelButton = button;
    else if (m_cancelButton == button)
        m_cancelButton = nullptr;
}

Control* Form::defaultButton() const
{
    return m_defaultButton;
}

Control* Form::cancelButton() const
{
    return m_cancelButton;
}

int Form::tabIndexOf(const Control* control) const
{
    return int(m_tabOrder.indexOf(const_cast<Control*>(control)));
}

void Form::moveInTabOrder(Control* control, int index)
{
    m_tabOrder.removeAll(control);
    // The clamp uses the size after removal: with 3 controls, index 10 becomes 2, which is the
    // end.
    m_tabOrder.insert(std::clamp(index, 0, int(m_tabOrder.size())), control);
}

Control* Form::nextInTabOrder(Control* from, bool forward) const
{
    const int count = int(m_tabOrder.size());
    if (count == 0)
        return nullptr;
    // Without a starting control, forward starts just before index 0 and backward just after the
    // last index.
    const int start = from ? int(m_tabOrder.indexOf(from)) : (forward ? -1 : count);
    for (int step = 1; step <= count; ++step) {
        // Wraps both ways: with count 4, going backward from index 1 gives (0%4+4)%4 = 0, then
        // (-1%4+4)%4 = 3. Each entry is examined at most once, and the starting control itself is
        // never returned.
        const int i = ((forward ? start + step : start - step) % count + count) % count;
        Control* candidate = m_tabOrder.at(i);
        if (candidate != from && candidate->m_tabStop && candidate->canTakeFocus() &&
            candidate->isReachable())
            return candidate;
    }
    return nullptr;
}

bool Form::moveFocus(Control* target)
{
    if (!target || !isLoaded())
        return false;
    if (target == m_activeControl) {
        // Qt reports nothing when the focus stays, so the event below is sent only when the
        // keyboard was already here; otherwise Qt's own focus change informs assistive tools.
        const bool kept = holdsKeyboard(*target);
        giveKeyboard(*target);
        showFocus(m_window.get());
        // Qt tells assistive tools of nothing when the focus stays where it is; a box that
        // moved over another cell under its new name is a new place to a reader all the same.
        if (kept && QAccessible::isActive()) {
            QAccessibleEvent focus(target->widget(), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return true;
    }
    if (!target->canTakeFocus() || !target->isReachable())
        return false;
    Control* old = m_activeControl;
    m_movingFocus = true;
    // Validate runs only when the target causes validation. If it cancels, or moves the focus
    // itself, the move stops, and the result says whether the focus ended on the target anyway.
    if (old && target->m_causesValidation) {
        bool cancel = false;
        old->Validate(cancel);
        if (cancel || m_activeControl != old) {
            if (cancel && old->widget())
                old->widget()->setFocus(Qt::OtherFocusReason);
            m_movingFocus = false;
            return m_activeControl == target;
        }
    }
    // Cleared before LostFocus, so a handler that moves the focus shows up as a non-null active
    // control afterwards.
    m_activeControl = nullptr;
    if (old)
        old->LostFocus();
    if (m_activeControl || !isLoaded()) {
        // LostFocus put the focus somewhere itself (often back where it was).
        m_movingFocus = false;
        return m_activeControl == target;
    }
    m_activeControl = target;
    giveKeyboard(*target);
    showFocus(m_window.get());
    // Cleared before GotFocus, so a focus move made by these handlers goes through focusArrived as
    // usual.
    m_movingFocus = false;
    target->onFocus();
    target->GotFocus();
    return true;
}

void Form::giveKeyboard(Control& control)
{
    QWidget* w = control.widget();
    if (!w)
        return;
    // Read as it stands now: a box over a grid is named by the column it is placed in.
    nameForAccessibility(control);
    // A click on one part of a control of several (the edit of a date box) keeps the keyboard
    // where it went.
    QWidget* focused = QApplication::focusWidget();
    // A disabled widget holding the focus does not count: the keyboard is still moved into the
    // control.
    if (focused && focused->isEnabled() &&
        (focused == w || control.keyboardParts().contains(focused)))
        return;
    w->setFocus(Qt::OtherFocusReason);
}

void Form::focusArrived(Control* control)
{
    if (m_movingFocus || control == m_activeControl || !isLoaded())
        return;
    moveFocus(control);
}

Menu* Form::menuForKey(const QKeyEvent& event) const
{
    const QKeySequence pressed(event.keyCombination());
    for (Menu* menu : m_menus) {
        // Menus are checked in registration order; the first available item with this shortcut
        // takes the key.
        if (!menu->shortcut().isEmpty() && menu->shortcut() == pressed && menu->isAvailable())
            return menu;
    }
    return nullptr;
}

bool Form::handleKeyPress(Control* control, QObject* watched, QKeyEvent* event)
{
    if (!isLoaded())
        return false;
    // Tab, Enter and the control's own Escape handling act only without Ctrl or Alt; Shift still
    // counts as plain.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && plain) {
        focusNextControl(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (Menu* menu = menuForKey(*event)) {
        menu->Click();
        return true;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && plain && control && control->pressesOnEnter()) {
        control->press();
        return true;
    }
    if (event->key() == Qt::Key_Escape && plain && control && control->dismissesOnEscape()) {
        control->dismiss();
        return true;
    }
    if (enter && plain && m_defaultButton && m_defaultButton->isReachable()) {
        m_defaultButton->press();
        return true;
    }
    if (event->key() == Qt::Key_Escape && m_cancelButton && m_cancelButton->isReachable()) {
        m_cancelButton->press();
        return true;
    }

    const int shift = shiftFromQt(event->modifiers());
    int keyCode = keyCodeFromQt(event->key(), event->modifiers());
    if (keyCode != 0) {
        // With KeyPreview, or when no control has the focus, the window's KeyDown runs first;
        // setting KeyCode to 0 keeps the key from the control.
        if (m_keyPreview || !control)
            runHandler([&] { Form_KeyDown(keyCode, shift); });
        // A handler may have unloaded the window; the key is then consumed and nothing more runs.
        if (!isLoaded())
            return true;
        if (keyCode != 0 && control)
            control->KeyDown(keyCode, shift);
        if (!isLoaded())
            return true;
    }

    const int typed = keyAsciiFromEvent(*event);
    if (typed == 0)
        return false;
    int keyAscii = typed;
    if (m_keyPreview || !control)
        runHandler([&] { Form_KeyPress(keyAscii); });
    if (!isLoaded())
        return true;
    if (keyAscii != 0 && control)
        control->KeyPress(keyAscii);
    if (!isLoaded())
        return true;
    // A key filter refuses characters: Ctrl+A, which a KeyPress sees as character 1, still
    // selects the box's text.
    if (keyAscii == 0)
        return !(control && event->matches(QKeySequence::SelectAll));
    // Reached only when nothing above took Escape, and when both the KeyDown and KeyPress handlers
    // left it as it was.
    if (event->key() == Qt::Key_Escape && keyAscii == 27 && keyCode != 0 && m_closesOnEscape) {
        // Through the window's own way of closing, so its questions are still asked.
        if (m_escapeButton && m_escapeButton->isReachable())
            m_escapeButton->press();
        else
            Unload(vbFormControlMenu);
        return true;
    }
    // A handler replaced the character: the control types the new one instead of letting Qt
    // deliver the original.
    if (keyAscii != typed && control) {
        control->typeCharacter(watched, *event, keyAscii);
        return true;
    }
    // Unchanged keys go back to Qt, so the widget handles them as usual.
    return false;
}

bool Form::handleKeyRelease(Control* control, QKeyEvent* event)
{
    if (!isLoaded())
        return false;
    int keyCode = keyCodeFromQt(event->key(), event->modifiers());
    if (keyCode == 0)
        return false;
    const int shift = shiftFromQt(event->modifiers());
    if (m_keyPreview || !control)
        runHandler([&] { Form_KeyUp(keyCode, shift); });
    if (keyCode != 0 && control && isLoaded())
        control->KeyUp(keyCode, shift);
    // The release is never consumed, so the widget still receives it.
    return false;
}

void Form::typePasted(Control* control, const QString& keys)
{
    for (const QChar c : keys) {
        // Pasting stops as soon as the window unloads or a handler moves the focus to another
        // control.
        if (!isLoaded() || m_activeControl != control)
            return;
        int keyAscii = c.unicode();
        if (m_keyPreview)
            runHandler([&] { Form_KeyPress(keyAscii); });
        // A character that either handler set to 0 is skipped; the rest of the text is still
        // typed.
        if (keyAscii != 0 && isLoaded())
            control->KeyPress(keyAscii);
        if (keyAscii != 0 && isLoaded())
            control->typePasted(keyAscii);
    }
}

} // namespace platform::ui
