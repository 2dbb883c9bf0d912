// A workstation's day driven through the program's windows, as the round-trip test drives it
// (tests/support/workday): the log-in dialog's OK up to the main window, the out-patient window
// with its save of three lines, the worklist searched by the patient's name over all dates in
// its order by last name and by date, "Select" of the new request (with its claim), its draft
// and its verification, the films used, the cash assessment and its save, the worklist's poll.
// The result window's draft and verification are timed again on a day of their own with the
// workstation's automatic search off, which leaves out the worklist's search that follows each
// save: what the save itself takes, beside the bare statements of the same rows (BareDraftRows).
// Each step is counted in round trips to the database server and timed with 0, 1 and 10 ms
// added to every round trip (a relay on this machine holds what the program sends for that
// long), on the last database of each backend; a day is a log-in and two rounds of the work,
// the first round counted as the first after the log-in.
// Then, on every database: the worklist's search by a rare last name over all dates, in each
// order the worklist offers, beside the bare index probe of that name's lines, and how it grows
// from the first database to the last; the server's plans of that search; the worklist's poll,
// its round trips and the server's processor time a look, and what 30 workstations cost.
// bench/measure runs it with the other measurements of the daily windows.
//
//   risdb bulk postgresql://postgres@127.0.0.1:PORT/bulk1 1     (and bulk10 with 10 years)
//   export RIS_BULK_DB=bulk1.sqlite:bulk10.sqlite:postgresql://postgres@127.0.0.1:PORT/bulk1:...
//   taskset -c 6,7 build/bench/bench_roundtrips
//
// Environment:
//   RIS_BULK_DB    one or more databases made by `risdb bulk`, separated by ':'. The saves are
//                  committed (a day adds six requests and an assessment): use databases made for
//                  the benchmark. A SQLite file is measured at no delay (it has no round trips).
//   RIS_BENCH_DAYS days worked at each delay (default 3; 0 works none).
#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/Catalog.h>
#include <hospital/StandIns.h>
#include <platform/settings/Settings.h>
#include <shared/Program.h>
#include <worklist/WorklistQuery.h>
#include <department/DepartmentQueries.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <gtest/gtest-spi.h>
#include <support/BulkBench.h>
#include <support/DelayingRelay.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>
#include <support/workday/Workday.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using app::workday::Kind;
using app::workday::Step;

// Of each step on each database at each delay: the round trips of its first run after the
// log-in, the most of a later run, and its times.
struct Tally {
    Kind kind = Kind::Opening;
    long long first = -1;
    long long most = -1;
    long long relayedFirst = -1;
    std::vector<double> firstMs; // the first run after each log-in
    std::vector<double> laterMs;
};
// database label -> delay -> step name -> tally; steps in the order they first ran.
std::map<std::string, std::map<int, std::map<QString, Tally>>> g_tallies;
std::vector<QString> g_stepOrder;
QStringList g_surprises;

void record(const std::string& label, int delay, const Step& s)
{
    Tally& t = g_tallies[label][delay][s.name];
    t.kind = s.kind;
    const auto waits = static_cast<long long>(s.waits);
    if (s.firstOfLogIn && t.first < 0) {
        t.first = waits;
        t.relayedFirst = static_cast<long long>(s.relayed);
    } else if (!s.firstOfLogIn) {
        t.most = std::max(t.most, waits);
    }
    (s.firstOfLogIn ? t.firstMs : t.laterMs).push_back(double(s.nanoseconds) / 1e6);
    if (std::find(g_stepOrder.begin(), g_stepOrder.end(), s.name) == g_stepOrder.end())
        g_stepOrder.push_back(s.name);
}

// The two saves of the result window, timed again without the worklist's search that follows
// each (the workstation's automatic search off): what the save itself takes.
const QStringList kSaves = {QStringLiteral("Draft"), QStringLiteral("Verify")};
const QString kWithoutRefresh = QStringLiteral(", no search after");

// One day: the log-in and two rounds of the work, through the relay on the server. Without
// `refresh` only the result window's saves are recorded, each under its name and
// kWithoutRefresh.
void workDay(const bench::BulkDatabase& d, int delayMs, bool refresh = true)
{
    platform::settings::SaveSetting(QStringLiteral("VANTORDEDUVUROZ"),
                                    QStringLiteral("AUTOSEARCHING"), QStringLiteral("ISENABLED"),
                                    refresh ? QStringLiteral("1") : QStringLiteral("0"));
    const bool server = d.path.startsWith(QLatin1String("postgres"));
    std::unique_ptr<bench::DelayingRelay> relay;
    QString where = d.path;
    if (server) {
        relay = std::make_unique<bench::DelayingRelay>(d.path);
        relay->setDelay(std::chrono::milliseconds(delayMs));
        where = relay->through(d.path);
    }
    // A failed check of the driving (a control out of reach) is a surprise of the day.
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        bench::DelayingRelay* r = relay.get();
        // The radiologist types the patient's first name too: on a bulk database the last name
        // alone lists thousands of other patients' lines before his in the order by name.
        app::workday::Subjects subjects = app::workday::castroDay(where);
        subjects.visitLastName = QStringLiteral("Castro, Miguel");
        app::workday::Workday day(subjects, [r] { return r ? r->roundTrips() : 0; });
        if (day.logInAsClerk()) {
            day.clerkRound();
            day.clerkRound();
            if (day.logInAsRadiologist()) {
                day.radiologistRound();
                day.radiologistRound();
            }
        }
        day.end();
        for (Step s : day.steps()) {
            if (!refresh) {
                if (!kSaves.contains(s.name))
                    continue;
                s.name += kWithoutRefresh;
            }
            record(d.label, delayMs, s);
        }
        g_surprises << day.host.surprises;
    }
    for (int i = 0; i < failures.size(); ++i)
        g_surprises << QString::fromStdString(failures.GetTestPartResult(i).message());
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::LogIn:
        return "log-in";
    case Kind::Opening:
        return "opening";
    case Kind::Search:
        return "search";
    case Kind::Save:
        return "save";
    }
    return "";
}

void printDays()
{
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        auto& byDelay = g_tallies[d.label];
        if (byDelay.empty())
            continue;
        const int counted = byDelay.count(1) ? 1 : 0;
        std::printf("\n%s (%s): round trips (first after the log-in, most of a later run; "
                    "relayed first), median times of the first run after a log-in / of later "
                    "runs\n",
                    d.label.c_str(), qPrintable(d.path));
        std::printf("%-22s %-8s %5s %5s %7s %17s %17s %17s  %s\n", "step", "kind", "first", "most",
                    "relayed", "0 ms", "1 ms", "10 ms", "goal");
        for (const QString& name : g_stepOrder) {
            if (!byDelay[counted].count(name))
                continue;
            const Tally& t = byDelay[counted][name];
            std::printf("%-22s %-8s %5lld %5lld %7lld", qPrintable(name), kindName(t.kind), t.first,
                        t.most, t.relayedFirst);
            for (const int delay : {0, 1, 10}) {
                const auto it = byDelay[delay].find(name);
                if (it == byDelay[delay].end()) {
                    std::printf(" %17s", "-");
                    continue;
                }
                const Tally& at = it->second;
                char later[16] = "-";
                if (!at.laterMs.empty())
                    std::snprintf(later, sizeof later, "%.1f", median(at.laterMs));
                std::printf(" %8.1f /%5s ms", median(at.firstMs), later);
            }
            const int goal = app::workday::goalOf(t.kind);
            std::printf("  %s %d\n", std::max(t.first, t.most) <= goal ? "within" : "OVER", goal);
        }
    }
    g_surprises.removeDuplicates();
    for (const QString& s : g_surprises)
        std::printf("surprise: %s\n", qPrintable(s));
}

// --- the worklist's search by a rare last name over all dates, in each order

struct NameSearch {
    const char* name;
    worklist::WorklistFilter::Order order;
    bool descending;
};
const NameSearch kSearches[] = {
    {"NameDesc", worklist::WorklistFilter::Order::PatientName, true},
    {"NameAsc", worklist::WorklistFilter::Order::PatientName, false},
    {"DateDesc", worklist::WorklistFilter::Order::TransDate, true},
};

struct Opened {
    QString path;
    std::unique_ptr<db::Connection> conn;
    QString rareName;
    QDate today;
};
Opened g_opened;

db::Connection& open(const bench::BulkDatabase& d)
{
    if (g_opened.path == d.path)
        return *g_opened.conn;
    g_opened = Opened{};
    g_opened.path = d.path;
    g_opened.conn = std::make_unique<db::Connection>();
    hospital::registerCatalog(*g_opened.conn);
    g_opened.conn->Open(db::ConnectionInfo::file(d.path), {},
                        db::Connection::OpenMode::ExistingOnly);
    // The last name of the fewest X-ray requests but the day's patient's.
    g_opened.rareName = g_opened.conn
                            ->query("SELECT LastName FROM DEDUVUROZ..tbDeduvurozRequests "
                                    "WHERE RevenueID = 'XR' AND LastName <> 'Castro' "
                                    "GROUP BY LastName ORDER BY COUNT(*), LastName LIMIT 1")
                            .text(0);
    g_opened.today = g_opened.conn->serverDate();
    std::fprintf(stderr, "%s: rare name %s\n", d.label.c_str(), qPrintable(g_opened.rareName));
    return *g_opened.conn;
}

worklist::WorklistFilter rareNameFilter(const NameSearch& s)
{
    worklist::WorklistFilter f;
    f.patient = g_opened.rareName;
    f.allDates = true;
    f.sections = {QStringLiteral("XR")};
    f.rowLimit = QStringLiteral("C");
    f.order = s.order;
    f.descending = s.descending;
    return f;
}

void registerNameSearches()
{
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        for (const NameSearch& s : kSearches) {
            benchmark::RegisterBenchmark(
                (std::string("SearchRareName") + s.name + "/" + d.label).c_str(),
                [d, s](benchmark::State& state) {
                    db::Connection& conn = open(d);
                    const worklist::WorklistFilter f = rareNameFilter(s);
                    for (auto _ : state) {
                        const worklist::WorklistRows rows =
                            worklist::loadWorklist(conn, f, g_opened.today);
                        if (rows.rows.isEmpty()) {
                            state.SkipWithError("the rare name was not found");
                            break;
                        }
                    }
                })
                ->Unit(benchmark::kMillisecond);
        }
        // The index probe of the name: its lines newest first.
        benchmark::RegisterBenchmark(
            ("SearchRareNameBare/" + d.label).c_str(),
            [d](benchmark::State& state) {
                db::Connection& conn = open(d);
                for (auto _ : state)
                    benchmark::DoNotOptimize(conn.query(
                        "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
                        "AND A.LastName = ? ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
                        {"XR", g_opened.rareName}));
            })
            ->Unit(benchmark::kMillisecond);
    }
}

// --- a draft's rows written bare

// The rows the result window's draft writes, as bare statements in one transaction: the result
// row, the request's line marked drafted and the audit row, for the newest pending X-ray
// request of each database; each run is undone after it, untimed.
void registerBareDraft()
{
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        benchmark::RegisterBenchmark(("BareDraftRows/" + d.label).c_str(), [d](benchmark::State&
                                                                                   state) {
            db::Connection& conn = open(d);
            const db::Recordset pending = conn.query("SELECT RequestNum, HospNum, IdNum, ItemID "
                                                     "FROM DEDUVUROZ..tbDeduvurozRequests "
                                                     "WHERE RevenueID = 'XR' AND Status = 'X' "
                                                     "ORDER BY TransDate DESC LIMIT 1");
            if (pending.Eof()) {
                state.SkipWithError("no pending X-ray request");
                return;
            }
            const QString request = pending.text(0);
            const QVariantList result = {
                request,
                QStringLiteral("XR"),
                pending.text(1),
                pending.text(2),
                pending.text(3),
                QStringLiteral("{\\rtf1\\ansi No fracture. Heart and lungs within normal "
                               "limits.\\par}"),
                QStringLiteral("No fracture. Heart and lungs within normal limits."),
                QStringLiteral("TEC001"),
                QStringLiteral("RAD001"),
                QStringLiteral("D001")};
            for (auto _ : state) {
                db::withImmediateTransaction(conn, [&] {
                    conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, "
                                 "RevenueID, HospNum, Idnum, ItemCode, Interpretation, "
                                 "PlainText, EditCount, ResultDate, ExamDate, RadTech, "
                                 "TranscribedbyID, RadCode) VALUES (?, ?, ?, ?, ?, ?, ?, 0, "
                                 "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, ?, ?, ?)",
                                 result);
                    conn.execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET Status = 'Y', "
                                 "ResultDate = CURRENT_TIMESTAMP, transcribedby = ?, "
                                 "editedby = ?, RadCode = ? "
                                 "WHERE RequestNum = ? AND RevenueID = 'XR'",
                                 {"RAD001", "RAD001", "D001", request});
                    conn.execute("INSERT INTO BUILD_FILE..tbUserUpdateLog (EmployeeID, "
                                 "Module, Action, LogDate) "
                                 "VALUES (?, ?, ?, CURRENT_TIMESTAMP)",
                                 {"RAD001", "XRAY", "SAVE RESULT AS DRAFT; " + request});
                });
                state.PauseTiming();
                db::withImmediateTransaction(conn, [&] {
                    conn.execute("DELETE FROM DEDUVUROZ..tbDeduvurozResults "
                                 "WHERE RequestNum = ? AND RevenueID = 'XR'",
                                 {request});
                    conn.execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET Status = 'X', "
                                 "ResultDate = NULL WHERE RequestNum = ? AND RevenueID = 'XR'",
                                 {request});
                });
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMillisecond);
    }
}

// The server's plan of the list's statement of each order on each server database: whether
// it reads the requests through indexes only (a sequential scan of the requests is named).
void printNamePlans()
{
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        if (!d.path.startsWith(QLatin1String("postgres")))
            continue;
        db::Connection& conn = open(d);
        const QString collation =
            conn.query("SELECT datcollate FROM pg_database WHERE datname = current_database()")
                .text(0);
        for (const NameSearch& s : kSearches) {
            const worklist::WorklistFilter f = rareNameFilter(s);
            const worklist::WorklistStatement st =
                worklist::worklistStatement(f, g_opened.today, worklist::lastNameKeys(conn, f));
            QStringList scans;
            for (db::Recordset rs = conn.query("EXPLAIN " + st.sql, st.values); !rs.Eof();
                 rs.MoveNext()) {
                const QString line = rs.text(0).trimmed();
                if (line.contains(QLatin1String("Scan")))
                    scans << line.mid(line.indexOf(QLatin1String("->")) + 2)
                                 .trimmed()
                                 .section(QLatin1String("  "), 0, 0);
            }
            // The requests are read through indexes; a table of a few rows (the bulk databases'
            // out-patient visits) is read whole, as the server reads any table that small.
            const bool indexOnly = std::none_of(scans.cbegin(), scans.cend(), [](const QString& l) {
                return l.startsWith(QLatin1String("Seq Scan on tbdeduvurozrequests"));
            });
            std::printf("plan of %-10s %s (%s): %s: %s\n", s.name, d.label.c_str(),
                        qPrintable(collation),
                        indexOnly ? "the requests by index" : "SEQUENTIAL SCAN OF THE REQUESTS",
                        qPrintable(scans.join(QLatin1String("; "))));
        }
    }
}

// --- the worklist's poll: what a department's open worklists cost the server

// The processor time the server's process of a session has used, in nanoseconds; -1 when that
// process is not one of this machine's (a server elsewhere).
long long serverCpuNs(long long pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("postgres"))
        return -1;
    QFile stat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    return stat.readAll().split(' ').value(0).toLongLong();
}

// The worklist's look for ward requests, as its timer makes it each second, on each server
// database: its round trips, its time at the workstation and the server's processor time a
// look; then what 30 workstations with the worklist open cost the server each second.
void printPollCost()
{
    constexpr int kWorkstations = 30;
    constexpr int kLooks = 3000;
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        if (!d.path.startsWith(QLatin1String("postgres")))
            continue;
        bench::logInToXRay(d.path);
        db::Connection& conn = shared::prog().db();
        const long long pid = conn.query("SELECT pg_backend_pid()").integer(0);
        department::pendingCheck(); // the first look prepares its statement
        std::printf("\nthe worklist's poll on %s (%s)\n", d.label.c_str(), qPrintable(d.path));
        std::vector<double> ms;
        long long cpuNs = 0;
        quint64 trips = 0;
        for (int i = 0; i < kLooks; ++i) {
            const quint64 tripsBefore = conn.roundTrips();
            const long long cpuBefore = serverCpuNs(pid);
            QElapsedTimer clock;
            clock.start();
            department::pendingCheck();
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            trips = std::max(trips, conn.roundTrips() - tripsBefore);
            cpuNs = cpuBefore < 0 ? -1 : cpuNs + serverCpuNs(pid) - cpuBefore;
        }
        const double cpuMs = cpuNs < 0 ? -1 : double(cpuNs) / 1e6 / kLooks;
        std::printf("  %llu round trip(s), median %.3f ms at the workstation, server CPU %.3f ms "
                    "a look",
                    static_cast<unsigned long long>(trips), median(ms), cpuMs);
        if (cpuMs >= 0)
            std::printf("; %d workstations: %d statements/s, %.2f ms server CPU/s\n", kWorkstations,
                        kWorkstations, kWorkstations * cpuMs);
        else
            std::printf(" (the server is not on this machine)\n");
        shared::prog().endLogin();
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    // The workstation's settings are the benchmark's own, as on a new workstation, not those of
    // the user running it.
    QTemporaryDir settings;
    platform::settings::setStoreFolder(settings.path());
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    const int days = qEnvironmentVariableIsSet("RIS_BENCH_DAYS")
                         ? std::max(0, qEnvironmentVariableIntValue("RIS_BENCH_DAYS"))
                         : 3;
    const std::vector<bench::BulkDatabase>& all = bench::bulkDatabases();
    for (auto d = all.begin(); d != all.end(); ++d) {
        const bool server = d->path.startsWith(QLatin1String("postgres"));
        // The days are worked on the last database of each backend (the most years).
        const bool lastOfBackend = std::none_of(d + 1, all.end(), [server](const auto& e) {
            return e.path.startsWith(QLatin1String("postgres")) == server;
        });
        if (!lastOfBackend)
            continue;
        // The first day is counted at 1 ms: the counts do not depend on the delay.
        for (const int delay : server ? std::vector<int>{1, 10, 0} : std::vector<int>{0}) {
            for (int i = 0; i < days; ++i) {
                std::fprintf(stderr, "%s: day %d at %d ms\n", d->label.c_str(), i + 1, delay);
                workDay(*d, delay);
            }
            if (days > 0) {
                std::fprintf(stderr,
                             "%s: a day at %d ms without the worklist's search after a "
                             "save\n",
                             d->label.c_str(), delay);
                workDay(*d, delay, false);
            }
        }
    }
    registerNameSearches();
    registerBareDraft();
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printDays();
    printNamePlans();
    printPollCost();
    g_opened = Opened{};
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    for (const NameSearch& s : kSearches)
        reporter.printGrowth(std::string("SearchRareName") + s.name + " (goal: 3x bare)",
                             std::string("SearchRareName") + s.name, "SearchRareNameBare", labels);
    benchmark::Shutdown();
    return 0;
}
