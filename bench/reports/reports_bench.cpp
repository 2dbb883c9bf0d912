// The report windows on a busy department's years:
//   the report browser opened (made, loaded, laid out and shown; the first opening of the run
//   also reads its pictures) and the date-range window opened (loaded with its month and its
//   rows, shown, closed);
//   the X-ray income report of a month from "&Ok" to its first page in the viewer, its query as
//   the report runs it beside the bare indexed query that reads the same sums, and the ratio;
//   the same report of a year written to PDF;
//   the X-ray logbook of half a year (every exam a line) written to PDF, and its first page in
//   the viewer; its query as the report runs it beside the bare indexed query of the same rows.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   cp /tmp/bulk10.sqlite /tmp/bench10.sqlite         # the date-range window logs its closing
//   RIS_BULK_DB=/tmp/bench10.sqlite taskset -c 0,1 build/bench/bench_reports
//
// Environment:
//   RIS_BULK_DB  a database made by `risdb bulk` (ten years are a busy department's 2,000,000
//                requests); the month is the last whole month before the day it was made, the
//                year the twelve months that end with it.
#include <reports/ReportWindows.h>
#include <reports/frmDateRange.h>
#include <reports/frmReportBrowser.h>

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <platform/report/Report.h>
#include <platform/runtime/DateTime.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Form.h>
#include <shared/ConnectionDataSource.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

#include <cstdio>

namespace {

using namespace platform::ui;

struct Period {
    QString from;
    QString to;
    QDate first;
    QDate last;
};

// The last whole month before the bulk database's last X-ray day, or the year (or the `months`)
// ending with it.
Period period(bool year, int months = 12)
{
    static QDate lastDay;
    if (!lastDay.isValid())
        lastDay = shared::prog()
                      .db()
                      .query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
                             "WHERE RevenueID = 'XR'")
                      .dateTime(0)
                      .date();
    const QDate monthStart(lastDay.year(), lastDay.month(), 1);
    const QDate last = monthStart.addDays(-1);
    const QDate first = year ? monthStart.addMonths(-months) : QDate(last.year(), last.month(), 1);
    return {first.toString("MM/dd/yyyy"), last.toString("MM/dd/yyyy"), first, last};
}

// The income report opened as "&Ok" opens it.
shared::OpenedReport openIncome(bool year)
{
    const Period p = period(year);
    const department::SiteRecord& site = department::siteRecord();
    return shared::OpenReportWithParameters(
        platform::system::programFolder() + "\\Reports\\IncomeReport_Newer.rpt", "DEDUVUROZ",
        {site.SiteCompany, site.SiteAddress, "X-RAY SECTION", "XR", p.from, p.to, "1"});
}

// The logbook of the half-year of every patient, as the browser's "Logbook" opens it.
shared::OpenedReport openLogbook()
{
    const Period p = period(true, 6);
    const department::SiteRecord& site = department::siteRecord();
    return shared::OpenReportWithParameters(
        platform::system::programFolder() + "\\Reports\\LogbookReport.rpt", "DEDUVUROZ",
        {p.from, p.to, "XR", "", "A", site.SiteCompany, site.SiteAddress, "XRAY Logbook Report",
         "ADMIN"});
}

void logbookHalfYearToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const shared::OpenedReport report = openLogbook();
        report->exportPdf(dir.filePath("logbook.pdf"));
        pages = report->pageCount();
    }
    state.counters["pages"] = pages;
}

void logbookHalfYearFirstPage(benchmark::State& state)
{
    for (auto _ : state) {
        const shared::OpenedReport report = openLogbook();
        auto viewer = newForm<shared::frmReport>();
        viewer->viewReport(report.report, true);
        viewer->Unload();
    }
}

void logbookHalfYearQuery(benchmark::State& state)
{
    const shared::OpenedReport opened = openLogbook();
    platform::report::Report& report = *opened;
    shared::ConnectionDataSource source(shared::prog().db());
    const Period p = period(true, 6);
    const QString sql = platform::report::overrideDatabase(report.definition().queries.front().sql,
                                                           QStringLiteral("DEDUVUROZ"));
    int rows = 0;
    for (auto _ : state) {
        const platform::report::DataTable table = source.query(sql,
                                                               {{"RevenueID", "XR"},
                                                                {"From", p.from},
                                                                {"To", p.to},
                                                                {"CompanyID", ""},
                                                                {"PatientType", "A"},
                                                                {"PrintedBy", "ADMIN"}},
                                                               "DEDUVUROZ");
        rows = int(table.rows.size());
    }
    state.counters["rows"] = rows;
}

void logbookHalfYearBareQuery(benchmark::State& state)
{
    const Period p = period(true, 6);
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = shared::prog().db().query(
            "SELECT TransDate, RefNum, HospNum, [Patient Name], Birthdate, Sex, RoomID, "
            "Description, RequestDoctorCode, RadCode, Status "
            "FROM DEDUVUROZ..tbDeduvurozRequests "
            "WHERE RevenueID = ? AND TransDate >= ? AND TransDate < ? "
            "AND COALESCE(swfin, '') <> 'C' ORDER BY TransDate, LineID",
            {"XR", QDateTime(p.first, QTime(0, 0)), QDateTime(p.last.addDays(1), QTime(0, 0))});
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

void browserOpening(benchmark::State& state)
{
    for (auto _ : state) {
        Forms::reset();
        reports::showReportBrowser(nullptr);
        form<reports::frmReportBrowser>().Hide();
    }
}

void dateRangeOpening(benchmark::State& state)
{
    for (auto _ : state) {
        Forms::reset();
        reports::frmDateRange& w = form<reports::frmDateRange>();
        w.ReportCode = "income";
        w.Show();
        w.Unload();
    }
}

void incomeMonthFirstPage(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        const shared::OpenedReport report = openIncome(false);
        auto viewer = newForm<shared::frmReport>();
        viewer->viewReport(report.report, true);
        pages = report->pageCount();
        viewer->Unload();
    }
    state.counters["pages"] = pages;
}

void incomeMonthQuery(benchmark::State& state)
{
    const shared::OpenedReport opened = openIncome(false);
    platform::report::Report& report = *opened;
    shared::ConnectionDataSource source(shared::prog().db());
    const Period p = period(false);
    const QString sql = platform::report::overrideDatabase(report.definition().queries.front().sql,
                                                           QStringLiteral("DEDUVUROZ"));
    int rows = 0;
    for (auto _ : state) {
        const platform::report::DataTable table =
            source.query(sql, {{"RevenueID", "XR"}, {"From", p.from}, {"To", p.to}}, "DEDUVUROZ");
        rows = int(table.rows.size());
    }
    state.counters["rows"] = rows;
}

void incomeMonthBareQuery(benchmark::State& state)
{
    const Period p = period(false);
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = shared::prog().db().query(
            "SELECT ItemID, SUM(Quantity), SUM(Amount) FROM DEDUVUROZ..tbDeduvurozRequests "
            "WHERE RevenueID = ? AND TransDate >= ? AND TransDate < ? "
            "AND COALESCE(swfin, '') <> 'C' GROUP BY ItemID",
            {"XR", QDateTime(p.first, QTime(0, 0)), QDateTime(p.last.addDays(1), QTime(0, 0))});
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

void incomeYearToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        openIncome(true)->exportPdf(dir.filePath("income.pdf"));
    }
}

class SummaryReporter : public bench::MeanTimeReporter {
public:
    double firstOpening = 0;

    void printSummary() const
    {
        std::printf("\n");
        std::printf("%-44s %10.3f ms   (goal 100 ms)\n", "report browser opened first (icons read)",
                    firstOpening * 1e3);
        std::printf("%-44s %10.3f ms   (goal 100 ms)\n", "report browser opened",
                    seconds("BrowserOpening") * 1e3);
        std::printf("%-44s %10.3f ms   (goal 100 ms)\n", "date-range window opened",
                    seconds("DateRangeOpening") * 1e3);
        std::printf("%-44s %10.3f ms   (goal 1000 ms)\n", "income of a month, first page",
                    seconds("IncomeMonthFirstPage") * 1e3);
        printRatio("income of a month, its query", "IncomeMonthQuery", "IncomeMonthBareQuery");
        std::printf("%-44s %10.3f ms   (goal 3000 ms)\n", "income of a year to PDF",
                    seconds("IncomeYearToPdf") * 1e3);
        std::printf("%-44s %10.3f ms   (goal 3000 ms)\n", "logbook of half a year to PDF",
                    seconds("LogbookHalfYearToPdf") * 1e3);
        std::printf("%-44s %10.3f ms   (goal 1000 ms)\n", "logbook of half a year, first page",
                    seconds("LogbookHalfYearFirstPage") * 1e3);
        printRatio("logbook of half a year, its query", "LogbookHalfYearQuery",
                   "LogbookHalfYearBareQuery");
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    bench::logInToXRay(bench::bulkDatabases().front().path);
    department::LoadHospitalInfo(shared::prog().db());
    department::LoadRevenueList(true);
    department::SelectRevenue("XR");
    platform::system::setProgramFolder(QStringLiteral(RIS_RESOURCES_DIR));
    platform::runtime::setClock([] { return QDateTime(period(false).last, QTime(9, 30)); });

    SummaryReporter reporter;
    // The first opening of the program's run reads the panel buttons' pictures as well; the
    // program's first window (the main window) has set the window system up before.
    {
        class FirstWindow : public Form {};
        FirstWindow first;
        first.Show();
        first.Hide();
    }
    QElapsedTimer clock;
    clock.start();
    reports::showReportBrowser(nullptr);
    form<reports::frmReportBrowser>().Hide();
    reporter.firstOpening = double(clock.nsecsElapsed()) / 1e9;

    for (auto* b :
         {benchmark::RegisterBenchmark("BrowserOpening", browserOpening),
          benchmark::RegisterBenchmark("DateRangeOpening", dateRangeOpening),
          benchmark::RegisterBenchmark("IncomeMonthFirstPage", incomeMonthFirstPage),
          benchmark::RegisterBenchmark("IncomeMonthQuery", incomeMonthQuery),
          benchmark::RegisterBenchmark("IncomeMonthBareQuery", incomeMonthBareQuery),
          benchmark::RegisterBenchmark("IncomeYearToPdf", incomeYearToPdf),
          benchmark::RegisterBenchmark("LogbookHalfYearToPdf", logbookHalfYearToPdf),
          benchmark::RegisterBenchmark("LogbookHalfYearFirstPage", logbookHalfYearFirstPage),
          benchmark::RegisterBenchmark("LogbookHalfYearQuery", logbookHalfYearQuery),
          benchmark::RegisterBenchmark("LogbookHalfYearBareQuery", logbookHalfYearBareQuery)})
        b->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
