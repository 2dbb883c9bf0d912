#include "Recordset.h"

#include "Errors.h"
#include "Values.h"

#include <algorithm>

namespace db {

namespace {
constexpr int kValuesPerBlock = 2048; // 64 KiB of QVariant
}

Recordset::Recordset(QStringList columns)
    : m_columns(std::move(columns)),
      m_rowsPerBlock(std::max(1, kValuesPerBlock / std::max(1, int(m_columns.size()))))
{
}

std::vector<QVariant>& Recordset::blockForNewRow()
{
    const size_t full = size_t(m_rowsPerBlock) * size_t(m_columns.size());
    if (m_blocks.empty() || m_blocks.back().size() >= full) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(full);
    }
    ++m_rowCount;
    return m_blocks.back();
}

void Recordset::addRow(QVariantList values)
{
    const int n = fieldCount();
    if (n == 0)
        return;
    std::vector<QVariant>& block = blockForNewRow();
    for (int i = 0; i < n; ++i)
        block.push_back(i < values.size() ? std::move(values[i]) : QVariant());
}

void Recordset::addRow(std::vector<QVariant>& values)
{
    if (fieldCount() == 0)
        return;
    std::vector<QVariant>& block = blockForNewRow();
    for (QVariant& v : values)
        block.push_back(std::move(v));
}

void Recordset::reserveRows(qsizetype rows)
{
    m_blocks.reserve(size_t(rows / m_rowsPerBlock + 1));
}

void Recordset::renameColumns(QStringList columns)
{
    if (columns.size() != m_columns.size())
        return;
    m_columns = std::move(columns);
    m_index.clear();
}

QString Recordset::columnName(int column) const
{
    if (column < 0 || column >= fieldCount())
        throw platform::Error(errnum::NoSuchField,
                              QStringLiteral("Item cannot be found in the collection corresponding "
                                             "to the requested name or ordinal."),
                              QString::number(column));
    return m_columns[column];
}

int Recordset::columnIndex(QStringView name) const
{
    if (m_index.isEmpty()) {
        // The first of two columns with the same name wins, as the old field look-up did.
        for (int i = fieldCount() - 1; i >= 0; --i)
            m_index.insert(m_columns[i].toLower(), i);
    }
    return m_index.value(name.toString().toLower(), -1);
}

void Recordset::MoveNext()
{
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
    return Eof() || Bof() ? -1 : m_position + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    m_position = position - 1;
}

void Recordset::setDateColumns(std::vector<bool> dateColumns)
{
    m_dateColumns = std::move(dateColumns);
}

const QVariant& Recordset::cell(int row, int column) const
{
    if (column < 0 || column >= fieldCount())
        columnName(column); // throws NoSuchField
    const std::vector<QVariant>& block = m_blocks[size_t(row / m_rowsPerBlock)];
    return block[size_t(row % m_rowsPerBlock) * size_t(m_columns.size()) + size_t(column)];
}

QVariant Recordset::converted(int column, const QVariant& raw) const
{
    if (size_t(column) < m_dateColumns.size() && m_dateColumns[size_t(column)] &&
        raw.typeId() == QMetaType::QString) {
        const QDateTime dt = parseDateTimeText(raw.toString());
        if (dt.isValid())
            return dt;
    }
    return raw;
}

QVariant Recordset::at(int row, int column) const
{
    return converted(column, cell(row, column));
}

QString Recordset::textAt(int row, int column) const
{
    return toText(cell(row, column));
}

bool Recordset::isNullAt(int row, int column) const
{
    return cell(row, column).isNull();
}

int Recordset::currentRow() const
{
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
        throw platform::Error(errnum::NoSuchField,
                              QStringLiteral("Item cannot be found in the collection corresponding "
                                             "to the requested name or ordinal."),
                              name.toString());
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
    return toNumber(cell(currentRow(), column));
}
double Recordset::number(QStringView name) const
{
    return number(requireColumn(name));
}

qlonglong Recordset::integer(int column) const
{
    const QVariant& v = cell(currentRow(), column);
    return v.typeId() == QMetaType::LongLong ? v.toLongLong() : qlonglong(toNumber(v));
}

qlonglong Recordset::integer(QStringView name) const
{
    return integer(requireColumn(name));
}
QDateTime Recordset::dateTime(int column) const
{
    return toDateTime(cell(currentRow(), column));
}
QDateTime Recordset::dateTime(QStringView name) const
{
    return dateTime(requireColumn(name));
}

QByteArray Recordset::bytes(int column) const
{
    const QVariant& v = cell(currentRow(), column);
    if (v.isNull())
        return {};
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
