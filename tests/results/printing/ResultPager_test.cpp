/*
 * Tests how ResultPager flows a result body across pages and which areas each page draws. The
 * helpers build a document whose areas each print their own name, and a small page layout that
 * keeps every area in its own strip. A renderer paints each page into an image, and dark pixels in
 * an area's rectangle show that the area was drawn.
 */
#include <results/printing/ResultPager.h>

#include <platform/richtext/PageFormatter.h>
#include <platform/runtime/Error.h>

#include <QPainter>
#include <gtest/gtest.h>

using namespace results::printing;

namespace {

QString rtf(const QString& text)
{
    // \fs20 is in half points, so the text is 10 pt Arial.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + text + "\\par}";
}

// A body of numbered paragraphs.
QString lines(int count)
{
    QString t;
    for (int i = 1; i <= count; ++i)
        t += QStringLiteral("Line %1 of the findings\\par ").arg(i);
    return rtf(t);
}

// Every area carries its name; the areas stand apart on a small page.
ResultDocument namedAreas(const QString& body)
{
    ResultDocument d;
    const char* names[] = {"",   "HEADER", "F1", "F2", "F3", "F4",
                           "F5", "F6",     "H2", "H3", "L1", "L2"};
    // Index 0 is the body, filled separately; every other area prints its own name.
    for (int a = 1; a < AreaCount; ++a)
        d.areas[a] = rtf(QString::fromLatin1(names[a]));
    d[Body] = body;
    return d;
}

PageGeometry smallPage()
{
    PageGeometry g;
    g.page = QRect(0, 0, 12000, 16000);
    g.areas[Body] = {1000, 2000, 11000, 6000}; // about 14 lines of 10 pt
    int top = 7000;
    // The other areas stack downward from 7000 in strips 500 high and 600 apart. The header is
    // then moved above the body.
    for (int a = 1; a < AreaCount; ++a, top += 600)
        g.areas[a] = {1000, top, 11000, top + 500};
    g.areas[Header] = {1000, 500, 11000, 1000};
    return g;
}

// Which areas a page drew: an area counts when its rectangle holds ink.
QString drawn(const QImage& page, const PageGeometry& g)
{
    const char* names[] = {"B",  "HEADER", "F1", "F2", "F3", "F4",
                           "F5", "F6",     "H2", "H3", "L1", "L2"};
    QString out;
    for (int a = 0; a < AreaCount; ++a) {
        const QRect r = g.areas[a].rect();
        bool ink = false;
        // The page images are 800 pixels wide for 12000 twips, which is 15 twips a pixel, so area
        // edges are divided by 15. 16000 / 15 gives the 1067 rows.
        for (int y = r.top() / 15; y < r.bottom() / 15 && !ink; ++y)
            for (int x = r.left() / 15; x < r.right() / 15 && !ink; ++x)
                ink = page.pixelColor(x, y).lightness() < 128;
        if (ink)
            out += QString::fromLatin1(names[a]) + QLatin1Char(' ');
    }
    return out.trimmed();
}

QList<QImage> renderAll(ResultPager& pager, const PageGeometry& g)
{
    QList<QImage> pages;
    QPainter p;
    pager.render(g, [&](int) -> QPainter& {
        // Each call starts a new page: the previous page's painter is ended before a fresh white
        // image is begun.
        if (p.isActive())
            p.end();
        QImage img(800, 1067, QImage::Format_RGB32);
        // 3780 dots per metre is 96 dpi.
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        img.fill(Qt::white);
        pages.append(img);
        // Paints the list's own element, so the returned image holds the drawing.
        p.begin(&pages.last());
        platform::richtext::useTwips(p);
        return p;
    });
    // Ends the last page, which no further call would close.
    p.end();
    return pages;
}

TEST(ResultPager, TheBodyFlowsAndTheLastPageCarriesTheEnd)
{
    const PageGeometry g = smallPage();
    const struct {
        const char* name;
        int lines;
        int pages;
    } cases[] = {{"an empty body", 0, 1}, {"a body that fits", 5, 1}, {"three pages", 35, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultPager pager(namedAreas(c.lines ? lines(c.lines) : QString()));
        EXPECT_EQ(pager.countPages(g), c.pages);
        const QList<QImage> pages = renderAll(pager, g);
        ASSERT_EQ(pages.size(), c.pages);
        for (int n = 0; n < pages.size(); ++n) {
            const bool last = n == pages.size() - 1;
            const QString body = c.lines ? QStringLiteral("B ") : QString();
            // Pages before the last draw the header and F4 to L2 but not F1 to F3, which only the
            // last page carries.
            EXPECT_EQ(drawn(pages[n], g), body + (last ? "HEADER F1 F2 F3 F4 F5 F6 H2 H3 L1 L2"
                                                       : "HEADER F4 F5 F6 H2 H3 L1 L2"))
                << "page " << n + 1;
        }
    }
}

TEST(ResultPager, ALayoutWithNoRoomForTheBodyStops)
{
    PageGeometry inverted = smallPage();
    // A body whose top lies below its bottom, and a body with no rectangle at all.
    inverted.areas[Body] = {1000, 6000, 11000, 2000};
    PageGeometry none = smallPage();
    none.areas[Body] = {};
    for (const PageGeometry& g : {inverted, none}) {
        ResultPager pager(namedAreas(lines(3)));
        try {
            pager.countPages(g);
            FAIL() << "a body that cannot be placed was counted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), errNoPageLayout);
        }
        EXPECT_THROW(renderAll(pager, g), platform::Error);
    }
    // an empty body needs no room
    ResultPager empty(namedAreas(QString()));
    // An empty body counts as one page even in the inverted layout.
    EXPECT_EQ(empty.countPages(inverted), 1);
}

} // namespace
