#pragma once

#include <QString>
#include <QStringList>

class QAccessibleInterface;
class QObject;
class QWidget;

// What a tool on the accessibility bus (a screen reader, or any other program of the desktop's
// user) can do to the program: the bus calls exactly these interfaces Qt gives for each widget
// and menu item.
namespace platform::ui::tests {

// The face Qt gives the object to assistive tools; a menu item's as its menu bar or menu lists
// it.
QAccessibleInterface* faceOf(QObject* object);

// The actions a tool is offered through the face now: none while a person could not act.
QStringList actionsOf(QAccessibleInterface* face);

// Everything a tool may try through the face: each action it offers and the usual ones whether
// offered or not (press, toggle, focus, show the menu), the text set through the editable text
// and through the value, a value set, a row of a table selected. A pressed button clicks, and a
// chosen menu item is chosen, a moment later (letPressesThrough).
void tryEverything(QAccessibleInterface* face, const QString& text = QStringLiteral("LIM"));
void tryEverything(QObject* object, const QString& text = QStringLiteral("LIM"));

// Runs events until every button a tool pressed has clicked and every menu item it chose has
// been chosen.
void letPressesThrough();

// What a screen reader was told to speak of its own: the notifications the program's windows
// (or the one given) show now, once the announcements waiting for the focus to settle were told.
QStringList notificationsShown(const QWidget* in = nullptr);
// What the window system does when a window closes over another: the other becomes the active
// window and the focus goes back to `box` in it.
void focusBackIn(QWidget& box);

} // namespace platform::ui::tests
