// The worklist's searches on a busy department's years: each search's first screen (the list's
// statement, its rows turned into the grid's cells, the grid filled and coloured) beside the
// bare indexed query that reads the same rows, on each bulk database, and how each grows from
// the first database to the last. The plans of the searches over all dates are printed first,
// each with the index it reads.
//
//   risdb bulk /work/bulk/bulk1.sqlite 1; risdb bulk /work/bulk/bulk10.sqlite 10
//   RIS_BULK_DB=/work/bulk/bulk1.sqlite:/work/bulk/bulk10.sqlite build/bench/bench_worklist
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk` (ten years are a busy department's
//                2,000,000 requests), separated by ':'; the searches are of each one's last
//                day, the day it was made.
// The searches: the opening search (today, the department, "All Exam Status"), a chosen search
// (the last week, pending and drafted requests), and searches over all dates with the row limit
// of 100: by a common and a rare last name, by status (pending requests, which the last days
// hold; cancelled ones, spread over the years; requests whose exam is under way, which none
// is), and by a radiologist who read most requests and one who read none.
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

namespace {

using namespace platform::ui;
using worklist::WorklistFilter;

class ListWindow : public Form {
public:
    FlexGrid grdRequest{this, {0, 0, 15000, 9000}};
};

// The database the benchmarks run on now, opened once, and its last day.
struct Bulk {
    std::unique_ptr<db::Connection> conn;
    QDate lastDay;
};
Bulk* g_current = nullptr;

void use(const bench::BulkDatabase& d)
{
    static std::map<QString, Bulk> opened;
    Bulk& b = opened[d.path];
    if (!b.conn) {
        b.conn = std::make_unique<db::Connection>();
        hospital::registerStandIns(*b.conn);
        b.conn->Open(db::ConnectionInfo::file(d.path), {}, db::Connection::OpenMode::ExistingOnly);
        b.lastDay = b.conn
                        ->query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
                                "WHERE RevenueID = 'XR'")
                        .dateTime(0)
                        .date();
    }
    g_current = &b;
}

db::Connection& bulk()
{
    return *g_current->conn;
}

QDate lastDay()
{
    return g_current->lastDay;
}

struct Search {
    const char* name;
    const char* what;
    WorklistFilter (*filter)();
    // The same rows read by the bare indexed statement; STATUS stands for the list's status
    // column.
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

WorklistFilter allDates()
{
    WorklistFilter f = opening();
    f.allDates = true;
    f.rowLimit = "C";
    return f;
}

WorklistFilter byName(const char* name)
{
    WorklistFilter f = allDates();
    f.patient = name;
    return f;
}

WorklistFilter byRadiologist(const char* code)
{
    WorklistFilter f = allDates();
    f.radiologistId = code;
    return f;
}

QVariantList dayRange(int days)
{
    return {"XR", QDateTime(lastDay().addDays(1 - days), QTime(0, 0)),
            QDateTime(lastDay().addDays(1), QTime(0, 0))};
}

const Search kSearches[] = {
    {"Opening", "opening search (today)", opening,
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.TransDate >= ? AND A.TransDate < ? ORDER BY A.TransDate DESC, A.LineID DESC "
     "LIMIT 1001",
     [] { return dayRange(1); }},
    {"WeekPendingDrafted", "a week, pending and drafted", week,
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.TransDate >= ? AND A.TransDate < ? AND COALESCE(A.swfin, '') <> 'C' "
     "AND A.Status IN ('X', 'Y') ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 1001",
     [] { return dayRange(7); }},
    {"NameCommon", "all dates, a common last name", [] { return byName("Santos"); },
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.LastName = ? ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] {
         return QVariantList{"XR", "Santos"};
     }},
    {"NameRare", "all dates, a rare last name", [] { return byName("Dela Cruz"); },
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.LastName = ? ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] {
         return QVariantList{"XR", "Dela Cruz"};
     }},
    {"Pending", "all dates, pending",
     [] {
         WorklistFilter f = allDates();
         f.allStatuses = false;
         f.pending = true;
         return f;
     },
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND (STATUS) = 'X' ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] { return QVariantList{"XR"}; }},
    {"Cancelled", "all dates, cancelled",
     [] {
         WorklistFilter f = allDates();
         f.allStatuses = false;
         f.cancelled = true;
         return f;
     },
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND (STATUS) = 'R' ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] { return QVariantList{"XR"}; }},
    {"OngoingExam", "all dates, exam under way (none)",
     [] {
         WorklistFilter f = allDates();
         f.featureOngoingExam = true;
         f.allStatuses = false;
         f.ongoingExam = true;
         return f;
     },
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.Status = 'X' AND COALESCE(A.swfin, '') <> 'C' AND A.ExamStart IS NOT NULL "
     "AND A.ExamEnd IS NULL ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] { return QVariantList{"XR"}; }},
    {"RadiologistCommon", "all dates, a radiologist of most", [] { return byRadiologist("D001"); },
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.RadCode = ? ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] {
         return QVariantList{"XR", "D001"};
     }},
    {"RadiologistRare", "all dates, a radiologist of none", [] { return byRadiologist("D002"); },
     "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
     "AND A.RadCode = ? ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
     [] {
         return QVariantList{"XR", "D002"};
     }},
};

void firstScreen(benchmark::State& state, const Search* search)
{
    ListWindow window;
    window.Show();
    worklist::SetGridHeadings(window.grdRequest, worklist::ColumnSwitches{});
    const WorklistFilter filter = search->filter();
    qsizetype rows = 0;
    for (auto _ : state) {
        worklist::WorklistRows found = worklist::loadWorklist(bulk(), filter, lastDay());
        rows = found.rows.size();
        worklist::showRows(window.grdRequest, std::move(found.rows), found.imageFlags, {});
        window.grdRequest.view()->repaint();
    }
    state.counters["rows"] = double(rows);
}

void Rows(benchmark::State& state, const Search* search)
{
    const WorklistFilter filter = search->filter();
    for (auto _ : state)
        benchmark::DoNotOptimize(worklist::loadWorklist(bulk(), filter, lastDay()));
}

void bareSearch(benchmark::State& state, const Search* search)
{
    const QVariantList values = search->bareValues();
    const QString sql =
        QString::fromLatin1(search->bareSql)
            .replace(QLatin1String("STATUS"), worklist::statusSqlExpression(false, false));
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = bulk().query(sql, values);
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rs);
    }
    state.counters["rows"] = double(rows);
}

// The plan of each search over all dates on the last database of each backend, as the
// database reads it.
void printPlans()
{
    for (const bool server : {false, true}) {
        const bench::BulkDatabase* last = nullptr;
        for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
            if ((d.label.find("-pg") != std::string::npos) == server)
                last = &d;
        }
        if (!last)
            continue;
        use(*last);
        std::printf("Plans on %s:\n", last->label.c_str());
        const QString explain =
            server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
        for (const Search& s : kSearches) {
            const WorklistFilter f = s.filter();
            if (!f.allDates)
                continue;
            const worklist::WorklistStatement st =
                worklist::worklistStatement(f, lastDay(), worklist::lastNameKeys(bulk(), f));
            std::printf("  %s\n", s.what);
            for (db::Recordset rs = bulk().query(explain + st.sql, st.values); !rs.Eof();
                 rs.MoveNext())
                std::printf("    %s\n", qPrintable(rs.text(rs.fieldCount() - 1)));
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    printPlans();
    for (const Search& s : kSearches) {
        const std::string name = s.name;
        bench::registerOnEachBulk(
            name + "/FirstScreen", [&s](benchmark::State& st) { firstScreen(st, &s); }, use,
            benchmark::kMillisecond);
        bench::registerOnEachBulk(
            name + "/Rows", [&s](benchmark::State& st) { Rows(st, &s); }, use,
            benchmark::kMillisecond);
        bench::registerOnEachBulk(
            name + "/BareQuery", [&s](benchmark::State& st) { bareSearch(st, &s); }, use,
            benchmark::kMillisecond);
    }
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    for (const Search& s : kSearches) {
        reporter.printGrowth(std::string(s.what) + ": first screen",
                             std::string(s.name) + "/FirstScreen",
                             std::string(s.name) + "/BareQuery", labels);
        reporter.printGrowth(std::string(s.what) + ": rows", std::string(s.name) + "/Rows",
                             std::string(s.name) + "/BareQuery", labels);
    }
    benchmark::Shutdown();
    return 0;
}
