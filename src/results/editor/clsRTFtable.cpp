/*
 * Keeps a table's row, column and cell objects in three vectors addressed from 1 and writes them
 * out as RTF table rows. setRows and setColumns each replace their own list. Once both counts are
 * above 0, either call also refills the cells row by row, so every earlier cell object is dropped.
 * tableText turns the counts, left offset, centring, column widths and escaped cell text into RTF.
 * InsertTable puts a one-character marker at the caret and swaps the marker's RTF escape for that
 * text.
 */
#include "clsRTFtable.h"

#include <platform/richtext/Codepage1252.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/runtime/Error.h>

namespace results::editor {

namespace {

// The box writes this character as kMarkerEscape, which is what replaceEuroEscape searches for.
const QChar kMarker(0x20AC); // character 128 of code page 1252
const QLatin1String kMarkerEscape("\\'80");

[[noreturn]] void outOfRange(const char* what)
{
    throw platform::Error(platform::errnum::SubscriptOutOfRange,
                          QStringLiteral("Subscript out of range"),
                          QStringLiteral("clsRTFtable.") + QLatin1String(what));
}

} // namespace

void clsRTFtable::setRows(int rows)
{
    m_rows = rows;
    m_rowList.clear();
    // A negative count is kept in m_rows but gives an empty list, so every later index check on it
    // fails.
    for (int i = 0; i < std::max(0, rows); ++i)
        m_rowList.push_back(std::make_shared<clsRow>());
    rebuildCells();
}

void clsRTFtable::setColumns(int columns)
{
    m_columns = columns;
    m_columnList.clear();
    for (int i = 0; i < std::max(0, columns); ++i)
        m_columnList.push_back(std::make_shared<clsColumn>());
    rebuildCells();
}

void clsRTFtable::rebuildCells()
{
    // With either count at 0 or below, the old cells stay; Cell still refuses them through its
    // row, column and size checks.
    if (m_rows <= 0 || m_columns <= 0)
        return;
    m_cells.clear();
    for (int i = 0; i < m_rows * m_columns; ++i)
        m_cells.push_back(std::make_shared<clsCell>());
}

void clsRTFtable::checkRow(int row) const
{
    if (row < 1 || row > int(m_rowList.size()))
        outOfRange("Row");
}

void clsRTFtable::checkColumn(int column) const
{
    if (column < 1 || column > int(m_columnList.size()))
        outOfRange("Column");
}

std::shared_ptr<clsCell> clsRTFtable::Cell(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    // The index below assumes exactly rows × columns cells.
    if (m_cells.size() != size_t(m_rows) * size_t(m_columns))
        outOfRange("Cell");
    // Cells are stored row by row from 1: in a 4-column table, row 2 column 3 is (2-1)*4+3-1 = 6.
    return m_cells[size_t((row - 1) * m_columns + column - 1)];
}

void clsRTFtable::setCell(int row, int column, std::shared_ptr<clsCell> cell)
{
    // Called only for its checks, so a bad index throws before anything is stored.
    Cell(row, column); // the same checks
    m_cells[size_t((row - 1) * m_columns + column - 1)] = std::move(cell);
}

std::shared_ptr<clsRow> clsRTFtable::Row(int row) const
{
    checkRow(row);
    return m_rowList[size_t(row - 1)];
}

void clsRTFtable::setRow(int row, std::shared_ptr<clsRow> object)
{
    checkRow(row);
    m_rowList[size_t(row - 1)] = std::move(object);
}

std::shared_ptr<clsColumn> clsRTFtable::Column(int column) const
{
    checkColumn(column);
    return m_columnList[size_t(column - 1)];
}

void clsRTFtable::setColumn(int column, std::shared_ptr<clsColumn> object)
{
    checkColumn(column);
    m_columnList[size_t(column - 1)] = std::move(object);
}

QString clsRTFtable::tableText() const
{
    QString text = QStringLiteral("\\par \\trowd");
    if (m_centered)
        text += QLatin1String("\\trqc");
    // \trgaph108 is the half-gap between cells in twips, and \trleft is the row's left edge.
    text += QLatin1String("\\trgaph108\\trleft") + QString::number(m_left);
    // \cellx takes each cell's right edge, so the widths are summed: left 36 with widths 1600 and
    // 1600 gives \cellx1636 and \cellx3236.
    qint64 boundary = m_left;
    for (int c = 1; c <= m_columns; ++c) {
        boundary += Column(c)->xWidth;
        text += QLatin1String("\\cellx") + QString::number(boundary);
    }
    text += QLatin1String("\\pard");
    for (int r = 1; r <= m_rows; ++r) {
        text += QLatin1String("\\intbl");
        for (int c = 1; c <= m_columns; ++c) {
            const QVariant& contents = Cell(r, c)->Contents;
            // An invalid QVariant writes an empty cell rather than a converted null.
            text += QLatin1Char(' ') + rtfCellText(contents.isValid() ? contents.toString() : "") +
                    QLatin1String("\\cell");
        }
        text += QLatin1String("\\row\r\n");
    }
    text += QLatin1String("\\pard\r\n\\par\r\n");
    return text;
}

void clsRTFtable::InsertTable(platform::richtext::RichTextBox& box) const
{
    if (m_rows <= 0 || m_columns <= 0)
        return;
    // The marker replaces the selection and leaves the caret just after it, hence SelStart - 1
    // below.
    box.setSelText(QString(kMarker));
    // Euro signs the document already has are written the same way: the marker is the one
    // that follows as many of them as stand before the caret.
    const int markerAt = box.SelStart() - 1;
    // Euro signs are counted in the plain text up to the marker. Two before the caret give before
    // = 2, so the third \'80 in the RTF (index 2) is the one replaced.
    const int before = int(box.Text().left(std::max(0, markerAt)).count(kMarker));
    box.setTextRTF(replaceEuroEscape(box.TextRTF(), before, tableText()));
}

QString replaceEuroEscape(const QString& rtf, int occurrence, const QString& replacement)
{
    int seen = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != QLatin1Char('\\'))
            continue;
        // Stepping past both characters keeps a literal backslash followed by '80 from being taken
        // as the marker.
        if (i + 1 < rtf.size() && rtf[i + 1] == QLatin1Char('\\')) {
            ++i; // an escaped backslash
            continue;
        }
        if (QStringView(rtf).mid(i, kMarkerEscape.size()) == kMarkerEscape) {
            if (seen == occurrence)
                return rtf.left(i) + replacement + rtf.mid(i + kMarkerEscape.size());
            ++seen;
        }
    }
    return rtf;
}

QString rtfCellText(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            // RTF control characters are written as \\, \{ and \}.
            out += QLatin1Char('\\') + ch;
        } else if (ch.unicode() < 0x80) {
            out += ch;
        } else if (const int byte = platform::richtext::toCp1252(ch); byte >= 0) {
            // Each byte becomes two lowercase hex digits: U+00E9 is byte 0xE9 in code page 1252
            // and is written as \'e9.
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(qint16(ch.unicode()));
        }
    }
    return out;
}

} // namespace results::editor
