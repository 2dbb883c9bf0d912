// Opening the worklist window as the main window's "Results" button does, measured from the
// click to the first painted screen (the window shown with today's list searched and drawn):
// the first opening of a session, each in a fresh process whose log-in and main windows have
// been painted, and openings after it, on each bulk database, beside the bare indexed query of
// today's list.
//
//   RIS_BULK_DB=/work/bulk/bulk1.sqlite:/work/bulk/bulk10.sqlite build/bench/bench_worklist_window
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk`, separated by ':'.
// The program is logged in as the demo administrator in X-ray; the list is of the database's
// last day. The workstation's worklist settings are those of the user running the benchmark
// (automatic search on unless that user turned it off).
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <hospital/StandIns.h>
#include <platform/ui/Form.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <worklist/frmStatusPatientList.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/FirstRun.h>
#include <support/MeanTimeReporter.h>

#include <cstdio>
#include <string>

namespace {

using worklist::frmStatusPatientList;

QString g_path;

void logIn(const QString& path)
{
    auto user = std::make_unique<components::UserComponent>();
    hospital::registerStandIns(user->SQLConnection());
    user->SQLConnection().Open(db::ConnectionInfo::file(path), {},
                               db::Connection::OpenMode::ExistingOnly);
    // The list is of the database's last day, the day it was made.
    const QDate lastDay = user->SQLConnection()
                              .query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
                                     "WHERE RevenueID = 'XR'")
                              .dateTime(0)
                              .date();
    user->SQLConnection().setClockFixed(QDateTime(lastDay, QTime(17, 0)));
    user->employeecode = QString::fromLatin1(hospital::demo::AdminCode);
    user->Connected = true;
    shared::prog().setUserComponent(std::move(user));
    shared::loginSession().CurrentEmployeeCode = QString::fromLatin1(hospital::demo::AdminCode);
    department::LoadHospitalInfo(shared::prog().db());
    department::LoadFeatureSettings();
    department::LoadRevenueList(false);
    department::SelectRevenue(QStringLiteral("XR"));
    security::LoadUserRights();
}

void use(const bench::BulkDatabase& d)
{
    if (g_path == d.path)
        return;
    g_path = d.path;
    platform::ui::Forms::reset();
    logIn(d.path);
}

// The "Results" button's work: the window shown (loaded, today's list searched), then painted.
double openWorklist()
{
    QElapsedTimer clock;
    clock.start();
    frmStatusPatientList& w = platform::ui::form<frmStatusPatientList>();
    bench::FirstPaint painted(w.grdRequest.view()->viewport());
    w.Show();
    painted.wait();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (w.grdRequest.Rows() < 2)
        std::fprintf(stderr, "The worklist listed no request.\n");
    return seconds;
}

void closeWorklist()
{
    platform::ui::form<frmStatusPatientList>().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The first opening of the window in a process of its own, for each database.
void firstOpening(benchmark::State& state)
{
    bench::timeFirstRuns(state, g_path);
}

void reopening(benchmark::State& state)
{
    closeWorklist();
    for (auto _ : state) {
        state.SetIterationTime(openWorklist());
        state.PauseTiming();
        closeWorklist();
        state.ResumeTiming();
    }
}

void bareToday(benchmark::State& state)
{
    db::Connection& conn = shared::prog().db();
    const QDate today = conn.serverDate();
    for (auto _ : state)
        benchmark::DoNotOptimize(conn.query(
            "SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
            "AND A.TransDate >= ? AND A.TransDate < ? "
            "ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 1001",
            {"XR", QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))}));
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--first") == 0) {
        // The child of firstOpening: one opening in a new session.
        logIn(QString::fromLocal8Bit(argv[2]));
        bench::showSessionWindow();
        std::printf("%.6f\n", openWorklist());
        platform::ui::Forms::reset();
        return 0;
    }
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    bench::registerOnEachBulk(
        "FirstOpening", firstOpening, use, benchmark::kMillisecond,
        [](benchmark::internal::Benchmark* b) { b->UseManualTime()->Iterations(5); });
    bench::registerOnEachBulk("Reopening", reopening, use, benchmark::kMillisecond,
                              [](benchmark::internal::Benchmark* b) { b->UseManualTime(); });
    bench::registerOnEachBulk("BareToday", bareToday, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("first worklist of a session (goal: 100 ms)", "FirstOpening", "BareToday",
                         labels);
    reporter.printGrowth("worklist opened again", "Reopening", "BareToday", labels);
    platform::ui::Forms::reset();
    benchmark::Shutdown();
    return 0;
}
