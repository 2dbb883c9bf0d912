// The counter's follow-up of charges on a busy department's years:
//   the assessment status list of the last day and of a day a year earlier, from the search to
//   the first screen (the list read, the grid filled, coloured and painted), beside the list's
//   statement run bare, and the ratio;
//   the department ledger of the patient with the most charges under one number, from the press
//   to its first page laid out (the ledger prepared on the server, the template opened and its
//   pages counted), beside the bare indexed query of the same charges.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite taskset -c 0,1 build/bench/bench_followup
#include <billing/followup/AssessmentStatus.h>
#include <billing/followup/PatientCharges.h>
#include <billing/followup/frmAssessStatus.h>

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <platform/report/Report.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Form.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

#include <cstdio>

namespace {

using namespace platform::ui;
using billing::followup::frmAssessStatus;

QDate lastDay()
{
    static const QDate day = shared::prog()
                                 .db()
                                 .query("SELECT MAX(TransDate) FROM BILLING..tbCashAssessment")
                                 .dateTime(0)
                                 .date();
    return day;
}

// The admission or visit with the most X-ray charges.
const QString& busiestIdNum()
{
    static const QString idNum = shared::prog()
                                     .db()
                                     .query("SELECT IdNum FROM DEDUVUROZ..tbDeduvurozRequests "
                                            "WHERE RevenueID = 'XR' GROUP BY IdNum "
                                            "ORDER BY COUNT(*) DESC LIMIT 1")
                                     .text(0);
    return idNum;
}

void statusFirstScreen(benchmark::State& state, int daysBack)
{
    shared::prog().db().setClockFixed(QDateTime(lastDay().addDays(-daysBack), QTime(18, 0)));
    frmAssessStatus& w = form<frmAssessStatus>();
    if (!w.isLoaded())
        w.Show();
    w.txtLastname.setText(QString());
    int rows = 0;
    for (auto _ : state) {
        w.LoadAssessments();
        w.grdTable.widget()->repaint();
        rows = w.grdTable.Rows() - 1;
    }
    state.counters["rows"] = rows;
}

void statusBareQuery(benchmark::State& state, int daysBack)
{
    const QDate day = lastDay().addDays(-daysBack);
    int rows = 0;
    for (auto _ : state) {
        // The list's own statement, its descriptions joined, run bare.
        billing::followup::AssessmentFilter filter;
        filter.revenueId = "XR";
        filter.today = day;
        db::Recordset rs = billing::followup::loadAssessmentList(shared::prog().db(), filter);
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

void ledgerFirstPage(benchmark::State& state)
{
    db::Connection& conn = shared::prog().db();
    int pages = 0;
    for (auto _ : state) {
        billing::followup::prepareLedger(conn, busiestIdNum(), "XR", "ADMIN");
        const shared::OpenedReport report = shared::openReportFile(
            platform::system::programFolder() + "\\Reports\\RadioLedger.rpt", "DEDUVUROZ");
        report->setParameter("USERID", "ADMIN");
        report->setParameter("ADMISSION", busiestIdNum());
        pages = report->pageCount();
    }
    state.counters["pages"] = pages;
}

void ledgerBareQuery(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = shared::prog().db().query(
            "SELECT LineID, TransDate, RefNum, ItemID, Description, Quantity, Amount "
            "FROM DEDUVUROZ..tbDeduvurozRequests WHERE IdNum = ? AND RevenueID = ? "
            "ORDER BY TransDate, LineID",
            {busiestIdNum(), "XR"});
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        std::printf("\n");
        printRatio("assessment status, last day (goal 50 ms, 3x)", "StatusToday", "BareToday");
        printRatio("assessment status, a year earlier (goal 50 ms, 3x)", "StatusEarlier",
                   "BareEarlier");
        printRatio("patient ledger, first page (goal 50 ms, 3x)", "Ledger", "BareLedger");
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
    platform::system::setProgramFolder(QStringLiteral(RIS_SOURCE_DIR "/resources"));

    // Found before the timing: the admission with the most charges.
    busiestIdNum();
    SummaryReporter reporter;
    for (auto* b :
         {benchmark::RegisterBenchmark("StatusToday", [](auto& s) { statusFirstScreen(s, 0); }),
          benchmark::RegisterBenchmark("BareToday", [](auto& s) { statusBareQuery(s, 0); }),
          benchmark::RegisterBenchmark("StatusEarlier", [](auto& s) { statusFirstScreen(s, 365); }),
          benchmark::RegisterBenchmark("BareEarlier", [](auto& s) { statusBareQuery(s, 365); }),
          benchmark::RegisterBenchmark("Ledger", ledgerFirstPage),
          benchmark::RegisterBenchmark("BareLedger", ledgerBareQuery)})
        b->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
