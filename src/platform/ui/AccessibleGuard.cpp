#include "AccessibleGuard.h"

#include "Label.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

namespace {

// Qt blocks every window but the modal one and those that belong to it; pop-ups and tool tips
// never.
bool blockedByModal(const QWidget& widget)
{
    const QWidget* top = widget.window();
    const Qt::WindowType type = top->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return false;
    const QWindow* modal = QGuiApplication::modalWindow();
    const QWindow* own = top->windowHandle();
    return modal && own && modal != own && !modal->isAncestorOf(own, QWindow::IncludeTransients);
}

// The menus, menu bars and tool bars a menu item stands in.
QList<QWidget*> ownersOf(const QAction& action)
{
    QList<QWidget*> owners;
    for (QObject* object : action.associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(object))
            owners.append(widget);
    }
    return owners;
}

// An item of a closed menu is chosen by opening the menu first: it is as usable as the item
// that opens the menu.
bool usableItem(const QAction& action, int depth = 0)
{
    if (!action.isEnabled() || !action.isVisible() || depth > 16)
        return false;
    const QList<QWidget*> owners = ownersOf(action);
    return std::any_of(owners.begin(), owners.end(), [depth](const QWidget* owner) {
        const auto* menu = qobject_cast<const QMenu*>(owner);
        return menu && !menu->isVisible() ? usableItem(*menu->menuAction(), depth + 1)
                                          : usableByPerson(owner);
    });
}

// Whether the item is on screen, or in a menu that its item on screen opens.
bool shownItem(const QAction& action, int depth = 0)
{
    if (!action.isVisible() || depth > 16)
        return false;
    const QList<QWidget*> owners = ownersOf(action);
    return std::any_of(owners.begin(), owners.end(), [depth](const QWidget* owner) {
        const auto* menu = qobject_cast<const QMenu*>(owner);
        return menu && !menu->isVisible() ? shownItem(*menu->menuAction(), depth + 1)
                                          : owner->isVisible();
    });
}

bool usableObject(const QObject* object)
{
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return usableByPerson(widget);
    if (const auto* action = qobject_cast<const QAction*>(object))
        return usableItem(*action);
    return true;
}

// What a control is, as Qt's own interface would say it.
QAccessible::Role roleShown(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->isCheckable())
            return button->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return QAccessible::EditableText;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return QAccessible::SpinBox;
    if (qobject_cast<const QComboBox*>(w))
        return QAccessible::ComboBox;
    if (qobject_cast<const QScrollBar*>(w))
        return QAccessible::ScrollBar;
    if (qobject_cast<const QAbstractSlider*>(w))
        return QAccessible::Slider;
    if (qobject_cast<const QProgressBar*>(w))
        return QAccessible::ProgressBar;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    if (qobject_cast<const QGroupBox*>(w))
        return QAccessible::Grouping;
    if (qobject_cast<const QTabBar*>(w))
        return QAccessible::PageTabList;
    if (qobject_cast<const QTableView*>(w))
        return QAccessible::Table;
    if (qobject_cast<const QTreeView*>(w))
        return QAccessible::Tree;
    if (qobject_cast<const QListView*>(w))
        return QAccessible::List;
    if (qobject_cast<const QMenuBar*>(w))
        return QAccessible::MenuBar;
    if (qobject_cast<const QMenu*>(w))
        return QAccessible::PopupMenu;
    if (qobject_cast<const QToolBar*>(w))
        return QAccessible::ToolBar;
    if (qobject_cast<const QStatusBar*>(w))
        return QAccessible::StatusBar;
    return QAccessible::Client;
}

// The caption a button, label or frame shows, where nothing else names it.
QString captionShown(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return captionWithoutAccessKeys(button->text());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        QString text = label->text();
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        return label->buddy() ? captionWithoutAccessKeys(text) : text;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        return captionWithoutAccessKeys(group->title());
    return {};
}

// The value a box, list or bar shows on screen (a password box's only as its stars).
QString valueShown(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
        if (line->echoMode() == QLineEdit::Normal)
            return line->text();
        return line->echoMode() == QLineEdit::NoEcho ? QString()
                                                     : QString(line->text().size(), u'*');
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(w))
        return edit->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(w))
        return QString::number(slider->value());
    if (const auto* bar = qobject_cast<const QProgressBar*>(w))
        return QString::number(bar->value());
    return {};
}

// The face of a widget a person cannot use now.
class InertWidgetFace : public QAccessibleWidget {
public:
    explicit InertWidgetFace(QWidget* widget) : QAccessibleWidget(widget, roleShown(widget)) {}

    // A button may be made one that stays pressed after its face was made.
    QAccessible::Role role() const override { return roleShown(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (!shown())
            return {};
        if (t == QAccessible::Value)
            return valueShown(widget());
        // A button or label is named by what it says unless given a name, as Qt names it.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() &&
            (qobject_cast<const QAbstractButton*>(widget()) ||
             qobject_cast<const QLabel*>(widget())))
            return captionShown(widget());
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = captionShown(widget());
        return text;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // A read-only box says so, as its face does when it can be used.
        if (const auto* line = qobject_cast<const QLineEdit*>(widget())) {
            state.readOnly = line->isReadOnly();
            state.editable = !line->isReadOnly();
        }
        // Nothing of it answers a tool now.
        state.disabled = true;
        state.focusable = false;
        state.focused = false;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
            state.checkable = button->isCheckable();
            state.checked = button->isChecked();
        }
        return state;
    }
    int childCount() const override { return shown() ? QAccessibleWidget::childCount() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return shown() ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return shown() ? QAccessibleWidget::indexOfChild(child) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return shown() ? QAccessibleWidget::childAt(x, y) : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    // No action, text, value, table or selection: nothing a tool could change through.
    void* interface_cast(QAccessible::InterfaceType) override { return nullptr; }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}

private:
    bool shown() const { return widget()->isVisible(); }
};

// The face of a menu item a person cannot choose now.
class InertMenuItemFace : public QAccessibleObject {
public:
    explicit InertMenuItemFace(QAction* action) : QAccessibleObject(action) {}

    QWindow* window() const override
    {
        const QWidget* owner = firstOwner();
        return owner ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(firstOwner());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && shown() ? captionWithoutAccessKeys(action()->text())
                                                 : QString();
    }
    QAccessible::Role role() const override
    {
        return action() && action()->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.disabled = true;
        state.invisible = !shown();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType) override { return nullptr; }

private:
    QAction* action() const { return static_cast<QAction*>(object()); }
    QWidget* firstOwner() const
    {
        const QList<QWidget*> owners = action() ? ownersOf(*action()) : QList<QWidget*>();
        return owners.isEmpty() ? nullptr : owners.first();
    }
    bool shown() const { return action() && shownItem(*action()); }
};

// The program as a whole: its windows on screen, not those it keeps hidden (closed windows
// waiting for their next opening, windows kept for a user's return).
class ShownWindowsApplication : public QAccessibleApplication {
public:
    int childCount() const override { return int(shownWindows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QObjectList windows = shownWindows();
        return index >= 0 && index < windows.size()
                   ? QAccessible::queryAccessibleInterface(windows.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(shownWindows().indexOf(child->object())) : -1;
    }

private:
    static QObjectList shownWindows()
    {
        QObjectList windows;
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop ||
                !window->isVisible())
                continue;
            if (QAccessibleInterface* root = window->accessibleRoot(); root && root->object())
                windows.append(root->object());
        }
        return windows;
    }
};

bool isInert(QAccessibleInterface* face)
{
    return dynamic_cast<InertWidgetFace*>(face) || dynamic_cast<InertMenuItemFace*>(face);
}

// Follows every change that can make a widget or menu item usable or not (shown, hidden,
// enabled, disabled, moved to another window, blocked or freed by a modal window; an item
// changed, added or taken away) and drops each face made for the state it has left.
class UsabilityWatch : public QObject {
public:
    using QObject::QObject;

    // A face was made (or left to Qt to make) for the object as it is now.
    void faced(QObject* object)
    {
        const auto it = m_faced.find(object);
        if (it != m_faced.end()) {
            *it = true;
            return;
        }
        m_faced.insert(object, true);
        connect(object, &QObject::destroyed, this, [this, object] { m_faced.remove(object); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::ParentChange:
            if (watched->isWidgetType())
                recheckAll(static_cast<QWidget*>(watched));
            break;
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
            if (watched->isWidgetType()) {
                recheckAll(static_cast<QWidget*>(watched));
                // A modal window shown over another one was shown while that one was still the
                // modal window: its controls are usable only once it blocks the other.
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != watched)
                    recheckAll(modal);
            }
            break;
        case QEvent::ActionChanged:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
            if (auto* change = dynamic_cast<QActionEvent*>(event))
                recheckItem(change->action());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The widget, everything inside it and their menu items.
    void recheckAll(QWidget* widget)
    {
        if (m_faced.isEmpty())
            return;
        QList<QWidget*> widgets{widget};
        widgets += widget->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            recheck(w);
            for (QAction* action : w->actions())
                recheckItem(action);
        }
    }

    // The item, and the items of the closed menu it opens, which follow it.
    void recheckItem(QAction* action, int depth = 0)
    {
        recheck(action);
        const auto* menu = action ? action->menu<QMenu*>() : nullptr;
        if (!menu || menu->isVisible() || depth > 16)
            return;
        for (QAction* item : menu->actions())
            recheckItem(item, depth + 1);
    }

    void recheck(QObject* object)
    {
        if (!object || !m_faced.value(object))
            return;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        if (!face) {
            m_faced[object] = false;
            return;
        }
        if (isInert(face) != usableObject(object))
            return;
        // The face was made for the state the object has left: the next one asked for is made
        // for the state it is in.
        m_faced[object] = false;
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    }

    QHash<QObject*, bool> m_faced;
};

UsabilityWatch* g_watch = nullptr;

} // namespace

bool usableByPerson(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && !blockedByModal(*widget);
}

QAccessibleInterface* guardedFace(QObject* object)
{
    if (object == QCoreApplication::instance())
        return new ShownWindowsApplication;
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        // A window's own face follows its state itself (GuardedWindowFace).
        if (widget->isWindow())
            return nullptr;
        if (g_watch)
            g_watch->faced(object);
        return usableByPerson(widget) ? nullptr : new InertWidgetFace(widget);
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (g_watch)
            g_watch->faced(object);
        return usableItem(*action) ? nullptr : new InertMenuItemFace(action);
    }
    return nullptr;
}

void watchUsability()
{
    if (g_watch || !QCoreApplication::instance())
        return;
    g_watch = new UsabilityWatch(QCoreApplication::instance());
    QObject::connect(g_watch, &QObject::destroyed, [] { g_watch = nullptr; });
    QCoreApplication::instance()->installEventFilter(g_watch);
    // A face of the program made before the watch lists every window, hidden ones too: the next
    // one asked for lists those on screen.
    QAccessibleInterface* program =
        QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    if (program && !dynamic_cast<ShownWindowsApplication*>(program))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(program));
}

GuardedWindowFace::GuardedWindowFace(QWidget* window, QAccessible::Role role)
    : QAccessibleWidget(window, role)
{
}

QString GuardedWindowFace::text(QAccessible::Text t) const
{
    return widget()->isVisible() ? QAccessibleWidget::text(t) : QString();
}

int GuardedWindowFace::childCount() const
{
    return widget()->isVisible() ? QAccessibleWidget::childCount() : 0;
}

QAccessibleInterface* GuardedWindowFace::child(int index) const
{
    return widget()->isVisible() ? QAccessibleWidget::child(index) : nullptr;
}

int GuardedWindowFace::indexOfChild(const QAccessibleInterface* child) const
{
    return widget()->isVisible() ? QAccessibleWidget::indexOfChild(child) : -1;
}

QAccessibleInterface* GuardedWindowFace::childAt(int x, int y) const
{
    return widget()->isVisible() ? QAccessibleWidget::childAt(x, y) : nullptr;
}

QAccessibleInterface* GuardedWindowFace::focusChild() const
{
    return widget()->isVisible() ? QAccessibleWidget::focusChild() : nullptr;
}

QStringList GuardedWindowFace::actionNames() const
{
    return usableByPerson(widget()) ? QAccessibleWidget::actionNames() : QStringList();
}

void GuardedWindowFace::doAction(const QString& action)
{
    if (usableByPerson(widget()))
        QAccessibleWidget::doAction(action);
}

} // namespace platform::ui
