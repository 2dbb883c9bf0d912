#pragma once

#include "Picture.h"
#include "RtfFormat.h"

#include <QColor>
#include <QString>
#include <QTextOption>

#include <optional>
#include <variant>
#include <vector>

namespace platform::richtext::reading {

// What the parser collects: paragraphs of runs, and tables of rows of cells of paragraphs. The
// document is built from it afterwards, because a table's columns are known only at its end.

struct CharState {
    int font = -1;
    int size = 24; // half-points
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QString underline; // empty, or the RTF kind ("ul", "uldb", ...)
    int vertical = 0;  // 1 superscript, -1 subscript
    int offset = 0;    // half-points, + raised
    int color = 0;     // colour table index, 0 automatic
    int highlight = 0;

    bool operator==(const CharState&) const = default;
};

struct TabStop {
    int position = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
    QString leader;
};

struct ParaState {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justify
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0, slmult = 0;
    std::vector<TabStop> tabs;
    QTextOption::TabType pendingTabType = QTextOption::LeftTab;
    QString pendingLeader;
    bool inTable = false;
    bool pageBreakBefore = false;
    ListKind list = ListKind::None;
    int listStart = 1;
    int listId = 0; // \ls number, or -1 for the old \pn numbering
};

struct Run {
    QString text;
    CharState state;
    std::optional<QTextImageFormat> image;
};

struct Para {
    ParaState props;
    CharState mark; // the paragraph mark's character format
    std::vector<Run> runs;
    bool pageBreak = false;
};

enum class BorderSide { None, Top, Left, Bottom, Right, Other };

struct Border {
    int width = -1; // twips; -1 no border
    int color = 0;
};

struct CellDef {
    int right = 0;
    Border border[4]; // top, left, bottom, right
    int shading = 0;  // colour index
    bool hMergeFirst = false, hMerged = false, vMergeFirst = false, vMerged = false;
    int vAlign = 0; // 0 top, 1 centre, 2 bottom
};

struct RowDef {
    std::vector<CellDef> cells;
    int gap = 0;
    int left = 0;
    int align = 0; // 0 left, 1 right, 2 centre
};

struct Cell {
    std::vector<Para> paras;
};

struct Row {
    RowDef def;
    std::vector<Cell> cells;
};

struct Table {
    std::vector<Row> rows;
};

using Item = std::variant<Para, Table>;

// The most cells one table's grid may have, and cells one row may have.
constexpr size_t kMaxTableCells = 5000;
constexpr size_t kMaxRowCells = 256;

enum class Dest {
    Body,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    Pn,
    ListTable,
    ListOverride,
};

struct Group {
    CharState ch;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Body;
};

struct Font {
    QString name;
    int charset = 0;
};

struct ListDef {
    int id = 0;
    ListKind kind = ListKind::Bullet;
    int start = 1;
};

} // namespace platform::richtext::reading
