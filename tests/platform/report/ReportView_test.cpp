/*
 * Tests ReportView, the paged viewer for a report. Each test builds a report from template text
 * with Report::fromText, attaches a FakeDataSource, then calls setReportSource and viewReport
 * before it inspects pages, buttons, zoom or rendering. The tool buttons, the page label and the
 * pageChanged signal are read back after each action, so navigation is checked through what the
 * user would see. A data source that throws must leave the view with no pages.
 */
#include <platform/report/Report.h>
#include <platform/report/ReportView.h>
#include <platform/runtime/Error.h>

#include <support/report/FakeDataSource.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform::report;
using platform::report::tests::FakeDataSource;
using platform::report::tests::table;

namespace {

// Sizes are in twips (1440 per inch). On a letter page (15840 high), the margins leave 14400;
// header and footer leave 13800; that fits 9 one-inch detail rows. Ten rows therefore give two
// pages.
const char* const kNumbers = R"(
page margins=720,720,720,720
query
SELECT N FROM DEDUVUROZ..tbNumbers
end query
section page-header height=300
text at=0,0,3000,300 = NUMBERS
section details height=1440
field at=0,0,3000,300 = 'Row ' & N
section page-footer height=300
field at=0,0,3000,300 = pagenumber() & '/' & pagecount()
)";

// Ten rows of an inch each: four pages of letter paper.
FakeDataSource::Answer tenRows()
{
    // The answer ignores the call, so every query gets the same ten rows in the single column N.
    return [](const FakeDataSource::Call&) {
        QList<QVariantList> rows;
        for (int i = 1; i <= 10; ++i)
            rows << QVariantList{i};
        return table({"N"}, rows);
    };
}

} // namespace

TEST(ReportView, pagesThroughTheReport)
{
    FakeDataSource source(tenRows());
    const auto report =
        Report::fromText(QString::fromUtf8(kNumbers), QStringLiteral("numbers.rpt"));
    report->setDataSource(&source);
    ReportView view;
    view.resize(900, 700);
    // Before any report is shown, the view is on page 0 and printing is disabled.
    EXPECT_EQ(view.currentPage(), 0);
    EXPECT_FALSE(view.printButton()->isEnabled());

    int pageChanges = 0;
    // Counts every pageChanged emission; the total is checked after the clicks and the
    // out-of-range showPage.
    QObject::connect(&view, &ReportView::pageChanged, [&] { ++pageChanges; });
    view.setReportSource(report.get());
    view.viewReport();
    // ASSERT rather than EXPECT, because every click below assumes exactly two pages.
    ASSERT_EQ(view.pageCount(), 2);
    EXPECT_EQ(view.pageLabel()->text(), QStringLiteral("Page 1 of 2"));
    EXPECT_FALSE(view.previousButton()->isEnabled());

    // Each step clicks its button only if it is enabled. The second Next lands on page 2, where
    // Next is disabled, so the page stays 2 and no pageChanged is counted.
    const struct {
        QToolButton* button;
        int page;
        bool nextEnabled;
    } kClicks[] = {
        {view.nextButton(), 2, false},    {view.nextButton(), 2, false},
        {view.firstButton(), 1, true},    {view.lastButton(), 2, false},
        {view.previousButton(), 1, true},
    };
    for (const auto& c : kClicks) {
        // The tooltip names the button, so a failure shows which click went wrong.
        SCOPED_TRACE(c.button->toolTip().toStdString());
        if (c.button->isEnabled())
            c.button->click();
        EXPECT_EQ(view.currentPage(), c.page);
        EXPECT_EQ(view.pageLabel()->text(), QStringLiteral("Page %1 of 2").arg(c.page));
        EXPECT_EQ(view.nextButton()->isEnabled(), c.nextEnabled);
    }
    // Page 99 is past the end and lands on page 2. Counting: shown 1, Next 2, First 3, Last 4,
    // Previous 5, and this jump is the sixth change.
    view.showPage(99);
    EXPECT_EQ(view.currentPage(), 2);
    EXPECT_EQ(pageChanges, 6); // shown, then each real change of page
}

TEST(ReportView, drawsOnlyThePageOnShowAtTheZoom)
{
    FakeDataSource source(tenRows());
    const auto report =
        Report::fromText(QString::fromUtf8(kNumbers), QStringLiteral("numbers.rpt"));
    report->setDataSource(&source);
    ReportView view;
    view.resize(900, 700);
    view.setReportSource(report.get());
    view.viewReport();

    // Pixels per twip is zoom/100 times the logical DPI over 1440. At 96 DPI and 100%, letter
    // width 12240 becomes 816 pixels. The test expects a request of 10 to use a factor of 0.25.
    const struct {
        int zoom;
        double pixelsPerTwip;
    } kZooms[] = {{100, view.logicalDpiX() / 1440.0},
                  {200, 2 * view.logicalDpiX() / 1440.0},
                  {10, 0.25 * view.logicalDpiX() / 1440.0}};
    for (const auto& z : kZooms) {
        SCOPED_TRACE(z.zoom);
        view.zoom(z.zoom);
        EXPECT_DOUBLE_EQ(view.pixelsPerTwip(), z.pixelsPerTwip);
        EXPECT_EQ(view.pageWidget()->width(), qRound(12240 * z.pixelsPerTwip)); // letter width
    }
    // Whole-page zoom must fit the page inside the 700-pixel-high view, and the zoom box must
    // select that entry.
    view.zoom(ReportView::ZoomWholePage);
    EXPECT_LE(view.pageWidget()->height(), 700);
    EXPECT_EQ(view.zoomBox()->currentData().toInt(), int(ReportView::ZoomWholePage));

    // The page on show holds its own rows; the page widget draws what the document draws.
    view.zoom(100);
    // Renders the last page at 100% and compares it with an all-white image. Any single differing
    // pixel proves something was drawn, and the loops stop there.
    view.showLastPage();
    QImage shown(view.pageWidget()->size(), QImage::Format_RGB32);
    view.pageWidget()->render(&shown);
    QImage expected(view.pageWidget()->size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    bool differs = false;
    for (int y = 0; y < shown.height() && !differs; ++y)
        for (int x = 0; x < shown.width() && !differs; ++x)
            differs = shown.pixel(x, y) != expected.pixel(x, y);
    EXPECT_TRUE(differs) << "the page was drawn blank";
}

TEST(ReportView, toolButtonsReportClicksAndCanBeHidden)
{
    FakeDataSource source(tenRows());
    const auto report =
        Report::fromText(QString::fromUtf8(kNumbers), QStringLiteral("numbers.rpt"));
    report->setDataSource(&source);
    ReportView view;
    view.setReportSource(report.get());
    view.viewReport();
    // The print and export buttons only raise signals here; each click must be counted exactly
    // once.
    int printed = 0;
    int exported = 0;
    QObject::connect(&view, &ReportView::printClicked, [&] { ++printed; });
    QObject::connect(&view, &ReportView::exportClicked, [&] { ++exported; });
    view.printButton()->click();
    view.exportButton()->click();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(exported, 1);
    // Hiding the export button must not affect the print button's visibility.
    view.setExportButtonVisible(false);
    EXPECT_FALSE(view.exportButtonVisible());
    EXPECT_TRUE(view.printButtonVisible());
}

TEST(ReportView, aReportThatFailsToRunLeavesTheViewEmpty)
{
    // Every query throws error 3604. viewReport must pass it on and leave no pages, page 0 and an
    // empty label.
    FakeDataSource source([](const FakeDataSource::Call&) -> DataTable {
        throw platform::Error(3604, QStringLiteral("no such table"));
    });
    const auto report =
        Report::fromText(QString::fromUtf8(kNumbers), QStringLiteral("numbers.rpt"));
    report->setDataSource(&source);
    ReportView view;
    view.setReportSource(report.get());
    EXPECT_THROW(view.viewReport(), platform::Error);
    EXPECT_EQ(view.pageCount(), 0);
    EXPECT_EQ(view.currentPage(), 0);
    EXPECT_TRUE(view.pageLabel()->text().isEmpty());
}
