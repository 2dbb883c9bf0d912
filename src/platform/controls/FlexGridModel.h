#pragma once

#include <platform/controls/TableSource.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Picture.h>

#include <QAbstractTableModel>
#include <QFont>
#include <QString>

#include <memory>
#include <vector>

namespace platform::ui {

// Sort codes of the grid's Sort member. Generic compares numbers as numbers and other texts as
// texts; numeric reads each cell's leading number; the string sorts compare texts, with or
// without regard to case.
enum SortSettings {
    flexSortNone = 0,
    flexSortGenericAscending = 1,
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,
    flexSortStringDescending = 8,
};

// Cell and column alignments; General puts numbers right and other texts left.
enum AlignmentSettings {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

// Error numbers the grid raises (as platform::Error).
namespace flexerr {
constexpr long SubscriptOutOfRange = 381; // a cell, row or column outside the grid
constexpr long InvalidRowValue = 30009;
constexpr long InvalidColValue = 30010;
constexpr long CannotRemoveLastRow = 30015; // RemoveItem of the only non-fixed row
} // namespace flexerr

// What code set on one cell beyond its text. Colours are old colour numbers (&HBBGGRR&, system
// colours with the top bit set); an unset member shows the grid's or the column's default. Kept
// small, since a list may style every cell of many thousand rows: the rarely set font name and
// picture live apart.
struct CellStyle {
    enum Member : unsigned short {
        BackColor = 1u << 0,
        ForeColor = 1u << 1,
        FontBold = 1u << 2,
        FontItalic = 1u << 3,
        FontUnderline = 1u << 4,
        FontName = 1u << 5,
        FontSize = 1u << 6,
        Alignment = 1u << 7,
        Picture = 1u << 8,
        PictureAlignment = 1u << 9,
    };
    struct Rare {
        QString fontName;
        ::platform::ui::Picture picture;
    };
    unsigned short set = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint8 alignment = flexAlignGeneral;
    qint8 pictureAlignment = flexAlignLeftTop;
    float fontSize = 0;
    OleColor backColor = 0;
    OleColor foreColor = 0;
    std::shared_ptr<const Rare> rare;

    bool has(Member m) const { return (set & m) != 0; }
    QString fontName() const { return rare ? rare->fontName : QString(); }
    ::platform::ui::Picture picture() const
    {
        return rare ? rare->picture : ::platform::ui::Picture();
    }
    void setFontName(const QString& name);
    void setPicture(const ::platform::ui::Picture& picture);
};

// Default colours of the grid's parts, as old colour numbers.
struct GridColors {
    OleColor back = vbWindowBackground;
    OleColor fore = vbWindowText;
    OleColor backFixed = vbButtonFace;
    OleColor foreFixed = vbButtonText;
    OleColor backSel = vbHighlight;
    OleColor foreSel = vbHighlightText;
    OleColor backBkg = vbApplicationWorkspace;
    OleColor grid = vbButtonShadow;
};

// The text cells of a flex grid: rows and columns addressed from 0 including the fixed ones, the
// texts, per-cell styles, per-column alignment, per-row heights, binding to a TableSource,
// AddItem/RemoveItem/Clear and Sort. Rows keep their texts and styles when they move.
//
// As a Qt model it shows the first fixed row as the horizontal heading (so it stays on top while
// the rows scroll) and every other row as a view row; FlexGrid draws it.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles beyond Qt's: the cell's picture and its flex alignment, drawn by the grid.
    enum Role { PictureRole = Qt::UserRole + 1, PictureAlignmentRole };

    explicit FlexGridModel(QObject* parent = nullptr);
    ~FlexGridModel() override;

    int Rows() const { return static_cast<int>(m_rows.size()); }
    // Adds empty rows at the end or drops rows from the end.
    void setRows(int rows);
    int Cols() const { return m_cols; }
    // Adds empty columns at the right or drops columns (and their texts) from the right.
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);

    // Throws platform::Error 381 outside the grid.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The cell's style, or nullptr when code never styled it.
    const CellStyle* cellStyle(int row, int col) const;
    // Changes the cell's style through `change`; throws 381 outside the grid.
    template <typename F> void changeCellStyle(int row, int col, F change)
    {
        change(styleForWrite(row, col));
        cellChanged(row, col);
    }

    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Row height in twips, -1 for the default.
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    GridColors& colors() { return m_colors; }
    const GridColors& colors() const { return m_colors; }

    // Binds the grid to `source`: row 0 (when there is a fixed row) holds the column names, each
    // source row becomes a grid row below the fixed rows, and source column k lands in grid
    // column firstCol + k. Cols becomes firstCol + the source's columns; Rows the fixed rows plus
    // the source's rows. Every earlier text and cell style is dropped; column settings stay.
    void bind(std::shared_ptr<const TableSource> source, int firstCol);
    // Empties every cell (headings included) and drops the cell styles; Rows and Cols stay.
    void Clear();
    // Inserts a row at `index` (at the end when -1) with the tab-separated texts from column 0.
    void AddItem(const QString& item, int index = -1);
    // Appends rows, each its texts from column 0 (texts past the last column are dropped).
    void AddRows(QList<QStringList> rows);
    // Removes a row; the only non-fixed row cannot be removed (30015).
    void RemoveItem(int index);
    // Sorts rows row1..row2 by the key columns col1..col2 (left to right) with a sort code; the
    // order of rows with equal keys is kept.
    void Sort(int code, int row1, int row2, int col1, int col2);

    // While false, text and style writes do not repaint; setting it true repaints once.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool redraw);

    // Parts of a FormatString: "<Name|>Amount|^Flag" sets headings and column alignments of row
    // 0 ("<" left, "^" centre, ">" right), a part after ";" the texts of column 0 from row 1.
    struct FormatSpec {
        QStringList colHeadings;
        QList<int> colAlignments; // -1 where the heading had no alignment sign
        QStringList rowHeadings;
    };
    static FormatSpec parseFormatString(const QString& format);

    // Qt model: row 0 as the horizontal heading when there is a fixed row.
    int viewRowOffset() const { return m_fixedRows > 0 ? 1 : 0; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Qt roles of a cell in grid coordinates (used for the heading too).
    QVariant cellData(int row, int col, int role) const;

    // The room each column gives its heading, in pixels, and the heading's font: a heading wider
    // than its room is shown broken between its words over several lines (set by the grid,
    // which knows the widths).
    void setHeadingRoom(std::vector<int> room, const QFont& font);
    // A heading as shown in `room` pixels with `font`: broken into lines where it does not fit.
    static QString wrapHeading(const QString& text, int room, const QFont& font);

private:
    struct RowExtra;
    struct Row {
        int source = -1; // row of the bound source, or -1 for a row of the grid's own
        int height = -1;
        std::unique_ptr<RowExtra> extra;
    };

    void checkCell(int row, int col) const;
    QString sourceText(const Row& row, int col) const;
    RowExtra& extraForTexts(int row);
    CellStyle& styleForWrite(int row, int col);
    void cellChanged(int row, int col);
    void resetView();

    std::vector<Row> m_rows;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_redraw = true;
    std::shared_ptr<const TableSource> m_source;
    int m_sourceFirstCol = 0;
    int m_sourceCols = 0; // source columns still inside the grid
    std::vector<int> m_colAlignment;
    GridColors m_colors;
    std::vector<int> m_headingRoom;
    QFont m_headingFont;
};

} // namespace platform::ui
