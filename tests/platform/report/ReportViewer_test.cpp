/*
 * Tests ReportViewer, the form control that wraps a ReportView behind capitalised members such as
 * ViewReport, ShowNthPage, Zoom and ExportReport. The fixture opens a frmViewer, attaches a
 * six-row report and shows it, so each test starts on page 1 of 3. File dialogs, message boxes and
 * run-time errors are scripted and checked through the WindowTest host. The fake source picks its
 * behaviour from the report's database name: BROKEN throws a platform::Error and CRASH throws a
 * std::runtime_error.
 */
#include <platform/report/Report.h>
#include <platform/report/ReportView.h>
#include <platform/report/ReportViewer.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Form.h>

#include <support/report/FakeDataSource.h>
#include <support/report/OutputFiles.h>
#include <support/ui/WindowTest.h>

#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::report;
using platform::report::tests::FakeDataSource;
using platform::report::tests::table;

namespace {

class frmViewer : public platform::ui::Form {
public:
    ReportViewer crvReport{this, {0, 480, 9000, 6000}};
};

class ReportViewerTest : public platform::ui::tests::WindowTest {
protected:
    void SetUp() override
    {
        // Six detail rows of height 5000 give the three pages the tests expect.
        m_report = Report::fromText(QStringLiteral(R"(
query
SELECT N FROM DEDUVUROZ..tbNumbers
end query
section details height=5000
field at=0,0,3000,300 = 'Row ' & N
)"),
                                    QStringLiteral("numbers.rpt"));
        m_report->setDataSource(&m_source);
        m_window = platform::ui::Forms::create<frmViewer>();
        m_window->crvReport.setReportSource(m_report.get());
        m_window->crvReport.ViewReport();
    }
    void TearDown() override
    {
        // Releases the form before WindowTest's own teardown runs.
        m_window.reset();
        WindowTest::TearDown();
    }

    // Declared before m_report, so it is destroyed after the report that points to it. m_window is
    // destroyed first of the three.
    FakeDataSource m_source{[](const FakeDataSource::Call& call) {
        if (call.database == u"BROKEN")
            throw platform::Error(3604, QStringLiteral("no such table"));
        if (call.database == u"CRASH")
            throw std::runtime_error("the driver gave up");
        return table({"N"}, {{1}, {2}, {3}, {4}, {5}, {6}});
    }};
    std::unique_ptr<Report> m_report;
    std::shared_ptr<frmViewer> m_window;
    // A fresh temporary folder for export output, removed with the fixture.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReportViewerTest, pagesAndZoomThroughTheOldMembers)
{
    ReportViewer& v = m_window->crvReport;
    EXPECT_EQ(v.ReportSource(), m_report.get());
    ASSERT_EQ(v.PageCount(), 3);
    EXPECT_EQ(v.GetCurrentPageNumber(), 1);
    v.ShowLastPage();
    EXPECT_EQ(v.GetCurrentPageNumber(), 3);
    v.ShowPreviousPage();
    EXPECT_EQ(v.GetCurrentPageNumber(), 2);
    // ShowNthPage(1) followed by ShowNextPage must land on page 2, matching the view's label.
    v.ShowNthPage(1);
    v.ShowNextPage();
    EXPECT_EQ(v.GetCurrentPageNumber(), 2);
    EXPECT_EQ(v.view().pageText(), QStringLiteral("Page 2 of 3"));
    v.Zoom(200);
    EXPECT_EQ(v.view().zoomLevel(), 200);
}

TEST_F(ReportViewerTest, exportButtonAsksForAFileAndWritesIt)
{
    ReportViewer& v = m_window->crvReport;
    const QString pdf = m_dir.filePath(QStringLiteral("numbers.pdf"));
    // The host answers the next file dialog with this path; the export must write a three-page PDF
    // through a save dialog.
    host.expectFileDialog(pdf);
    v.view().exportButton()->click();
    EXPECT_EQ(platform::report::tests::pdfPageCount(pdf), 3);
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_TRUE(host.fileDialogs()[0].save);

    host.expectFileDialog(std::nullopt); // cancelled: nothing written, nothing said
    v.view().exportButton()->click();

    const QString xls = m_dir.filePath(QStringLiteral("numbers.xls"));
    // ExportReport given an .xls name writes an .xlsx file and returns the name it actually used.
    EXPECT_EQ(v.ExportReport(xls), xls + u'x');
    EXPECT_TRUE(
        platform::report::tests::xlsxRows(xls + u'x').startsWith(QStringLiteral("Row 1\nRow 2")));
}

TEST_F(ReportViewerTest, handlersCanTakeOverPrintAndExport)
{
    ReportViewer& v = m_window->crvReport;
    int prints = 0;
    // Setting useDefault to false takes over the click, so neither the default print nor the
    // export file dialog runs.
    v.PrintButtonClicked = [&](bool& useDefault) {
        ++prints;
        useDefault = false;
    };
    v.ExportButtonClicked = [&](bool& useDefault) { useDefault = false; };
    v.view().printButton()->click();
    v.view().exportButton()->click(); // no file dialog: the host would fail the test
    EXPECT_EQ(prints, 1);

    // Disabling export leaves print enabled.
    v.setEnableExportButton(false);
    EXPECT_FALSE(v.EnableExportButton());
    EXPECT_TRUE(v.EnablePrintButton());
}

TEST_F(ReportViewerTest, aFailedExportFromTheToolRowIsShown)
{
    m_report->setDatabase(QStringLiteral("BROKEN"));
    const QString pdf = m_dir.filePath(QStringLiteral("numbers.pdf"));
    host.expectFileDialog(pdf);
    host.expectMsgBox(
            QStringLiteral("Report numbers.rpt: the query of line 2 failed: no such table"))
        .icon(platform::ui::MsgIcon::Critical);
    m_window->crvReport.view().exportButton()->click();
    EXPECT_FALSE(QFile::exists(pdf));
}

// What the tool row's buttons run is a handler like any other: an error of no known kind that
// leaves it stops at the error barrier, which shows it.
TEST_F(ReportViewerTest, anErrorLeavingTheToolRowStopsAtTheErrorBarrier)
{
    // CRASH throws an error of no known kind. Print and export must each end in an AutomationError
    // run-time error. verify runs per case, so each button's expectations are checked on their
    // own.
    m_report->setDatabase(QStringLiteral("CRASH"));
    const QString pdf = m_dir.filePath(QStringLiteral("numbers.pdf"));
    const struct {
        const char* button;
        bool asksForAFile;
    } cases[] = {{"print", false}, {"export", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ReportView& view = m_window->crvReport.view();
        if (c.asksForAFile)
            host.expectFileDialog(pdf);
        host.expectRunTimeError(platform::errnum::AutomationError);
        (c.asksForAFile ? view.exportButton() : view.printButton())->click();
        host.verify();
    }
    EXPECT_FALSE(QFile::exists(pdf));
}
