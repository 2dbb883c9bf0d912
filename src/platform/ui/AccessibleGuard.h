#pragma once

#include <QAccessibleWidget>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace platform::ui {

// Assistive tools (a screen reader, or any program of the same desktop user on the
// accessibility bus) may do with a control only what a person could do with it now.
//
// Qt's own interfaces act on their widget whatever its state: they set the text of a hidden or
// disabled box and press a button of a window that a modal window blocks. So a widget or menu
// item a person cannot use now (hidden, disabled, or in a window behind a modal one) gets an
// inert face instead: what it is and, while it is on screen, what it shows; no action, no text
// or value set, no selection, no focus. A hidden one shows nothing at all, and the program's
// hidden windows are left out of its list of windows. Each face is made for the state its
// widget is in and dropped as soon as that state changes, so no face outlives the state it was
// made for: a tool may address any face by its number, not only through the tree.

// Whether a person could act on the widget now: shown with its containers, enabled with them,
// and in a window that no modal window blocks.
bool usableByPerson(const QWidget* widget);

// The inert face of an object a person cannot use now, or the program's face that lists only
// the windows on screen; nullptr where Qt's (or the window's own) face is the right one. The
// accessibility factory asks it first for every object.
QAccessibleInterface* guardedFace(QObject* object);

// Starts following the changes that make a control usable or not (once per program).
void watchUsability();

// The face of a top-level window, which lives as long as the window: while the window is
// hidden it shows nothing (no name, no children); while a person cannot use it, it does
// nothing.
class GuardedWindowFace : public QAccessibleWidget {
public:
    GuardedWindowFace(QWidget* window, QAccessible::Role role);
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
};

} // namespace platform::ui
