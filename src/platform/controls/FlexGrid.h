#pragma once

#include <platform/controls/FlexGridModel.h>
#include <platform/ui/Control.h>

#include <memory>
#include <vector>

class QTableView;

namespace platform::ui {

enum FillStyleSettings { flexFillSingle = 0, flexFillRepeat = 1 };
enum SelectionModeSettings {
    flexSelectionFree = 0,
    flexSelectionByRow = 1,
    flexSelectionByColumn = 2,
};
enum HighLightSettings {
    flexHighlightNever = 0,
    flexHighlightAlways = 1,
    flexHighlightWithFocus = 2
};
enum FocusRectSettings { flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2 };
enum GridLineSettings { flexGridNone = 0, flexGridFlat = 1, flexGridInset = 2, flexGridRaised = 3 };
enum AllowUserResizeSettings {
    flexResizeNone = 0,
    flexResizeColumns = 1,
    flexResizeRows = 2,
    flexResizeBoth = 3,
};
enum ScrollBarsSettings {
    flexScrollBarNone = 0,
    flexScrollBarHorizontal = 1,
    flexScrollBarVertical = 2,
    flexScrollBarBoth = 3,
};

// The flex grid (both the plain and the hierarchical flavour): text cells over FlexGridModel
// shown in a QTableView, with the old grid's members. Rows and columns count from 0 and include
// the fixed ones; the first fixed row is drawn as the column heading that stays on top.
//
// The current cell is Row/Col; the selection runs from there to RowSel/ColSel. Cell* members and
// Text act on the current cell, or on the whole selection when FillStyle is flexFillRepeat.
//
// Cell events: a move by the person (keys, mouse) raises LeaveCell (Row/Col still the old
// cell), then RowColChange and EnterCell on the new cell; a change of the selection raises
// SelChange. A move made by code (Row, Col, binding, AddItem...) raises RowColChange and
// SelChange, and LeaveCell/EnterCell only when setCellEventsOnCodeMoves(true) was chosen for
// this grid (off by default: windows call their own enter/leave handlers).
class FlexGrid : public Control {
public:
    FlexGrid(Place place, TwipsRect rect);
    ~FlexGrid() override;

    // Shape.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    // Cells.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString Text() const;
    void setText(const QString& text);
    // "<Name|>Amount|^Flag" headings, alignments and widths from the heading texts; a part
    // after ";" gives the texts of column 0.
    QString FormatString() const;
    void setFormatString(const QString& format);

    void Clear();
    void AddItem(const QString& item, int index = -1);
    // Adds rows at the end, each its cells' texts from column 0: as AddItem of each row's texts
    // joined with tabs, at once.
    void AddRows(QList<QStringList> rows);
    void RemoveItem(int index);
    // Sorts the selected rows (all data rows when the selection starts in a fixed row) by the
    // selected columns, left to right, with a sort code (flexSortGenericAscending...).
    void setSort(int code);
    bool Redraw() const;
    void setRedraw(bool redraw);

    // Binds the grid to a result: its columns behind the fixed columns, the column names as
    // headings; column widths already set stay. The current cell goes to the first data cell.
    void setDataSource(std::shared_ptr<const TableSource> source);

    // Current cell and selection.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // The row and column under the mouse pointer at the last mouse event; -1 outside cells.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // Geometry in twips; cell positions are relative to the grid's top-left corner.
    int ColWidth(int col) const;
    // 0 hides the column (its texts stay readable); -1 gives the default width back.
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Styles of the current cell (or of the selection, see FillStyle).
    OleColor CellBackColor() const;
    void setCellBackColor(OleColor color);
    OleColor CellForeColor() const;
    void setCellForeColor(OleColor color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    bool CellFontItalic() const;
    void setCellFontItalic(bool italic);
    bool CellFontUnderline() const;
    void setCellFontUnderline(bool underline);
    QString CellFontName() const;
    void setCellFontName(const QString& name);
    double CellFontSize() const;
    void setCellFontSize(double points);
    int CellAlignment() const;
    void setCellAlignment(int alignment);
    Picture CellPicture() const;
    void setCellPicture(const Picture& picture);
    int CellPictureAlignment() const;
    void setCellPictureAlignment(int alignment);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }

    // Colours of the grid's parts.
    OleColor BackColorFixed() const;
    void setBackColorFixed(OleColor color);
    OleColor ForeColorFixed() const;
    void setForeColorFixed(OleColor color);
    OleColor BackColorSel() const;
    void setBackColorSel(OleColor color);
    OleColor ForeColorSel() const;
    void setForeColorSel(OleColor color);
    OleColor BackColorBkg() const;
    void setBackColorBkg(OleColor color);
    OleColor GridColor() const;
    void setGridColor(OleColor color);

    // Look and behaviour.
    int GridLines() const { return m_gridLines; }
    void setGridLines(int lines);
    int FocusRect() const { return m_focusRect; }
    void setFocusRect(int rect) { m_focusRect = rect; }
    int HighLight() const { return m_highLight; }
    void setHighLight(int highLight);
    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    int AllowUserResizing() const { return m_allowUserResizing; }
    void setAllowUserResizing(int resizing);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int bars);
    bool ScrollTrack() const { return m_scrollTrack; }
    void setScrollTrack(bool track);

    // Whether a move made by code raises LeaveCell and EnterCell (see the class comment).
    bool cellEventsOnCodeMoves() const { return m_cellEventsOnCodeMoves; }
    void setCellEventsOnCodeMoves(bool on) { m_cellEventsOnCodeMoves = on; }
    // A pick list: Enter while a data row is current does what a double click on it does
    // (DblClick), before the window's key events and its default button; on a list with no data
    // row Enter goes on as any key does. Off by default.
    bool picksOnEnter() const { return m_picksOnEnter; }
    void setPicksOnEnter(bool on) { m_picksOnEnter = on; }
    // A pick list shown over its window: Escape in it runs Dismiss (the window hides the list)
    // and only that, before the window's cancel button and its own key events. Unbound, Escape
    // goes on as any key does.
    Event<> Dismiss;

    Event<> EnterCell;
    Event<> LeaveCell;
    Event<> RowColChange;
    Event<> SelChange;
    Event<> Scroll;

    FlexGridModel& model() { return *m_model; }
    QTableView* view() const { return m_view; }

protected:
    bool pressesOnEnter() const override;
    void press() override;
    bool dismissesOnEscape() const override { return Dismiss.bound(); }
    void dismiss() override { Dismiss(); }
    void applyColors() override;
    void applyFont() override;
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    class Watcher;
    friend class Watcher;

    // Moves the current cell; `byPerson` raises the leave/enter events whatever the switch says.
    void moveTo(int row, int col, bool byPerson, bool keepSelection = false);
    void setSelection(int rowSel, int colSel, bool raise);
    void showSelection();
    // Takes the view's current cell and selection; with followCurrent false (a change of the
    // selection) a new current cell is left to the currentChanged that follows.
    void syncFromView(bool followCurrent = true);
    void applyWidths();
    void applyRowHeights();
    void clampCurrent();
    void updateMouseCell(QObject* source, const QPoint& pos);
    std::vector<std::pair<int, int>> styledCells() const;
    template <typename F> void styleCells(F change);
    const CellStyle* currentStyle() const;
    int defaultColWidthTwips() const;
    int defaultRowHeightTwips() const;
    QRect cellRectPixels(int row, int col) const;

    FlexGridModel* m_model = nullptr; // owned by the view
    QTableView* m_view = nullptr;
    std::unique_ptr<Watcher> m_watcher;
    std::vector<int> m_colWidths; // twips; -1 default
    QString m_formatString;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_fillStyle = flexFillSingle;
    int m_gridLines = flexGridFlat;
    int m_focusRect = flexFocusLight;
    int m_highLight = flexHighlightAlways;
    int m_selectionMode = flexSelectionFree;
    int m_allowUserResizing = flexResizeNone;
    bool m_wordWrap = false;
    int m_scrollBars = flexScrollBarBoth;
    bool m_scrollTrack = false;
    bool m_cellEventsOnCodeMoves = false;
    bool m_picksOnEnter = false;
    bool m_syncing = false;
};

} // namespace platform::ui
