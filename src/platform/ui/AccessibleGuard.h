#pragma once

#include <QAccessible>
#include <QPointer>

class QObject;
class QWidget;

namespace platform::ui {

// Assistive tools (a screen reader, or any program of the same desktop user on the
// accessibility bus) may do with a control only what a person could do with it now.
//
// Each widget and menu item has one face for its whole life, which a tool may keep and address
// by its number at any time (the window's tree, an event, or the number alone). The face reads
// the object's state at each call: while a person cannot use the object (hidden, disabled, or
// in a window behind a modal one) it says what the object is and, while it is on screen, what it
// shows (a greyed box's text, a greyed grid's cells), and takes no action, text, value,
// selection or focus from a tool; a hidden one shows nothing at all. While the window cannot be
// used, its tool tips and descriptions are not read out either. The program's hidden windows are
// left out of its list of windows.

// Whether a person could act on the widget now: shown with its containers, enabled with them,
// and in a window that no modal window blocks and tools may reach.
bool usableByPerson(const QWidget* widget);

// Keeps a window that stays on screen out of tools' reach, or gives it back: its faces show and
// do nothing, as a hidden window's (a box of a log-in that ended, still waiting for its answer
// beneath the next log-in dialog, which hiding would answer).
void hideFromTools(QWidget* window, bool hidden);
bool hiddenFromTools(const QWidget* window);

// The face of an object that says what it is and shows and does what its object can do now,
// forwarding to the object's own face (`own`, which no tool reaches otherwise) within those
// bounds. `gate` is the widget or menu item whose state decides: the object itself, or the view
// or tab bar a cell or tab belongs to. It offers the same interfaces all its life, those its own
// face's kind has (tools learn them once per face); what the object cannot do now, each of them
// refuses: no action is listed, no text or value set, no row selected.
class GuardedFace final : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface,
                          public QAccessibleValueInterface,
                          public QAccessibleTableInterface,
                          public QAccessibleTableCellInterface,
                          public QAccessibleImageInterface {
public:
    // Takes `own` for the life of the face made.
    template <class Face> static GuardedFace* around(Face* own, QObject* gate)
    {
        return new GuardedFace(own, gate,
                               [](QAccessibleInterface* face) { delete static_cast<Face*>(face); });
    }
    ~GuardedFace() override;

    // What the object is and shows.
    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    void virtual_hook(int id, void* data) override;

    // Actions.
    QStringList actionNames() const override;
    QString localizedActionName(const QString& action) const override;
    QString localizedActionDescription(const QString& action) const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

    // Text, read while shown; the caret and the selection moved only while usable.
    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

    // Editing.
    void deleteText(int start, int end) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start, int end, const QString& text) override;

    // A value.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // A table, its rows read while shown and selected only while usable.
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // A cell of a table.
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

    // A picture.
    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    using Drop = void (*)(QAccessibleInterface*);
    GuardedFace(QAccessibleInterface* own, QObject* gate, Drop drop);

    // Whether the gate is on screen, and whether a person could use it now.
    bool shown() const;
    bool usable() const;
    // Whether a person could use the window the gate stands in: its descriptions may be read.
    bool windowUsable() const;
    template <class Interface> Interface* own(QAccessible::InterfaceType t) const
    {
        return reinterpret_cast<Interface*>(m_own->interface_cast(t));
    }

    QAccessibleInterface* m_own;
    Drop m_drop;
    QPointer<QObject> m_gate;
    // The interfaces offered, by QAccessible::InterfaceType.
    unsigned m_offered = 0;
};

// The face of a widget, window or menu item, or the program's face that lists only the windows
// on screen. The accessibility factory asks it for every object the windows do not give a face
// of their own (Accessibility.cpp).
QAccessibleInterface* guardedFace(QObject* object);

// Replaces a face of the program made before the factory was installed, which lists every
// window, hidden ones too (once per program).
void guardProgramFace();

} // namespace platform::ui
