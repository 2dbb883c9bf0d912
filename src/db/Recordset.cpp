/*
 * Stores a result as blocks of small tagged cells: numbers sit inside the cell, text and blob
 * bytes are packed into append-only chunks and referenced by chunk index and offset, and other
 * values go to a side vector of QVariants. Backends append cells one per column, and newCell
 * counts a row as each one fills. Readers find a cell by row and column arithmetic and convert it
 * only when it is read. Columns are looked up through a hash index built on first use. The cursor
 * methods move m_position between -1 (Bof) and rowCount (Eof).
 */
#include "Recordset.h"

#include "Errors.h"
#include "Values.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace db {

namespace {

// newCell, cellAt and keepRows all split a flat cell index into block and slot by this count.
constexpr qsizetype kCellsPerBlock = 4096;  // 64 KiB of cells
constexpr qsizetype kTextChunk = 64 * 1024; // bytes of text per chunk

// Hash of a column name without regard to case, consistent with a case-insensitive compare
// for the names a database gives (anything else is still found by the compare, see
// columnIndex).
size_t foldedHash(QStringView name)
{
    // FNV-1a over UTF-16 units: ASCII letters are lowered directly and other characters are
    // case-folded, so "ID" and "id" give the same hash.
    size_t h = 14695981039346656037ull;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u < 0x80)
            u = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
        else
            u = c.toCaseFolded().unicode();
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

// Reports a missing column by its name, or by its position written as text.
[[noreturn]] void throwNoSuchField(const QString& what)
{
    throw platform::Error(errnum::NoSuchField,
                          QStringLiteral("Item cannot be found in the collection corresponding "
                                         "to the requested name or ordinal."),
                          what);
}

} // namespace

Recordset::Recordset(QStringList columns) : m_columns(std::move(columns)) {}

Recordset::Cell& Recordset::newCell()
{
    // The flat index m_cellCount picks the block, and a new block is opened once the previous one
    // holds kCellsPerBlock cells.
    const size_t block = size_t(m_cellCount / kCellsPerBlock);
    if (block == m_cells.size()) {
        // The first block grows with the result (most are a few rows); later ones are full.
        m_cells.emplace_back();
        // Example: with 3 columns the first block reserves max(16, 12) = 16 cells and grows from
        // there; with 2000 columns it reserves min(4096, 8000) = 4096.
        m_cells.back().reserve(
            block == 0 ? size_t(std::min<qsizetype>(kCellsPerBlock,
                                                    std::max<qsizetype>(16, m_columns.size() * 4)))
                       : size_t(kCellsPerBlock));
    }
    Cell& cell = m_cells[block].emplace_back();
    ++m_cellCount;
    // A row is counted when its last cell arrives: with 3 columns the third append resets
    // m_rowFill to 0 and raises m_rowCount to 1. With no columns a row is never counted.
    if (++m_rowFill >= m_columns.size() && !m_columns.isEmpty()) {
        m_rowFill = 0;
        ++m_rowCount;
    }
    return cell;
}

void Recordset::appendNull()
{
    Cell& c = newCell();
    c.value = 0;
    c.size = 0;
    c.type = CellType::Null;
}

void Recordset::appendInteger(qlonglong value)
{
    Cell& c = newCell();
    c.integer = value;
    c.size = 0;
    c.type = CellType::Integer;
}

void Recordset::appendReal(double value)
{
    Cell& c = newCell();
    c.real = value;
    c.size = 0;
    c.type = CellType::Real;
}

void Recordset::appendBytes(CellType type, const char* data, qsizetype size)
{
    if (size > qsizetype(std::numeric_limits<quint32>::max())) {
        // Too long for a cell's size: kept as a value instead.
        appendValue(type == CellType::Text ? QVariant(QString::fromUtf8(data, size))
                                           : QVariant(QByteArray(data, size)));
        return;
    }
    // Text goes into the last chunk while it fits; a chunk is never grown past its capacity,
    // so the cells' offsets stay where they are.
    if (m_text.empty() || m_text.back().capacity() - m_text.back().size() < size) {
        // Chunks start small and double up to kTextChunk, so a one-row result stays small.
        const qsizetype next =
            m_text.empty() ? 512 : std::min(kTextChunk, 2 * m_text.back().capacity());
        m_text.emplace_back();
        // Example: chunks are reserved at 512, 1024, 2048 and so on up to 65,536 bytes. A
        // 100,000-byte text gets a chunk reserved at its own size, and the chunk after it is
        // capped again at kTextChunk.
        m_text.back().reserve(std::max(next, size));
    }
    QByteArray& chunk = m_text.back();
    const qsizetype offset = chunk.size();
    chunk.resize(offset + size); // within the capacity reserved: no move
    if (size > 0)
        std::memcpy(chunk.data() + offset, data, size_t(size));
    // The bytes are already in place when the cell is made, so the cell records the last chunk's
    // index and the offset where they start.
    Cell& c = newCell();
    c.text.chunk = quint32(m_text.size() - 1);
    c.text.offset = quint32(offset);
    c.size = quint32(size);
    c.type = type;
}

void Recordset::appendText(const char* utf8, qsizetype size)
{
    appendBytes(CellType::Text, utf8, size);
}

void Recordset::appendBlob(const char* data, qsizetype size)
{
    appendBytes(CellType::Blob, data, size);
}

void Recordset::appendValue(QVariant value)
{
    // Only an unknown-type null, a qlonglong and a double are stored inside the cell. Any other
    // type, including a null QString, goes to m_values, and the cell keeps its position there.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        appendNull();
        return;
    case QMetaType::LongLong:
        appendInteger(value.toLongLong());
        return;
    case QMetaType::Double:
        appendReal(value.toDouble());
        return;
    default:
        break;
    }
    Cell& c = newCell();
    c.value = m_values.size();
    c.size = 0;
    c.type = CellType::Value;
    m_values.push_back(std::move(value));
}

void Recordset::appendCellOf(const Recordset& from, int row, int column)
{
    const Cell& c = from.cellAt(row, column);
    switch (c.type) {
    case CellType::Null:
        appendNull();
        return;
    case CellType::Integer:
        appendInteger(c.integer);
        return;
    case CellType::Real:
        appendReal(c.real);
        return;
    case CellType::Text:
    case CellType::Blob: {
        const QByteArrayView bytes = from.cellBytes(c);
        appendBytes(c.type, bytes.data(), bytes.size());
        return;
    }
    case CellType::Value:
        // A Value cell's QVariant is copied into this recordset's own m_values.
        appendValue(from.m_values[size_t(c.value)]);
        return;
    }
}

void Recordset::addRow(QVariantList values)
{
    const int n = fieldCount();
    if (n == 0)
        return;
    // Pads or trims the row to the column count: with 3 columns, two values add a Null third cell
    // and a fourth value is dropped. A recordset with no columns takes no row.
    for (int i = 0; i < n; ++i)
        appendValue(i < values.size() ? std::move(values[i]) : QVariant());
}

void Recordset::addRow(std::vector<QVariant>& values)
{
    if (fieldCount() == 0)
        return;
    // Each value is appended in order with no count check, so only the caller's count keeps the
    // row boundaries that newCell counts.
    for (QVariant& v : values)
        appendValue(std::move(v));
}

void Recordset::reserveRows(qsizetype rows)
{
    // Reserves only the outer list of blocks: 10,000 rows of 5 columns is 50,000 cells, so 50,000
    // / 4096 + 1 = 13 slots. The blocks themselves are reserved by newCell.
    m_cells.reserve(size_t(rows * m_columns.size() / kCellsPerBlock + 1));
}

void Recordset::keepRows(int rows)
{
    // A negative count, or one not below the current row count, leaves everything as it is.
    if (rows < 0 || rows >= m_rowCount)
        return;
    m_rowCount = rows;
    m_rowFill = 0;
    m_cellCount = qsizetype(rows) * m_columns.size();
    // Example: keeping 2000 rows of 3 columns leaves 6000 cells, so 2 blocks, and the last block
    // is cut to 6000 - 4096 = 1904 cells. The text chunks and m_values keep their contents.
    const qsizetype blocks = (m_cellCount + kCellsPerBlock - 1) / kCellsPerBlock;
    m_cells.resize(size_t(blocks));
    if (blocks > 0)
        m_cells.back().resize(size_t(m_cellCount - (blocks - 1) * kCellsPerBlock));
    m_position = 0;
}

void Recordset::renameColumns(QStringList columns)
{
    if (columns.size() != m_columns.size())
        return;
    m_columns = std::move(columns);
    // The hash index was built from the old names, so it is cleared and columnIndex rebuilds it on
    // the next look-up.
    m_index.clear();
}

QString Recordset::columnName(int column) const
{
    if (column < 0 || column >= fieldCount())
        throwNoSuchField(QString::number(column));
    return m_columns[column];
}

int Recordset::columnIndex(QStringView name) const
{
    // Built on the first look-up, even through a const object, because m_index is mutable. The
    // entries are sorted by hash so that lower_bound finds a name's first candidate.
    if (m_index.empty() && !m_columns.isEmpty()) {
        m_index.reserve(size_t(m_columns.size()));
        for (int i = 0; i < fieldCount(); ++i)
            m_index.push_back(IndexEntry{foldedHash(m_columns[i]), i});
        // Stable: among equal hashes the first column comes first, and the first of two
        // columns with the same name wins, as the old field look-up did.
        std::stable_sort(m_index.begin(), m_index.end(),
                         [](const IndexEntry& a, const IndexEntry& b) { return a.hash < b.hash; });
    }
    const size_t h = foldedHash(name);
    auto it = std::lower_bound(m_index.begin(), m_index.end(), h,
                               [](const IndexEntry& e, size_t v) { return e.hash < v; });
    // Different names can share a hash, so each candidate is confirmed by a case-insensitive
    // compare.
    for (; it != m_index.end() && it->hash == h; ++it) {
        if (name.compare(m_columns[it->column], Qt::CaseInsensitive) == 0)
            return it->column;
    }
    // Names outside what the hash folds alike (rare letters) are still found by comparing.
    for (int i = 0; i < fieldCount(); ++i) {
        if (name.compare(m_columns[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Recordset::MoveNext()
{
    // m_position stays within -1..rowCount(): MoveNext stops at rowCount() (Eof) and MovePrevious
    // stops at -1 (Bof).
    if (m_position < rowCount())
        ++m_position;
}

void Recordset::MovePrevious()
{
    if (m_position >= 0)
        --m_position;
}

int Recordset::AbsolutePosition() const
{
    // Example: the first row, m_position 0, is reported as 1.
    return Eof() || Bof() ? -1 : m_position + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    // Not clamped: 0 gives -1 (Bof), and a value past rowCount() leaves Eof true, so the field
    // accessors then throw NoCurrentRecord.
    m_position = position - 1;
}

void Recordset::setDateColumns(std::vector<bool> dateColumns)
{
    m_dateColumns = std::move(dateColumns);
}

const Recordset::Cell& Recordset::cellAt(int row, int column) const
{
    if (column < 0 || column >= fieldCount())
        throwNoSuchField(QString::number(column));
    // Row-major flat index: with 10 columns, row 500 column 3 is cell 5003, which is slot 907 of
    // block 1.
    const qsizetype i = qsizetype(row) * m_columns.size() + column;
    return m_cells[size_t(i / kCellsPerBlock)][size_t(i % kCellsPerBlock)];
}

QByteArrayView Recordset::cellBytes(const Cell& cell) const
{
    // The view points into the chunk's bytes without copying them.
    return QByteArrayView(m_text[cell.text.chunk].constData() + cell.text.offset,
                          qsizetype(cell.size));
}

QVariant Recordset::raw(int row, int column) const
{
    const Cell& c = cellAt(row, column);
    switch (c.type) {
    case CellType::Null:
        return {};
    case CellType::Integer:
        return c.integer;
    case CellType::Real:
        return c.real;
    case CellType::Text:
        return textAt(row, column);
    case CellType::Blob:
        return cellBytes(c).toByteArray();
    case CellType::Value:
        break;
    }
    return m_values[size_t(c.value)];
}

QVariant Recordset::at(int row, int column) const
{
    const Cell& c = cellAt(row, column);
    // A date column's text, or a QString kept as a value, becomes a QDateTime only when it parses.
    // Text that does not parse falls back to raw and comes back as a string.
    if (isDateColumn(column)) {
        if (c.type == CellType::Text) {
            const QDateTime dt = parseDateTimeText(cellBytes(c));
            if (dt.isValid())
                return dt;
        } else if (c.type == CellType::Value &&
                   m_values[size_t(c.value)].typeId() == QMetaType::QString) {
            const QDateTime dt = parseDateTimeText(m_values[size_t(c.value)].toString());
            if (dt.isValid())
                return dt;
        }
    }
    return raw(row, column);
}

QString Recordset::textAt(int row, int column) const
{
    const Cell& c = cellAt(row, column);
    switch (c.type) {
    case CellType::Null:
        return {};
    case CellType::Integer:
        return QString::number(c.integer);
    case CellType::Real:
        // 15 significant digits, so 0.1 reads as "0.1" rather than its full binary expansion.
        return QString::number(c.real, 'g', 15);
    case CellType::Text: {
        const QByteArrayView bytes = cellBytes(c);
        if (isDateColumn(column)) {
            // Dates are given in the stored form whatever form the file holds.
            QString stored = canonicalDateTimeText(bytes);
            // When canonicalDateTimeText gives nothing, the bytes are decoded as they are.
            if (!stored.isEmpty())
                return stored;
        }
        return QString::fromUtf8(bytes);
    }
    case CellType::Blob:
        return QString::fromUtf8(cellBytes(c));
    case CellType::Value:
        break;
    }
    return toText(m_values[size_t(c.value)]);
}

bool Recordset::isNullAt(int row, int column) const
{
    const Cell& c = cellAt(row, column);
    // A null QVariant kept in m_values also counts as Null, for example a null QString appended
    // through appendValue.
    if (c.type == CellType::Value)
        return m_values[size_t(c.value)].isNull();
    return c.type == CellType::Null;
}

int Recordset::currentRow() const
{
    // Both conditions are checked, so an empty recordset (position 0, no rows) throws as well.
    if (Eof() || Bof())
        throw platform::Error(errnum::NoCurrentRecord,
                              QStringLiteral("Either BOF or EOF is True, or the current record has "
                                             "been deleted. Requested operation requires a current "
                                             "record."));
    return m_position;
}

int Recordset::requireColumn(QStringView name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throwNoSuchField(name.toString());
    return i;
}

QString Recordset::toText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        // Other kinds, such as qlonglong, use QVariant's own text, and a null of a known type
        // gives an empty string.
        return value.isNull() ? QString() : value.toString();
    }
}

double Recordset::toNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    default: {
        bool ok = false;
        // Text is trimmed first, so "  12.5 " gives 12.5. Text that is not a number gives 0, as
        // Null does.
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    }
}

QDateTime Recordset::toDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QString)
        return parseDateTimeText(value.toString());
    // Anything else, numbers included, gives an invalid date.
    return {};
}

QVariant Recordset::value(int column) const
{
    return at(currentRow(), column);
}
QVariant Recordset::value(QStringView name) const
{
    return value(requireColumn(name));
}
QString Recordset::text(int column) const
{
    return textAt(currentRow(), column);
}
QString Recordset::text(QStringView name) const
{
    return text(requireColumn(name));
}
double Recordset::number(int column) const
{
    const int row = currentRow();
    const Cell& c = cellAt(row, column);
    // Numbers stored in the cell are read directly; text, blobs and values go through raw and
    // toNumber.
    switch (c.type) {
    case CellType::Null:
        return 0;
    case CellType::Integer:
        return double(c.integer);
    case CellType::Real:
        return c.real;
    default:
        return toNumber(raw(row, column));
    }
}
double Recordset::number(QStringView name) const
{
    return number(requireColumn(name));
}

qlonglong Recordset::integer(int column) const
{
    const int row = currentRow();
    const Cell& c = cellAt(row, column);
    if (c.type == CellType::Integer)
        return c.integer;
    // Other cells go through number and are truncated toward zero, so the text "3.9" gives 3.
    return qlonglong(number(column));
}

qlonglong Recordset::integer(QStringView name) const
{
    return integer(requireColumn(name));
}
QDateTime Recordset::dateTime(int column) const
{
    const int row = currentRow();
    const Cell& c = cellAt(row, column);
    // A text cell is parsed whether or not its column is marked as a date.
    if (c.type == CellType::Text)
        return parseDateTimeText(cellBytes(c));
    return toDateTime(raw(row, column));
}
QDateTime Recordset::dateTime(QStringView name) const
{
    return dateTime(requireColumn(name));
}

QByteArray Recordset::bytes(int column) const
{
    const QVariant v = raw(currentRow(), column);
    if (v.isNull())
        return {};
    // Only a byte array is returned as it is. Anything else is its text as UTF-8, so the integer
    // 42 gives "42".
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : toText(v).toUtf8();
}

QByteArray Recordset::bytes(QStringView name) const
{
    return bytes(requireColumn(name));
}
bool Recordset::isNull(int column) const
{
    return isNullAt(currentRow(), column);
}
bool Recordset::isNull(QStringView name) const
{
    return isNull(requireColumn(name));
}

} // namespace db
