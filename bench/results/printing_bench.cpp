// Laying out a ten-page result and writing its PDF: the twelve areas of the page road (the
// program's pieces and a long body) through the page engine onto a PDF printer, as a direct
// print does. Aim: under 300 ms a result.
#include <platform/print/Printer.h>
#include <results/printing/PrintAlignment.h>
#include <results/printing/ResultPager.h>
#include <results/printing/ResultPieces.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace results::printing;

// Times laying out and writing one result as a PDF. tenPageResult fills the header, footer and
// body areas of a ResultDocument, and layout supplies the alignment positions. Each iteration
// opens a new PDF printer, takes the page geometry from the printer's size and scale, counts the
// pages, and then renders them through a callback that gives the printer's painter for each page.
// The last run's page count is reported as a counter.
ResultDocument tenPageResult()
{
    SiteHeading site;
    site.hospitalName = QStringLiteral("Demo General Hospital");
    site.address = QStringLiteral("1 Hospital Road, Demo City");
    ResultDocument d;
    d[Header] = BuildSectionHeader(site, QStringLiteral("CT"), true);
    d[Header2] = BuildPatientBlock({"Castro, Miguel Ong", "Castro", "Miguel", "Ong"}, "40",
                                   "01/30/1986", "MALE", "Ramon Tan Mendoza, M.D.");
    d[Header3] = BuildRequestBlock("H000005", "0000004", "OPD", "OUT-PATIENT", "CT", "d1", "d2",
                                   "d3", "", true);
    d[Footer1] = BuildEndOfReport("Dec 12 2026  9:30AM");
    d[Footer2] = BuildSignatureBlock("Maria Santos Reyes", "Jose Lim Cruz", "RADIOLOGIST", "CT");
    d[Footer3] = BuildCosignatureBlock("Carlos Uy Villanueva", "", "RADIOLOGIST", "CT");
    d[Footer4] = BuildDisclaimer();
    d[Footer5] = BuildDraftNotice("Dec 12 2026  9:30AM");
    d[Footer6] = BuildPrintFooter(site, "Dec 12 2026  9:30AM");
    QString body = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    // 380 findings, each its own paragraph, make the body run over many pages; the closing brace
    // is added after the loop.
    for (int i = 1; i <= 380; ++i)
        body += QStringLiteral("Finding %1: the structures of this region are normal in size, "
                               "shape and density.\\par ")
                    .arg(i);
    d[Body] = body + QLatin1Char('}');
    return d;
}

AlignmentRecord layout()
{
    AlignmentRecord a;
    a.DBottomMargin = 2050;
    a.BodyTopMargin = -2600;
    a.BodyBottomMargin = 1250;
    a.HTop = 1000;
    a.HP1Top = a.HP2Top = 900;
    a.HP1Right = 5000;
    a.HP2Left = 4400;
    a.F1Top = 9840;
    a.F2Top = a.F3Top = 10440;
    a.F2Right = a.F3Left = 4720;
    a.F4Top = 11540;
    a.F5Top = 12140;
    a.F6Top = 12740;
    return a;
}

void BM_TenPagePdf(benchmark::State& state)
{
    // The document is built once, outside the timed loop, so only printing is measured.
    const ResultDocument doc = tenPageResult();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        // Each iteration makes a new printer that writes result.pdf again in the temporary
        // directory, which QTemporaryDir removes when it goes out of scope.
        platform::print::Printer printer(platform::print::kMicrosoftPrintToPdf);
        printer.setPaperSize(platform::print::paper::Letter);
        printer.setOutputFileName(dir.filePath(QStringLiteral("result.pdf")));
        const Paper paper{
            printer.Width(), printer.Height(), printer.ScaleWidth(), printer.ScaleHeight(), 0, 0};
        const PageGeometry g = printGeometry(layout(), Margins{}, paper, QStringLiteral("DEMO"));
        ResultPager pager(doc);
        // Counting the pages is timed along with rendering; DoNotOptimize keeps the count from
        // being dropped.
        const int total = pager.countPages(g);
        pages = pager.render(g, [&](int page) -> QPainter& {
            // Page 1 draws on the printer's first page, and each later page asks for a new one
            // first, so a ten-page render calls NewPage nine times.
            if (page > 1)
                printer.NewPage();
            return printer.painter();
        });
        benchmark::DoNotOptimize(total);
        // EndDoc finishes the file inside the timed loop, so writing it out is part of the
        // measurement.
        printer.EndDoc();
    }
    // pages holds what the last iteration's render returned.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_TenPagePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
