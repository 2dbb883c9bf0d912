// What assistive tools read and do with a list, tree or grid: its headings and cells, laid out as
// the views number them in their focus events (headings first, then row by row), each cell made
// once and kept while its row and column stay.
#include "AccessibleControls.h"

#include "AccessibleGuard.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <QWindow>

#include <map>

namespace platform::ui {

namespace {

// Only tables and trees have a column heading; a list returns null, so its children are cells
// alone. A header that exists but is hidden still counts here, so it keeps its places in the
// numbering.
QHeaderView* columnHeader(const QAbstractItemView* view)
{
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    return nullptr;
}

// Only a table has a row heading; trees and lists return null, which also means they have no
// corner place and no heading column in the numbering.
QHeaderView* rowHeader(const QAbstractItemView* view)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    return table ? table->verticalHeader() : nullptr;
}

// Columns are counted under the root index, and there are none without a model. That zero makes
// childCount zero, so child() turns every index away before make() would divide by the column
// count.
int columnsOf(const QAbstractItemView* view)
{
    return view->model() ? view->model()->columnCount(view->rootIndex()) : 0;
}

// The rows a tree shows, its open branches' rows among them, top to bottom.
QList<QModelIndex> treeRows(const QTreeView* tree)
{
    // The list is rebuilt on each call by walking indexBelow from the first top-level row, so each
    // entry is a column-0 index. Example: root rows A and B, with A expanded to show a1, give A,
    // a1, B.
    QList<QModelIndex> rows;
    const QAbstractItemModel* model = tree->model();
    if (!model || model->rowCount(tree->rootIndex()) == 0)
        return rows;
    QModelIndex at = model->index(0, 0, tree->rootIndex());
    // The walk starts below the first row when that row is hidden, so it is left out of the list.
    if (tree->isRowHidden(at.row(), at.parent()))
        at = tree->indexBelow(at);
    while (at.isValid()) {
        rows.append(at);
        at = tree->indexBelow(at);
    }
    return rows;
}

// Where a cell stands among the view's children, as the view numbers it; -1 when it is not
// shown.
int childIndexOfCell(const QAbstractItemView* view, const QModelIndex& index)
{
    // Example: a table with both headers and 3 columns is 4 places wide. Place 0 is the corner,
    // places 1 to 3 are the column headings, place 4 is row heading 0 and places 5 to 7 are row
    // 0's cells. Cell (1, 2) is at (1+1)*4 + 2 + 1 = 11.
    if (!index.isValid() || !view->model())
        return -1;
    const int columns = columnsOf(view);
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        // A tree's row is its position among the shown rows, looked up by column 0 because
        // treeRows holds column-0 indexes. A cell under a collapsed branch gets -1. Example: 2
        // columns with a header, shown row 2, column 1: (2+1)*2 + 1 = 7.
        const int row = int(treeRows(tree).indexOf(index.siblingAtColumn(0)));
        return row < 0 ? -1 : (row + (columnHeader(view) ? 1 : 0)) * columns + index.column();
    }
    const int corner = rowHeader(view) ? 1 : 0;
    return (index.row() + (columnHeader(view) ? 1 : 0)) * (columns + corner) + index.column() +
           corner;
}

// A column heading sits in the top line, after the corner. A row heading starts its own line: with
// 3 columns and both headers, row heading 1 is at (1+1)*4 = 8.
int childIndexOfHeading(const QAbstractItemView* view, int section, Qt::Orientation orientation)
{
    const int corner = rowHeader(view) ? 1 : 0;
    if (orientation == Qt::Horizontal)
        return section + corner;
    return (section + (columnHeader(view) ? 1 : 0)) * (columnsOf(view) + corner);
}

// A heading of a column or row, or the corner button between them.
class HeadingAccessible : public QAccessibleInterface {
public:
    HeadingAccessible(QAbstractItemView* view, int section, Qt::Orientation orientation,
                      bool corner)
        : m_view(view), m_section(section), m_orientation(orientation), m_corner(corner)
    {
    }
    ~HeadingAccessible() override = default;

    // The corner stays valid while the view has a model. A section is valid only while it is below
    // the current column or row count, so a heading becomes invalid once its column or row is
    // removed.
    bool isValid() const override
    {
        if (!m_view || !m_view->model())
            return false;
        if (m_corner)
            return true;
        const QAbstractItemModel* model = m_view->model();
        return m_section < (m_orientation == Qt::Horizontal ? columnsOf(m_view)
                                                            : model->rowCount(m_view->rootIndex()));
    }
    // It has no object of its own, so what it may do is decided by the gate make() gives it, which
    // is the view.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // The corner has no text, and a heading that is no longer valid says nothing rather than
        // reading past the model's sections.
        if (m_corner || !isValid())
            return {};
        const QAbstractItemModel* model = m_view->model();
        // The accessible text is preferred, with the shown header text used when it is empty.
        if (t == QAccessible::Name) {
            QString name =
                model->headerData(m_section, m_orientation, Qt::AccessibleTextRole).toString();
            if (name.isEmpty())
                name = model->headerData(m_section, m_orientation, Qt::DisplayRole).toString();
            return name;
        }
        if (t == QAccessible::Description)
            return model->headerData(m_section, m_orientation, Qt::AccessibleDescriptionRole)
                .toString();
        return {};
    }
    // Tools cannot rename a heading; the call is ignored.
    void setText(QAccessible::Text, const QString&) override {}
    // The rect is in global screen coordinates, and sectionViewportPosition takes scrolling into
    // account. Example: a header at global (100, 50) with a section at 40 that is 60 wide gives
    // (140, 50, 60, header height). A hidden header or the corner gives an empty rect.
    QRect rect() const override
    {
        const QHeaderView* header = this->header();
        if (!header || !header->isVisible() || m_corner)
            return {};
        const QPoint origin = header->mapToGlobal(QPoint());
        const int at = header->sectionViewportPosition(m_section);
        const int size = header->sectionSize(m_section);
        return m_orientation == Qt::Horizontal
                   ? QRect(origin.x() + at, origin.y(), size, header->height())
                   : QRect(origin.x(), origin.y() + at, header->width(), size);
    }
    QAccessible::Role role() const override
    {
        if (m_corner)
            return QAccessible::Pane;
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QHeaderView* header = this->header();
        // The corner ignores section hiding, because its section number is only a placeholder.
        state.invisible =
            !header || !header->isVisible() || (!m_corner && header->isSectionHidden(m_section));
        state.disabled = header && !header->isEnabled();
        return state;
    }

private:
    // This is null once the view is destroyed, since m_view is a QPointer, and null also for a row
    // heading of a view without one.
    QHeaderView* header() const
    {
        if (!m_view)
            return nullptr;
        return m_orientation == Qt::Horizontal ? columnHeader(m_view) : rowHeader(m_view);
    }

    QPointer<QAbstractItemView> m_view;
    int m_section;
    Qt::Orientation m_orientation;
    bool m_corner;
};

// A cell of a list, tree or grid: what it shows, and a toggle that selects it.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    // The persistent index follows its item through inserts and moves, and becomes invalid when
    // the item is removed. placeOf relies on this to find the cell's new place.
    CellAccessible(QAbstractItemView* view, const QModelIndex& index, QAccessible::Role role)
        : m_view(view), m_index(index), m_role(role)
    {
    }
    ~CellAccessible() override = default;

    const QPersistentModelIndex& index() const { return m_index; }

    // A cell is valid only while its view, model and item all exist; every other method checks
    // this before touching the model.
    bool isValid() const override { return m_view && m_view->model() && m_index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            // As with headings, the accessible text is preferred, with the display text used when
            // it is empty.
            QString name = m_index.data(Qt::AccessibleTextRole).toString();
            if (name.isEmpty())
                name = m_index.data(Qt::DisplayRole).toString();
            return name;
        }
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    // Only editable items accept text, and it is written through setData's default edit role. Any
    // other item, or a removed one, ignores the call.
    void setText(QAccessible::Text, const QString& text) override
    {
        if (isValid() && (m_index.flags() & Qt::ItemIsEditable))
            m_view->model()->setData(m_index, text);
    }
    // visualRect is in viewport coordinates, so it is mapped from the viewport, not the view. A
    // null rect, as for an item that is not laid out, gives an empty rect.
    QRect rect() const override
    {
        if (!isValid() || !m_view->isVisible())
            return {};
        const QRect inside = m_view->visualRect(m_index);
        if (inside.isNull())
            return {};
        return QRect(m_view->viewport()->mapToGlobal(inside.topLeft()), inside.size());
    }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QRect view(m_view->mapToGlobal(QPoint()), m_view->size());
        // A cell scrolled out of the view, or with an empty rect, does not meet the view's screen
        // rectangle and is marked invisible.
        state.invisible = !view.intersects(rect());
        const QItemSelectionModel* selection = m_view->selectionModel();
        state.selected = selection && selection->isSelected(m_index);
        // A cell counts as focused only when it is the current index and the view itself holds
        // focus.
        state.focused = selection && selection->currentIndex() == m_index && m_view->hasFocus();
        state.checked = m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (m_index.flags() & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            state.multiSelectable = m_view->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        if (const auto* tree = qobject_cast<const QTreeView*>(m_view.data())) {
            state.expandable = tree->model()->hasChildren(m_index);
            state.expanded = tree->isExpanded(m_index);
        }
        return state;
    }
    // A cell offers only the table-cell and action interfaces; it has no text or value interface.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(m_index);
    }
    // The heading is fetched through the view face's child(), so it is the same face that was made
    // once for that place, not a new one.
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return heading(columnHeader(m_view), m_index.column(), Qt::Horizontal);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return heading(rowHeader(m_view), m_index.row(), Qt::Vertical);
    }
    int columnIndex() const override { return m_index.column(); }
    // In a tree the row number is the shown position, matching rowCount() and indexAt() of the
    // view face. It is -1 while the row is under a collapsed branch.
    int rowIndex() const override
    {
        if (const auto* tree = qobject_cast<const QTreeView*>(m_view.data()))
            return int(treeRows(tree).indexOf(m_index.sibling(m_index.row(), 0)));
        return m_index.row();
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }

    // Each cell lists exactly one action, the standard toggle.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override
    {
        if (action != toggleAction() || !isValid() || !m_view->selectionModel())
            return;
        const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
        if (mode == QAbstractItemView::NoSelection)
            return;
        // In row or column selection the toggle goes through the view face's selectRow or
        // selectColumn and their unselect counterparts, so the same single and contiguous rules
        // apply as for a tool selecting a whole line.
        QAccessibleTableInterface* rows = table() ? table()->tableInterface() : nullptr;
        const bool selected = isSelected();
        switch (m_view->selectionBehavior()) {
        case QAbstractItemView::SelectRows:
            if (rows)
                selected ? rows->unselectRow(rowIndex()) : rows->selectRow(rowIndex());
            return;
        case QAbstractItemView::SelectColumns:
            if (rows)
                selected ? rows->unselectColumn(m_index.column())
                         : rows->selectColumn(m_index.column());
            return;
        case QAbstractItemView::SelectItems:
            break;
        }
        QItemSelectionModel* selection = m_view->selectionModel();
        // When items are selected one by one, single selection clears the rest first, so that one
        // item is left, as a click would leave it.
        if (!selected) {
            if (mode == QAbstractItemView::SingleSelection)
                m_view->clearSelection();
            selection->select(m_index, QItemSelectionModel::Select);
        } else if (mode == QAbstractItemView::MultiSelection ||
                   mode == QAbstractItemView::ExtendedSelection ||
                   selection->selectedIndexes().size() > 1) {
            // One cell selected alone stays so, as a person cannot unselect it either.
            selection->select(m_index, QItemSelectionModel::Deselect);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // This returns an empty list when the view has no such header, as for every row heading of a
    // list or tree.
    QList<QAccessibleInterface*> heading(QHeaderView* header, int section,
                                         Qt::Orientation orientation) const
    {
        QAccessibleInterface* view = table();
        if (!header || !view)
            return {};
        QAccessibleInterface* cell = view->child(childIndexOfHeading(m_view, section, orientation));
        return cell ? QList<QAccessibleInterface*>{cell} : QList<QAccessibleInterface*>{};
    }

    QPointer<QAbstractItemView> m_view;
    QPersistentModelIndex m_index;
    QAccessible::Role m_role;
};

// A list, tree or grid: its headings and cells as its children, and its rows and columns.
class ItemViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ItemViewAccessible(QAbstractItemView* view) : QAccessibleWidget(view) {}
    // Child faces are registered with QAccessible and owned there, so each one made is deleted by
    // its id when the view's face goes.
    ~ItemViewAccessible() override
    {
        for (const auto& [index, child] : m_children)
            QAccessible::deleteAccessibleInterface(child.id);
    }

    QAccessible::Role role() const override
    {
        // Trees are checked before lists; every other view is reported as a table.
        if (qobject_cast<const QTreeView*>(view()))
            return QAccessible::Tree;
        if (qobject_cast<const QListView*>(view()))
            return QAccessible::List;
        return QAccessible::Table;
    }
    QAccessibleInterface* parent() const override
    {
        // The list of a combo box belongs to the box, not to the pop-up it opens in.
        QObject* above = view()->parent();
        // The container is identified by its class name. Its parent is the combo box, whose face
        // is returned instead.
        if (above && qstrcmp(above->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return QAccessible::queryAccessibleInterface(above->parent());
        return QAccessibleWidget::parent();
    }
    // Example: 2 rows and 3 columns with both headers give (2+1)*(3+1) = 12 children, places 0 to
    // 11. A tree has no corner column, so its width is the column count alone.
    int childCount() const override
    {
        const int columns = columnsOf(view());
        if (columns == 0)
            return 0;
        if (const auto* tree = qobject_cast<const QTreeView*>(view()))
            return (int(treeRows(tree).size()) + (columnHeader(view()) ? 1 : 0)) * columns;
        const int corner = rowHeader(view()) ? 1 : 0;
        return (rowCount() + (columnHeader(view()) ? 1 : 0)) * (columns + corner);
    }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The key found may be a place from before rows or columns changed, until settle() re-keys
        // it. A key at or past the current count gives -1.
        for (const auto& [index, known] : m_children) {
            if (QAccessible::accessibleInterface(known.id) == child)
                return index < childCount() ? index : -1;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The global point is mapped into the viewport, so only cells are found here, never
        // headings.
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(childIndexOfCell(view(), at)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // A widget inside the view that holds focus, such as an open editor, is reported before
        // the current cell.
        if (QWidget* focus = QApplication::focusWidget();
            focus && focus != view() && view()->isAncestorOf(focus))
            return QAccessible::queryAccessibleInterface(focus);
        const QModelIndex current = view()->currentIndex();
        // The current cell is reported only while the view itself holds focus; otherwise there is
        // no focus child.
        return view()->hasFocus() && current.isValid() ? child(childIndexOfCell(view(), current))
                                                       : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The row counts shown rows in a tree, as indexAt() numbers them.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QModelIndex index = indexAt(row, column);
        return index.isValid() ? child(childIndexOfCell(view(), index)) : nullptr;
    }
    // This counts every selected index, while selectedCells() keeps only those that have a place
    // among the children.
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes()) {
            if (QAccessibleInterface* cell = child(childIndexOfCell(view(), index)))
                cells.append(cell);
        }
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString()
                               : QString();
    }
    QString rowDescription(int row) const override
    {
        // A tree's shown rows are not rows under the root, so no row header text is given for
        // them.
        if (qobject_cast<const QTreeView*>(view()) || !view()->model())
            return {};
        return view()->model()->headerData(row, Qt::Vertical).toString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return columnsOf(view()); }
    int rowCount() const override
    {
        if (const auto* tree = qobject_cast<const QTreeView*>(view()))
            return int(treeRows(tree).size());
        return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (const QItemSelectionModel* selection = view()->selectionModel()) {
            for (const QModelIndex& index : selection->selectedColumns())
                columns.append(index.column());
        }
        return columns;
    }
    // Each shown row is tested in turn, so tree rows come back numbered as shown, not as model
    // rows.
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int row = 0, count = rowCount(); row < count; ++row) {
            if (isRowSelected(row))
                rows.append(row);
        }
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        const QItemSelectionModel* selection = view()->selectionModel();
        return selection && selection->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        const QItemSelectionModel* selection = view()->selectionModel();
        // The model row and parent of the shown row are used, so a tree child row is checked under
        // its own parent.
        const QModelIndex index = indexAt(row, 0);
        return selection && index.isValid() &&
               selection->isRowSelected(index.row(), index.parent());
    }
    bool selectRow(int row) override { return selectLine(Qt::Horizontal, row); }
    bool selectColumn(int column) override { return selectLine(Qt::Vertical, column); }
    bool unselectRow(int row) override { return unselectLine(Qt::Horizontal, row); }
    bool unselectColumn(int column) override { return unselectLine(Qt::Vertical, column); }
    // Any model change re-places the children made, so positions that tools ask for after it
    // resolve to the right cells.
    void modelChange(QAccessibleTableModelChangeEvent*) override { settle(); }

private:
    // A row (Horizontal) or a column (Vertical) selected as a person could select it: not
    // across what the view selects, one alone where it selects one, next to the others where
    // they must join.
    bool selectLine(Qt::Orientation line, int n)
    {
        const bool rows = line == Qt::Horizontal;
        const QModelIndex index = rows ? indexAt(n, 0) : indexAt(0, n);
        QItemSelectionModel* selection = view()->selectionModel();
        const QAbstractItemView::SelectionBehavior along =
            rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectColumns;
        const QAbstractItemView::SelectionBehavior across =
            rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows;
        // A row cannot be selected where the view selects whole columns, nor a column where it
        // selects rows; the call is refused.
        if (!index.isValid() || !selection || view()->selectionBehavior() == across)
            return false;
        const auto selected = [&](int k) { return rows ? isRowSelected(k) : isColumnSelected(k); };
        switch (view()->selectionMode()) {
        case QAbstractItemView::NoSelection:
            return false;
        case QAbstractItemView::SingleSelection:
            // In single selection, unless the view already selects whole lines of this kind, a
            // line more than one cell across would select several items at once, so it is refused.
            if (view()->selectionBehavior() != along && (rows ? columnCount() : rowCount()) > 1)
                return false;
            view()->clearSelection();
            break;
        case QAbstractItemView::ContiguousSelection:
            // In contiguous selection the existing selection is kept only when a neighbouring line
            // is selected. Example: with row 3 selected, selecting row 4 keeps row 3, while
            // selecting row 6 clears it first.
            if (!selected(n - 1) && !selected(n + 1))
                view()->clearSelection();
            break;
        default:
            break;
        }
        // The Rows or Columns flag extends the single index across its whole line under the same
        // parent.
        selection->select(index,
                          QItemSelectionModel::Select |
                              (rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
        return true;
    }
    bool unselectLine(Qt::Orientation line, int n)
    {
        const bool rows = line == Qt::Horizontal;
        const QModelIndex index = rows ? indexAt(n, 0) : indexAt(0, n);
        QItemSelectionModel* selection = view()->selectionModel();
        if (!index.isValid() || !selection)
            return false;
        // One line selected alone stays so, as a person cannot unselect it either.
        const QAbstractItemView::SelectionMode mode = view()->selectionMode();
        // The check is by mode only. Example: in contiguous mode with one row selected,
        // unselecting that row returns false and leaves it selected.
        if ((mode == QAbstractItemView::SingleSelection ||
             mode == QAbstractItemView::ContiguousSelection) &&
            (rows ? selectedRowCount() : selectedColumnCount()) == 1)
            return false;
        selection->select(index,
                          QItemSelectionModel::Deselect |
                              (rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
        return true;
    }

    // A child made: a cell, or a heading of a column or row, or the corner between them.
    struct Known {
        QAccessible::Id id;
        CellAccessible* cell = nullptr;
        int section = 0;
        Qt::Orientation orientation = Qt::Horizontal;
        bool corner = false;
    };

    // The widget is always the item view given to the constructor.
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    // Negative numbers and a missing model give an invalid index. A tree's row is taken from its
    // shown rows, which yields an invalid index past the last one.
    QModelIndex indexAt(int row, int column) const
    {
        if (!view()->model() || row < 0 || column < 0)
            return {};
        if (const auto* tree = qobject_cast<const QTreeView*>(view())) {
            const QList<QModelIndex> rows = treeRows(tree);
            return row < rows.size() ? rows.at(row).siblingAtColumn(column) : QModelIndex();
        }
        return view()->model()->index(row, column, view()->rootIndex());
    }
    QModelIndexList selectedIndexes() const
    {
        const QItemSelectionModel* selection = view()->selectionModel();
        return selection ? selection->selectedIndexes() : QModelIndexList();
    }
    QAccessibleInterface* make(int index) const;
    // Where a child made stands now; -1 where its row or column went.
    int placeOf(const Known& known) const;
    // Moves each cell made to where its row and column stand now, and drops those whose row or
    // column went, and the headings past the last row or column.
    void settle() const;

    // This is mutable because faces are made lazily from the const child() and settled from const
    // lookups.
    mutable std::map<int, Known> m_children;
};

QAccessibleInterface* ItemViewAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (auto it = m_children.find(index); it != m_children.end()) {
        // The stored key is checked against where the child stands now. Example: a row inserted
        // above row 1 of a 3-column table with both headers moves cell (1, 2) from place 11 to
        // (2+1)*4 + 2 + 1 = 15.
        if (placeOf(it->second) == index)
            return QAccessible::accessibleInterface(it->second.id);
        // Rows or columns came or went since: each cell made goes where it stands now.
        settle();
        if (it = m_children.find(index); it != m_children.end())
            return QAccessible::accessibleInterface(it->second.id);
    }
    // A place with no face yet, or one that settling left empty, gets a new face.
    return make(index);
}

QAccessibleInterface* ItemViewAccessible::make(int index) const
{
    // Faces made here are gated by the view, so the view's state decides for every heading and
    // cell.
    QAbstractItemView* v = view();
    const int columns = columnsOf(v);
    QAccessibleInterface* face = nullptr;
    Known made;
    const auto heading = [&](int section, Qt::Orientation orientation, bool corner) {
        made.section = section;
        made.orientation = orientation;
        made.corner = corner;
        // The lambda records the heading's details in made so that placeOf can find its place
        // later.
        return GuardedFace::around(new HeadingAccessible(v, section, orientation, corner), v);
    };
    const auto cellAt = [&](const QModelIndex& at) {
        // The cell's role follows the kind of view, as role() does for the view itself.
        const QAccessible::Role role = qobject_cast<const QTreeView*>(v)   ? QAccessible::TreeItem
                                       : qobject_cast<const QListView*>(v) ? QAccessible::ListItem
                                                                           : QAccessible::Cell;
        made.cell = at.isValid() ? new CellAccessible(v, at, role) : nullptr;
        return made.cell ? GuardedFace::around(made.cell, v) : nullptr;
    };
    if (const auto* tree = qobject_cast<const QTreeView*>(v)) {
        int rest = index;
        if (columnHeader(v)) {
            // In a tree the first columns places are the headings, when there is a header.
            if (rest < columns)
                face = heading(rest, Qt::Horizontal, false);
            rest -= columns;
        }
        if (!face) {
            const QList<QModelIndex> rows = treeRows(tree);
            // Example: a tree with a header and 2 columns, at place 5: 5 - 2 = 3, which is shown
            // row 1, column 1.
            const int row = rest / columns;
            face =
                row < rows.size() ? cellAt(rows.at(row).siblingAtColumn(rest % columns)) : nullptr;
        }
    } else {
        const int corner = rowHeader(v) ? 1 : 0;
        const int top = columnHeader(v) ? 1 : 0;
        // Example: both headers and 3 columns, at place 8: row = 8/4 - 1 = 1 and column = 0 - 1 =
        // -1, which is row heading 1. At place 0 both are -1, which is the corner, kept as section
        // 0. At place 2 the row is -1 and the column 1, which is column heading 1.
        const int row = index / (columns + corner) - top;
        const int column = index % (columns + corner) - corner;
        if (column < 0)
            face = heading(std::max(row, 0), Qt::Vertical, row < 0);
        else if (row < 0)
            face = heading(column, Qt::Horizontal, false);
        else
            face = cellAt(v->model()->index(row, column, v->rootIndex()));
    }
    // A tree row that is gone, or an invalid model index, makes nothing, and nothing is recorded
    // for that place.
    if (!face)
        return nullptr;
    // The face is registered so it keeps one id for its whole life. QAccessible then owns it, and
    // settle() or the destructor delete it by that id.
    made.id = QAccessible::registerAccessibleInterface(face);
    m_children[index] = made;
    return face;
}

int ItemViewAccessible::placeOf(const Known& known) const
{
    // A cell is placed by its persistent index, which gives -1 once the item is removed or its row
    // is hidden.
    if (known.cell)
        return childIndexOfCell(view(), known.cell->index());
    if (known.corner)
        return 0;
    const QAbstractItemModel* model = view()->model();
    const int sections = !model ? 0
                         : known.orientation == Qt::Horizontal
                             ? columnsOf(view())
                             : model->rowCount(view()->rootIndex());
    // A heading whose section is past the current count has no place.
    return known.section < sections ? childIndexOfHeading(view(), known.section, known.orientation)
                                    : -1;
}

void ItemViewAccessible::settle() const
{
    // The map is rebuilt by each child's current place. A child with no place, or one outside the
    // children, is deleted, as is a later one landing on a place already taken, in key order; a
    // tool holding such an id can no longer resolve it.
    std::map<int, Known> settled;
    const int count = childCount();
    for (const auto& [index, known] : m_children) {
        const int now = placeOf(known);
        if (now < 0 || now >= count || settled.count(now)) {
            QAccessible::deleteAccessibleInterface(known.id);
            continue;
        }
        settled[now] = known;
    }
    m_children = std::move(settled);
}

} // namespace

// The view's face is wrapped with the view itself as gate, the same gate its cells and headings
// get.
QAccessibleInterface* itemViewFace(QAbstractItemView* view)
{
    return GuardedFace::around(new ItemViewAccessible(view), view);
}

} // namespace platform::ui
