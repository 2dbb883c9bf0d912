// A charge slip's verification and a month of the professional-fee status, each in its window
// beside the bare indexed statement that reads the same rows, on each bulk database, and how
// each grows from the first database to the last.
//
//   risdb bulk /tmp/bulk1.sqlite 1; risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk1.sqlite:/tmp/bulk10.sqlite build/bench/bench_fees
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk`, separated by ':'. Nothing is
//                written.
#include <billing/followup/frmPFStat.h>
#include <billing/followup/frmVerifySlip.h>

#include <db/Connection.h>
#include <platform/ui/Keys.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

namespace {

db::Connection& conn()
{
    return shared::prog().db();
}

// A slip of the middle of the years that carries a fee, and the last thirty days.
QString g_slip;
QDate g_from, g_to;

void use(const bench::BulkDatabase& d)
{
    static QString current;
    if (current == d.path)
        return;
    current = d.path;
    platform::ui::Forms::reset();
    bench::logInToXRay(d.path);
    const db::Recordset middle = conn().query(
        "SELECT RefNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE LineID >= "
        "(SELECT MAX(LineID) / 2 FROM DEDUVUROZ..tbDeduvurozRequests) AND ItemID = 'D001' "
        "ORDER BY LineID LIMIT 1");
    g_slip = middle.text(0);
    g_to = conn().serverDate();
    g_from = g_to.addDays(-30);
}

// The slip typed into the verification window and looked up; the grid bound to its rows.
void verifySlip(benchmark::State& state)
{
    billing::followup::frmVerifySlip& w = platform::ui::form<billing::followup::frmVerifySlip>();
    w.Show();
    for (auto _ : state) {
        w.txtRefNum.setText(g_slip);
        int key = platform::ui::vbKeyReturn;
        w.txtRefNum.KeyPress(key);
        if (w.grdSlip.Rows() < 2) {
            state.SkipWithError("the slip was not found");
            break;
        }
        benchmark::DoNotOptimize(w.grdSlip.TextMatrix(1, 1));
    }
    w.Unload();
}

// The verification's procedure alone, as the window calls it.
void verifySlipProcedure(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            conn().call("DEDUVUROZ", "spRadio_VerifySlip", {g_slip}).rowCount());
}

void bareVerifySlip(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            conn()
                .query("SELECT ItemID, RevenueID, Description, Quantity, Amount, TransDate, swfin "
                       "FROM DEDUVUROZ..tbDeduvurozRequests WHERE LineID IN (SELECT LineID "
                       "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = ?1 UNION "
                       "SELECT LineID FROM DEDUVUROZ..tbDeduvurozRequests WHERE SlipNum = ?1)",
                       {g_slip})
                .rowCount());
}

// A month of the department's fees listed in the status window.
void pfStatusMonth(benchmark::State& state)
{
    billing::followup::frmPFStat& w = platform::ui::form<billing::followup::frmPFStat>();
    w.Show();
    w.dtStart.setValue(QDateTime(g_from, QTime(0, 0)));
    w.dtEnd.setValue(QDateTime(g_to, QTime(0, 0)));
    for (auto _ : state) {
        w.SearchList();
        if (w.lvwRequest.itemCount() == 0) {
            state.SkipWithError("no fee in the month");
            break;
        }
        benchmark::DoNotOptimize(w.lvwRequest.itemCount());
    }
    w.Unload();
}

// The month's fee lines with their exams, doctors and payments, bare.
void barePFMonth(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            conn()
                .query("SELECT q.[Patient Name], q.IdNum, d.LastName, q.TransDate, q.RefNum, "
                       "(SELECT e.Description FROM DEDUVUROZ..tbDeduvurozRequests e "
                       "WHERE e.RefNum = q.RefNum AND e.LineID < q.LineID "
                       "ORDER BY e.LineID DESC LIMIT 1), "
                       "q.Amount, p.RefNum, p.DateSettled, p.Amount, q.RevenueID "
                       "FROM DEDUVUROZ..tbDeduvurozRequests q "
                       "JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.ItemID "
                       "LEFT JOIN DEDUVUROZ..tbRadManualBill p ON p.IDNum = q.IdNum "
                       "AND p.DoctorCode = q.ItemID "
                       "WHERE q.RevenueID = 'XR' AND q.TransDate >= ? AND q.TransDate < ?",
                       {QDateTime(g_from, QTime(0, 0)), QDateTime(g_to.addDays(1), QTime(0, 0))})
                .rowCount());
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    for (const auto& [name, fn] :
         {std::pair{"VerifySlip", &verifySlip},
          std::pair{"VerifySlipProcedure", &verifySlipProcedure},
          std::pair{"BareVerifySlip", &bareVerifySlip}, std::pair{"PFStatusMonth", &pfStatusMonth},
          std::pair{"BarePFMonth", &barePFMonth}})
        bench::registerOnEachBulk(name, fn, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("a slip's verification", "VerifySlip", "BareVerifySlip", labels);
    reporter.printGrowth("a slip's verification, its procedure alone", "VerifySlipProcedure",
                         "BareVerifySlip", labels);
    reporter.printGrowth("a month of professional-fee status", "PFStatusMonth", "BarePFMonth",
                         labels);
    platform::ui::Forms::reset();
    benchmark::Shutdown();
    return 0;
}
