/*
 * Runs a grid control on a QTableView over a FlexGridModel. The grid keeps its own current cell
 * (m_row, m_col) and the selection's far corner (m_rowSel, m_colSel), pushes them into the view's
 * selection model through showSelection, and takes moves the person makes back through
 * syncFromView; m_syncing stops the two from feeding each other. Column widths are held here in
 * twips (-1 for the default, 0 for hidden) and applied by applyWidths, while row heights are held
 * by the model and applied by applyRowHeights. Model rows below viewRowOffset are drawn in the
 * horizontal header rather than as view rows, so row numbers are shifted by that offset whenever
 * they reach the view. Every change of shape ends in clampCurrent so the current cell stays inside
 * the grid, and saveState/restoreState carry shape, headings, widths, alignments and texts across
 * a window reload.
 */
#include <platform/controls/FlexGrid.h>

#include <platform/runtime/Error.h>

#include <QEvent>
#include <QFontMetrics>
#include <platform/ui/AccessibleTable.h>
#include <platform/ui/FocusFrame.h>

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace platform::ui {

namespace {

// Draws a cell's picture at its picture alignment over what the default delegate drew.
class PictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the default delegate draw the text and colours first, then draws the picture on top, so
    // a picture covers any text under it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QImage picture = index.data(FlexGridModel::PictureRole).value<QImage>();
        if (picture.isNull())
            return;
        const int alignment = index.data(FlexGridModel::PictureAlignmentRole).toInt();
        const QRect r = option.rect;
        int x = r.left();
        int y = r.top();
        const int column = alignment / 3; // left, centre, right
        const int line = alignment % 3;   // top, centre, bottom
        // QRect::right() is left + width - 1, which is why 1 is added back: a rect at 0 with width
        // 100 has right 99, so a 20-pixel picture starts at 80 and ends on pixel 99.
        if (column == 1)
            x = r.left() + (r.width() - picture.width()) / 2;
        else if (column == 2)
            x = r.right() - picture.width() + 1;
        if (line == 1)
            y = r.top() + (r.height() - picture.height()) / 2;
        else if (line == 2)
            y = r.bottom() - picture.height() + 1;
        painter->drawImage(x, y, picture);
    }
};

// Builds the view with no row header, no in-place editing, Tab leaving the grid instead of moving
// between cells, and fixed section sizes. A minimum section size of 0 lets widths and heights
// smaller than the style's minimum, or 0, take effect.
QTableView* makeView(const Place& place)
{
    auto* view = new AccessibleTableView(place.widget());
    drawFocusFrame(view);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setMinimumSectionSize(0);
    return view;
}

// The bad value goes into the message and the property name into the source, so a caller can tell
// Row from RowSel only by where it was thrown.
Error invalidRow(int row)
{
    return Error(flexerr::InvalidRowValue, QStringLiteral("Invalid Row value (%1)").arg(row),
                 QStringLiteral("FlexGrid.Row"));
}

Error invalidCol(int col)
{
    return Error(flexerr::InvalidColValue, QStringLiteral("Invalid Col value (%1)").arg(col),
                 QStringLiteral("FlexGrid.Col"));
}

} // namespace

// Notes the cell under the mouse before the control's own mouse events run, so that a MouseUp
// handler reads MouseRow/MouseCol of the click; turns a release over a cell into Click.
class FlexGrid::Watcher : public QObject {
public:
    explicit Watcher(FlexGrid& grid) : m_grid(grid) {}

    // Returns false so the event still reaches the view and the control's own handlers; the cell
    // is only recorded before they run.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            m_grid.updateMouseCell(watched, static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        default:
            break;
        }
        return false;
    }

private:
    FlexGrid& m_grid;
};

// The model and its selection model must exist before the connections below, and m_colWidths
// starts with one default (-1) entry per model column.
FlexGrid::FlexGrid(Place place, TwipsRect rect)
    : Control(place, makeView(place), rect), m_view(static_cast<QTableView*>(widget())),
      m_watcher(std::make_unique<Watcher>(*this))
{
    ownEvents(EnterCell, LeaveCell, RowColChange, SelChange, Scroll);
    m_model = new FlexGridModel(m_view);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new PictureDelegate(m_view));
    m_colWidths.assign(m_model->Cols(), -1);
    setDefaultColors(vbWindowBackground, vbWindowText);
    setClickOnMouseRelease(true);

    // The control's own mouse handling is attached to both viewports: the cell area and the
    // heading row.
    watch(m_view->viewport());
    watch(m_view->horizontalHeader()->viewport());
    // Installed after the control's own watching, so it runs first.
    m_view->viewport()->installEventFilter(m_watcher.get());
    m_view->horizontalHeader()->viewport()->installEventFilter(m_watcher.get());

    // Following the view's current cell is the main path by which a click or arrow key moves Row
    // and Col.
    QObject::connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, m_view,
                     [this] { syncFromView(); });
    // A move of the current cell is taken from currentChanged, which comes after the view has
    // told assistive tools of its new cell: EnterCell's editor takes the focus after that, and a
    // reader hears the editor last. The selection changed just before it is the same move.
    QObject::connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, m_view,
                     [this] { syncFromView(false); });
    // Both scroll bars raise Scroll on every value change, whether it comes from the person, from
    // setTopRow/setLeftCol or from scrollTo.
    QObject::connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_view,
                     [this] { Scroll(); });
    QObject::connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_view,
                     [this] { Scroll(); });
    // A model reset clears the view's selection and section sizes, so widths, explicit heights,
    // the header's visibility (shown only with fixed rows) and the selection are applied again.
    QObject::connect(m_model, &QAbstractItemModel::modelReset, m_view, [this] {
        applyWidths();
        applyRowHeights();
        m_view->horizontalHeader()->setVisible(m_model->FixedRows() > 0);
        showSelection();
    });
    QObject::connect(m_model, &QAbstractItemModel::columnsInserted, m_view,
                     [this] { applyWidths(); });
    QObject::connect(m_model, &QAbstractItemModel::columnsRemoved, m_view,
                     [this] { applyWidths(); });
    // Applies widths, heights and the selection once for the starting shape, since no reset has
    // yet happened.
    applyWidths();
    applyRowHeights();
    showSelection();
}

FlexGrid::~FlexGrid()
{
    // When widget() is null the view is already gone, and its viewports are not touched.
    if (widget()) {
        m_view->viewport()->removeEventFilter(m_watcher.get());
        m_view->horizontalHeader()->viewport()->removeEventFilter(m_watcher.get());
    }
}

// ---- shape and cells ------------------------------------------------------------------------

int FlexGrid::Rows() const
{
    touch();
    return m_model->Rows();
}

// Explicit heights are applied again to match the new row count; clampCurrent then pulls Row, Col
// and the corner back inside the grid and may raise cell events as a code move.
void FlexGrid::setRows(int rows)
{
    touch();
    m_model->setRows(rows);
    applyRowHeights();
    clampCurrent();
}

int FlexGrid::Cols() const
{
    touch();
    return m_model->Cols();
}

void FlexGrid::setCols(int cols)
{
    touch();
    m_model->setCols(cols);
    clampCurrent();
}

int FlexGrid::FixedRows() const
{
    touch();
    return m_model->FixedRows();
}

void FlexGrid::setFixedRows(int rows)
{
    touch();
    m_model->setFixedRows(rows);
    clampCurrent();
}

int FlexGrid::FixedCols() const
{
    touch();
    return m_model->FixedCols();
}

void FlexGrid::setFixedCols(int cols)
{
    touch();
    m_model->setFixedCols(cols);
    clampCurrent();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    touch();
    return m_model->TextMatrix(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    touch();
    m_model->setTextMatrix(row, col, text);
}

// Text reads only the current cell, while setText writes every cell styledCells gives, so with the
// repeat fill style it fills the whole selection.
QString FlexGrid::Text() const
{
    touch();
    return m_model->TextMatrix(m_row, m_col);
}

void FlexGrid::setText(const QString& text)
{
    touch();
    for (const auto& [r, c] : styledCells())
        m_model->setTextMatrix(r, c, text);
}

QString FlexGrid::FormatString() const
{
    touch();
    return m_formatString;
}

// A format with headings sets the column count; row headings set the row count to the fixed rows
// plus one row per heading. A column alignment below 0 leaves that column's alignment as it was.
void FlexGrid::setFormatString(const QString& format)
{
    touch();
    m_formatString = format;
    const FlexGridModel::FormatSpec spec = FlexGridModel::parseFormatString(format);
    const int cols = int(spec.colHeadings.size());
    if (cols > 0)
        m_model->setCols(cols);
    if (!spec.rowHeadings.isEmpty())
        m_model->setRows(m_model->FixedRows() + int(spec.rowHeadings.size()));
    const QFontMetrics metrics(m_view->font());
    for (int c = 0; c < cols; ++c) {
        if (m_model->FixedRows() > 0)
            m_model->setTextMatrix(0, c, spec.colHeadings[c]);
        if (spec.colAlignments[c] >= 0)
            m_model->setColAlignment(c, spec.colAlignments[c]);
        // The heading's own text, blanks included, sets the width, as the layouts expect.
        const int pixels = metrics.horizontalAdvance(spec.colHeadings[c]) + 8;
        m_colWidths[c] = twipsFromPixels(pixels);
    }
    // Row headings go into column 0 of the first rows after the fixed rows.
    for (int r = 0; r < spec.rowHeadings.size(); ++r)
        if (m_model->Cols() > 0)
            m_model->setTextMatrix(m_model->FixedRows() + r, 0, spec.rowHeadings[r]);
    applyWidths();
    clampCurrent();
}

void FlexGrid::Clear()
{
    touch();
    m_model->Clear();
}

// A negative index appends, so the new row's number is the old row count; otherwise it is the
// index given.
void FlexGrid::AddItem(const QString& item, int index)
{
    touch();
    const int at = index < 0 ? m_model->Rows() : index;
    m_model->AddItem(item, index);
    // The model may give the new row an explicit height; a negative height leaves the view's
    // default, and a row that falls in the header is not sized here.
    const int height = m_model->rowHeight(at);
    if (height >= 0 && at >= m_model->viewRowOffset())
        m_view->setRowHeight(at - m_model->viewRowOffset(), pixelsFromTwips(height));
    clampCurrent();
}

void FlexGrid::AddRows(QList<QStringList> rows)
{
    touch();
    // Rows from the old count up to the new one are the added ones, and each explicit height is
    // passed on the same way as in AddItem.
    const int first = m_model->Rows();
    m_model->AddRows(std::move(rows));
    for (int at = first; at < m_model->Rows(); ++at) {
        const int height = m_model->rowHeight(at);
        if (height >= 0 && at >= m_model->viewRowOffset())
            m_view->setRowHeight(at - m_model->viewRowOffset(), pixelsFromTwips(height));
    }
    clampCurrent();
}

void FlexGrid::RemoveItem(int index)
{
    touch();
    m_model->RemoveItem(index);
    clampCurrent();
}

// The model sorts using the current cell and the selection's corner, so the rows and columns
// covered follow what the person or code last selected.
void FlexGrid::setSort(int code)
{
    touch();
    m_model->Sort(code, m_row, m_rowSel, m_col, m_colSel);
}

bool FlexGrid::Redraw() const
{
    touch();
    return m_model->Redraw();
}

// While Redraw is off the view draws nothing and showSelection does nothing; switching it back on
// shows the selection built up meanwhile.
void FlexGrid::setRedraw(bool redraw)
{
    touch();
    m_model->setRedraw(redraw);
    m_view->setUpdatesEnabled(redraw);
    if (redraw)
        showSelection();
}

// The new source keeps the present number of fixed columns. The width vector only grows here;
// applyWidths then trims or extends it to the model's count.
void FlexGrid::setDataSource(std::shared_ptr<const TableSource> source)
{
    touch();
    m_model->bind(std::move(source), m_model->FixedCols());
    if (m_colWidths.size() < std::size_t(m_model->Cols()))
        m_colWidths.resize(m_model->Cols(), -1);
    applyWidths();
    // The current cell goes to the first data row, or row 0 when there are no data rows, and to
    // the first non-fixed column clamped to the last column: 1 fixed column in a 1-column grid
    // gives column 0.
    const int row = m_model->Rows() > m_model->FixedRows() ? m_model->FixedRows() : 0;
    const int col = std::min(m_model->FixedCols(), std::max(0, m_model->Cols() - 1));
    m_row = -1; // the list is new: the move counts even onto the same cell number
    moveTo(row, col, false);
}

// ---- current cell and selection ------------------------------------------------------------

void FlexGrid::setRow(int row)
{
    touch();
    if (row < 0 || row >= m_model->Rows())
        throw invalidRow(row);
    moveTo(row, m_col, false);
}

void FlexGrid::setCol(int col)
{
    touch();
    if (col < 0 || col >= m_model->Cols())
        throw invalidCol(col);
    moveTo(m_row, col, false);
}

// Only the far corner moves; the current cell stays put and SelChange is raised only when the
// corner really changes.
void FlexGrid::setRowSel(int row)
{
    touch();
    if (row < 0 || row >= m_model->Rows())
        throw invalidRow(row);
    setSelection(row, m_colSel, true);
}

void FlexGrid::setColSel(int col)
{
    touch();
    if (col < 0 || col >= m_model->Cols())
        throw invalidCol(col);
    setSelection(m_rowSel, col, true);
}

// Moving onto the cell that is already current raises no events; it only resets the selection to
// that cell unless keepSelection is set.
void FlexGrid::moveTo(int row, int col, bool byPerson, bool keepSelection)
{
    if (row == m_row && col == m_col) {
        if (!keepSelection)
            setSelection(row, col, true);
        return;
    }
    // LeaveCell and EnterCell come only for the person's moves or when code moves are set to raise
    // them, and LeaveCell needs a previous cell (m_row is -1 after a new data source).
    const bool cellEvents = byPerson || m_cellEventsOnCodeMoves;
    if (cellEvents && m_row >= 0)
        LeaveCell();
    m_row = row;
    m_col = col;
    if (!keepSelection) {
        m_rowSel = row;
        m_colSel = col;
    }
    // The order of events is LeaveCell, then the new cell is stored and shown, then RowColChange,
    // SelChange and finally EnterCell, so handlers of the later events already read the new Row
    // and Col.
    showSelection();
    RowColChange();
    SelChange();
    if (cellEvents)
        EnterCell();
}

// The selection is shown again even when unchanged, while SelChange needs both a real change and
// raise.
void FlexGrid::setSelection(int rowSel, int colSel, bool raise)
{
    const bool changed = rowSel != m_rowSel || colSel != m_colSel;
    m_rowSel = rowSel;
    m_colSel = colSel;
    showSelection();
    if (changed && raise)
        SelChange();
}

void FlexGrid::showSelection()
{
    QItemSelectionModel* selection = m_view->selectionModel();
    // While Redraw is off nothing is drawn; the selection is shown when it comes back on.
    if (!selection || !m_model->Redraw())
        return;
    // Setting the view's current index and selection raises currentChanged and selectionChanged;
    // m_syncing makes syncFromView ignore those echoes of our own change.
    m_syncing = true;
    const int offset = m_model->viewRowOffset();
    const int lastCol = m_model->Cols() - 1;
    int top = std::min(m_row, m_rowSel);
    int bottom = std::max(m_row, m_rowSel);
    int left = std::min(m_col, m_colSel);
    int right = std::max(m_col, m_colSel);
    // By-row selection always spans from the first non-fixed column to the last column, and
    // by-column selection from the first non-fixed row to the last row, whatever the corner says.
    if (m_selectionMode == flexSelectionByRow) {
        left = m_model->FixedCols();
        right = lastCol;
    } else if (m_selectionMode == flexSelectionByColumn) {
        top = m_model->FixedRows();
        bottom = m_model->Rows() - 1;
    }
    // Header rows are not view rows: with offset 1, a selection from row 0 to row 3 is shown as
    // rows 1 to 3.
    top = std::max(top, offset);
    // A current cell in the header, or in a column outside the grid, gives the view no current
    // index.
    const QModelIndex current = m_row >= offset && m_col >= 0 && m_col <= lastCol
                                    ? m_model->index(m_row - offset, m_col)
                                    : QModelIndex();
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // Selection is cleared when the rectangle is empty or runs past the grid, or when highlighting
    // is set to never.
    if (bottom >= top && right >= left && right <= lastCol && bottom < m_model->Rows() &&
        m_highLight != flexHighlightNever) {
        selection->select(QItemSelection(m_model->index(top - offset, left),
                                         m_model->index(bottom - offset, right)),
                          QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clearSelection();
    }
    m_syncing = false;
}

// A move or selection made by the person in the view: the view has already changed, our
// Row/Col still name the cell being left.
bool FlexGrid::pressesOnEnter() const
{
    // Gives true only when Enter picking is on and the current row is a data row, neither fixed
    // nor past the end.
    return m_picksOnEnter && m_row >= m_model->FixedRows() && m_row < m_model->Rows();
}

void FlexGrid::press()
{
    DblClick();
}

void FlexGrid::syncFromView(bool followCurrent)
{
    if (m_syncing)
        return;
    QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (!current.isValid())
        return;
    const int offset = m_model->viewRowOffset();
    // View rows are turned back into grid rows by adding the header offset.
    int row = current.row() + offset;
    int col = current.column();
    // For a selection change alone, the corner is taken only if the view's current cell is still
    // ours; otherwise currentChanged will follow with the real move.
    if (!followCurrent && (row != m_row || col != m_col))
        return;
    // When the view makes a fixed cell current, our own cell and selection are put back on the
    // view instead of moving.
    if (col < m_model->FixedCols() || row < m_model->FixedRows()) {
        showSelection(); // fixed cells never become current
        return;
    }
    // The selection's far corner, seen from the current cell.
    int rowSel = row;
    int colSel = col;
    const QModelIndexList selected = selection->selectedIndexes();
    if (!selected.isEmpty()) {
        int top = row, bottom = row, left = col, right = col;
        for (const QModelIndex& i : selected) {
            top = std::min(top, i.row() + offset);
            bottom = std::max(bottom, i.row() + offset);
            left = std::min(left, i.column());
            right = std::max(right, i.column());
        }
        // The corner is the bounding box's side away from the current cell: current (5,2) with
        // selected rows 3 to 5 and columns 2 to 4 gives a corner of (3,4).
        rowSel = row == top ? bottom : top;
        colSel = col == left ? right : left;
    }
    if (row != m_row || col != m_col) {
        // moveTo is told to keep the selection so it does not collapse it; the corner worked out
        // from the view is stored after it returns.
        moveTo(row, col, true, true);
        m_rowSel = rowSel;
        m_colSel = colSel;
    } else if (rowSel != m_rowSel || colSel != m_colSel) {
        m_rowSel = rowSel;
        m_colSel = colSel;
        SelChange();
    }
}

// An empty grid (no rows or no columns) leaves everything as it is.
void FlexGrid::clampCurrent()
{
    const int rows = m_model->Rows();
    const int cols = m_model->Cols();
    if (rows == 0 || cols == 0)
        return;
    // After a cut from 10 rows to 4, a current row 7 becomes 3, and that counts as a code move
    // with its events; when the current cell is unchanged, only the corner is clamped and the
    // selection shown again.
    const int row = std::clamp(m_row, 0, rows - 1);
    const int col = std::clamp(m_col, 0, cols - 1);
    m_rowSel = std::clamp(m_rowSel, 0, rows - 1);
    m_colSel = std::clamp(m_colSel, 0, cols - 1);
    if (row != m_row || col != m_col)
        moveTo(row, col, false);
    else
        showSelection();
}

int FlexGrid::TopRow() const
{
    touch();
    // The vertical scroll bar counts view rows, so the header offset is added; the result is kept
    // between the first non-fixed row and the last row, and an empty grid gives 0.
    const int top = m_view->verticalScrollBar()->value() + m_model->viewRowOffset();
    return std::min(std::max(top, m_model->FixedRows()), std::max(0, m_model->Rows() - 1));
}

void FlexGrid::setTopRow(int row)
{
    touch();
    if (row < 0 || row >= m_model->Rows())
        throw invalidRow(row);
    // doItemsLayout brings the scroll range up to date first; a row in the header scrolls to the
    // top.
    m_view->doItemsLayout(); // scroll ranges follow rows added since the last paint
    m_view->verticalScrollBar()->setValue(std::max(0, row - m_model->viewRowOffset()));
}

int FlexGrid::LeftCol() const
{
    touch();
    // columnAt(0) gives the column at the viewport's left edge, or -1 when there is none; the
    // result is never below the first non-fixed column.
    const int first = m_view->columnAt(0);
    return std::max(first, m_model->FixedCols());
}

void FlexGrid::setLeftCol(int col)
{
    touch();
    if (col < 0 || col >= m_model->Cols())
        throw invalidCol(col);
    m_view->doItemsLayout();
    // columnViewportPosition is measured from the present scroll position, so the current value is
    // added to get the absolute position to scroll to.
    m_view->horizontalScrollBar()->setValue(m_view->columnViewportPosition(col) +
                                            m_view->horizontalScrollBar()->value());
}

bool FlexGrid::RowIsVisible(int row) const
{
    touch();
    if (row < 0 || row >= m_model->Rows())
        throw invalidRow(row);
    // A header row counts as visible exactly when the header is shown.
    const int offset = m_model->viewRowOffset();
    if (row < offset)
        return m_view->horizontalHeader()->isVisible();
    const int top = m_view->rowViewportPosition(row - offset);
    const int height = m_view->rowHeight(row - offset);
    // A row counts only when it is wholly inside the viewport; a hidden row (height 0) or one cut
    // off at either edge gives false. ColIsVisible below uses the same test.
    return height > 0 && top >= 0 && top + height <= m_view->viewport()->height();
}

bool FlexGrid::ColIsVisible(int col) const
{
    touch();
    if (col < 0 || col >= m_model->Cols())
        throw invalidCol(col);
    const int left = m_view->columnViewportPosition(col);
    const int width = m_view->columnWidth(col);
    return width > 0 && left >= 0 && left + width <= m_view->viewport()->width();
}

void FlexGrid::updateMouseCell(QObject* source, const QPoint& pos)
{
    // A press on the heading row gives row 0 and the section under x, which is -1 past the last
    // column.
    if (source == m_view->horizontalHeader()->viewport()) {
        m_mouseRow = 0;
        m_mouseCol = m_view->horizontalHeader()->logicalIndexAt(pos.x());
        return;
    }
    // Outside any cell both MouseRow and MouseCol become -1.
    const QModelIndex index = m_view->indexAt(pos);
    m_mouseRow = index.isValid() ? index.row() + m_model->viewRowOffset() : -1;
    m_mouseCol = index.isValid() ? index.column() : -1;
}

// ---- geometry -------------------------------------------------------------------------------

int FlexGrid::defaultColWidthTwips() const
{
    return twipsFromPixels(m_view->horizontalHeader()->defaultSectionSize());
}

int FlexGrid::defaultRowHeightTwips() const
{
    return twipsFromPixels(m_view->verticalHeader()->defaultSectionSize());
}

// A stored -1 reads back as the header's default section size in twips, never as -1.
int FlexGrid::ColWidth(int col) const
{
    touch();
    if (col < 0 || col >= m_model->Cols())
        throw invalidCol(col);
    const int width = m_colWidths[col];
    return width < 0 ? defaultColWidthTwips() : width;
}

void FlexGrid::setColWidth(int col, int twips)
{
    touch();
    if (col < 0 || col >= m_model->Cols())
        throw invalidCol(col);
    // Any negative width is stored as -1 (the default); 0 hides the column when applyWidths runs.
    m_colWidths[col] = twips < 0 ? -1 : twips;
    applyWidths();
}

void FlexGrid::applyWidths()
{
    const int cols = m_model->Cols();
    // Resizing here gives any new column the default -1 and drops entries for removed columns.
    m_colWidths.resize(cols, -1);
    QHeaderView* header = m_view->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    std::vector<int> room(std::size_t(cols), 0);
    for (int c = 0; c < cols; ++c) {
        const int twips = m_colWidths[c];
        const bool hidden = twips == 0;
        if (m_view->isColumnHidden(c) != hidden)
            m_view->setColumnHidden(c, hidden);
        if (hidden)
            continue;
        // An explicit width is at least 1 pixel so a tiny twips value does not hide the column by
        // rounding to 0.
        int pixels = twips < 0 ? header->defaultSectionSize() : std::max(1, pixelsFromTwips(twips));
        // This widening only happens when the heading row is drawn in the header.
        if (twips < 0 && m_model->viewRowOffset() == 1) {
            // A column nobody gave a width is as wide as the longest word of its heading.
            int word = 0;
            for (const QString& w : m_model->TextMatrix(0, c).split(QLatin1Char(' ')))
                word = std::max(word, metrics.horizontalAdvance(w));
            pixels = std::max(pixels, word + 2 * margin);
        }
        header->resizeSection(c, pixels);
        // The room left for heading text is the section width less the header's margin on both
        // sides.
        room[std::size_t(c)] = pixels - 2 * margin;
    }
    int lines = 1;
    // Each heading is wrapped into its room and the tallest heading, counted in lines, sets how
    // many lines the heading row needs.
    if (m_model->viewRowOffset() == 1) {
        for (int c = 0; c < cols; ++c) {
            const QString shown = FlexGridModel::wrapHeading(m_model->TextMatrix(0, c),
                                                             room[std::size_t(c)], header->font());
            lines = std::max(lines, int(shown.count(QLatin1Char('\n'))) + 1);
        }
    }
    m_model->setHeadingRoom(std::move(room), header->font());
    // The heading row grows by the lines its headings take, unless code gave it a height.
    if (m_model->rowHeight(0) < 0) {
        if (lines > 1)
            header->setFixedHeight(m_view->verticalHeader()->defaultSectionSize() +
                                   (lines - 1) * metrics.height());
        else if (header->minimumHeight() == header->maximumHeight())
            header->setMinimumHeight(0), header->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

int FlexGrid::RowHeight(int row) const
{
    touch();
    // A row without its own height reads back as the default row height in twips.
    const int height = m_model->rowHeight(row);
    return height < 0 ? defaultRowHeightTwips() : height;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    touch();
    // The model keeps -1 for any negative height; the view gets the default section size for it,
    // and a header row sets the header's height instead of a view row's.
    m_model->setRowHeight(row, twips < 0 ? -1 : twips);
    const int offset = m_model->viewRowOffset();
    const int pixels =
        twips < 0 ? m_view->verticalHeader()->defaultSectionSize() : pixelsFromTwips(twips);
    if (row < offset)
        m_view->horizontalHeader()->setFixedHeight(pixels);
    else
        m_view->setRowHeight(row - offset, pixels);
}

void FlexGrid::applyRowHeights()
{
    const int offset = m_model->viewRowOffset();
    // Only rows with explicit heights are touched; the rest keep the view's default height.
    for (int r = 0; r < m_model->Rows(); ++r) {
        const int height = m_model->rowHeight(r);
        if (height < 0)
            continue;
        if (r < offset)
            m_view->horizontalHeader()->setFixedHeight(pixelsFromTwips(height));
        else
            m_view->setRowHeight(r - offset, pixelsFromTwips(height));
    }
}

// The current cell in pixels of the grid widget; reading it first scrolls the cell into view,
// as the old grid did.
QRect FlexGrid::cellRectPixels(int row, int col) const
{
    const int offset = m_model->viewRowOffset();
    QHeaderView* header = m_view->horizontalHeader();
    const QPoint viewport = m_view->viewport()->geometry().topLeft();
    // A hidden column gives a rectangle of width 0 at the top of the cell area with the default
    // row height.
    if (m_view->isColumnHidden(col))
        return QRect(viewport.x() + m_view->columnViewportPosition(col), viewport.y(), 0,
                     m_view->verticalHeader()->defaultSectionSize());
    // A header row gives the heading section's rectangle, with the header's full height.
    if (row < offset) {
        return QRect(viewport.x() + header->sectionViewportPosition(col), header->geometry().top(),
                     header->sectionSize(col), header->height());
    }
    const QModelIndex index = m_model->index(row - offset, col);
    m_view->doItemsLayout();
    m_view->scrollTo(index);
    // The cell's own width and height, grid line included, as ColWidth and RowHeight give them.
    const QRect visual = m_view->visualRect(index).translated(viewport);
    // The visual rect is moved by the viewport's offset inside the grid widget, so the result is
    // in the grid widget's pixels, not the viewport's.
    return QRect(visual.topLeft(),
                 QSize(m_view->columnWidth(col), m_view->rowHeight(row - offset)));
}

// CellLeft, CellTop, CellWidth and CellHeight each take the current cell's rectangle, scrolling it
// into view, and convert one side of it to twips.
int FlexGrid::CellLeft() const
{
    touch();
    return twipsFromPixels(cellRectPixels(m_row, m_col).left());
}

int FlexGrid::CellTop() const
{
    touch();
    return twipsFromPixels(cellRectPixels(m_row, m_col).top());
}

int FlexGrid::CellWidth() const
{
    touch();
    return twipsFromPixels(cellRectPixels(m_row, m_col).width());
}

int FlexGrid::CellHeight() const
{
    touch();
    return twipsFromPixels(cellRectPixels(m_row, m_col).height());
}

int FlexGrid::ColAlignment(int col) const
{
    touch();
    return m_model->ColAlignment(col);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    touch();
    m_model->setColAlignment(col, alignment);
}

// ---- cell styles ----------------------------------------------------------------------------

std::vector<std::pair<int, int>> FlexGrid::styledCells() const
{
    std::vector<std::pair<int, int>> cells;
    // Any fill style but repeat touches only the current cell.
    if (m_fillStyle != flexFillRepeat) {
        cells.emplace_back(m_row, m_col);
        return cells;
    }
    // With repeat, every cell between the current cell and the corner is given: current (2,1) and
    // corner (4,3) give 9 cells.
    for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r)
        for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c)
            cells.emplace_back(r, c);
    return cells;
}

// Each cell's style is changed in the model by the given lambda, which also marks which attribute
// is now set.
template <typename F> void FlexGrid::styleCells(F change)
{
    touch();
    for (const auto& [r, c] : styledCells())
        m_model->changeCellStyle(r, c, change);
}

const CellStyle* FlexGrid::currentStyle() const
{
    touch();
    return m_model->cellStyle(m_row, m_col);
}

// The getters read only the current cell; an attribute the cell never set gives 0 for colours and
// the control's own font values for the font attributes.
OleColor FlexGrid::CellBackColor() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::BackColor) ? s->backColor : 0;
}

void FlexGrid::setCellBackColor(OleColor color)
{
    styleCells([color](CellStyle& s) {
        s.backColor = color;
        s.set |= CellStyle::BackColor;
    });
}

OleColor FlexGrid::CellForeColor() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::ForeColor) ? s->foreColor : 0;
}

void FlexGrid::setCellForeColor(OleColor color)
{
    styleCells([color](CellStyle& s) {
        s.foreColor = color;
        s.set |= CellStyle::ForeColor;
    });
}

bool FlexGrid::CellFontBold() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::FontBold) ? s->bold : Font().Bold;
}

void FlexGrid::setCellFontBold(bool bold)
{
    styleCells([bold](CellStyle& s) {
        s.bold = bold;
        s.set |= CellStyle::FontBold;
    });
}

bool FlexGrid::CellFontItalic() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::FontItalic) ? s->italic : Font().Italic;
}

void FlexGrid::setCellFontItalic(bool italic)
{
    styleCells([italic](CellStyle& s) {
        s.italic = italic;
        s.set |= CellStyle::FontItalic;
    });
}

bool FlexGrid::CellFontUnderline() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::FontUnderline) ? s->underline : Font().Underline;
}

void FlexGrid::setCellFontUnderline(bool underline)
{
    styleCells([underline](CellStyle& s) {
        s.underline = underline;
        s.set |= CellStyle::FontUnderline;
    });
}

QString FlexGrid::CellFontName() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::FontName) ? s->fontName() : Font().Name;
}

void FlexGrid::setCellFontName(const QString& name)
{
    styleCells([&name](CellStyle& s) {
        s.setFontName(name);
        s.set |= CellStyle::FontName;
    });
}

double FlexGrid::CellFontSize() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::FontSize) ? double(s->fontSize) : Font().Size;
}

void FlexGrid::setCellFontSize(double points)
{
    styleCells([points](CellStyle& s) {
        s.fontSize = float(points);
        s.set |= CellStyle::FontSize;
    });
}

int FlexGrid::CellAlignment() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::Alignment) ? int(s->alignment) : int(flexAlignGeneral);
}

void FlexGrid::setCellAlignment(int alignment)
{
    styleCells([alignment](CellStyle& s) {
        s.alignment = qint8(alignment);
        s.set |= CellStyle::Alignment;
    });
}

Picture FlexGrid::CellPicture() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::Picture) ? s->picture() : Picture();
}

void FlexGrid::setCellPicture(const Picture& picture)
{
    styleCells([&picture](CellStyle& s) {
        s.setPicture(picture);
        // A null picture clears the picture flag, so CellPicture then returns an empty Picture as
        // if none had been set.
        if (picture.isNull())
            s.set &= static_cast<unsigned short>(~CellStyle::Picture);
        else
            s.set |= CellStyle::Picture;
    });
}

int FlexGrid::CellPictureAlignment() const
{
    const CellStyle* s = currentStyle();
    return s && s->has(CellStyle::PictureAlignment) ? int(s->pictureAlignment)
                                                    : int(flexAlignLeftCenter);
}

void FlexGrid::setCellPictureAlignment(int alignment)
{
    styleCells([alignment](CellStyle& s) {
        s.pictureAlignment = qint8(alignment);
        s.set |= CellStyle::PictureAlignment;
    });
}

// ---- window reload --------------------------------------------------------------------------

// A window's next load starts from the grid as its constructor left it: shape, headings,
// widths and alignments; what code added later is gone.
void FlexGrid::saveState(QVariantMap& state) const
{
    // Texts are saved row by row, so a cell's text sits at index row * Cols + col.
    Control::saveState(state);
    state[QStringLiteral("Rows")] = m_model->Rows();
    state[QStringLiteral("Cols")] = m_model->Cols();
    state[QStringLiteral("FixedRows")] = m_model->FixedRows();
    state[QStringLiteral("FixedCols")] = m_model->FixedCols();
    state[QStringLiteral("FormatString")] = m_formatString;
    QVariantList widths;
    QVariantList alignments;
    for (int c = 0; c < m_model->Cols(); ++c) {
        widths << m_colWidths[c];
        alignments << m_model->ColAlignment(c);
    }
    state[QStringLiteral("ColWidths")] = widths;
    state[QStringLiteral("ColAlignments")] = alignments;
    QStringList texts;
    for (int r = 0; r < m_model->Rows(); ++r)
        for (int c = 0; c < m_model->Cols(); ++c)
            texts << m_model->TextMatrix(r, c);
    state[QStringLiteral("Texts")] = texts;
}

void FlexGrid::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    const int rows = state.value(QStringLiteral("Rows")).toInt();
    const int cols = state.value(QStringLiteral("Cols")).toInt();
    // Restoring unbinds any data source first, so the saved texts refill a grid that holds only
    // its own cells.
    m_model->bind(nullptr, 0);
    m_model->setRows(rows);
    m_model->setFixedRows(state.value(QStringLiteral("FixedRows")).toInt());
    m_model->setCols(cols);
    m_model->setFixedCols(state.value(QStringLiteral("FixedCols")).toInt());
    m_formatString = state.value(QStringLiteral("FormatString")).toString();
    const QVariantList widths = state.value(QStringLiteral("ColWidths")).toList();
    const QVariantList alignments = state.value(QStringLiteral("ColAlignments")).toList();
    const QStringList texts = state.value(QStringLiteral("Texts")).toStringList();
    m_colWidths.assign(cols, -1);
    for (int c = 0; c < cols; ++c) {
        // Missing entries fall back to the default width (-1) and general alignment, and empty
        // saved texts are not written at all.
        m_colWidths[c] = widths.value(c, -1).toInt();
        m_model->setColAlignment(c, alignments.value(c, int(flexAlignGeneral)).toInt());
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (const QString& text = texts.value(r * cols + c); !text.isEmpty())
                m_model->setTextMatrix(r, c, text);
    applyWidths();
    // The current cell goes to the first non-fixed cell, clamped to the grid, and is set directly,
    // so no cell, RowColChange or SelChange events are raised.
    m_row = std::min(m_model->FixedRows(), std::max(0, rows - 1));
    m_col = std::min(m_model->FixedCols(), std::max(0, cols - 1));
    m_rowSel = m_row;
    m_colSel = m_col;
    showSelection();
}

// ---- colours and look -----------------------------------------------------------------------

OleColor FlexGrid::BackColorFixed() const
{
    touch();
    return m_model->colors().backFixed;
}

// Each colour setter stores the colour in the model's colour set and calls applyColors so the view
// picks it up at once.
void FlexGrid::setBackColorFixed(OleColor color)
{
    touch();
    m_model->colors().backFixed = color;
    applyColors();
}

OleColor FlexGrid::ForeColorFixed() const
{
    touch();
    return m_model->colors().foreFixed;
}

void FlexGrid::setForeColorFixed(OleColor color)
{
    touch();
    m_model->colors().foreFixed = color;
    applyColors();
}

OleColor FlexGrid::BackColorSel() const
{
    touch();
    return m_model->colors().backSel;
}

void FlexGrid::setBackColorSel(OleColor color)
{
    touch();
    m_model->colors().backSel = color;
    applyColors();
}

OleColor FlexGrid::ForeColorSel() const
{
    touch();
    return m_model->colors().foreSel;
}

void FlexGrid::setForeColorSel(OleColor color)
{
    touch();
    m_model->colors().foreSel = color;
    applyColors();
}

OleColor FlexGrid::BackColorBkg() const
{
    touch();
    return m_model->colors().backBkg;
}

void FlexGrid::setBackColorBkg(OleColor color)
{
    touch();
    m_model->colors().backBkg = color;
    applyColors();
}

OleColor FlexGrid::GridColor() const
{
    touch();
    return m_model->colors().grid;
}

void FlexGrid::setGridColor(OleColor color)
{
    touch();
    m_model->colors().grid = color;
    applyColors();
}

void FlexGrid::applyColors()
{
    GridColors& colors = m_model->colors();
    // The control's BackColor and ForeColor are copied into the model's colours each time, so they
    // are current whenever any grid colour changes.
    colors.back = BackColor();
    colors.fore = ForeColor();
    QPalette palette = m_view->palette();
    // The palette's Base gives the area behind cells, Highlight and HighlightedText the selected
    // cells; grid lines take their colour from a style sheet.
    palette.setColor(QPalette::Base, toQColor(colors.backBkg));
    palette.setColor(QPalette::Highlight, toQColor(colors.backSel));
    palette.setColor(QPalette::HighlightedText, toQColor(colors.foreSel));
    m_view->setPalette(palette);
    m_view->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: %1; }").arg(toQColor(colors.grid).name()));
    m_view->viewport()->update();
}

void FlexGrid::applyFont()
{
    Control::applyFont();
    const QFontMetrics metrics(m_view->font());
    // The default row height follows the font: a 16-pixel-high font gives rows 20 pixels high.
    // Explicit heights and the widths, which measure heading words in the font, are applied again
    // after it.
    m_view->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    applyRowHeights();
    applyWidths();
}

void FlexGrid::setGridLines(int lines)
{
    touch();
    m_gridLines = lines;
    // Any value other than flexGridNone shows the grid lines; the value itself is kept for reading
    // back.
    m_view->setShowGrid(lines != flexGridNone);
}

void FlexGrid::setHighLight(int highLight)
{
    touch();
    m_highLight = highLight;
    showSelection();
}

void FlexGrid::setSelectionMode(int mode)
{
    touch();
    m_selectionMode = mode;
    // The view's own selection behaviour is switched to match, and showSelection widens the stored
    // rectangle the same way.
    m_view->setSelectionBehavior(mode == flexSelectionByRow      ? QAbstractItemView::SelectRows
                                 : mode == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                                 : QAbstractItemView::SelectItems);
    showSelection();
}

void FlexGrid::setAllowUserResizing(int resizing)
{
    touch();
    m_allowUserResizing = resizing;
    // Column and row resizing are switched separately; both-ways turns on interactive sizing for
    // both headers.
    const bool cols = resizing == flexResizeColumns || resizing == flexResizeBoth;
    const bool rows = resizing == flexResizeRows || resizing == flexResizeBoth;
    m_view->horizontalHeader()->setSectionResizeMode(cols ? QHeaderView::Interactive
                                                          : QHeaderView::Fixed);
    m_view->verticalHeader()->setSectionResizeMode(rows ? QHeaderView::Interactive
                                                        : QHeaderView::Fixed);
}

void FlexGrid::setWordWrap(bool wrap)
{
    touch();
    m_wordWrap = wrap;
    m_view->setWordWrap(wrap);
}

void FlexGrid::setScrollBars(int bars)
{
    touch();
    m_scrollBars = bars;
    // Each bar is shown only when needed, and is never shown when the setting leaves it out.
    const bool horizontal = bars == flexScrollBarHorizontal || bars == flexScrollBarBoth;
    const bool vertical = bars == flexScrollBarVertical || bars == flexScrollBarBoth;
    m_view->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setScrollTrack(bool track)
{
    touch();
    m_scrollTrack = track;
    // With tracking off, a scroll bar only changes value when the thumb is released, so Scroll
    // comes once per drag.
    m_view->verticalScrollBar()->setTracking(track);
    m_view->horizontalScrollBar()->setTracking(track);
}

} // namespace platform::ui
