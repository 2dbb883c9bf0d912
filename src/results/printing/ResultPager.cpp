/*
 * Lays a ResultDocument's twelve RTF areas out on pages. Each area gets its own text document and
 * page formatter, and only the body flows across pages. countPages steps the body through its
 * rectangle without drawing. render draws each page with the header, the next slice of body and
 * the fixed areas, adding the end-of-report and signature footers only on the last page. Both stop
 * with an error when a page would take no body text.
 */
#include "ResultPager.h"

#include <platform/richtext/RtfReader.h>
#include <platform/richtext/TextPositions.h>
#include <platform/runtime/Error.h>

#include <QPainter>

#include <span>

namespace results::printing {

namespace {

// The fixed areas of a page the body goes on from, and of the last page, in drawing order.
const Area kEveryPage[] = {Footer4, Footer5, Footer6, Header2, Header3, Logo1, Logo2};
// Footer1 to Footer3 appear only in this list, so the end-of-report and signature blocks print
// once, under the last slice of body.
const Area kLastPage[] = {Footer1, Footer2, Footer3, Footer4, Footer5,
                          Footer6, Header2, Header3, Logo1,   Logo2};

platform::Error noRoom()
{
    return platform::Error(errNoPageLayout,
                           QStringLiteral("The page layout of this result has no room for its "
                                          "text: a page would take none of it. Please contact "
                                          "IT department."),
                           QStringLiteral("Result page layout"));
}

} // namespace

ResultPager::ResultPager(const ResultDocument& document)
{
    for (int i = 0; i < AreaCount; ++i) {
        m_docs[i] = std::make_unique<QTextDocument>();
        platform::richtext::readRtf(*m_docs[i], document.areas[i]);
        m_formatters[i] = std::make_unique<platform::richtext::PageFormatter>(*m_docs[i]);
    }
    m_bodyLength = platform::richtext::TextPositions(*m_docs[Body]).length();
}

ResultPager::~ResultPager() = default;

int ResultPager::countPages(const PageGeometry& g)
{
    const QRect body = g.areas[Body].rect();
    int pages = 1;
    for (int start = 0;;) {
        // A null painter measures only; the returned position is where the next page's body
        // starts. For example, a 5000-character body split at 2100 and 4300 gives 3 pages.
        const int next = m_formatters[Body]->formatRange(nullptr, body, start);
        if (next >= m_bodyLength)
            return pages;
        // Without this check, a layout whose body rectangle takes nothing would loop forever.
        if (next <= start)
            throw noRoom();
        start = next;
        ++pages;
    }
}

void ResultPager::draw(Area area, QPainter& painter, const PageGeometry& g, int first)
{
    m_formatters[area]->formatRange(&painter, g.areas[area].rect(), first);
}

int ResultPager::render(const PageGeometry& g, const std::function<QPainter&(int)>& page,
                        const std::function<void(QPainter&, int, bool)>& finish)
{
    int start = 0;
    for (int n = 1;; ++n) {
        QPainter& p = page(n);
        draw(Header, p, g);
        // render steps the body exactly as countPages does, so for the same geometry both agree on
        // the page count.
        const int next = m_formatters[Body]->formatRange(&p, g.areas[Body].rect(), start);
        const bool last = next >= m_bodyLength;
        if (!last && next <= start)
            throw noRoom();
        for (Area a : last ? std::span<const Area>(kLastPage) : std::span<const Area>(kEveryPage))
            draw(a, p, g);
        // finish receives each page's painter, its number counted from 1, and whether it is the
        // last page, after all of that page's areas are drawn.
        if (finish)
            finish(p, n, last);
        if (last) {
            // The formatters are released once the last page has been drawn.
            for (auto& f : m_formatters)
                f->release();
            return n;
        }
        start = next;
    }
}

} // namespace results::printing
