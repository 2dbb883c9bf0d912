/*
 * Acts as an assistive tool driving the program through Qt's accessibility interfaces. faceOf
 * finds the interface for a widget or menu action, and tryEverything fires every action and value
 * call a tool could make. letPressesThrough and notificationsShown run the event loop so that
 * effects and announcements appear before the test checks them.
 */
#include "AssistiveTool.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>

namespace platform::ui::tests {

QAccessibleInterface* faceOf(QObject* object)
{
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object))
        return face;
    // A menu item's face is made when the menu bar or menu it stands in lists it.
    const auto* item = qobject_cast<QAction*>(object);
    // Each widget the action is associated with is searched child by child for the entry whose
    // object is the action. An object that is not a QAction skips the loop and gets nullptr.
    for (QObject* owner : item ? item->associatedObjects() : QList<QObject*>()) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(owner);
        for (int i = 0; list && i < list->childCount(); ++i) {
            if (QAccessibleInterface* child = list->child(i); child && child->object() == object)
                return child;
        }
    }
    return nullptr;
}

QStringList actionsOf(QAccessibleInterface* face)
{
    QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}

void tryEverything(QAccessibleInterface* face, const QString& text)
{
    if (!face)
        return;
    if (QAccessibleActionInterface* actions = face->actionInterface()) {
        // The usual actions are appended whether offered or not, so one already offered is done a
        // second time.
        QStringList names = actions->actionNames();
        names << QAccessibleActionInterface::pressAction()
              << QAccessibleActionInterface::toggleAction()
              << QAccessibleActionInterface::setFocusAction()
              << QAccessibleActionInterface::showMenuAction();
        for (const QString& name : names)
            actions->doAction(name);
    }
    if (QAccessibleEditableTextInterface* edit = face->editableTextInterface()) {
        edit->insertText(0, text);
        edit->replaceText(0, 0, text);
    }
    // Value 1 and row index 1 are fixed probes: any slider, spin box or table the face exposes is
    // moved off its first position.
    face->setText(QAccessible::Value, text);
    if (QAccessibleValueInterface* value = face->valueInterface())
        value->setCurrentValue(1);
    if (QAccessibleTableInterface* table = face->tableInterface())
        table->selectRow(1);
}

void tryEverything(QObject* object, const QString& text)
{
    tryEverything(faceOf(object), text);
}

void letPressesThrough()
{
    // A pressed button stays down until it clicks, a tenth of a second later on a quiet machine.
    const auto pressing = [] {
        const QList<QWidget*> widgets = QApplication::allWidgets();
        return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* w) {
            const auto* button = qobject_cast<const QAbstractButton*>(w);
            return button && button->isDown();
        });
    };
    // A menu item a tool chose is chosen once the events waiting are run.
    QCoreApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    // Waits at most five seconds, running events in 20 ms slices, so a button that never comes up
    // cannot hang the test.
    while (pressing() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QStringList notificationsShown(const QWidget* in)
{
    // Several passes give events posted by earlier events, such as focus-driven announcements, a
    // chance to run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QStringList told;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // With no window given, every top-level window is searched; otherwise only that one.
        if (in && top != in)
            continue;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            QAccessibleInterface* face =
                w->isVisible() ? QAccessible::queryAccessibleInterface(w) : nullptr;
            if (face && face->role() == QAccessible::Notification)
                told << face->text(QAccessible::Name);
        }
    }
    return told;
}

void focusBackIn(QWidget& box)
{
    QApplication::setActiveWindow(box.window());
    box.setFocus();
}

} // namespace platform::ui::tests
