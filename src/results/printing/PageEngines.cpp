/*
 * Produces the two outputs of a result's pages: preview images and a printed document. Each sets
 * the printer's paper first, reads its mode's layout record, turns it into a PageGeometry and lets
 * ResultPager count the pages and then render them, passing a callback that returns the QPainter
 * for each page. The preview paints each page into a new white QImage. The print path draws on the
 * printer, writes a page-number footer on each page, and ends the job on success or kills it on
 * failure.
 */
#include "PageEngines.h"

#include "ResultPager.h"

#include <department/Site.h>
#include <platform/print/Printer.h>
#include <platform/richtext/PageFormatter.h>
#include <platform/runtime/Error.h>

#include <QPainter>

#include <cmath>

namespace results::printing {

namespace {

// One message for both engines when the department has no layout record; revenueId fills %1.
platform::Error noLayout(const QString& revenueId)
{
    return platform::Error(errNoPageLayout,
                           QStringLiteral("There is no page layout for printing the results of "
                                          "the department %1. Please contact IT department.")
                               .arg(revenueId),
                           QStringLiteral("Result page layout"));
}

Paper paperOf(platform::print::Printer& printer, bool withOffsets)
{
    Paper p;
    p.width = printer.Width();
    p.height = printer.Height();
    p.printableWidth = printer.ScaleWidth();
    p.printableHeight = printer.ScaleHeight();
    if (withOffsets) {
        // Physical offsets come in pixels and are converted to twips and rounded, e.g. 50 px at 15
        // twips a pixel gives 750. Without offsets, p keeps Paper's defaults for them.
        p.offsetX = int(std::nearbyint(printer.PhysicalOffsetX() * printer.TwipsPerPixelX()));
        p.offsetY = int(std::nearbyint(printer.PhysicalOffsetY() * printer.TwipsPerPixelY()));
    }
    return p;
}

} // namespace

QPoint pageNumberPosition(const PageGeometry& g, const QString& siteCode, bool lastPage)
{
    // The last page and every page at site QIRO place the number 2500 twips below the page box,
    // other pages 2450; it starts 1500 twips left of the box's right edge.
    const int below =
        lastPage || department::atSite(siteCode, department::Site::QIRO) ? 2500 : 2450;
    return {g.pageBox.right - 1500, g.pageBox.bottom + below};
}

PreviewPages renderPreviewPages(db::Connection& conn, const ResultDocument& document,
                                const QString& revenueId, const QString& requestNum,
                                platform::print::Printer& printer, const Margins& margins)
{
    // Paper, orientation and scale are set before paperOf reads the printer's sizes, which depend
    // on them.
    printer.setPaperSize(platform::print::paper::A4);
    printer.setOrientation(platform::print::orientation::Portrait);
    printer.setScaleMode(platform::print::vbTwips);
    const std::optional<AlignmentRecord> record =
        readAlignment(conn, kPreviewMode, revenueId, requestNum);
    if (!record)
        throw noLayout(revenueId);
    const Paper paper = paperOf(printer, false);
    const PageGeometry g = previewGeometry(*record, margins, paper);
    ResultPager pager(document);
    // The count is taken before rendering; the preview does not use it.
    pager.countPages(g);

    PreviewPages out;
    out.width = paper.width;
    out.height = paper.height;
    out.unreadable = record->unreadable;
    // 15 twips to the pixel: a page 11906 twips wide becomes round(793.7) = 794 pixels.
    const QSize pixels(int(std::lround(paper.width / 15.0)), int(std::lround(paper.height / 15.0)));
    QPainter painter;
    pager.render(g,
                 [&](int) -> QPainter& {
                     // Each new page first ends painting on the previous image.
                     if (painter.isActive())
                         painter.end();
                     QImage page(pixels, QImage::Format_RGB32);
                     // 3780 dots per metre is about 96 dots per inch, matching 1440 / 15 = 96
                     // pixels to the inch.
                     page.setDotsPerMeterX(3780);
                     page.setDotsPerMeterY(3780);
                     page.fill(Qt::white);
                     out.pages.append(page);
                     // Paints on the copy held in out.pages, so the drawing lands in the returned
                     // list.
                     painter.begin(&out.pages.last());
                     painter.setRenderHint(QPainter::Antialiasing);
                     painter.setRenderHint(QPainter::TextAntialiasing);
                     platform::richtext::useTwips(painter);
                     return painter;
                 },
                 {});
    painter.end();
    return out;
}

AlignmentRecord printAlignment(db::Connection& conn, const QString& revenueId,
                               const QString& requestNum)
{
    const std::optional<AlignmentRecord> record =
        readAlignment(conn, kPrintMode, revenueId, requestNum);
    if (!record)
        throw noLayout(revenueId);
    // Unlike the preview, printing refuses a record with any unreadable field and lists those
    // fields, comma-separated, in the message.
    if (!record->unreadable.isEmpty())
        throw platform::Error(errNoPageLayout,
                              QStringLiteral("The page layout for printing the results of the "
                                             "department %1 has no value for %2. Please contact "
                                             "IT department.")
                                  .arg(revenueId, record->unreadable.join(QStringLiteral(", "))),
                              QStringLiteral("Result page layout"));
    return *record;
}

int printResultPages(db::Connection& conn, const ResultDocument& document, const QString& revenueId,
                     const QString& requestNum, platform::print::Printer& printer,
                     const QString& siteCode, const Margins& margins)
{
    namespace pr = platform::print;
    printer.setPrintQuality(pr::quality::High);
    printer.setPaperSize(department::atSite(siteCode, department::Site::QIRO) ? pr::paper::A4
                                                                              : pr::paper::Letter);
    printer.setOrientation(pr::orientation::Portrait);
    printer.setScaleMode(pr::vbTwips);
    // Read after the paper is set but before the blank is printed, so a layout error is thrown
    // before anything reaches the printer.
    const AlignmentRecord record = printAlignment(conn, revenueId, requestNum);
    const PageGeometry g = printGeometry(record, margins, paperOf(printer, true), siteCode);
    ResultPager pager(document);
    // The total is needed before rendering because each footer reads "Page n of m".
    const int total = pager.countPages(g);

    // The job starts with a blank at the top-left of the first page.
    printer.setCurrentX(0);
    printer.setCurrentY(0);
    printer.Print(QStringLiteral(" "));
    try {
        pager.render(
            g,
            [&](int page) -> QPainter& {
                // Page 1 draws on the page already started; each later page starts with NewPage.
                if (page > 1)
                    printer.NewPage();
                return printer.painter();
            },
            [&](QPainter&, int page, bool last) {
                // The pager supplies whether this is the last page, which sets the footer's
                // height.
                const QPoint at = pageNumberPosition(g, siteCode, last);
                printer.setFontSize(9);
                printer.setFontName(QStringLiteral("Arial"));
                printer.setFontBold(true);
                printer.setForeColor(0);
                printer.setCurrentX(at.x());
                printer.setCurrentY(at.y());
                printer.Print(QStringLiteral("Page %1 of %2").arg(page).arg(total));
            });
    } catch (...) {
        // Any failure while rendering kills the job and rethrows, so EndDoc runs only after a
        // complete render.
        printer.KillDoc();
        throw;
    }
    printer.EndDoc();
    return total;
}

} // namespace results::printing
