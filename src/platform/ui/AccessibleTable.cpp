// A table as a screen reader reads it. Qt's own interface counts every column of the model,
// those hidden or of no width among them, reads a heading with the line breaks it is drawn with
// ("Enter\nFilm"), and says a cell has the focus whenever code moves the current cell. This one
// reads the columns shown, by their headings' words, and numbers its cells among them; the view
// tells the focus and the selection by those numbers.
#include "AccessibleTable.h"

#include "AccessibleGuard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

namespace platform::ui {

namespace {

// A column counts as shown only when it is not hidden and is wider than zero, so a column squeezed
// to no width is skipped just like a hidden one.
bool columnShown(const QTableView& view, int column)
{
    return !view.isColumnHidden(column) && view.columnWidth(column) > 0;
}

// The model's columns a person sees, left to right.
QList<int> shownColumns(const QTableView& view)
{
    QList<int> columns;
    const QAbstractItemModel* model = view.model();
    const QHeaderView* header = view.horizontalHeader();
    // With no model there are no columns, and every count built on this list then comes out zero.
    if (!model)
        return columns;
    // The loop walks visual positions and maps each one to the model's column, so the order
    // follows the header as dragged; if column 2 is moved to the front, visual 0 gives 2 and the
    // list starts with 2.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int column = header ? header->logicalIndex(visual) : visual;
        // logicalIndex gives -1 for a position it does not know, so negatives are dropped here.
        if (column >= 0 && columnShown(view, column))
            columns << column;
    }
    return columns;
}

QString headingOf(const QTableView& view, int column)
{
    // simplified() turns the drawn line break and any runs of spaces into single spaces, so
    // "Enter\nFilm" is read as "Enter Film". The view must have a model.
    return view.model()->headerData(column, Qt::Horizontal).toString().simplified();
}

// The number of the cell (row -1: the heading) among the view's children; -1 when its column is
// not shown.
int childIndexOf(const QTableView& view, int row, int column)
{
    const QList<int> columns = shownColumns(view);
    const qsizetype at = columns.indexOf(column);
    // The heading row comes first, then each model row, all shown columns wide; with shown columns
    // [0, 2, 3], row 1 column 3 gives (1 + 1) * 3 + 2 = 8, and the heading of column 2 gives 0 * 3
    // + 1 = 1.
    return at < 0 ? -1 : int((row + 1) * columns.size() + at);
}

// A cell, or a column's heading (row -1), by the model's row and column.
class CellFace : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The view is held by QPointer, so once the view is destroyed the cell reports itself invalid
    // instead of reaching a dead widget.
    CellFace(QTableView* view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    bool isValid() const override
    {
        // The bounds are checked on every call because the model can shrink after the cell was
        // made; a heading's row of -1 passes the row test.
        return m_view && m_view->model() && m_row < m_view->model()->rowCount() &&
               m_column < m_view->model()->columnCount();
    }
    // A cell has no QObject of its own; it lives only through its table's face.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        // A heading speaks its column's heading words, and a data cell speaks the model's display
        // text.
        if (header())
            return headingOf(*m_view, m_column);
        return m_view->model()->data(index()).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // A heading's box comes from its header section, measured in the header's viewport and
        // turned into screen coordinates as assistive tools expect.
        if (header()) {
            const QHeaderView* h = m_view->horizontalHeader();
            const QRect r(h->sectionViewportPosition(m_column), 0, h->sectionSize(m_column),
                          h->height());
            return QRect(h->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QRect r = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return header() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Headings report no focus, selection or offscreen state.
        if (header())
            return s;
        const QRect r = m_view->visualRect(index());
        // A cell scrolled out of the viewport is marked offscreen but still answers.
        if (!r.intersects(m_view->viewport()->rect()))
            s.offscreen = true;
        s.focusable = true;
        s.selectable = true;
        // The focus is claimed only while the view itself has the focus, so moving the current
        // cell from code does not announce a focused cell.
        s.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        s.selected = isSelected();
        if (!(m_view->model()->flags(index()) & Qt::ItemIsEnabled))
            s.disabled = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Only data cells offer the table cell interface; a heading answers as a plain column
        // header.
        if (t == QAccessible::TableCellInterface && !header())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && !header() && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override
    {
        // The column is numbered among those shown now, giving -1 if it has since been hidden or
        // the view is gone.
        return m_view ? int(shownColumns(*m_view).indexOf(m_column)) : -1;
    }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int row() const { return m_row; }
    int column() const { return m_column; }

private:
    bool header() const { return m_row < 0; }
    // Callers must first know the view and its model exist, as isValid checks.
    QModelIndex index() const { return m_view->model()->index(m_row, m_column); }

    QPointer<QTableView> m_view;
    int m_row;
    int m_column;
};

// Children form one flat list: the shown headings, then each model row's shown cells, numbered as
// childIndexOf does. Cells are made once and kept by their model row and column until the model
// changes.
class TableFace : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableFace(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // Cells registered by this face are deleted with it so their ids do not outlive the table.
    ~TableFace() override { forget(); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<int> columns = shownColumns(*view());
        if (columns.isEmpty() || index < 0 || index >= childCount())
            return nullptr;
        // The reverse of childIndexOf: with 3 shown columns, index 8 gives row 8 / 3 - 1 = 1 and
        // the column at position 8 % 3 = 2.
        return cell(int(index / columns.size()) - 1, columns[index % columns.size()]);
    }
    int childCount() const override
    {
        if (!view()->model())
            return 0;
        // One extra row holds the headings: 3 shown columns and 4 rows give 15 children.
        return int(shownColumns(*view()).size()) * (view()->model()->rowCount() + 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // Only cells made by cell() are found; the key holds row + 1 in its high 32 bits and the
        // column in the low ones.
        for (auto made = m_cells.constBegin(); made != m_cells.constEnd(); ++made) {
            if (QAccessible::accessibleInterface(made.value()) == child)
                return childIndexOf(*view(), int(made.key() >> 32) - 1, int(quint32(made.key())));
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Coordinates arrive in screen terms and are mapped into the viewport, so points on the
        // header find no cell here.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        if (!index.isValid() || !columnShown(*view(), index.column()))
            return nullptr;
        return cell(index.row(), index.column());
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid() || !columnShown(*view(), current.column()))
            return nullptr;
        return cell(current.row(), current.column());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return {};
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Rows are the model's; columns are numbered among those shown.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> columns = shownColumns(*view());
        // Rows here are model rows without the heading row, so headings cannot be reached through
        // cellAt.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns.size())
            return nullptr;
        return cell(row, columns[column]);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (!view()->selectionModel())
            return cells;
        // Indexes in hidden or zero-width columns are left out, since those columns have no child
        // number.
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
            if (columnShown(*view(), index.column()))
                cells << cell(index.row(), index.column());
        }
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const QList<int> columns = shownColumns(*view());
        return column >= 0 && column < columns.size() ? headingOf(*view(), columns[column])
                                                      : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return int(shownColumns(*view()).size()); }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    // The returned numbers are positions among shown columns, not model columns.
    QList<int> selectedColumns() const override
    {
        QList<int> selected;
        const QList<int> columns = shownColumns(*view());
        for (int i = 0; i < columns.size(); ++i) {
            if (isColumnSelected(i))
                selected << i;
        }
        return selected;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (!view()->selectionModel())
            return rows;
        // selectedRows() lists only rows whose every column is selected.
        for (const QModelIndex& index : view()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        const QList<int> columns = shownColumns(*view());
        return view()->selectionModel() && column >= 0 && column < columns.size() &&
               view()->selectionModel()->isColumnSelected(columns[column], QModelIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, {});
    }
    bool selectRow(int row) override
    {
        // A row cannot be selected with no model or selection model, out of range, when the view
        // allows no selection, or when it selects whole columns only.
        if (!view()->model() || !view()->selectionModel() || row < 0 || row >= rowCount() ||
            view()->selectionMode() == QAbstractItemView::NoSelection ||
            view()->selectionBehavior() == QAbstractItemView::SelectColumns)
            return false;
        // In single selection the old selection is cleared first so only the new row stays
        // selected.
        if (view()->selectionMode() == QAbstractItemView::SingleSelection)
            view()->clearSelection();
        // Selecting column 0 with the Rows flag widens the selection to the whole row.
        view()->selectionModel()->select(view()->model()->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
    }
    // Columns cannot be selected or unselected through this face; both calls answer false.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!view()->model() || !view()->selectionModel() || row < 0 || row >= rowCount())
            return false;
        view()->selectionModel()->select(view()->model()->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // After any row or column change the cached cells are dropped; later queries make new ones
    // under the new numbering.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forget(); }

private:
    // The widget is always the table view this face was built around.
    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    QAccessibleInterface* cell(int row, int column) const
    {
        // Adding 1 to the row makes the heading row -1 key as 0; row 4, column 2 gives (5 << 32) |
        // 2.
        const quint64 key = (quint64(quint32(row + 1)) << 32) | quint32(column);
        // A cached id yields the same interface each time, so a tool holding a cell keeps talking
        // to one object.
        if (const auto found = m_cells.constFind(key); found != m_cells.constEnd())
            return QAccessible::accessibleInterface(*found);
        // A cell does what its view lets a person do now: read while the view shows, never
        // selected while it cannot be used.
        QAccessibleInterface* face = GuardedFace::around(new CellFace(view(), row, column), view());
        m_cells.insert(key, QAccessible::registerAccessibleInterface(face));
        return face;
    }
    // Rows and columns came or went: cells are made anew when asked.
    void forget()
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    // Mutable because const queries such as child() make and cache cells.
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface*> CellFace::columnHeaderCells() const
{
    QAccessibleInterface* table = parent();
    if (!table || header() || !m_view)
        return {};
    const int index = childIndexOf(*m_view, -1, m_column);
    // The heading is fetched through the table's child() so it is the same cached interface the
    // table hands out; a hidden column has no heading cell.
    return index < 0 ? QList<QAccessibleInterface*>{} : QList{table->child(index)};
}

// Tells assistive tools about the cell at `index`, as a child of the view's face.
void tell(QTableView* view, const QModelIndex& index, QAccessible::Event what)
{
    // Nothing is sent while no assistive tool listens, or for an invalid index.
    if (!QAccessible::isActive() || !index.isValid())
        return;
    // The event names the cell by the same child number TableFace::child resolves, so the tool can
    // fetch that very cell; cells in hidden columns send nothing.
    const int child = childIndexOf(*view, index.row(), index.column());
    if (child < 0)
        return;
    QAccessibleEvent event(view, what);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void AccessibleTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Past QTableView's own, which says the cell has the focus whoever has it.
    QAbstractItemView::currentChanged(current, previous);
    if (hasFocus())
        tell(this, current, QAccessible::Focus);
}

void AccessibleTableView::selectionChanged(const QItemSelection& selected,
                                           const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    // Only the first index of each change is told, the added one before the removed one.
    if (!selected.isEmpty())
        tell(this, selected.indexes().value(0), QAccessible::SelectionAdd);
    if (!deselected.isEmpty())
        tell(this, deselected.indexes().value(0), QAccessible::SelectionRemove);
}

QAccessibleInterface* tableFace(QWidget* view)
{
    auto* table = dynamic_cast<AccessibleTableView*>(view);
    // Only an AccessibleTableView gets this face, wrapped by GuardedFace; any other widget gets
    // nullptr.
    return table ? GuardedFace::around(new TableFace(table), table) : nullptr;
}

} // namespace platform::ui
