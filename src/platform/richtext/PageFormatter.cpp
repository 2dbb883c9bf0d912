/*
 * Renders a page-sized slice of a rich text document. It lays out a private clone of the document
 * on a fixed 96-dpi image device and cuts the flow into units: one per text line, one per block
 * with no lines, and one per group of table rows that row spans hold together. layout clones again
 * only when the source document's revision changes, and measures the units again only when the
 * width changes, so repeated formatRange calls for successive pages reuse both. formatRange maps
 * TextPositions positions to document positions and takes units from the first one that reaches
 * the start. It stops at the area's height, a forced page break or the end position, optionally
 * paints that band, and answers the position after it.
 */
#include "PageFormatter.h"

#include "RtfFormat.h"
#include "TextPositions.h"

#include <platform/fonts/FontMapping.h>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <functional>

namespace platform::richtext {

namespace {

// A device of 96 pixels to the inch: the document's own unit, whatever the screen.
QImage layoutDevice()
{
    // The image is one pixel because it only serves as the paint device for the layout; its
    // resolution, not its pixels, is what the layout uses.
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

} // namespace

// m_device is a member so the address that layout() hands to the clone's document layout stays
// valid for the formatter's whole life.
PageFormatter::PageFormatter(const QTextDocument& doc) : m_doc(doc), m_device(layoutDevice())
{
    fonts::installSubstitutions();
}

PageFormatter::~PageFormatter() = default;

void PageFormatter::release()
{
    m_copy.reset();
    m_units.clear();
    // With m_copy empty, the next layout() clones again, and the width of -1 forces the units to
    // be measured again.
    m_revision = -1;
    m_width = -1;
}

void PageFormatter::layout(int widthTwips)
{
    // Edits to the source change its revision, so a changed document is cloned anew; the width is
    // then reset so the units are measured on the new clone even at an unchanged width.
    if (!m_copy || m_revision != m_doc.revision()) {
        m_copy.reset(m_doc.clone());
        // Zero margin and design metrics keep the clone's layout independent of the screen, so
        // measuring and drawing agree.
        m_copy->setDocumentMargin(0);
        m_copy->setUseDesignMetrics(true);
        m_copy->documentLayout()->setPaintDevice(&m_device);
        m_revision = m_doc.revision();
        m_width = -1;
    }
    // Same clone at the same width: the units from the last call still hold.
    if (m_width == widthTwips)
        return;
    m_width = widthTwips;
    m_copy->setTextWidth(twipsToPixels(widthTwips));
    m_units.clear();

    QAbstractTextDocumentLayout* lay = m_copy->documentLayout();
    // Each line becomes one unit running from its first character to the next line's first
    // character, so the units cover the block's positions with no gap; the last line ends at the
    // block's end.
    auto addBlock = [&](const QTextBlock& b) {
        const QTextLayout* tl = b.layout();
        // blocks in table cells are placed relative to their cell: take the document's place
        const double y0 = lay->blockBoundingRect(b).top();
        const int lines = tl->lineCount();
        const QTextBlockFormat bf = b.blockFormat();
        // Only the block's first line carries the forced break, so the paragraph can begin a page
        // while its later lines flow normally.
        const bool brk = bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        // the height a line takes in the flow, by the paragraph's line spacing
        auto lineHeight = [&](const QTextLine& line) {
            const double natural = line.height();
            switch (bf.lineHeightType()) {
            case QTextBlockFormat::FixedHeight:
                return bf.lineHeight();
            case QTextBlockFormat::MinimumHeight:
                return std::max(natural, bf.lineHeight());
            case QTextBlockFormat::ProportionalHeight:
                // ProportionalHeight is a percentage: a 12-pixel line at 150 takes 18 pixels.
                return natural * bf.lineHeight() / 100.0;
            case QTextBlockFormat::LineDistanceHeight:
                // LineDistanceHeight adds to the natural height: 12 plus 4 gives 16.
                return natural + bf.lineHeight();
            default:
                return natural;
            }
        };
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = tl->lineAt(i);
            Unit u;
            u.top = y0 + line.y();
            u.bottom = u.top + lineHeight(line);
            u.docStart = b.position() + line.textStart();
            u.docEnd = i + 1 < lines ? b.position() + tl->lineAt(i + 1).textStart()
                                     : b.position() + b.length();
            u.breakBefore = brk && i == 0;
            m_units.push_back(u);
        }
        // A block with no lines still gets a zero-height unit so that its positions are covered
        // and formatRange can step past it.
        if (lines == 0) {
            Unit u;
            u.top = u.bottom = y0;
            u.docStart = b.position();
            u.docEnd = b.position() + b.length();
            m_units.push_back(u);
        }
    };
    // Rows are never split: each unit is a run of rows, widened while any cell in it spans further
    // down. For example, a cell in row 0 with row span 3 makes end 3, and the loop then also scans
    // rows 1 and 2 for longer spans.
    auto addTable = [&](QTextTable* t) {
        const int rows = t->rows(), cols = t->columns();
        int r = 0;
        while (r < rows) {
            // a group of rows that cells spanning rows hold together
            int end = r + 1;
            for (int g = r; g < end; ++g)
                for (int c = 0; c < cols; ++c) {
                    const QTextTableCell cell = t->cellAt(g, c);
                    end = std::max(end, cell.row() + cell.rowSpan());
                }
            end = std::min(end, rows);
            Unit u;
            // The first group starts at the table's first position and the last ends one past its
            // last, so the table's own boundaries fall inside its units.
            u.docStart = r == 0 ? t->firstPosition() : t->cellAt(r, 0).firstPosition();
            u.docEnd = end >= rows ? t->lastPosition() + 1 : t->cellAt(end, 0).firstPosition();
            // rows are measured by their cells' text: a cell's top and bottom padding and borders
            // around its first and last paragraph
            const double padding = t->format().cellPadding();
            // Only cells that begin in this row count; a cell spanning into it from an earlier row
            // would give that earlier row's top.
            auto rowTop = [&](int row) {
                double top = 1e12;
                for (int c = 0; c < cols; ++c) {
                    const QTextTableCell cell = t->cellAt(row, c);
                    if (cell.row() != row)
                        continue;
                    const QTextTableCellFormat f = cell.format().toTableCellFormat();
                    const QTextBlock b = cell.firstCursorPosition().block();
                    top = std::min(top, lay->blockBoundingRect(b).top() - f.topPadding() - padding -
                                            f.topBorder());
                }
                return top;
            };
            auto groupBottom = [&](int from, int to) {
                double bottom = -1e12;
                for (int row = from; row < to; ++row)
                    for (int c = 0; c < cols; ++c) {
                        const QTextTableCell cell = t->cellAt(row, c);
                        const QTextTableCellFormat f = cell.format().toTableCellFormat();
                        const QTextBlock b = cell.lastCursorPosition().block();
                        bottom =
                            std::max(bottom, lay->blockBoundingRect(b).bottom() +
                                                 f.bottomPadding() + padding + f.bottomBorder());
                    }
                return bottom;
            };
            u.top = rowTop(r);
            // An inner group ends where the next group begins, but never above its own top; only
            // the last group is measured by its cells' bottoms.
            u.bottom = end >= rows ? groupBottom(r, end) : std::max(rowTop(end), u.top);
            m_units.push_back(u);
            r = end;
        }
    };
    // Frames other than tables are walked recursively, so their blocks join the units in document
    // order.
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* f) {
        for (auto it = f->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(child))
                    addTable(t);
                else
                    walk(child);
            } else if (it.currentBlock().isValid()) {
                addBlock(it.currentBlock());
            }
        }
    };
    walk(m_copy->rootFrame());
}

int PageFormatter::formatRange(QPainter* painter, const QRect& area, int first, int last)
{
    if (area.width() <= 0 || area.height() <= 0)
        return first;
    layout(area.width());
    const TextPositions pos(*m_copy);
    const int length = pos.length();
    // Positions are clamped to the text; a last of -1 or beyond the text means its end.
    first = std::clamp(first, 0, length);
    if (last < 0 || last > length)
        last = length;
    if (first >= last)
        return first;
    const int firstDoc = pos.toDocument(first);
    // At the end of the text the document's character count is used instead of translating length,
    // so the final unit is reached.
    const int lastDoc = last >= length ? m_copy->characterCount() : pos.toDocument(last);

    // The first unit whose end passes firstDoc holds the start; if there is none, the start lies
    // past every unit and the whole text counts as placed.
    auto k = std::find_if(m_units.begin(), m_units.end(),
                          [&](const Unit& u) { return u.docEnd > firstDoc; });
    if (k == m_units.end())
        return length;
    const double height = twipsToPixels(area.height());
    const double yStart = k->top;
    auto j = k;
    // Unit k is always taken; a later unit ends the range at a forced break or when its bottom
    // would pass the height measured from k's top. With a height of 100 pixels and k's top at 200,
    // a unit whose bottom is 301 ends the range.
    for (; j != m_units.end() && j->docStart < lastDoc; ++j) {
        if (j != k && j->breakBefore)
            break;
        if (j != k && j->bottom - yStart > height + 1e-6)
            break;
    }
    const double yEnd = std::prev(j)->bottom;
    // endDoc is kept below the character count so toControl receives a position inside the
    // document.
    const int endDoc = std::min(std::prev(j)->docEnd, m_copy->characterCount() - 1);

    if (painter) {
        painter->save();
        // The first clip keeps the drawing inside the caller's area; after the transforms, the
        // second clip limits the document to the accepted band, and it is wide sideways so text
        // overhanging the width stays visible.
        painter->setClipRect(area, Qt::IntersectClip);
        painter->translate(area.left(), area.top());
        // Scaling by kTwipsPerPixel and shifting up by yStart puts the band's top at the area's
        // top left in twips.
        painter->scale(kTwipsPerPixel, kTwipsPerPixel);
        painter->translate(0, -yStart);
        const QRectF clip(-100000, yStart, 200000 + m_copy->textWidth(), yEnd - yStart);
        painter->setClipRect(clip, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The layout draws every paragraph that touches its clip; a paragraph that only begins
        // at the bottom edge belongs to the next range, and would otherwise go into the page's
        // text (a PDF's, say) unseen.
        ctx.clip = clip.adjusted(0, 0.5, 0, -0.5);
        // Text is drawn black whatever the system palette holds.
        ctx.palette.setColor(QPalette::Text, Qt::black);
        m_copy->documentLayout()->draw(painter, ctx);
        painter->restore();
    }
    // The answer never passes last, even when the final unit runs beyond it.
    return std::min(pos.toControl(endDoc), last);
}

void useTwips(QPainter& painter)
{
    const QPaintDevice* d = painter.device();
    if (!d)
        return;
    // One unit becomes one twip: at 600 dpi the scale is 600/1440, so 1440 units span the 600
    // device pixels of an inch.
    painter.scale(d->logicalDpiX() / 1440.0, d->logicalDpiY() / 1440.0);
}

} // namespace platform::richtext
