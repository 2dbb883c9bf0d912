// The scheduling windows on a busy department's years:
//   the scheduled list of a week and of a month from "Search" to its first screen (the listing
//   read, the grid bound and painted), beside the bare indexed query that reads the same
//   bookings, and the ratio;
//   the procedure-document list following one typed character.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite taskset -c 0,1 build/bench/bench_scheduling
//
// A bulk database without bookings first gains five CT bookings a day over its years (written
// into the file once).
#include <scheduling/frmSOP.h>
#include <scheduling/frmScheduling.h>

#include <db/Connection.h>
#include <db/Transaction.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <platform/ui/Form.h>
#include <shared/Program.h>

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

#include <cstdio>

namespace {

using namespace platform::ui;
using scheduling::frmScheduling;
using scheduling::frmSOP;

// The last request date, read once and cached for the whole process, so that the week and month
// windows and their bare queries all end on the same day. The query runs on the first call, so the
// program's database must be open by then.
QDate lastDay()
{
    static const QDate day = shared::prog()
                                 .db()
                                 .query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests")
                                 .dateTime(0)
                                 .date();
    return day;
}

// Five CT bookings a day, over the bulk database's requests, when it holds fewer bookings.
void addBookings()
{
    db::Connection& conn = shared::prog().db();
    // A database that already holds more than 1000 bookings is left as it is, so the bookings are
    // written into a bulk file only on its first run.
    if (conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioSchedule").integer(0) > 1000)
        return;
    const QDate first =
        conn.query("SELECT MIN(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests").dateTime(0).date();
    // Each row below gives its values in this column order.
    const QStringList columns{"status",       "revenueid", "IDNum",  "HospNum",    "ScheduleDate",
                              "ScheduleTime", "RefNum",    "ItemID", "EmployeeID", "DoctorID"};
    QList<QVariantList> rows;
    int n = 0;
    // Bookings run 30 days past the last request, so a window ending on lastDay() is full of
    // bookings. A ten-year file gets about 3,680 days times 5, or roughly 18,400 rows.
    for (QDate day = first; day <= lastDay().addDays(30); day = day.addDays(1)) {
        // n counts every booking across all days. IDNum wraps every 50000 bookings (n = 50000
        // gives OP000000B again), and HospNum runs from H000001 to H050000. Booking i of a day is
        // at hour 8 + i, and ItemID alternates between CT001 for even i and CT002 for odd i.
        for (int i = 0; i < 5; ++i, ++n)
            rows.push_back({"", "CT", QString("OP%1B").arg(n % 50000, 6, 10, QChar('0')),
                            QString("H%1").arg(n % 50000 + 1, 6, 10, QChar('0')),
                            QDateTime(day, QTime()), QString("%1:00:00 AM").arg(8 + i), "",
                            i % 2 ? "CT001" : "CT002", "ADMIN", "D003"});
    }
    // All the rows go in one immediate transaction rather than one commit per row.
    db::withImmediateTransaction(
        conn, [&] { conn.insertRows("DEDUVUROZ..tbRadioSchedule", columns, rows); });
}

// The form object is reused, so it is shown and set to its first tab only on its first load. Later
// benchmarks time the listing, not the opening of the window.
frmScheduling& window()
{
    frmScheduling& w = form<scheduling::frmScheduling>();
    if (!w.isLoaded()) {
        w.Show();
        w.SSTab1.setTab(0);
    }
    return w;
}

// With days = 7 the window covers lastDay-6 through lastDay inclusive, which is seven days. Each
// iteration clicks Go and then forces a synchronous repaint, so the time includes the read, the
// grid binding and the paint.
void listFirstScreen(benchmark::State& state, int days)
{
    frmScheduling& w = window();
    w.dtStart.setValue(QDateTime(lastDay().addDays(-days + 1), QTime()));
    w.dtEnd.setValue(QDateTime(lastDay(), QTime()));
    int rows = 0;
    for (auto _ : state) {
        w.cmdGo.Click();
        w.grdSchedule.widget()->repaint();
        // The count is one less than the grid's Rows().
        rows = w.grdSchedule.Rows() - 1;
    }
    state.counters["rows"] = rows;
}

// The date range is half-open, from lastDay-days+1 up to but not including lastDay+1. It therefore
// reads the same days, for the same revenue CT, as the window's inclusive end date.
void listBareQuery(benchmark::State& state, int days)
{
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = shared::prog().db().query(
            "SELECT sequencenum, ScheduleDate, ScheduleTime, HospNum, IDNum, ItemID "
            "FROM DEDUVUROZ..tbRadioSchedule WHERE revenueid = ? AND ScheduleDate >= ? "
            "AND ScheduleDate < ? ORDER BY ScheduleDate, sequencenum",
            {"CT", QDateTime(lastDay().addDays(-days + 1), QTime()),
             QDateTime(lastDay().addDays(1), QTime())});
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

void sopCharacter(benchmark::State& state)
{
    frmSOP& w = form<scheduling::frmSOP>();
    w.Show();
    int i = 0;
    // The text alternates between "CO" and "C", so each iteration changes the box by one
    // character. The list is filtered again on every iteration rather than left unchanged.
    for (auto _ : state)
        w.txtSearch.setText(i++ % 2 ? QString("C") : QString("CO"));
    w.Unload();
}

class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        std::printf("\n");
        // The ratio is the window's mean time divided by the bare query's mean time over the same
        // days.
        printRatio("scheduled list of a week (goal 50 ms, 3x)", "ListWeek", "BareWeek");
        printRatio("scheduled list of a month (goal 50 ms, 3x)", "ListMonth", "BareMonth");
        std::printf("%-44s %10.3f ms   (goal 20 ms)\n", "SOP list, one typed character",
                    seconds("SopCharacter") * 1e3);
    }
};

} // namespace

// The steps run in this order: the environment is set before QApplication exists, the arguments
// and bulk list are read before any database use, and CT is selected before the windows open and
// the bookings are added.
int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    // Only the first database of RIS_BULK_DB is logged into and measured.
    bench::logInToXRay(bench::bulkDatabases().front().path);
    department::LoadHospitalInfo(shared::prog().db());
    department::LoadRevenueList(true);
    department::SelectRevenue("CT");
    addBookings();

    SummaryReporter reporter;
    for (auto* b :
         {benchmark::RegisterBenchmark("ListWeek", [](auto& s) { listFirstScreen(s, 7); }),
          benchmark::RegisterBenchmark("BareWeek", [](auto& s) { listBareQuery(s, 7); }),
          benchmark::RegisterBenchmark("ListMonth", [](auto& s) { listFirstScreen(s, 30); }),
          benchmark::RegisterBenchmark("BareMonth", [](auto& s) { listBareQuery(s, 30); }),
          benchmark::RegisterBenchmark("SopCharacter", sopCharacter)})
        b->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The summary reads the times the reporter kept while the runs were reported, so it must come
    // after RunSpecifiedBenchmarks.
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
