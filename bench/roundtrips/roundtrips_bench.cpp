// The daily actions at a workstation over a network: each window opening and save of the
// out-patient and in-patient request windows, the worklist (with its search by a rare last name
// over all dates), the result window, the cash assessment and the film inventory, counted in
// round trips to the database server and timed with 0, 1 and 10 ms added to every round trip
// (a relay on this machine holds what the program sends for that long), on each bulk database.
// The goal: every opening in at most 15 round trips, every save in at most 10, so that at 1 ms
// each stays under 100 ms and at 10 ms under a second. After the runs a summary gives, for each
// database, each action's round trips (the first run after the log-in, then each run) and its
// times at the three delays, and the rare-name search beside its bare index probe.
//
//   risdb bulk postgresql://postgres@127.0.0.1:PORT/bulk1 1     (and bulk10 with 10 years)
//   export RIS_BULK_DB=postgresql://postgres@127.0.0.1:PORT/bulk1:postgresql://...bulk10
//   taskset -c 0,1 build/bench/bench_roundtrips
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk`, separated by ':'. The saves are
//                committed: use databases made for the benchmark. A SQLite file is measured at
//                no delay (it has no round trips).
// The program is logged in as the demo administrator in X-ray. An opening is measured until the
// window is shown; closing it again is not measured.
#include "WindowActions.h"

#include <components/MasterFilePicker.h>
#include <components/StockCardComponent.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <hospital/StandIns.h>
#include <platform/ui/Form.h>
#include <platform/ui/QtHost.h>
#include <security/UserRights.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/DelayingRelay.h>
#include <support/MeanTimeReporter.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// A message or modal window nobody answers would hold the benchmark: each is said on the error
// output and answered with its first button.
class BenchHost : public platform::ui::QtHost {
public:
    int msgBox(const platform::ui::MsgBoxRequest& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.prompt));
        return request.answers().value(0, platform::ui::vbOK);
    }
    void runModal(platform::ui::Form& form) override
    {
        std::fprintf(stderr, "modal window: %s\n", qPrintable(form.Caption()));
    }
};

QString g_path;
std::unique_ptr<bench::DelayingRelay> g_relay;
std::vector<bench::WindowAction> g_actions;

void logIn(const QString& path)
{
    g_relay.reset();
    QString where = path;
    if (path.startsWith(QLatin1String("postgres"))) {
        g_relay = std::make_unique<bench::DelayingRelay>(path);
        where = g_relay->through(path);
    }
    auto user = std::make_unique<components::UserComponent>();
    hospital::registerStandIns(user->SQLConnection());
    user->SQLConnection().Open(db::ConnectionInfo::file(where), {},
                               db::Connection::OpenMode::ExistingOnly);
    user->employeecode = QString::fromLatin1(hospital::demo::AdminCode);
    user->Connected = true;
    shared::prog().setUserComponent(std::move(user));
    shared::loginSession().CurrentEmployeeCode = QString::fromLatin1(hospital::demo::AdminCode);
    db::Connection& conn = shared::prog().db();
    department::LoadHospitalInfo(conn);
    department::LoadFeatureSettings();
    department::LoadRevenueList(false);
    department::SelectRevenue(QStringLiteral("XR"));
    security::LoadUserRights();
    shared::HospitalComponents& c = shared::hospitalComponents();
    c.MasterFilePicker = std::make_unique<components::MasterFilePicker>();
    c.MasterFilePicker->Initialize_Classes();
    c.MasterFilePicker->setConnection(conn);
    c.StockCardComponent = std::make_unique<components::StockCardComponent>();
    c.StockCardComponent->InitConnect(conn);
}

void use(const bench::BulkDatabase& d)
{
    if (g_path == d.path)
        return;
    g_path = d.path;
    platform::ui::Forms::reset();
    shared::prog().endLogin();
    logIn(d.path);
    for (const bench::WindowAction& a : g_actions)
        if (a.prepare)
            a.prepare();
}

long long roundTrips()
{
    return g_relay ? g_relay->roundTrips() : 0;
}

// Round trips of each measurement ("Action/label/dN"): of its first run, and per run.
struct Counted {
    long long first = -1;
    double perRun = 0;
};
std::map<std::string, Counted> g_counted;

void measure(benchmark::State& state, const std::function<void()>& action,
             const std::function<void()>& close, int delayMs, const std::string& key)
{
    if (g_relay)
        g_relay->setDelay(std::chrono::milliseconds(delayMs));
    long long total = 0, runs = 0;
    for (auto _ : state) {
        const long long before = roundTrips();
        try {
            action();
        } catch (const platform::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            break;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const long long n = roundTrips() - before;
        if (close) {
            state.PauseTiming();
            close();
            state.ResumeTiming();
        }
        Counted& c = g_counted[key];
        if (c.first < 0)
            c.first = n;
        total += n;
        ++runs;
    }
    if (g_relay)
        g_relay->setDelay(std::chrono::milliseconds(0));
    if (runs > 0) {
        g_counted[key].perRun = double(total) / double(runs);
        state.counters["roundtrips"] = double(total) / double(runs);
    }
}

std::vector<int> delaysOf(const bench::BulkDatabase& d)
{
    // The first run after the log-in is counted at 1 ms, where the relay sees each wait.
    return d.path.startsWith(QLatin1String("postgres")) ? std::vector<int>{1, 10, 0}
                                                        : std::vector<int>{0};
}

void printSummary(const bench::MeanTimeReporter& reporter)
{
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        std::printf("\n%s (%s)\n", d.label.c_str(), qPrintable(d.path));
        std::printf("%-20s %6s %8s %11s %11s %11s  %s\n", "action", "first", "each", "0 ms", "1 ms",
                    "10 ms", "goal");
        for (const bench::WindowAction& a : g_actions) {
            const std::string base = a.name + "/" + d.label;
            const Counted c = g_counted[base + "/d1"].first >= 0 ? g_counted[base + "/d1"]
                                                                 : g_counted[base + "/d0"];
            std::printf("%-20s %6lld %8.1f", a.name.c_str(), c.first, c.perRun);
            for (const int delay : {0, 1, 10}) {
                const double s = reporter.seconds(base + "/d" + std::to_string(delay));
                if (s > 0)
                    std::printf(" %8.2f ms", s * 1e3);
                else
                    std::printf(" %11s", "-");
            }
            const int goal = a.save ? 10 : 15;
            std::printf("  %s %d\n", c.perRun <= goal ? "within" : "OVER", goal);
        }
    }
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    for (const bench::WindowAction& a : g_actions) {
        if (a.bare)
            reporter.printGrowth(a.name + " (goal: 3x bare)", a.name, a.name + "Bare", labels);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    BenchHost host;
    platform::ui::setHost(&host);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    g_actions = bench::windowActions();
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        for (const bench::WindowAction& a : g_actions) {
            for (const int delay : delaysOf(d)) {
                const std::string key = a.name + "/" + d.label + "/d" + std::to_string(delay);
                benchmark::RegisterBenchmark(key.c_str(),
                                             [d, a, delay, key](benchmark::State& state) {
                                                 use(d);
                                                 measure(state, a.run, a.close, delay, key);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.3);
            }
            if (a.bare) {
                // The bare probe at no delay, named as the growth lines read it.
                benchmark::RegisterBenchmark((a.name + "Bare/" + d.label).c_str(),
                                             [d, a](benchmark::State& state) {
                                                 use(d);
                                                 measure(state, a.bare, {}, 0,
                                                         a.name + "Bare/" + d.label);
                                             })
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark((a.name + "/" + d.label).c_str(),
                                             [d, a](benchmark::State& state) {
                                                 use(d);
                                                 measure(state, a.run, a.close, 0,
                                                         a.name + "/" + d.label);
                                             })
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    platform::ui::Forms::reset();
    g_relay.reset();
    benchmark::Shutdown();
    return 0;
}
