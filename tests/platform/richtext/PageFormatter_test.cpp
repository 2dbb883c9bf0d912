/*
 * Tests PageFormatter, which lays a QTextDocument out in a rectangle measured in twips and returns
 * the position where the next page starts. paginate calls formatRange repeatedly from each
 * returned end and collects [first, end) page ranges. Positions are those of TextPositions, where
 * a paragraph break counts as the two characters "\r\n". The tests cover pages filled with
 * exact-height lines, edge cases of area and range, a long document with tables and forced breaks,
 * clipping while painting, and relayout after release or a text change.
 */
#include <platform/richtext/PageFormatter.h>
#include <platform/richtext/RtfReader.h>
#include <platform/richtext/TextPositions.h>

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace platform::richtext;

namespace {

// Paragraphs of one exact line height each (300 twips), so that pages hold a known count.
QString fixedLines(int count)
{
    // \sl-300 with \slmult0 makes each line exactly 300 twips high. \par separates paragraphs,
    // with none after the last, so count gives exactly count paragraphs.
    QString rtf =
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\sl-300\\slmult0\\f0\\fs20 ");
    for (int i = 1; i <= count; ++i) {
        rtf += QStringLiteral("line %1").arg(i);
        if (i < count)
            rtf += QStringLiteral("\\par ");
    }
    return rtf + QLatin1Char('}');
}

// A long result: paragraphs of many lengths, tables with cells of several lines, page breaks.
QString longResult()
{
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < 400; ++i) {
        rtf += QStringLiteral("\\pard\\sa120 Paragraph %1 ").arg(i);
        // Paragraph i gets (i*7)%60 extra words; for example, i=9 gets 63%60 = 3.
        for (int w = 0; w < (i * 7) % 60; ++w)
            rtf += QStringLiteral("word%1 ").arg(w);
        rtf += QStringLiteral("\\par ");
        // After paragraphs 5, 42, 79 and every 37th after, a six-row table of three columns
        // follows; each cell holds two paragraphs.
        if (i % 37 == 5) {
            for (int r = 0; r < 6; ++r) {
                rtf += QStringLiteral(
                    "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl ");
                for (int c = 0; c < 3; ++c)
                    rtf += QStringLiteral("r%1c%2 text text text text text text\\par more\\cell ")
                               .arg(r)
                               .arg(c);
                rtf += QStringLiteral("\\row ");
            }
        }
        // Paragraphs 45, 135, 225 and 315 are followed by a forced page break.
        if (i % 90 == 45)
            rtf += QStringLiteral("\\pard\\page ");
    }
    return rtf + QStringLiteral("\\pard end}");
}

struct Page {
    int first, end;
};

std::vector<Page> paginate(PageFormatter& f, QRect area, int length, QPainter* painter = nullptr)
{
    std::vector<Page> pages;
    int start = 0;
    // The loop stops when formatRange makes no progress or after 10000 pages, so a formatter that
    // returns its start cannot loop forever.
    while (start < length && pages.size() < 10000) {
        const int end = f.formatRange(painter, area, start);
        if (end <= start)
            break;
        pages.push_back({start, end});
        start = end;
    }
    return pages;
}

} // namespace

TEST(PageFormatter, PagesHoldWholeLinesThatFit)
{
    QTextDocument doc;
    readRtf(doc, fixedLines(25));
    PageFormatter f(doc);
    const TextPositions pos(doc);
    // 3000 twips high at 300 per line holds 10 lines, so 25 lines make pages of 10, 10 and 5.
    const std::vector<Page> pages = paginate(f, QRect(0, 0, 6000, 3000), pos.length());
    ASSERT_EQ(pages.size(), 3u);
    const QString text = pos.text();
    EXPECT_TRUE(text.mid(pages[0].first, pages[0].end - pages[0].first)
                    .endsWith(QLatin1String("line 10\r\n")));
    EXPECT_TRUE(text.mid(pages[1].first).startsWith(QLatin1String("line 11\r\n")));
    EXPECT_TRUE(text.mid(pages[2].first).startsWith(QLatin1String("line 21\r\n")));
    EXPECT_EQ(pages[2].end, pos.length());
    // a slightly shorter area holds one line less
    EXPECT_EQ(text.mid(0, f.formatRange(nullptr, QRect(0, 0, 6000, 2999), 0))
                  .count(QLatin1String("line")),
              9);
}

TEST(PageFormatter, EdgesOfTheRange)
{
    QTextDocument doc;
    readRtf(doc, fixedLines(5));
    PageFormatter f(doc);
    const int length = TextPositions(doc).length();
    // A last of -1 means to the end of the text. Each line is "line N" plus a two-character break,
    // 8 positions, so 8 is the end of the first line; an inverted area returns its start
    // unchanged.
    const struct {
        const char* what;
        QRect area;
        int first, last, expected;
    } cases[] = {
        {"empty area places nothing", QRect(0, 0, 6000, 0), 0, -1, 0},
        {"inverted area places nothing", QRect(100, 100, -50, 300), 9, -1, 9},
        {"a range ends at its last character", QRect(0, 0, 6000, 30000), 0, 8, 8},
        {"an area lower than a line still takes one line", QRect(0, 0, 6000, 10), 0, -1, 8},
        {"from the end of the text", QRect(0, 0, 6000, 3000), length, -1, length},
        {"all of it", QRect(0, 0, 6000, 30000), 0, -1, length},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.formatRange(nullptr, c.area, c.first, c.last), c.expected);
    }
}

TEST(PageFormatter, LongTextWithTablesAndPageBreaksPagesExactly)
{
    QTextDocument doc;
    readRtf(doc, longResult());
    const TextPositions pos(doc);
    PageFormatter f(doc);
    const QRect area(1400, 1400, 9000, 12000);
    const std::vector<Page> pages = paginate(f, area, pos.length());
    ASSERT_GT(pages.size(), 10u);
    // every character exactly once, in order
    int expected = 0;
    for (const Page& p : pages) {
        EXPECT_EQ(p.first, expected);
        EXPECT_GT(p.end, p.first);
        expected = p.end;
    }
    EXPECT_EQ(expected, pos.length());
    // a paragraph that must begin a page begins one
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        // toControl maps a document position to a TextPositions one, where breaks count two.
        const int at = pos.toControl(b.position());
        EXPECT_TRUE(
            std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return p.first == at; }))
            << "page break at " << at;
    }
    // a table row is never split: no page begins inside a cell's text but at a row's start
    for (const Page& p : pages) {
        QTextCursor c(&doc);
        c.setPosition(pos.toDocument(p.first));
        if (QTextTable* t = c.currentTable()) {
            EXPECT_EQ(t->cellAt(c).column(), 0);
        }
    }
    // drawing lays out as measuring does
    QImage page(QSize(794, 1123), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    // useTwips sets the painter's units to twips. Pages drawn this way must end where measuring
    // without a painter ended.
    useTwips(painter);
    for (const Page& p : pages)
        EXPECT_EQ(f.formatRange(&painter, area, p.first), p.end);
}

TEST(PageFormatter, DrawsInsideTheAreaOnly)
{
    QTextDocument doc;
    readRtf(doc, fixedLines(40));
    PageFormatter f(doc);
    QImage page(QSize(794, 1123), QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre is about 96 per inch, 15 twips per pixel. The area 1500,1500,4500,3000
    // becomes x 100..400 and y 100..300.
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        useTwips(painter);
        // Forty lines need 12000 twips but only 10 fit, so anything drawn beyond the area would
        // show below it.
        f.formatRange(&painter, QRect(1500, 1500, 4500, 3000), 0);
    }
    // the area is 100..400 x 100..300 pixels at 96 per inch
    int inside = 0, outside = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // Only dark pixels count; the white page and light anti-aliasing are skipped.
            if (qGray(page.pixel(x, y)) > 128)
                continue;
            (x >= 100 && x < 400 && y >= 100 && y < 300 ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST(PageFormatter, ReleaseFreesTheLayoutAndAChangedTextIsLaidOutAgain)
{
    QTextDocument doc;
    readRtf(doc, fixedLines(20));
    PageFormatter f(doc);
    const QRect area(0, 0, 6000, 3000);
    const int before = f.formatRange(nullptr, area, 0);
    // After release the layout is built again, and it must give the same page end.
    f.release();
    EXPECT_EQ(f.formatRange(nullptr, area, 0), before);
    // Reading new text into the same document must discard the old layout; three lines fit on one
    // page, so the page ends at the text's length.
    readRtf(doc, fixedLines(3));
    EXPECT_EQ(f.formatRange(nullptr, area, 0), TextPositions(doc).length());
}
