/*
 * Serves the grid's cells to a Qt table view: a list of rows, each holding an optional index into
 * a bound TableSource, a height and an optional RowExtra with its own texts and cell styles. A
 * cell's text comes from the row's own texts once it has any, or else from the source through the
 * bound block of columns. Rows below viewRowOffset() are left out of the view's row count; with an
 * offset of 1, row 0 is served as the horizontal heading instead. Each change of shape is wrapped
 * in the matching begin/end insert, remove or reset calls so the view stays in step, and with
 * Redraw off, cell repaint signals are held back until it is turned on again. Sorting,
 * format-string parsing and heading wrapping work on the same rows.
 */
#include <platform/controls/FlexGridModel.h>

#include <platform/runtime/Error.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::ui {

// Texts written by code over a bound row (the whole row, copied on the first write) and the
// styles of its cells. Rows without either carry no allocation, which keeps a bound list of a
// hundred thousand rows small.
struct FlexGridModel::RowExtra {
    QStringList texts; // empty: the row's texts come from the source
    // Indexed by column; a style counts only while its `set` mask is non-zero (see cellStyle).
    std::vector<CellStyle> styles;
};

namespace {

// ASCII digits only, unlike QChar::isDigit, which also accepts digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The whole text as a number, as the generic sort recognises one: blanks around, a sign, digits
// with thousands separators, a decimal point and an exponent. Anything else is a text.
std::optional<double> wholeNumber(QStringView text)
{
    // Example: " -1,234.5e2 " trims to "-1,234.5e2", drops the comma and parses "-1234.5e2" as
    // -123450; "12," keeps its comma and so is not a number.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A comma counts only between digits (1,234.50), never as a decimal sign.
        if (c == QLatin1Char(',') && i > 0 && i + 1 < text.size() && isDigit(text[i - 1]) &&
            isDigit(text[i + 1]))
            continue;
        plain.append(c);
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Results that are infinite or NaN count as texts, so they sort with the texts.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The leading number of a text, 0 when it does not begin with one (the numeric sorts).
double leadingNumber(QStringView text)
{
    // Example: " -12.5kg" stops at 'k' and gives -12.5; ".5" gives 0.5; "-" or "abc" has no digit
    // and gives 0; "1,234" stops at the comma and gives 1. No exponent is read.
    text = text.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
        ++end;
    bool digits = false;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = text.first(end).toDouble(&ok);
    return ok ? value : 0;
}

// `number` is filled only for the numeric and generic sorts; the others compare `text` alone.
struct SortKey {
    QString text;
    std::optional<double> number;
};

// Returns negative, zero or positive in ascending sense; Sort flips the result for the descending
// codes. The numeric case can dereference `number` because Sort always fills it for those codes.
int compareKeys(int code, const SortKey& a, const SortKey& b)
{
    switch (code) {
    case flexSortGenericAscending:
    case flexSortGenericDescending: {
        // Empty cells, then numbers by value, then texts: one order whatever the mix.
        const auto rank = [](const SortKey& k) {
            // Example: "" ranks 0, "12" ranks 1, "abc" ranks 2, so an ascending sort puts the
            // empty cells first and the texts last.
            return k.text.isEmpty() ? 0 : (k.number ? 1 : 2);
        };
        if (rank(a) != rank(b))
            return rank(a) < rank(b) ? -1 : 1;
        if (a.number && b.number)
            return *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
        // Reached for two empty cells (equal) or two texts.
        return QString::compare(a.text, b.text, Qt::CaseInsensitive);
    }
    case flexSortNumericAscending:
    case flexSortNumericDescending:
        return *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
    case flexSortStringNoCaseAscending:
    case flexSortStringNoCaseDescending:
        return QString::compare(a.text, b.text, Qt::CaseInsensitive);
    default:
        return QString::compare(a.text, b.text, Qt::CaseSensitive);
    }
}

// Even codes are descending, so this relies on each ascending code being odd and its descending
// partner the even one after it.
bool isDescending(int code)
{
    return code % 2 == 0;
}

// Codes not listed, flexAlignLeftCenter among them, give left and vertically centred;
// flexAlignGeneral puts numbers on the right and texts on the left.
Qt::Alignment qtAlignment(int flexAlignment, bool numeric)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    switch (flexAlignment) {
    case flexAlignLeftTop:
        v = Qt::AlignTop;
        break;
    case flexAlignLeftBottom:
        v = Qt::AlignBottom;
        break;
    case flexAlignCenterTop:
        h = Qt::AlignHCenter;
        v = Qt::AlignTop;
        break;
    case flexAlignCenterCenter:
        h = Qt::AlignHCenter;
        break;
    case flexAlignCenterBottom:
        h = Qt::AlignHCenter;
        v = Qt::AlignBottom;
        break;
    case flexAlignRightTop:
        h = Qt::AlignRight;
        v = Qt::AlignTop;
        break;
    case flexAlignRightCenter:
        h = Qt::AlignRight;
        break;
    case flexAlignRightBottom:
        h = Qt::AlignRight;
        v = Qt::AlignBottom;
        break;
    case flexAlignGeneral:
        h = numeric ? Qt::AlignRight : Qt::AlignLeft;
        break;
    default:
        break;
    }
    return h | v;
}

Error outside(int row, int col)
{
    return Error(flexerr::SubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: cell (%1, %2) is outside the grid")
                     .arg(row)
                     .arg(col),
                 QStringLiteral("FlexGrid"));
}

} // namespace

// Copy on write: the shared Rare part is copied (or made fresh) before the change, so other styles
// that share the old part keep their font name.
void CellStyle::setFontName(const QString& name)
{
    auto changed = std::make_shared<Rare>(rare ? *rare : Rare());
    changed->fontName = name;
    rare = std::move(changed);
}

void CellStyle::setPicture(const ::platform::ui::Picture& picture)
{
    auto changed = std::make_shared<Rare>(rare ? *rare : Rare());
    changed->picture = picture;
    rare = std::move(changed);
}

// Starts with two rows and a general alignment for each column.
FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_rows.resize(2);
    m_colAlignment.assign(m_cols, flexAlignGeneral);
}

FlexGridModel::~FlexGridModel() = default;

void FlexGridModel::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        throw outside(row, col);
}

// Example: bound at first column 1 with 3 source columns, grid column 2 reads source column 1,
// while columns 0 and 4 are empty. Rows with no source index are empty too.
QString FlexGridModel::sourceText(const Row& row, int col) const
{
    if (row.source < 0 || !m_source)
        return {};
    const int k = col - m_sourceFirstCol;
    if (k < 0 || k >= m_sourceCols)
        return {};
    return m_source->text(row.source, k);
}

QString FlexGridModel::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const Row& r = m_rows[row];
    // Once a row has its own texts, every column reads from them; columns past their end are
    // empty.
    if (r.extra && !r.extra->texts.isEmpty())
        return col < r.extra->texts.size() ? r.extra->texts[col] : QString();
    return sourceText(r, col);
}

// The first write copies the whole row's current source texts, so changing one cell does not blank
// the row's other bound cells.
FlexGridModel::RowExtra& FlexGridModel::extraForTexts(int row)
{
    Row& r = m_rows[row];
    if (!r.extra)
        r.extra = std::make_unique<RowExtra>();
    if (r.extra->texts.isEmpty()) {
        r.extra->texts.reserve(m_cols);
        for (int c = 0; c < m_cols; ++c)
            r.extra->texts.append(sourceText(r, c));
    }
    return *r.extra;
}

void FlexGridModel::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    RowExtra& extra = extraForTexts(row);
    // Pads rows whose texts were made when the grid had fewer columns.
    while (extra.texts.size() < m_cols)
        extra.texts.append(QString());
    extra.texts[col] = text;
    cellChanged(row, col);
}

const CellStyle* FlexGridModel::cellStyle(int row, int col) const
{
    checkCell(row, col);
    const Row& r = m_rows[row];
    // nullptr when the row has no styles, the column lies past them, or the style has nothing set.
    if (!r.extra || std::size_t(col) >= r.extra->styles.size())
        return nullptr;
    const CellStyle& style = r.extra->styles[col];
    return style.set ? &style : nullptr;
}

CellStyle& FlexGridModel::styleForWrite(int row, int col)
{
    checkCell(row, col);
    Row& r = m_rows[row];
    if (!r.extra)
        r.extra = std::make_unique<RowExtra>();
    // A row's styles are sized for every column at once: styling a row cell by cell does not
    // grow them a cell at a time.
    if (r.extra->styles.size() <= std::size_t(col))
        r.extra->styles.resize(std::max<std::size_t>(std::size_t(col) + 1, std::size_t(m_cols)));
    return r.extra->styles[col];
}

// Example with view offset 1: grid row 3 repaints view row 2, and row 0 repaints the heading
// section instead.
void FlexGridModel::cellChanged(int row, int col)
{
    if (!m_redraw)
        return;
    if (row == 0 && viewRowOffset() == 1) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - viewRowOffset(), col);
    emit dataChanged(i, i);
}

void FlexGridModel::resetView()
{
    beginResetModel();
    endResetModel();
}

// Negative counts throw; a count below the fixed rows shrinks the fixed rows with it through a
// reset.
void FlexGridModel::setRows(int rows)
{
    if (rows < 0)
        throw Error(flexerr::InvalidRowValue, QStringLiteral("Invalid Row value"),
                    QStringLiteral("FlexGrid.Rows"));
    const int old = Rows();
    if (rows == old)
        return;
    if (rows < m_fixedRows) {
        beginResetModel();
        m_fixedRows = rows;
        m_rows.resize(rows);
        endResetModel();
        return;
    }
    const int offset = viewRowOffset();
    // Example with offset 1: going from 5 to 8 rows inserts view rows 4..6. A change that reaches
    // rows before the view's first row cannot be told as an insert or remove and becomes a reset.
    const int firstView = std::min(old, rows) - offset;
    const int lastView = std::max(old, rows) - 1 - offset;
    const bool structural = firstView >= 0 && lastView >= firstView;
    if (rows > old) {
        if (structural)
            beginInsertRows({}, firstView, lastView);
        m_rows.resize(rows);
        if (structural)
            endInsertRows();
    } else {
        if (structural)
            beginRemoveRows({}, firstView, lastView);
        m_rows.resize(rows);
        if (structural)
            endRemoveRows();
    }
    if (!structural)
        resetView();
}

void FlexGridModel::setCols(int cols)
{
    if (cols < 0)
        throw Error(flexerr::InvalidColValue, QStringLiteral("Invalid Col value"),
                    QStringLiteral("FlexGrid.Cols"));
    if (cols == m_cols)
        return;
    if (cols < m_fixedCols)
        m_fixedCols = cols;
    if (cols > m_cols) {
        beginInsertColumns({}, m_cols, cols - 1);
        m_cols = cols;
        m_colAlignment.resize(cols, flexAlignGeneral);
        endInsertColumns();
        return;
    }
    // Example: bound at first column 1 with 5 source columns, shrinking to 3 columns leaves 2
    // source columns; own texts and styles are cut to 3.
    beginRemoveColumns({}, cols, m_cols - 1);
    m_cols = cols;
    m_colAlignment.resize(cols);
    // Dropped columns lose their texts for good: a later widening shows them empty.
    m_sourceCols = std::clamp(cols - m_sourceFirstCol, 0, m_sourceCols);
    for (Row& r : m_rows) {
        if (!r.extra)
            continue;
        if (r.extra->texts.size() > cols)
            r.extra->texts.resize(cols);
        if (r.extra->styles.size() > std::size_t(cols))
            r.extra->styles.resize(cols);
    }
    endRemoveColumns();
}

void FlexGridModel::setFixedRows(int fixedRows)
{
    if (fixedRows < 0 || fixedRows > Rows())
        throw Error(flexerr::InvalidRowValue, QStringLiteral("Invalid Row value"),
                    QStringLiteral("FlexGrid.FixedRows"));
    if (fixedRows == m_fixedRows)
        return;
    // A full reset rather than a repaint: the fixed-row count moves which rows the view shows and
    // which draw in fixed colours.
    beginResetModel();
    m_fixedRows = fixedRows;
    endResetModel();
}

void FlexGridModel::setFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > m_cols)
        throw Error(flexerr::InvalidColValue, QStringLiteral("Invalid Col value"),
                    QStringLiteral("FlexGrid.FixedCols"));
    // Only colours depend on the fixed columns, so the cells are repainted and not reset; no early
    // return on an unchanged value.
    m_fixedCols = fixedCols;
    if (m_redraw && m_cols > 0 && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
}

int FlexGridModel::ColAlignment(int col) const
{
    // The error names row 0, since a column alignment belongs to no row.
    if (col < 0 || col >= m_cols)
        throw outside(0, col);
    return m_colAlignment[col];
}

void FlexGridModel::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_cols)
        throw outside(0, col);
    m_colAlignment[col] = alignment;
    if (m_redraw && rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

int FlexGridModel::rowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        throw outside(row, 0);
    return m_rows[row].height;
}

void FlexGridModel::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows())
        throw outside(row, 0);
    // Stores the height only; no model signal is sent, so the view's row heights are not changed
    // here.
    m_rows[row].height = twips;
}

// Example: one fixed row, first column 1 and a source of 3 columns by 100 rows give 4 columns and
// 101 rows. All earlier rows, with their texts, styles and heights, are replaced, while the
// fixed-row count stays.
void FlexGridModel::bind(std::shared_ptr<const TableSource> source, int firstCol)
{
    beginResetModel();
    m_source = std::move(source);
    m_sourceFirstCol = std::max(0, firstCol);
    m_sourceCols = m_source ? m_source->columnCount() : 0;
    m_cols = m_sourceFirstCol + m_sourceCols;
    m_colAlignment.resize(m_cols, flexAlignGeneral);
    m_fixedCols = std::min(m_fixedCols, m_cols);
    const int sourceRows = m_source ? m_source->rowCount() : 0;
    m_rows.clear();
    m_rows.resize(std::size_t(m_fixedRows) + sourceRows);
    for (int i = 0; i < sourceRows; ++i)
        m_rows[m_fixedRows + i].source = i;
    if (m_fixedRows > 0 && m_source) {
        // extraForTexts fills every column, so the heading writes below stay in range.
        RowExtra& heading = extraForTexts(0);
        for (int k = 0; k < m_sourceCols; ++k)
            heading.texts[m_sourceFirstCol + k] = m_source->columnName(k);
    }
    endResetModel();
}

// Keeps the row count and row heights but drops every text, style and source link; the grid stays
// its size with empty cells.
void FlexGridModel::Clear()
{
    beginResetModel();
    m_source.reset();
    m_sourceCols = 0;
    for (Row& r : m_rows) {
        r.source = -1;
        r.extra.reset();
    }
    endResetModel();
}

void FlexGridModel::AddItem(const QString& item, int index)
{
    // An index of -1 appends. Example with 2 columns: "a\tb\tc" fills "a" and "b", and the extra
    // part is dropped.
    const int at = index < 0 ? Rows() : index;
    if (at > Rows())
        throw Error(flexerr::SubscriptOutOfRange,
                    QStringLiteral("Subscript out of range: AddItem at row %1").arg(index),
                    QStringLiteral("FlexGrid.AddItem"));
    const int view = at - viewRowOffset();
    // A row added before the view's first row cannot be told as an insert and becomes a reset.
    if (view >= 0)
        beginInsertRows({}, view, view);
    else
        beginResetModel();
    Row row;
    const QStringList parts = item.split(QLatin1Char('\t'));
    row.extra = std::make_unique<RowExtra>();
    for (int c = 0; c < m_cols; ++c)
        row.extra->texts.append(c < parts.size() ? parts[c] : QString());
    m_rows.insert(m_rows.begin() + at, std::move(row));
    if (view >= 0)
        endInsertRows();
    else
        endResetModel();
}

void FlexGridModel::AddRows(QList<QStringList> rows)
{
    if (rows.isEmpty())
        return;
    const int at = Rows();
    const int view = at - viewRowOffset();
    const int count = int(rows.size());
    if (view >= 0)
        beginInsertRows({}, view, view + count - 1);
    else
        beginResetModel();
    m_rows.reserve(m_rows.size() + size_t(count));
    for (QStringList& texts : rows) {
        Row row;
        row.extra = std::make_unique<RowExtra>();
        // Each row's list is padded or cut to the column count before it is moved in.
        texts.resize(m_cols);
        row.extra->texts = std::move(texts);
        m_rows.push_back(std::move(row));
    }
    if (view >= 0)
        endInsertRows();
    else
        endResetModel();
}

void FlexGridModel::RemoveItem(int index)
{
    if (index < 0 || index >= Rows())
        throw Error(flexerr::SubscriptOutOfRange,
                    QStringLiteral("Subscript out of range: RemoveItem of row %1").arg(index),
                    QStringLiteral("FlexGrid.RemoveItem"));
    // At least one data row must stay. Example: with 1 fixed row and 2 rows, removing row 1
    // throws, while removing row 0 leaves no fixed row and 1 row.
    if (index >= m_fixedRows && Rows() - m_fixedRows <= 1)
        throw Error(flexerr::CannotRemoveLastRow,
                    QStringLiteral("Cannot remove last non-fixed row"),
                    QStringLiteral("FlexGrid.RemoveItem"));
    const int view = index - viewRowOffset();
    if (view >= 0)
        beginRemoveRows({}, view, view);
    else
        beginResetModel();
    m_rows.erase(m_rows.begin() + index);
    if (index < m_fixedRows)
        --m_fixedRows;
    if (view >= 0)
        endRemoveRows();
    else
        endResetModel();
}

void FlexGridModel::Sort(int code, int row1, int row2, int col1, int col2)
{
    // Codes out of range are ignored silently.
    if (code < flexSortGenericAscending || code > flexSortStringDescending)
        return;
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    // A selection that starts in the fixed rows sorts every data row.
    if (row1 < m_fixedRows) {
        row1 = m_fixedRows;
        row2 = Rows() - 1;
    }
    // Checked after the widening above, so a selection from a fixed row is checked over all data
    // rows.
    if (col1 < 0 || col2 >= m_cols || row2 >= Rows())
        throw outside(row2, col2);
    if (row2 <= row1)
        return;

    // Keys are read once per cell here, not on each comparison.
    const int keyCols = col2 - col1 + 1;
    const int count = row2 - row1 + 1;
    std::vector<SortKey> keys(std::size_t(count) * keyCols);
    const bool numeric = code == flexSortNumericAscending || code == flexSortNumericDescending;
    const bool generic = code == flexSortGenericAscending || code == flexSortGenericDescending;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < keyCols; ++k) {
            SortKey& key = keys[std::size_t(i) * keyCols + k];
            key.text = TextMatrix(row1 + i, col1 + k);
            if (numeric)
                key.number = leadingNumber(key.text);
            else if (generic)
                key.number = wholeNumber(key.text);
        }
    }
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    const bool descending = isDescending(code);
    // stable_sort, with descending done by flipping the comparison rather than by reversing, keeps
    // rows with equal keys in their earlier order both ways.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keyCols; ++k) {
            const int c = compareKeys(code, keys[std::size_t(a) * keyCols + k],
                                      keys[std::size_t(b) * keyCols + k]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });

    beginResetModel();
    // Whole rows move (texts, styles, heights, source index) through a temporary, because `order`
    // refers to the positions from before the move.
    std::vector<Row> sorted(count);
    for (int i = 0; i < count; ++i)
        sorted[i] = std::move(m_rows[row1 + order[i]]);
    for (int i = 0; i < count; ++i)
        m_rows[row1 + i] = std::move(sorted[i]);
    endResetModel();
}

void FlexGridModel::setRedraw(bool redraw)
{
    if (redraw == m_redraw)
        return;
    m_redraw = redraw;
    // Turning Redraw back on repaints every cell and heading at once, covering the changes made
    // while it was off.
    if (redraw) {
        if (rowCount() > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
        if (m_cols > 0)
            emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }
}

// Example: "<Name|>Amount|^Flag;|Jan|Feb" gives headings Name, Amount and Flag, aligned left,
// right and centre, and row headings Jan and Feb. A heading with no sign gets -1.
FlexGridModel::FormatSpec FlexGridModel::parseFormatString(const QString& format)
{
    FormatSpec spec;
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    const QString colPart = semicolon < 0 ? format : format.left(semicolon);
    for (QString heading : colPart.split(QLatin1Char('|'))) {
        int alignment = -1;
        if (!heading.isEmpty()) {
            const QChar sign = heading.front();
            if (sign == QLatin1Char('<'))
                alignment = flexAlignLeftCenter;
            else if (sign == QLatin1Char('^'))
                alignment = flexAlignCenterCenter;
            else if (sign == QLatin1Char('>'))
                alignment = flexAlignRightCenter;
            if (alignment >= 0)
                heading.remove(0, 1);
        }
        spec.colHeadings.append(heading);
        spec.colAlignments.append(alignment);
    }
    if (semicolon >= 0) {
        // The row part starts with the heading of the fixed corner cell, which it skips.
        QStringList rows = format.mid(semicolon + 1).split(QLatin1Char('|'));
        if (!rows.isEmpty())
            rows.removeFirst();
        spec.rowHeadings = rows;
    }
    return spec;
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    // Never negative, even when there are fewer rows than the offset.
    return parent.isValid() ? 0 : std::max(0, Rows() - viewRowOffset());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // View rows are shifted down by the offset to reach grid rows.
    return cellData(index.row() + viewRowOffset(), index.column(), role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || viewRowOffset() == 0 || section < 0 || section >= m_cols)
        return {};
    // Once a width is known for the section, the heading text is wrapped to it; the other roles
    // come from row 0's cell.
    if (role == Qt::DisplayRole && std::size_t(section) < m_headingRoom.size())
        return wrapHeading(TextMatrix(0, section), m_headingRoom[std::size_t(section)],
                           m_headingFont);
    return cellData(0, section, role);
}

void FlexGridModel::setHeadingRoom(std::vector<int> room, const QFont& font)
{
    // No signal when nothing changed, which avoids needless heading relayouts.
    if (room == m_headingRoom && font == m_headingFont)
        return;
    m_headingRoom = std::move(room);
    m_headingFont = font;
    if (m_cols > 0 && viewRowOffset() == 1)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

// Widths are in pixels of `font`. A piece wider than the room still gets a line of its own.
QString FlexGridModel::wrapHeading(const QString& text, int room, const QFont& font)
{
    const QFontMetrics metrics(font);
    if (room <= 0 || metrics.horizontalAdvance(text) <= room)
        return text;
    // Pieces that may start a line: the words, and within a word too long for a line its
    // humps (a capital after a small letter: "UserManagerDeptID").
    struct Piece {
        QString text;
        bool newWord;
    };
    QList<Piece> pieces;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) <= room) {
            pieces.append({word, true});
            continue;
        }
        qsizetype start = 0;
        for (qsizetype i = 1; i <= word.size(); ++i) {
            // Example: "UserManagerDeptID" splits into User, Manager, Dept and ID; the "D" after
            // the capital "I" does not split.
            if (i == word.size() || (word[i].isUpper() && word[i - 1].isLower())) {
                pieces.append({word.mid(start, i - start), start == 0});
                start = i;
            }
        }
    }
    QStringList lines;
    QString line;
    for (const Piece& piece : pieces) {
        // Pieces of one word join without a space, and a new word joins after one.
        const QString joined =
            line.isEmpty() ? piece.text
                           : line + (piece.newWord ? QStringLiteral(" ") : QString()) + piece.text;
        if (!line.isEmpty() && metrics.horizontalAdvance(joined) > room) {
            lines << line;
            line = piece.text;
        } else {
            line = joined;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

QVariant FlexGridModel::cellData(int row, int col, int role) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        return {};
    const CellStyle* style = cellStyle(row, col);
    // A cell is fixed when it lies in a fixed row or a fixed column; fixed cells take the fixed
    // colours unless styled.
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    switch (role) {
    case Qt::DisplayRole:
        return TextMatrix(row, col);
    case Qt::BackgroundRole:
        if (style && style->has(CellStyle::BackColor))
            return toQColor(style->backColor);
        return toQColor(fixed ? m_colors.backFixed : m_colors.back);
    case Qt::ForegroundRole:
        if (style && style->has(CellStyle::ForeColor))
            return toQColor(style->foreColor);
        return toQColor(fixed ? m_colors.foreFixed : m_colors.fore);
    case Qt::FontRole: {
        // No font is returned unless a font bit is set, so the view keeps its own font; otherwise
        // the application font is the base.
        if (!style ||
            !(style->set & (CellStyle::FontBold | CellStyle::FontItalic | CellStyle::FontUnderline |
                            CellStyle::FontName | CellStyle::FontSize)))
            return {};
        QFont font = QApplication::font();
        if (style->has(CellStyle::FontName))
            font.setFamily(style->fontName());
        if (style->has(CellStyle::FontSize) && style->fontSize > 0)
            font.setPointSizeF(style->fontSize);
        if (style->has(CellStyle::FontBold))
            font.setBold(style->bold);
        if (style->has(CellStyle::FontItalic))
            font.setItalic(style->italic);
        if (style->has(CellStyle::FontUnderline))
            font.setUnderline(style->underline);
        return font;
    }
    case Qt::TextAlignmentRole: {
        // A cell alignment other than general overrides the column's; the number test runs only
        // when the result is general.
        int alignment = m_colAlignment[col];
        if (style && style->has(CellStyle::Alignment) && style->alignment != flexAlignGeneral)
            alignment = style->alignment;
        const bool numeric =
            alignment == flexAlignGeneral && wholeNumber(TextMatrix(row, col)).has_value();
        return QVariant::fromValue(qtAlignment(alignment, numeric));
    }
    case PictureRole:
        if (style && style->has(CellStyle::Picture))
            return style->picture().image();
        return {};
    case PictureAlignmentRole:
        return style && style->has(CellStyle::PictureAlignment) ? int(style->pictureAlignment)
                                                                : int(flexAlignLeftCenter);
    default:
        return {};
    }
}

} // namespace platform::ui
