/*
 * Wraps each accessibility face the program gives assistive tools in a GuardedFace, which lets
 * tools read a widget or menu item only while shown() holds and act on it only while usable()
 * holds. A face holds its wrapped interface, the gate object (a widget or an action) whose state
 * decides both tests, and a drop function it calls on the wrapped interface when destroyed. For a
 * menu item, both tests walk from the item through the menus it stands in, up through the item
 * that opens each closed menu. guardedFace picks a face for an object by its kind.
 * ShownWindowsApplication gives the program's face, listing only visible windows not hidden from
 * tools.
 */
#include "AccessibleGuard.h"

#include "AccessibleControls.h"

#include <QAccessibleObject>
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

namespace {

// Property set on a top-level window by hideFromTools and read by shownToTools and
// hiddenFromTools. Only its truth counts: hideFromTools clears it rather than storing false.
const char kHiddenFromTools[] = "risHiddenFromTools";

// Whether the widget is on screen with its containers and its window within tools' reach.
bool shownToTools(const QWidget& widget)
{
    // The flag is read from the widget's top-level window, so it only takes effect when set on
    // that window, not on an inner widget.
    return widget.isVisible() && !widget.window()->property(kHiddenFromTools).toBool();
}

// Qt blocks every window but the modal one and those that belong to it; pop-ups and tool tips
// never.
bool blockedByModal(const QWidget& widget)
{
    // Blocking is decided per top-level window, so any widget inside a blocked window is blocked.
    const QWidget* top = widget.window();
    const Qt::WindowType type = top->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return false;
    const QWindow* modal = QGuiApplication::modalWindow();
    const QWindow* own = top->windowHandle();
    // A null modal means no modal window is open, so nothing is blocked. A window with no native
    // handle yet also counts as not blocked. The modal window and its transient children belong to
    // it. Example: with modal dialog D over main window M, M's widgets are blocked, but a message
    // box whose transient parent is D is not.
    return modal && own && modal != own && !modal->isAncestorOf(own, QWindow::IncludeTransients);
}

// An item of a closed menu is chosen by opening the menu first: it is as usable as the item
// that opens the menu.
bool usableItem(const QAction& action, int depth = 0)
{
    // A disabled or hidden item is never usable, whatever its menus. The depth cap of 16 ends the
    // walk on menus that open each other or on a chain too deep; past it, the item counts as
    // unusable.
    if (!action.isEnabled() || !action.isVisible() || depth > 16)
        return false;
    // An item can stand in several menus and bars, and it counts as usable if any one of them lets
    // a person reach it.
    const QList<QWidget*> owners = menuItemOwners(action);
    return std::any_of(owners.begin(), owners.end(), [depth](const QWidget* owner) {
        const auto* menu = qobject_cast<const QMenu*>(owner);
        // Example: Save in a closed File menu has the File QMenu as its owner. That menu is not
        // visible, so the answer becomes usableItem of the item that opens File, at depth 1. That
        // item's owner, the menu bar, is then judged by usableByPerson.
        return menu && !menu->isVisible() ? usableItem(*menu->menuAction(), depth + 1)
                                          : usableByPerson(owner);
    });
}

// Whether the item is on screen, or in a menu that its item on screen opens.
bool shownItem(const QAction& action, int depth = 0)
{
    // Same walk as usableItem, without the enabled test: a disabled item on screen is still shown,
    // and an open owner is judged by shownToTools.
    if (!action.isVisible() || depth > 16)
        return false;
    const QList<QWidget*> owners = menuItemOwners(action);
    return std::any_of(owners.begin(), owners.end(), [depth](const QWidget* owner) {
        const auto* menu = qobject_cast<const QMenu*>(owner);
        return menu && !menu->isVisible() ? shownItem(*menu->menuAction(), depth + 1)
                                          : shownToTools(*owner);
    });
}

// The program as a whole: its windows on screen, not those it keeps hidden (closed windows
// waiting for their next opening, windows kept for a user's return).
class ShownWindowsApplication : public QAccessibleApplication {
public:
    // The window list is rebuilt on every call, so a count and a later child() agree only if no
    // window opened or closed in between.
    int childCount() const override { return int(shownWindows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QObjectList windows = shownWindows();
        // An index out of range gives null rather than failing.
        return index >= 0 && index < windows.size()
                   ? QAccessible::queryAccessibleInterface(windows.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Gives -1 for a null child or one whose object is not among the shown windows.
        return child ? int(shownWindows().indexOf(child->object())) : -1;
    }

private:
    static QObjectList shownWindows()
    {
        QObjectList windows;
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            // Pop-ups, the desktop and hidden windows are never listed.
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop ||
                !window->isVisible())
                continue;
            // A window with no root face is skipped. A widget window is listed only if
            // shownToTools passes, so windows marked hidden are left out, while a visible window
            // whose root is not a widget is kept.
            QAccessibleInterface* root = window->accessibleRoot();
            const auto* widget = root ? qobject_cast<const QWidget*>(root->object()) : nullptr;
            if (root && root->object() && (!widget || shownToTools(*widget)))
                windows.append(root->object());
        }
        return windows;
    }
};

} // namespace

// Null gives false. Otherwise all four tests must hold: on screen, window not hidden from tools,
// enabled, and not behind a modal window.
bool usableByPerson(const QWidget* widget)
{
    return widget && shownToTools(*widget) && widget->isEnabled() && !blockedByModal(*widget);
}

// The window is dereferenced and must not be null. Unhiding stores an invalid QVariant, which
// removes the property so it reads as false. Mark the top-level window, since shownToTools reads
// the flag there.
void hideFromTools(QWidget* window, bool hidden)
{
    window->setProperty(kHiddenFromTools, hidden ? QVariant(true) : QVariant());
}

// Reads the flag on this object only, not on its window.
bool hiddenFromTools(const QWidget* window)
{
    return window->property(kHiddenFromTools).toBool();
}

// m_offered keeps one bit per interface type that the wrapped face implements. interface_cast
// offers tools only those, so a tool never reaches a gated method with nothing behind it.
GuardedFace::GuardedFace(QAccessibleInterface* own, QObject* gate, Drop drop)
    : m_own(own), m_drop(drop), m_gate(gate)
{
    // The bit index is the enum value itself; interface_cast rejects values outside 0 to 31.
    const auto offer = [this](QAccessible::InterfaceType t, bool has) {
        if (has)
            m_offered |= 1u << t;
    };
    offer(QAccessible::ActionInterface, dynamic_cast<QAccessibleActionInterface*>(own));
    offer(QAccessible::TextInterface, dynamic_cast<QAccessibleTextInterface*>(own));
    offer(QAccessible::EditableTextInterface, dynamic_cast<QAccessibleEditableTextInterface*>(own));
    offer(QAccessible::ValueInterface, dynamic_cast<QAccessibleValueInterface*>(own));
    offer(QAccessible::TableInterface, dynamic_cast<QAccessibleTableInterface*>(own));
    offer(QAccessible::TableCellInterface, dynamic_cast<QAccessibleTableCellInterface*>(own));
    offer(QAccessible::ImageInterface, dynamic_cast<QAccessibleImageInterface*>(own));
}

// The wrapped face goes to the drop function given at construction; what happens to it is up to
// whoever built this face.
GuardedFace::~GuardedFace()
{
    m_drop(m_own);
}

// A gate that is gone, or is neither a widget nor an action, makes the face count as not shown.
bool GuardedFace::shown() const
{
    if (const auto* widget = qobject_cast<const QWidget*>(m_gate.data()))
        return shownToTools(*widget);
    if (const auto* action = qobject_cast<const QAction*>(m_gate.data()))
        return shownItem(*action);
    return false;
}

// As in shown(), a missing or other gate makes the face unusable.
bool GuardedFace::usable() const
{
    if (const auto* widget = qobject_cast<const QWidget*>(m_gate.data()))
        return usableByPerson(widget);
    if (const auto* action = qobject_cast<const QAction*>(m_gate.data()))
        return usableItem(*action);
    return false;
}

// For a widget, this tests its top-level window rather than the widget, so a disabled field in an
// open, usable window still passes. For a menu item it falls back to usable().
bool GuardedFace::windowUsable() const
{
    if (const auto* widget = qobject_cast<const QWidget*>(m_gate.data()))
        return usableByPerson(widget->window());
    return usable();
}

// A face whose gate is gone reports invalid, even if the wrapped face is still valid.
bool GuardedFace::isValid() const
{
    return m_gate && m_own->isValid();
}

// object, window, parent, role and colours pass through ungated, so a tool can still identify a
// hidden face and walk up from it.
QObject* GuardedFace::object() const
{
    return m_own->object();
}

QWindow* GuardedFace::window() const
{
    return m_own->window();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
GuardedFace::relations(QAccessible::Relation match) const
{
    // Relations, focus, hit tests and children are all withheld while hidden, so a hidden subtree
    // looks empty to tools.
    return shown() ? m_own->relations(match)
                   : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
}

QAccessibleInterface* GuardedFace::focusChild() const
{
    return shown() ? m_own->focusChild() : nullptr;
}

QAccessibleInterface* GuardedFace::childAt(int x, int y) const
{
    return shown() ? m_own->childAt(x, y) : nullptr;
}

QAccessibleInterface* GuardedFace::parent() const
{
    return m_own->parent();
}

QAccessibleInterface* GuardedFace::child(int index) const
{
    return shown() ? m_own->child(index) : nullptr;
}

int GuardedFace::childCount() const
{
    // A hidden face reports no children, and child() gives null for every index, keeping the count
    // and the children consistent.
    return shown() ? m_own->childCount() : 0;
}

int GuardedFace::indexOfChild(const QAccessibleInterface* child) const
{
    return shown() && child ? m_own->indexOfChild(child) : -1;
}

QString GuardedFace::text(QAccessible::Text t) const
{
    // Hidden faces give no text of any kind.
    if (!shown())
        return {};
    // A tool tip or description may tell what the window holds (a patient's address).
    if ((t == QAccessible::Description || t == QAccessible::Help) && !windowUsable())
        return {};
    return m_own->text(t);
}

void GuardedFace::setText(QAccessible::Text t, const QString& text)
{
    // Writes are dropped silently when the face is not usable.
    if (usable())
        m_own->setText(t, text);
}

QRect GuardedFace::rect() const
{
    // An empty rect is given while hidden.
    return shown() ? m_own->rect() : QRect();
}

QAccessible::Role GuardedFace::role() const
{
    return m_own->role();
}

QAccessible::State GuardedFace::state() const
{
    QAccessible::State state = m_own->state();
    // Flags are only ever added; an invisible or disabled flag already set by the wrapped face is
    // never cleared.
    if (!shown())
        state.invisible = true;
    if (!usable()) {
        // Nothing of it answers a tool now.
        state.disabled = true;
        state.focusable = false;
        state.focused = false;
        state.selectable = false;
        state.multiSelectable = false;
        state.extSelectable = false;
    }
    return state;
}

QColor GuardedFace::foregroundColor() const
{
    return m_own->foregroundColor();
}

QColor GuardedFace::backgroundColor() const
{
    return m_own->backgroundColor();
}

void* GuardedFace::interface_cast(QAccessible::InterfaceType t)
{
    // Values outside 0 to 31 are rejected before shifting, because shifting 1u by 32 or more is
    // undefined. The cast returns this face's own base, so every call a tool makes through it
    // lands in the gated overrides below.
    if (t < 0 || t >= 32 || !(m_offered & (1u << t)))
        return nullptr;
    switch (t) {
    case QAccessible::ActionInterface:
        return static_cast<QAccessibleActionInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TableInterface:
        return static_cast<QAccessibleTableInterface*>(this);
    case QAccessible::TableCellInterface:
        return static_cast<QAccessibleTableCellInterface*>(this);
    case QAccessible::ImageInterface:
        return static_cast<QAccessibleImageInterface*>(this);
    default:
        return nullptr;
    }
}

void GuardedFace::virtual_hook(int id, void* data)
{
    // Forwarded as-is, with no gate test.
    m_own->virtual_hook(id, data);
}

QStringList GuardedFace::actionNames() const
{
    auto* actions = own<QAccessibleActionInterface>(QAccessible::ActionInterface);
    // Action names are listed only while usable, so a tool sees nothing to do. The localized name,
    // description and key bindings of a named action stay readable.
    return actions && usable() ? actions->actionNames() : QStringList();
}

QString GuardedFace::localizedActionName(const QString& action) const
{
    auto* actions = own<QAccessibleActionInterface>(QAccessible::ActionInterface);
    return actions ? actions->localizedActionName(action) : QString();
}

QString GuardedFace::localizedActionDescription(const QString& action) const
{
    auto* actions = own<QAccessibleActionInterface>(QAccessible::ActionInterface);
    return actions ? actions->localizedActionDescription(action) : QString();
}

void GuardedFace::doAction(const QString& action)
{
    auto* actions = own<QAccessibleActionInterface>(QAccessible::ActionInterface);
    // A request to act is dropped silently unless the face is usable.
    if (actions && usable())
        actions->doAction(action);
}

QStringList GuardedFace::keyBindingsForAction(const QString& action) const
{
    auto* actions = own<QAccessibleActionInterface>(QAccessible::ActionInterface);
    return actions ? actions->keyBindingsForAction(action) : QStringList();
}

// Text.

void GuardedFace::selection(int index, int* start, int* end) const
{
    *start = *end = -1;
    // The outputs are preset to -1, so when hidden or with no text interface the caller sees no
    // selection.
    if (auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface); text && shown())
        text->selection(index, start, end);
}

int GuardedFace::selectionCount() const
{
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    // Reads of text go through shown(); changes to selection or cursor go through usable().
    return text && shown() ? text->selectionCount() : 0;
}

void GuardedFace::addSelection(int start, int end)
{
    // Selecting text counts as acting, so it needs usable().
    if (auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface); text && usable())
        text->addSelection(start, end);
}

void GuardedFace::removeSelection(int index)
{
    if (auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface); text && usable())
        text->removeSelection(index);
}

void GuardedFace::setSelection(int index, int start, int end)
{
    if (auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface); text && usable())
        text->setSelection(index, start, end);
}

int GuardedFace::cursorPosition() const
{
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    // A hidden face reports cursor position 0.
    return text && shown() ? text->cursorPosition() : 0;
}

void GuardedFace::setCursorPosition(int position)
{
    if (auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface); text && usable())
        text->setCursorPosition(position);
}

QString GuardedFace::text(int start, int end) const
{
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    return text && shown() ? text->text(start, end) : QString();
}

QString GuardedFace::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                      int* start, int* end) const
{
    *start = *end = -1;
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    // While hidden, start and end stay at -1 and the text is empty; the same holds for the two
    // offset readers below.
    return text && shown() ? text->textBeforeOffset(offset, boundary, start, end) : QString();
}

QString GuardedFace::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                     int* end) const
{
    *start = *end = -1;
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    return text && shown() ? text->textAfterOffset(offset, boundary, start, end) : QString();
}

QString GuardedFace::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                  int* end) const
{
    *start = *end = -1;
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    return text && shown() ? text->textAtOffset(offset, boundary, start, end) : QString();
}

int GuardedFace::characterCount() const
{
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    return text && shown() ? text->characterCount() : 0;
}

QRect GuardedFace::characterRect(int offset) const
{
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    return text && shown() ? text->characterRect(offset) : QRect();
}

int GuardedFace::offsetAtPoint(const QPoint& point) const
{
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    // -1 means no character is at the point, which is also the answer while hidden.
    return text && shown() ? text->offsetAtPoint(point) : -1;
}

void GuardedFace::scrollToSubstring(int start, int end)
{
    // Scrolling moves the view, so it is treated as an action.
    if (auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface); text && usable())
        text->scrollToSubstring(start, end);
}

QString GuardedFace::attributes(int offset, int* start, int* end) const
{
    *start = *end = offset;
    auto* text = own<QAccessibleTextInterface>(QAccessible::TextInterface);
    // While hidden, the range collapses to the offset itself and no attributes are given.
    return text && shown() ? text->attributes(offset, start, end) : QString();
}

// Editing.

void GuardedFace::deleteText(int start, int end)
{
    // Editing is gated by usable(), as every other change is.
    auto* edit = own<QAccessibleEditableTextInterface>(QAccessible::EditableTextInterface);
    if (edit && usable())
        edit->deleteText(start, end);
}

void GuardedFace::insertText(int offset, const QString& text)
{
    auto* edit = own<QAccessibleEditableTextInterface>(QAccessible::EditableTextInterface);
    if (edit && usable())
        edit->insertText(offset, text);
}

void GuardedFace::replaceText(int start, int end, const QString& text)
{
    auto* edit = own<QAccessibleEditableTextInterface>(QAccessible::EditableTextInterface);
    if (edit && usable())
        edit->replaceText(start, end, text);
}

// A value.

QVariant GuardedFace::currentValue() const
{
    auto* value = own<QAccessibleValueInterface>(QAccessible::ValueInterface);
    // Only the current value is gated; the bounds and step below pass through even while hidden.
    return value && shown() ? value->currentValue() : QVariant();
}

void GuardedFace::setCurrentValue(const QVariant& v)
{
    auto* value = own<QAccessibleValueInterface>(QAccessible::ValueInterface);
    // A new value is dropped silently unless usable.
    if (value && usable())
        value->setCurrentValue(v);
}

QVariant GuardedFace::maximumValue() const
{
    auto* value = own<QAccessibleValueInterface>(QAccessible::ValueInterface);
    return value ? value->maximumValue() : QVariant();
}

QVariant GuardedFace::minimumValue() const
{
    auto* value = own<QAccessibleValueInterface>(QAccessible::ValueInterface);
    return value ? value->minimumValue() : QVariant();
}

QVariant GuardedFace::minimumStepSize() const
{
    auto* value = own<QAccessibleValueInterface>(QAccessible::ValueInterface);
    return value ? value->minimumStepSize() : QVariant();
}

// A table.

QAccessibleInterface* GuardedFace::caption() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    // Table reads need shown(); selecting or unselecting rows and columns needs usable() and gives
    // false otherwise.
    return table && shown() ? table->caption() : nullptr;
}

QAccessibleInterface* GuardedFace::summary() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->summary() : nullptr;
}

QAccessibleInterface* GuardedFace::cellAt(int row, int column) const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->cellAt(row, column) : nullptr;
}

int GuardedFace::selectedCellCount() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->selectedCellCount() : 0;
}

QList<QAccessibleInterface*> GuardedFace::selectedCells() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->selectedCells() : QList<QAccessibleInterface*>();
}

QString GuardedFace::columnDescription(int column) const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->columnDescription(column) : QString();
}

QString GuardedFace::rowDescription(int row) const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->rowDescription(row) : QString();
}

int GuardedFace::selectedColumnCount() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->selectedColumnCount() : 0;
}

int GuardedFace::selectedRowCount() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->selectedRowCount() : 0;
}

int GuardedFace::columnCount() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->columnCount() : 0;
}

int GuardedFace::rowCount() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->rowCount() : 0;
}

QList<int> GuardedFace::selectedColumns() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->selectedColumns() : QList<int>();
}

QList<int> GuardedFace::selectedRows() const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() ? table->selectedRows() : QList<int>();
}

bool GuardedFace::isColumnSelected(int column) const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() && table->isColumnSelected(column);
}

bool GuardedFace::isRowSelected(int row) const
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && shown() && table->isRowSelected(row);
}

bool GuardedFace::selectRow(int row)
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    // Gives false without calling the table when the face is not usable.
    return table && usable() && table->selectRow(row);
}

bool GuardedFace::selectColumn(int column)
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && usable() && table->selectColumn(column);
}

bool GuardedFace::unselectRow(int row)
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && usable() && table->unselectRow(row);
}

bool GuardedFace::unselectColumn(int column)
{
    auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface);
    return table && usable() && table->unselectColumn(column);
}

void GuardedFace::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Model changes are forwarded whatever the state, so the wrapped table keeps in step with its
    // model while hidden.
    if (auto* table = own<QAccessibleTableInterface>(QAccessible::TableInterface))
        table->modelChange(event);
}

// A cell.

bool GuardedFace::isSelected() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    // A hidden cell never reports itself selected and gives no header cells.
    return cell && shown() && cell->isSelected();
}

QList<QAccessibleInterface*> GuardedFace::columnHeaderCells() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    return cell && shown() ? cell->columnHeaderCells() : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> GuardedFace::rowHeaderCells() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    return cell && shown() ? cell->rowHeaderCells() : QList<QAccessibleInterface*>();
}

int GuardedFace::columnIndex() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    // Position and extent pass through ungated; without a cell interface they give -1 and 0.
    return cell ? cell->columnIndex() : -1;
}

int GuardedFace::rowIndex() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    return cell ? cell->rowIndex() : -1;
}

int GuardedFace::columnExtent() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    return cell ? cell->columnExtent() : 0;
}

int GuardedFace::rowExtent() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    return cell ? cell->rowExtent() : 0;
}

QAccessibleInterface* GuardedFace::table() const
{
    auto* cell = own<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    // The owning table is given even while hidden, so a tool can walk from a cell to its table.
    return cell ? cell->table() : nullptr;
}

// A picture.

QString GuardedFace::imageDescription() const
{
    auto* image = own<QAccessibleImageInterface>(QAccessible::ImageInterface);
    // Like a tool tip or description, a picture's description also needs its window usable, not
    // just the picture shown.
    return image && shown() && windowUsable() ? image->imageDescription() : QString();
}

QSize GuardedFace::imageSize() const
{
    auto* image = own<QAccessibleImageInterface>(QAccessible::ImageInterface);
    // Size and position only need the picture to be shown.
    return image && shown() ? image->imageSize() : QSize();
}

QPoint GuardedFace::imagePosition() const
{
    auto* image = own<QAccessibleImageInterface>(QAccessible::ImageInterface);
    return image && shown() ? image->imagePosition() : QPoint();
}

QAccessibleInterface* guardedFace(QObject* object)
{
    // The application object gets a new ShownWindowsApplication each time it is asked for. Widgets
    // and actions get faces by kind, and any other object gets null.
    if (object == QCoreApplication::instance())
        return new ShownWindowsApplication;
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widgetFace(widget);
    if (auto* action = qobject_cast<QAction*>(object))
        return menuItemFace(action);
    return nullptr;
}

void guardProgramFace()
{
    QAccessibleInterface* program =
        QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    // If Qt already holds a program face of another type, it is deleted by its unique id so a
    // later query can build a ShownWindowsApplication in its place. When the held face is already
    // ours, nothing happens.
    if (program && !dynamic_cast<ShownWindowsApplication*>(program))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(program));
}

} // namespace platform::ui
