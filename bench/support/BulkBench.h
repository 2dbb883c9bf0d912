#pragma once

#include <db/Connection.h>
#include <hospital/Catalog.h>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The environment a benchmark's windows and dates run in: the local time zone and no display.
// Call before the QApplication is made.
inline void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// One database made by `risdb bulk`, named by the years of requests it holds and its backend:
// "1y", "10y" for SQLite files, "1y-pg", "10y-pg" for PostgreSQL databases.
struct BulkDatabase {
    QString path; // a file, or a postgresql:// URL
    std::string label;
};

// The entries of RIS_BULK_DB, separated by ':' except inside a postgresql:// URL, whose host
// and port come before its path ("postgresql://postgres@127.0.0.1:5432/bulk10").
inline QStringList bulkPaths()
{
    const QString list = qEnvironmentVariable("RIS_BULK_DB");
    QStringList paths;
    qsizetype at = 0;
    while (at < list.size()) {
        qsizetype from = at;
        for (const QLatin1String scheme :
             {QLatin1String("postgresql://"), QLatin1String("postgres://")}) {
            if (QStringView(list).mid(at).startsWith(scheme)) {
                const qsizetype path = list.indexOf(QLatin1Char('/'), at + scheme.size());
                from = path < 0 ? list.size() : path;
            }
        }
        qsizetype end = list.indexOf(QDir::listSeparator(), from);
        if (end < 0)
            end = list.size();
        if (end > at)
            paths << list.mid(at, end - at);
        at = end + 1;
    }
    return paths;
}

// The databases of RIS_BULK_DB: one or more made by `risdb bulk` (a one-year and a ten-year
// database show at a glance how a path grows with the years; the same on both backends show
// what the server costs).
inline const std::vector<BulkDatabase>& bulkDatabases()
{
    static std::vector<BulkDatabase> found;
    if (!found.empty())
        return found;
    for (const QString& path : bulkPaths()) {
        db::Connection conn;
        hospital::registerCatalog(conn);
        conn.Open(db::ConnectionInfo::file(path), {}, db::Connection::OpenMode::ExistingOnly);
        const db::Recordset span =
            conn.query("SELECT MIN(TransDate), MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests");
        const double years =
            double(span.dateTime(0).date().daysTo(span.dateTime(1).date()) + 1) / 365.0;
        char label[32];
        std::snprintf(label, sizeof label, "%gy%s", std::round(years * 10) / 10,
                      conn.kind() == db::BackendKind::Postgres ? "-pg" : "");
        found.push_back({path, label});
    }
    return found;
}

// Reads the benchmark's own arguments; false, with the reason on the error output, when one is
// not known or no bulk database is named in RIS_BULK_DB.
inline bool initializeOnBulk(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    if (qEnvironmentVariableIsEmpty("RIS_BULK_DB")) {
        std::fprintf(stderr, "Set RIS_BULK_DB to one or more databases made by `risdb bulk PATH "
                             "YEARS` (files or postgresql:// URLs), separated by ':' (one year "
                             "and ten years, for instance).\n");
        return false;
    }
    for (const BulkDatabase& d : bulkDatabases())
        std::fprintf(stderr, "%s: %s\n", d.label.c_str(), qPrintable(d.path));
    return true;
}

// Registers `run` once for each bulk database, as "name/LABEL", each in `unit` and set up by
// `configure` (when given); before its runs on a database `use` is called with it (it keeps
// what it opened while the database stays the same).
inline void
registerOnEachBulk(const std::string& name, std::function<void(benchmark::State&)> run,
                   std::function<void(const BulkDatabase&)> use, benchmark::TimeUnit unit,
                   const std::function<void(benchmark::internal::Benchmark*)>& configure = {})
{
    for (const BulkDatabase& d : bulkDatabases()) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
            (name + "/" + d.label).c_str(), [run, use, d](benchmark::State& state) {
                use(d);
                run(state);
            });
        b->Unit(unit);
        if (configure)
            configure(b);
        // A fixed count of runs (RIS_BENCH_ITERATIONS), for counts of instructions under
        // valgrind --tool=callgrind, which a count of runs chosen by the time would vary.
        if (const int runs = qEnvironmentVariableIntValue("RIS_BENCH_ITERATIONS"); runs > 0)
            b->Iterations(runs);
    }
}

} // namespace bench
