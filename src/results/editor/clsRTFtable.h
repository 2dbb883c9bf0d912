#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform::richtext {
class RichTextBox;
}

namespace results::editor {

// One column of a table: its width in twips.
class clsColumn {
public:
    int xWidth = 1600;
};

// One cell of a table: what it holds, written as text.
class clsCell {
public:
    QVariant Contents;
};

// One row of a table; rows carry nothing of their own.
class clsRow {};

// The table builder of the rich text editors: counts, column widths, a left offset and
// centring, written into a rich text box at its caret as RTF rows that the result texts keep.
//
//     table.setColumns(2); table.setRows(2); table.setisCentered(true);
//     table.Column(1)->xWidth = 3500; ...
//     table.InsertTable(txtInterpretation);
//
// Setting Columns gives every column a new object of width 1600; setting either count gives
// every cell a new empty object. Cell, Row and Column take indexes from 1 and raise error 9
// (subscript out of range) outside the counts.
class clsRTFtable {
public:
    int xLeft() const { return m_left; }
    void setxLeft(int twips) { m_left = twips; }
    bool isCentered() const { return m_centered; }
    void setisCentered(bool centered) { m_centered = centered; }

    int Rows() const { return m_rows; }
    void setRows(int rows);
    int Columns() const { return m_columns; }
    void setColumns(int columns);

    std::shared_ptr<clsCell> Cell(int row, int column) const;
    void setCell(int row, int column, std::shared_ptr<clsCell> cell);
    std::shared_ptr<clsRow> Row(int row) const;
    void setRow(int row, std::shared_ptr<clsRow> object);
    std::shared_ptr<clsColumn> Column(int column) const;
    void setColumn(int column, std::shared_ptr<clsColumn> object);

    // The table as RTF text, as InsertTable puts it into a document.
    QString tableText() const;
    // Writes the table into the box at its caret, replacing the selection; nothing at all when
    // a count is 0. The caret is left at the start of the document (the box re-read it).
    void InsertTable(platform::richtext::RichTextBox& box) const;

private:
    void rebuildCells();
    void checkRow(int row) const;
    void checkColumn(int column) const;

    int m_left = 36;
    bool m_centered = false;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::shared_ptr<clsColumn>> m_columnList;
    std::vector<std::shared_ptr<clsRow>> m_rowList;
    std::vector<std::shared_ptr<clsCell>> m_cells; // row by row
};

// Replaces, in a document's RTF, the `occurrence`-th (from 0) written euro sign "\'80" by
// `replacement`; an escaped backslash is never the start of one. The RTF as it was when there
// is no such occurrence.
QString replaceEuroEscape(const QString& rtf, int occurrence, const QString& replacement);

// A cell's text for RTF: backslashes and braces escaped, characters beyond ASCII written as
// code-page escapes or \uN.
QString rtfCellText(const QString& text);

} // namespace results::editor
