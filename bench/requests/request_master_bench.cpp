// The requests master list on a busy department's years: the list of an empty search (the
// newest requests of the department) and a radiologist's, beside the bare statements that read
// the same newest lines from their index, and the whole list by name as it was read before it was
// cut, on each bulk database, and how each grows from the first database to the last.
//
//   risdb bulk /work/bulk/bulk1.sqlite 1; risdb bulk /work/bulk/bulk10.sqlite 10
//   RIS_BULK_DB=/work/bulk/bulk1.sqlite:/work/bulk/bulk10.sqlite build/bench/bench_request_master
//
// A radiologist's list (the window opened by one: his requests without a verified result) is
// measured beside the bare statement of his newest such lines.
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk`, separated by ':'. Nothing is
//                written.
//
// Measured on ten-year databases (a shared machine), list / bare:
//                             before                      after
//   fresh database:
//   the newest requests       8.4 / 5.7 ms                0.83-0.86 / 0.48-0.52 ms (1.7x)
//   a radiologist's           101 / 71 ms                 3.3 / 2.8 ms (1.2x)
//   a database whose newest lines are mostly cancelled or verified:
//   the newest requests       95 / 149 ms                 3.3 / 3.0 ms (1.1x)
//   a radiologist's           -                           3.3 / 2.9 ms (1.1x)
// The lines without a verified result are a small part of the years: the list reads them
// from indexes of their own (ixRequestsDeptOpenDate, ixRequestsDeptRadOpen), whose condition
// it writes out instead of comparing bound values, a page of twice as many lines as requests
// shown; it copies the cells it keeps and reads each row's sort key once. The bare statements
// read the same indexes, one such page. Before, the bare statements read 2000 lines.
#include <requests/status/RequestSearchLists.h>

#include <db/Connection.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

#include <string>
#include <vector>

namespace {

using namespace requests::status;

db::Connection& conn()
{
    return shared::prog().db();
}

void use(const bench::BulkDatabase& d)
{
    static QString current;
    if (current == d.path)
        return;
    current = d.path;
    platform::ui::Forms::reset();
    bench::logInToXRay(d.path);
}

// The lines the list reads for its requests: one page, twice as many lines as the requests it
// shows and one more.
int pageLines()
{
    return 2 * (kMasterListMost + 1);
}

// The window's list of an empty search: every doctor's requests without a verified result.
void newestRequests(benchmark::State& state)
{
    for (auto _ : state) {
        MasterList list = newestMasterList(conn(), {"XR", "", "", false, ""});
        benchmark::DoNotOptimize(list.rows.rowCount());
        state.counters["rows"] = list.rows.rowCount();
    }
}

// The first page of lines the list reads, bare: the department's newest lines not cancelled
// and without a verified result, newest first.
void bareNewestLines(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rs =
            conn().query("SELECT HospNum, LastName, FirstName, MiddleName, RequestNum "
                         "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ? "
                         "AND COALESCE(swfin, '') <> 'C' "
                         "AND (CASE WHEN Status = 'V' THEN '1' ELSE '0' END) = '0' "
                         "ORDER BY TransDate DESC, LineID DESC LIMIT ?",
                         {"XR", pageLines()});
        benchmark::DoNotOptimize(rs.rowCount());
    }
}

// The department's radiologist of the most lines.
QString busiestRadiologist()
{
    static QString code;
    if (code.isEmpty())
        code = conn()
                   .query("SELECT RadCode FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ? "
                          "AND RadCode <> '' GROUP BY RadCode ORDER BY COUNT(*) DESC LIMIT 1",
                          {"XR"})
                   .text(0);
    return code;
}

// A radiologist's list as the window opens it for him: his requests without a verified result.
void radiologistRequests(benchmark::State& state)
{
    for (auto _ : state) {
        MasterList list = newestMasterList(conn(), {"XR", "", busiestRadiologist(), false, ""});
        benchmark::DoNotOptimize(list.rows.rowCount());
        state.counters["rows"] = list.rows.rowCount();
    }
}

// The same lines bare: the radiologist's newest lines not cancelled and without a verified
// result, newest first.
void bareRadiologistLines(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rs =
            conn().query("SELECT HospNum, LastName, FirstName, MiddleName, RequestNum "
                         "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ? "
                         "AND RadCode = ? AND COALESCE(swfin, '') <> 'C' "
                         "AND (CASE WHEN Status = 'V' THEN '1' ELSE '0' END) = '0' "
                         "ORDER BY TransDate DESC, LineID DESC LIMIT ?",
                         {"XR", busiestRadiologist(), pageLines()});
        benchmark::DoNotOptimize(rs.rowCount());
        state.counters["rows"] = rs.rowCount();
    }
}

// The whole list of the department by name, as an empty search read it before.
void wholeListByName(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rs = requestMasterList(conn(), {"XR", "", "", false, ""});
        benchmark::DoNotOptimize(rs.rowCount());
        state.counters["rows"] = rs.rowCount();
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    for (const auto& [name, fn] : {std::pair{"NewestRequests", &newestRequests},
                                   std::pair{"BareNewestLines", &bareNewestLines},
                                   std::pair{"RadiologistRequests", &radiologistRequests},
                                   std::pair{"BareRadiologistLines", &bareRadiologistLines},
                                   std::pair{"WholeListByName", &wholeListByName}})
        bench::registerOnEachBulk(name, fn, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("the newest requests", "NewestRequests", "BareNewestLines", labels);
    reporter.printGrowth("a radiologist's requests", "RadiologistRequests", "BareRadiologistLines",
                         labels);
    reporter.printGrowth("the whole list by name", "WholeListByName", "", labels);
    platform::ui::Forms::reset();
    benchmark::Shutdown();
    return 0;
}
