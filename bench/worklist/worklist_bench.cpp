// The worklist's searches on a busy department's years: each search's first screen (the list's
// statement, its rows turned into the grid's cells, the grid filled and coloured) beside the
// bare indexed query that reads the same rows, and the ratio of the two.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite build/bench/bench_worklist
//
// Environment:
//   RIS_BULK_DB  a database made by `risdb bulk` (ten years are a busy department's 2,000,000
//                requests); the searches are of its last day, the day it was made.
// The searches: the opening search (today, the department, "All Exam Status"), a chosen search
// (the last week, pending and drafted requests) and a name search (a last name over all dates
// with the row limit of 100).
#include <hospital/StandIns.h>
#include <worklist/WorklistGrid.h>
#include <worklist/WorklistQuery.h>

#include <db/Connection.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace platform::ui;
using worklist::WorklistFilter;

class ListWindow : public Form {
public:
    FlexGrid grdRequest{this, {0, 0, 15000, 9000}};
};

db::Connection& bulk()
{
    static std::unique_ptr<db::Connection> conn;
    if (!conn) {
        conn = std::make_unique<db::Connection>();
        hospital::registerStandIns(*conn);
        conn->Open(db::ConnectionInfo::file(qEnvironmentVariable("RIS_BULK_DB")), {},
                   db::Connection::OpenMode::ExistingOnly);
    }
    return *conn;
}

QDate lastDay()
{
    static QDate day;
    if (!day.isValid())
        day = bulk()
                  .query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'XR'")
                  .dateTime(0)
                  .date();
    return day;
}

struct Search {
    const char* name;
    WorklistFilter (*filter)();
    // The same rows read by the bare indexed statement.
    const char* bareSql;
    QVariantList (*bareValues)();
};

WorklistFilter opening()
{
    WorklistFilter f;
    f.sections = {"XR"};
    f.startDate = f.endDate = lastDay();
    return f;
}

WorklistFilter week()
{
    WorklistFilter f = opening();
    f.startDate = lastDay().addDays(-6);
    f.allStatuses = false;
    f.pending = f.drafts = true;
    return f;
}

WorklistFilter byName()
{
    WorklistFilter f = opening();
    f.allDates = true;
    f.rowLimit = "C";
    f.patient = "Santos";
    return f;
}

QVariantList dayRange(int days)
{
    return {"XR", QDateTime(lastDay().addDays(1 - days), QTime(0, 0)),
            QDateTime(lastDay().addDays(1), QTime(0, 0))};
}

const Search kSearches[] = {
    {"Opening", opening,
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.TransDate >= ? AND A.TransDate < ? ORDER BY A.TransDate DESC, A.LineID DESC "
     "LIMIT 1001",
     [] { return dayRange(1); }},
    {"WeekPendingDrafted", week,
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.TransDate >= ? AND A.TransDate < ? AND COALESCE(A.swfin, '') <> 'C' "
     "AND A.Status IN ('X', 'Y') ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 1001",
     [] { return dayRange(7); }},
    {"NameAllDates", byName,
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.LastName LIKE ? || '%' ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] {
         return QVariantList{"XR", "Santos"};
     }},
};

void FirstScreen(benchmark::State& state, const Search* search)
{
    ListWindow window;
    window.Show();
    worklist::SetGridHeadings(window.grdRequest, worklist::ColumnSwitches{});
    const WorklistFilter filter = search->filter();
    qsizetype rows = 0;
    for (auto _ : state) {
        const worklist::WorklistRows found = worklist::loadWorklist(bulk(), filter, lastDay());
        FlexGrid& grid = window.grdRequest;
        grid.setRedraw(false);
        grid.setRows(1);
        for (const QStringList& row : found.rows)
            grid.AddItem(row.join(QLatin1Char('\t')));
        worklist::FillStatusColumn(grid, {});
        grid.setRedraw(true);
        window.grdRequest.view()->repaint();
        rows = found.rows.size();
    }
    state.counters["rows"] = double(rows);
}

void Rows(benchmark::State& state, const Search* search)
{
    const WorklistFilter filter = search->filter();
    for (auto _ : state)
        benchmark::DoNotOptimize(worklist::loadWorklist(bulk(), filter, lastDay()));
}

void Bare(benchmark::State& state, const Search* search)
{
    const QVariantList values = search->bareValues();
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = bulk().query(QString::fromLatin1(search->bareSql), values);
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rs);
    }
    state.counters["rows"] = double(rows);
}

// The report with the summary of this benchmark's ratios.
class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        std::printf("\n%-20s %16s %16s %8s\n", "", "first screen", "bare query", "ratio");
        for (const Search& s : kSearches) {
            const double screen = seconds(std::string(s.name) + "/FirstScreen");
            const double bare = seconds(std::string(s.name) + "/BareQuery");
            std::printf("%-20s %13.2f ms %13.2f ms %8.2f\n", s.name, screen * 1e3, bare * 1e3,
                        bare > 0 ? screen / bare : 0.0);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    for (const Search& s : kSearches) {
        benchmark::RegisterBenchmark((std::string(s.name) + "/FirstScreen").c_str(), FirstScreen,
                                     &s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(s.name) + "/Rows").c_str(), Rows, &s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(s.name) + "/BareQuery").c_str(), Bare, &s)
            ->Unit(benchmark::kMillisecond);
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
