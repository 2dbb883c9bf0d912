/*
 * Turns the parser's paragraphs and tables into QTextDocument content through the caller's cursor,
 * and leaves that cursor after the last item inserted. build walks the items in order. paragraph
 * either reuses the block the cursor stands in or inserts a new one, and gathers consecutive
 * paragraphs of one numbering into a QTextList. table derives a column grid from every row's cell
 * edges, merges spanned cells, then fills each cell with a nested Builder. charFormat and
 * blockFormat convert RTF half-points and twips into points and 96-per-inch pixels, keeping exact
 * RTF values in prop properties for writing back.
 */
#include "RtfDocumentBuilder.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace platform::richtext::reading {

QTextCharFormat Builder::charFormat(const CharState& s)
{
    QTextCharFormat f;
    const auto& fonts = m_parser.fonts();
    // A run with no font of its own takes the parser's default; an index outside the font table,
    // or a blank name, leaves the family unset.
    const int font = s.font >= 0 ? s.font : m_parser.defaultFont();
    if (font >= 0 && font < int(fonts.size()) && !fonts[font].name.trimmed().isEmpty())
        f.setFontFamilies(QStringList{fonts[font].name.trimmed()});
    // RTF sizes are half-points: the default 24 gives 12 points.
    f.setFontPointSize(s.size / 2.0);
    if (s.bold)
        f.setFontWeight(QFont::Bold);
    if (s.italic)
        f.setFontItalic(true);
    if (s.strike)
        f.setFontStrikeOut(true);
    if (!s.underline.isEmpty()) {
        QTextCharFormat::UnderlineStyle style = QTextCharFormat::SingleUnderline;
        if (s.underline == QLatin1String("uld"))
            style = QTextCharFormat::DotLine;
        else if (s.underline == QLatin1String("uldash") ||
                 s.underline == QLatin1String("ulldash") ||
                 s.underline == QLatin1String("ulthdash"))
            style = QTextCharFormat::DashUnderline;
        else if (s.underline == QLatin1String("uldashd"))
            style = QTextCharFormat::DashDotLine;
        else if (s.underline == QLatin1String("uldashdd"))
            style = QTextCharFormat::DashDotDotLine;
        else if (s.underline.contains(QLatin1String("wave")))
            style = QTextCharFormat::WaveUnderline;
        f.setUnderlineStyle(style);
        // Plain ul needs no record, but every other kind is kept by name because several RTF kinds
        // share one Qt style; uldb, for instance, matches no branch and shows as a single
        // underline.
        if (s.underline != QLatin1String("ul"))
            f.setProperty(prop::UnderlineKind, s.underline);
    }
    if (s.vertical > 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.vertical < 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (s.offset != 0) {
        f.setProperty(prop::CharOffset, s.offset);
        // The offset is a percentage of the font size, both in half-points: an offset of 6 on size
        // 24 raises the text by 25%. max keeps a size of 0 from dividing by zero.
        f.setBaselineOffset(100.0 * s.offset / std::max(s.size, 1));
    }
    // Index 0 (automatic) and indexes beyond the colour table give an invalid QColor, so the
    // foreground or background is then left unset.
    const QColor fg = color(s.color);
    if (fg.isValid())
        f.setForeground(fg);
    const QColor bg = color(s.highlight);
    if (bg.isValid())
        f.setBackground(bg);
    return f;
}

QTextBlockFormat Builder::blockFormat(const Para& p) const
{
    const ParaState& s = p.props;
    QTextBlockFormat b;
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                           Qt::AlignJustify};
    // Out-of-range values are clamped: below 0 is left, above 3 is justify.
    b.setAlignment(aligns[std::clamp(s.align, 0, 3)]);
    if (s.li)
        b.setLeftMargin(twipsToPixels(s.li));
    if (s.ri)
        b.setRightMargin(twipsToPixels(s.ri));
    if (s.fi)
        b.setTextIndent(twipsToPixels(s.fi));
    if (s.sb)
        b.setTopMargin(twipsToPixels(s.sb));
    if (s.sa)
        b.setBottomMargin(twipsToPixels(s.sa));
    if (s.sl != 0) {
        b.setProperty(prop::LineSpacing, s.sl);
        b.setProperty(prop::LineSpacingMultiple, s.slmult);
        // With slmult, sl counts 240ths of single spacing, so 360 becomes 150%; a negative sl is
        // an exact height and a positive one without slmult is a minimum, both from twips (-300
        // gives exactly 20 pixels).
        if (s.slmult != 0 && s.sl > 0)
            b.setLineHeight(s.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (s.sl < 0)
            b.setLineHeight(twipsToPixels(-s.sl), QTextBlockFormat::FixedHeight);
        else
            b.setLineHeight(twipsToPixels(s.sl), QTextBlockFormat::MinimumHeight);
    }
    if (!s.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        QStringList leaders;
        bool anyLeader = false;
        for (const TabStop& t : s.tabs) {
            // Decimal tabs align on a full stop.
            tabs.append(
                QTextOption::Tab(twipsToPixels(t.position), t.type,
                                 t.type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            leaders.append(t.leader);
            anyLeader = anyLeader || !t.leader.isEmpty();
        }
        b.setTabPositions(tabs);
        // Leaders are stored only when some stop has one, in the order of the stops; an empty
        // string marks a stop without leader.
        if (anyLeader)
            b.setProperty(prop::TabLeaders, leaders);
    }
    if (p.pageBreak || s.pageBreakBefore)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (s.list != ListKind::None) {
        // In a list the first-line indent is where the bullet or number stands, so the text indent
        // is zeroed and the RTF value kept aside.
        if (s.fi) {
            b.setTextIndent(0);
            b.setProperty(prop::ListFirstIndent, s.fi);
        }
        b.setProperty(prop::ListKind, int(s.list));
        b.setProperty(prop::ListStart, s.listStart);
    }
    return b;
}

void Builder::runs(const Para& p)
{
    for (const Run& r : p.runs) {
        if (r.image) {
            QTextImageFormat f = *r.image;
            f.merge(charFormat(r.state));
            f.setName(r.image->name());
            m_cursor.insertImage(f);
        } else {
            m_cursor.insertText(r.text, charFormat(r.state));
        }
    }
}

void Builder::paragraph(const Para& p)
{
    const QTextBlockFormat bf = blockFormat(p);
    const QTextCharFormat mark = charFormat(p.mark);
    // m_needBlock is false only for the first paragraph after construction or after a table, which
    // then uses the block the cursor already stands in.
    if (m_needBlock) {
        m_cursor.insertBlock(bf, mark);
    } else if (!m_inserting || m_cursor.block().length() == 1) {
        m_cursor.setBlockFormat(bf);
        QTextCharFormat current = m_cursor.blockCharFormat();
        if (current.isTableCellFormat()) {
            // a cell's first paragraph: its mark is the cell's own format (spans, borders)
            current.merge(mark);
            m_cursor.setBlockCharFormat(current);
        } else {
            m_cursor.setBlockCharFormat(mark);
        }
    }
    // Every later paragraph gets a block of its own.
    m_needBlock = true;
    m_inserting = false;

    // consecutive paragraphs of the same numbering make one list
    const ListKind kind = p.props.list;
    if (kind == ListKind::None) {
        m_list = nullptr;
    } else if (m_list && kind == m_listKind && p.props.listId == m_listId) {
        m_list->add(m_cursor.block());
    } else {
        QTextListFormat lf;
        // Indexed by int(kind), which is never None here, so the first entry only fills that slot.
        static const QTextListFormat::Style styles[] = {
            QTextListFormat::ListDisc,       QTextListFormat::ListDisc,
            QTextListFormat::ListDecimal,    QTextListFormat::ListLowerAlpha,
            QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
            QTextListFormat::ListUpperRoman};
        lf.setStyle(styles[int(kind)]);
        lf.setIndent(0); // the paragraph's own indents place it
        if (kind != ListKind::Bullet)
            lf.setNumberSuffix(QStringLiteral("."));
        lf.setProperty(prop::ListStart, p.props.listStart);
        // createList makes the cursor's current block the first item of the new list.
        m_list = m_cursor.createList(lf);
        m_listKind = kind;
        m_listId = p.props.listId;
    }
    runs(p);
}

void Builder::table(Table& t)
{
    // A table ends any list, so a list after it starts anew.
    m_list = nullptr;
    // The columns: every cell edge of every row.
    std::vector<int> edges;
    for (Row& r : t.rows) {
        edges.push_back(r.def.left);
        int prev = r.def.left;
        for (CellDef& c : r.def.cells) {
            // This writes back into the row definitions, which the placing loop below reads again.
            if (c.right <= prev)
                c.right = prev + 1; // a right edge left of the previous one
            prev = c.right;
            edges.push_back(c.right);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Example: one row with edges 0, 2000, 4000 and another with 0, 3000, 4000 give the edges 0,
    // 2000, 3000, 4000 and so three columns; a row with no cells leaves a single edge and still
    // one column.
    const int columns = std::max<int>(1, int(edges.size()) - 1);
    const int rows = int(t.rows.size());
    // Every edge looked up is in the vector, so lower_bound answers its exact index, the column
    // that starts at that edge.
    auto column = [&](int edge) {
        return int(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin());
    };

    QTextTableFormat tf;
    tf.setBorderCollapse(true);
    tf.setBorder(0);
    tf.setCellSpacing(0);
    // Padding, gap, indent and alignment come from the first row alone.
    const RowDef& first = t.rows.front().def;
    tf.setCellPadding(twipsToPixels(first.gap));
    tf.setProperty(prop::RowGap, first.gap);
    tf.setProperty(prop::RowLeft, first.left);
    if (first.align == 2)
        tf.setAlignment(Qt::AlignHCenter);
    else if (first.align == 1)
        tf.setAlignment(Qt::AlignRight);
    else
        tf.setLeftMargin(twipsToPixels(std::max(edges.front(), 0)));
    QList<QTextLength> widths;
    // Each column is as wide as the gap between its edges; a lone edge gives one column of 1440
    // twips, one inch.
    for (int c = 0; c < columns; ++c)
        widths.append(
            QTextLength(QTextLength::FixedLength,
                        twipsToPixels(edges.size() > 1 ? edges[c + 1] - edges[c] : 1440)));
    tf.setColumnWidthConstraints(widths);

    // The cursor is still in an empty block that no paragraph filled, so that block is marked
    // Implicit to tell it from a real paragraph.
    if (!m_needBlock && !m_inserting) {
        // the document needs a paragraph before the table; the RTF had none
        QTextBlockFormat b;
        b.setProperty(prop::Implicit, true);
        m_cursor.setBlockFormat(b);
    }
    QTextTable* table = m_cursor.insertTable(rows, columns, tf);

    // Place each cell: its columns, merges, and which table cell holds its text.
    struct Placed {
        int row, col, colSpan, rowSpan;
        const Cell* cell;
        const CellDef* def;
    };
    std::vector<Placed> placed;
    std::vector<std::vector<int>> owner(rows, std::vector<int>(columns, -1));
    for (int r = 0; r < rows; ++r) {
        const Row& row = t.rows[r];
        int prev = row.def.left;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const CellDef& d = row.def.cells[i];
            // A cell spans from the previous right edge (or the row's left) to its own, at least
            // one column, with both ends clamped into the grid.
            const int c0 = std::min(column(prev), columns - 1);
            const int c1 = std::max(c0 + 1, std::min(column(d.right), columns));
            prev = d.right;
            // A horizontally merged cell widens the previous cell of the same row over its columns
            // instead of making a cell of its own.
            if (d.hMerged && !placed.empty() && placed.back().row == r) {
                placed.back().colSpan = c1 - placed.back().col;
                for (int c = c0; c < c1; ++c)
                    owner[r][c] = int(placed.size()) - 1;
                continue;
            }
            // A vertically merged cell extends the cell above when that cell starts in the same
            // column and reaches down to this row: a cell in row 0 followed by merged cells in
            // rows 1 and 2 ends with rowSpan 3. Otherwise it is placed as an ordinary cell.
            if (d.vMerged && r > 0 && owner[r - 1][c0] >= 0) {
                Placed& above = placed[owner[r - 1][c0]];
                if (above.row + above.rowSpan == r && above.col == c0) {
                    above.rowSpan += 1;
                    for (int c = c0; c < c1; ++c)
                        owner[r][c] = owner[r - 1][c0];
                    continue;
                }
            }
            // A column already owned in this row means the cell overlaps one placed before, so it
            // and its text are dropped.
            if (owner[r][c0] >= 0)
                continue;
            placed.push_back(Placed{r, c0, c1 - c0, 1, &row.cells[i], &d});
            for (int c = c0; c < c1; ++c)
                owner[r][c] = int(placed.size()) - 1;
        }
    }
    // Merging waits until all spans are known, since a vertical span grows row by row.
    for (const Placed& pl : placed)
        if (pl.rowSpan > 1 || pl.colSpan > 1)
            table->mergeCells(pl.row, pl.col, pl.rowSpan, pl.colSpan);
    // cells that no RTF cell covers (a short row) are marked, so that they are not written
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (owner[r][c] < 0) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextCharFormat f = cell.format();
                f.setProperty(prop::Implicit, true);
                cell.setFormat(f);
            }

    for (const Placed& pl : placed) {
        // the text first: a cell's format is that of its first paragraph's mark, so it is set
        // after the paragraphs
        {
            QTextCursor inCell = table->cellAt(pl.row, pl.col).firstCursorPosition();
            // The nested Builder starts not inserting and with m_needBlock false, so the cell's
            // first paragraph reuses the cell's empty block and merges its mark into the cell's
            // format.
            Builder inner(inCell, m_parser);
            std::vector<Item> paras;
            for (const Para& p : pl.cell->paras)
                paras.emplace_back(p);
            inner.build(paras);
        }
        QTextTableCell cell = table->cellAt(pl.row, pl.col);
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const Border* b = pl.def->border;
        // Sets one side through pointers to the format's setters; a negative width means no
        // border, and an automatic or unknown colour becomes black.
        auto side = [&](const Border& br, auto setWidth, auto setBrush, auto setStyle) {
            if (br.width < 0)
                return;
            (cf.*setWidth)(twipsToPixels(br.width));
            const QColor col = color(br.color);
            (cf.*setBrush)(QBrush(col.isValid() ? col : QColor(Qt::black)));
            (cf.*setStyle)(QTextFrameFormat::BorderStyle_Solid);
        };
        side(b[0], &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderBrush,
             &QTextTableCellFormat::setTopBorderStyle);
        side(b[1], &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderBrush,
             &QTextTableCellFormat::setLeftBorderStyle);
        side(b[2], &QTextTableCellFormat::setBottomBorder,
             &QTextTableCellFormat::setBottomBorderBrush,
             &QTextTableCellFormat::setBottomBorderStyle);
        side(b[3], &QTextTableCellFormat::setRightBorder,
             &QTextTableCellFormat::setRightBorderBrush,
             &QTextTableCellFormat::setRightBorderStyle);
        const QColor shade = color(pl.def->shading);
        if (shade.isValid())
            cf.setBackground(shade);
        // vAlign 0 keeps the default top alignment.
        if (pl.def->vAlign == 1)
            cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (pl.def->vAlign == 2)
            cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
        cell.setFormat(cf);
    }
    // Moves into the block after the table; with m_needBlock false the next paragraph reuses that
    // block, or a following table marks it Implicit.
    m_cursor.setPosition(table->lastPosition() + 1);
    m_needBlock = false;
    m_inserting = false;
}

void Builder::build(std::vector<Item>& items)
{
    // Items are handled strictly in order, since each relies on where the previous one left the
    // cursor and on m_needBlock.
    for (size_t i = 0; i < items.size(); ++i) {
        if (auto* p = std::get_if<Para>(&items[i])) {
            paragraph(*p);
        } else {
            table(std::get<Table>(items[i]));
        }
    }
}

} // namespace platform::richtext::reading
