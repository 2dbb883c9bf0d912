// The daily actions at a workstation over a network: each window opening and save of the
// out-patient and in-patient request windows, the worklist (with its search by a rare last name
// over all dates), the result window, the cash assessment and the film inventory, counted in
// round trips to the database server and timed with 0, 1 and 10 ms added to every round trip
// (a relay on this machine holds what the program sends for that long), on each bulk database.
// The goal: every opening in at most 15 round trips, every save in at most 10, so that at 1 ms
// each stays under 100 ms and at 10 ms under a second. After the runs a summary gives, for each
// database, each action's round trips (the first run after the log-in, the most of a later run,
// and per run) and its times at the three delays, and the rare-name search beside its bare
// index probe.
//
//   risdb bulk postgresql://postgres@127.0.0.1:PORT/bulk1 1     (and bulk10 with 10 years)
//   export RIS_BULK_DB=postgresql://postgres@127.0.0.1:PORT/bulk1:postgresql://...bulk10
//   taskset -c 0,1 build/bench/bench_roundtrips
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk`, separated by ':'. The saves are
//                committed: use databases made for the benchmark. A SQLite file is measured at
//                no delay (it has no round trips).
// The program is logged in as the demo administrator in X-ray, reading what the main window's
// log-in reads. An opening is measured until the window is shown; closing it again is not
// measured.
#include "WindowActions.h"

#include <components/MasterFilePicker.h>
#include <components/StockCardComponent.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/Holiday.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <hospital/StandIns.h>
#include <platform/ui/Form.h>
#include <platform/ui/QtHost.h>
#include <security/UserRights.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/DelayingRelay.h>
#include <support/MeanTimeReporter.h>

#include <algorithm>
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
    // What the main window's log-in reads and keeps for the log-in.
    db::Connection& conn = shared::prog().db();
    department::LoadHospitalInfo(conn);
    department::LoadFeatureSettings();
    department::LoadRevenueList(false);
    department::SelectRevenue(QStringLiteral("XR"));
    department::loadRadioOptions(conn, QStringLiteral("XR"));
    department::LoadSectionOptions();
    department::refreshHoliday(true);
    department::LoadWorkstationAccess();
    security::LoadUserRights();
    department::LoadDefaultRadiologist();
    QString doctorOfTheUser;
    department::LoadUserDoctor(doctorOfTheUser);
    shared::commonState().InventorySwitchOn = shared::IsInventorySwitchOn(conn);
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

// Two counts of each run: the waits for the server's answer, as the program counts them (what a
// network's delay multiplies), and what the relay sees: the times the program sent after an
// answer reached it, which counts also the end of a reading transaction the program sends
// without waiting for its answer when that answer came back before the next statement.
struct Counts {
    long long waits = 0;
    long long sends = 0;
};
Counts counts()
{
    return {static_cast<long long>(shared::prog().db().roundTrips()),
            g_relay ? g_relay->roundTrips() : 0};
}

// Of each measurement ("Action/label/dN"): its first run's counts, the most of a later run's,
// and the counts per run.
struct Tally {
    long long first = -1;
    long long most = 0;
    double perRun = 0;
};
struct Counted {
    Tally waits, sends;
};
std::map<std::string, Counted> g_counted;

void add(Tally& t, long long n)
{
    if (t.first < 0)
        t.first = n;
    else
        t.most = std::max(t.most, n);
}

void measure(benchmark::State& state, const std::function<void()>& action,
             const std::function<void()>& close, int delayMs, const std::string& key)
{
    if (g_relay)
        g_relay->setDelay(std::chrono::milliseconds(delayMs));
    Counts total;
    long long runs = 0;
    for (auto _ : state) {
        const Counts before = counts();
        try {
            action();
        } catch (const platform::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            break;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const Counts after = counts();
        const Counts n{after.waits - before.waits, after.sends - before.sends};
        if (close) {
            state.PauseTiming();
            close();
            state.ResumeTiming();
        }
        Counted& c = g_counted[key];
        add(c.waits, n.waits);
        add(c.sends, n.sends);
        total.waits += n.waits;
        total.sends += n.sends;
        ++runs;
    }
    if (g_relay)
        g_relay->setDelay(std::chrono::milliseconds(0));
    if (runs > 0) {
        Counted& c = g_counted[key];
        c.waits.perRun = double(total.waits) / double(runs);
        c.sends.perRun = double(total.sends) / double(runs);
        state.counters["roundtrips"] = c.waits.perRun;
        state.counters["relayed"] = c.sends.perRun;
    }
}

std::vector<int> delaysOf(const bench::BulkDatabase& d)
{
    // The first run after the log-in is counted at 1 ms.
    return d.path.startsWith(QLatin1String("postgres")) ? std::vector<int>{1, 10, 0}
                                                        : std::vector<int>{0};
}

void printSummary(const bench::MeanTimeReporter& reporter)
{
    for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
        std::printf("\n%s (%s)\n", d.label.c_str(), qPrintable(d.path));
        std::printf("%-20s %-19s %-19s %11s %11s %11s  %s\n", "", "waits", "relayed", "", "", "",
                    "");
        std::printf("%-20s %5s %5s %7s %5s %5s %7s %11s %11s %11s  %s\n", "action", "first", "most",
                    "each", "first", "most", "each", "0 ms", "1 ms", "10 ms", "goal");
        for (const bench::WindowAction& a : g_actions) {
            const std::string base = a.name + "/" + d.label;
            const Counted c = g_counted[base + "/d1"].waits.first >= 0 ? g_counted[base + "/d1"]
                                                                       : g_counted[base + "/d0"];
            std::printf("%-20s", a.name.c_str());
            for (const Tally& t : {c.waits, c.sends})
                std::printf(" %5lld %5lld %7.1f", t.first, t.most, t.perRun);
            for (const int delay : {0, 1, 10}) {
                const double s = reporter.seconds(base + "/d" + std::to_string(delay));
                if (s > 0)
                    std::printf(" %8.2f ms", s * 1e3);
                else
                    std::printf(" %11s", "-");
            }
            // Every run counts: the first after the log-in and each after it.
            const int goal = a.save ? 10 : 15;
            std::printf("  %s %d\n",
                        std::max(c.waits.first, c.waits.most) <= goal ? "within" : "OVER", goal);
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
