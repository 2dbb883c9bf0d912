// Opening a result window on a busy department's years: the whole opening of a verified
// request (a new window, every read, the header, the staff, the stored text and the control
// state, up to its first paint), the first of a run (in a process of its own, after a session's
// first window) and later ones, the opening's reads alone through the database layer, and the bare
// indexed reads of the same rows through the SQLite API, on each bulk database. After the runs a
// summary gives the three, the ratios to the bare reads and the growth from the first database to
// the last.
//
//   risdb bulk /work/bulk/bulk1.sqlite 1; risdb bulk /work/bulk/bulk10.sqlite 10
//   RIS_BULK_DB=/work/bulk/bulk1.sqlite:/work/bulk/bulk10.sqlite build/bench/bench_results
//
// On a display (QT_QPA_PLATFORM=xcb under Xvfb, as bench/measure runs it) the paint is a real
// one; without, the windows paint off screen.
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk` (ten years are a busy department's
//                2,000,000 requests), separated by ':'.
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/SqlText.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/StandIns.h>
#include <platform/ui/Form.h>
#include <requests/status/clsRequestSearch.h>
#include <results/entry/frmResultEntry.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsPatientInfo.h>

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <support/BulkBench.h>
#include <support/FirstRun.h>
#include <support/MeanTimeReporter.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using results::entry::frmResultEntry;

QString g_path;         // the database logged in to
QStringList g_requests; // its verified X-ray requests, spread over the years

// The program logged in as the demo administrator on the bulk database, working in X-ray.
void use(const bench::BulkDatabase& d)
{
    if (g_path == d.path)
        return;
    g_path = d.path;
    platform::ui::Forms::reset();
    auto user = std::make_unique<components::UserComponent>();
    hospital::registerStandIns(user->SQLConnection());
    user->SQLConnection().Open(db::ConnectionInfo::file(g_path), {},
                               db::Connection::OpenMode::ExistingOnly);
    user->employeecode = QString::fromLatin1(hospital::demo::AdminCode);
    user->Connected = true;
    shared::prog().setUserComponent(std::move(user));
    shared::loginSession().CurrentEmployeeCode = QString::fromLatin1(hospital::demo::AdminCode);
    department::LoadHospitalInfo(shared::prog().db());
    department::LoadFeatureSettings();
    department::LoadRevenueList(false);
    department::SelectRevenue(QStringLiteral("XR"));
    security::LoadUserRights();

    const db::Recordset rows = shared::prog().db().query(
        QStringLiteral("SELECT RequestNum FROM DEDUVUROZ..tbDeduvurozResults "
                       "WHERE RevenueID = 'XR' AND VerifyByID IS NOT NULL ORDER BY ResultID"));
    const int step = std::max(1, rows.rowCount() / 200);
    g_requests.clear();
    for (int r = 0; r < rows.rowCount(); r += step)
        g_requests << rows.textAt(r, 0);
    std::fprintf(stderr, "%s: %d verified X-ray results, %lld sampled\n", d.label.c_str(),
                 rows.rowCount(), static_cast<long long>(g_requests.size()));
}

// One opening of the window for `request`, from its making to its first paint.
double openOnce(const QString& request, bool* opened)
{
    QElapsedTimer clock;
    clock.start();
    auto window = platform::ui::newForm<frmResultEntry>();
    window->propRequestnum = request;
    window->propRevenueID = QStringLiteral("XR");
    window->propGType = QStringLiteral("2");
    bench::FirstPaint painted(window->clientArea());
    window->Show();
    painted.wait();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    *opened = window->Opened;
    window->Unload();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return seconds;
}

// The first opening of the run (the toolbar's pictures drawn, the editor's first text laid out),
// each in a process of its own that has shown a session's first window, for each database.
void BM_FirstOpening(benchmark::State& state)
{
    bench::timeFirstRuns(state, g_path);
}

// Openings after the first, of verified requests spread over the years.
void BM_OpenResultWindow(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        bool opened = false;
        state.SetIterationTime(openOnce(g_requests.at(i++ % g_requests.size()), &opened));
        if (!opened)
            state.SkipWithError("the request did not open");
    }
}

// What the opening reads, through the database layer and the stand-ins, without the window.
void BM_OpeningReads(benchmark::State& state)
{
    using namespace results::entry;
    db::Connection& conn = shared::prog().db();
    int i = 0;
    for (auto _ : state) {
        const QString request = g_requests.at(i++ % g_requests.size());
        const ResultDepartment dept = captureDepartment(conn, "XR", "2");
        const StoredState stored = storedState(conn, request, dept.revenueId);
        // Every request of the list exists: the search finds it without its pick list.
        requests::status::clsRequestSearch found;
        found.RevenueID = dept.revenueId;
        if (!found.Validate(request)) {
            state.SkipWithError("the request was not found");
            break;
        }
        benchmark::DoNotOptimize(storedText(conn, dept, request, found.HospNum()));
        benchmark::DoNotOptimize(inquiryResult(conn, dept.gtype, request));
        shared::clsPatientInfo patient;
        benchmark::DoNotOptimize(
            patient.Search(conn, found.HospNum(), found.IdNum(), "XR", found.Exam()));
        benchmark::DoNotOptimize(stored.status);
        benchmark::DoNotOptimize(wardRemark(conn, "XR", found.IdNum(), found.examid()));
        benchmark::DoNotOptimize(diagnosisRecord(conn, request, "XR"));
        benchmark::DoNotOptimize(requestProfessional(conn, "XR", request));
        benchmark::DoNotOptimize(serviceClass(conn, request, "XR", found.HospNum()));
    }
}

// The same rows read bare: the request line, its result, the patient, the department, the
// doctors, the technologist, the patient's history, the ward's request and the patient's file
// numbers, each by its index, through the SQLite API.
class BareReads {
public:
    BareReads()
    {
        sqlite3_open_v2(g_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        const char* const statements[] = {
            "SELECT * FROM DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = ?1 AND RevenueID = "
            "'XR'",
            "SELECT * FROM DEDUVUROZ..tbDeduvurozResults WHERE RequestNum = ?1 AND RevenueID = "
            "'XR'",
            "SELECT * FROM PATIENT_DATA..tbmaster WHERE HospNum = ?1",
            "SELECT * FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = 'XR'",
            "SELECT * FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?1",
            "SELECT * FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?1",
            "SELECT * FROM PATIENT_DATA..tbPatientHistory WHERE idnum = ?1",
            "SELECT * FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?1 AND RevenueID = 'XR'",
            "SELECT * FROM DEDUVUROZ..tbRadioFileNumbers WHERE HospNum = ?1",
        };
        for (const char* sql : statements) {
            const QByteArray text =
                db::translateSql(QString::fromLatin1(sql), hospital::catalog(), db::Dialect{})
                    .sql.toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(m_db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(m_db));
            m_statements.push_back(stmt);
        }
    }
    ~BareReads()
    {
        for (sqlite3_stmt* stmt : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    // Reads every column of every row of the statement with the key, and answers the first
    // row's column `keep` (the key of the next read).
    QString read(size_t statement, const QString& key, int keep = -1)
    {
        sqlite3_stmt* stmt = m_statements[statement];
        const QByteArray utf8 = key.toUtf8();
        if (sqlite3_bind_parameter_count(stmt) > 0)
            sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        QString kept;
        bool first = true;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const QString cell =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                      sqlite3_column_bytes(stmt, c));
                if (first && c == keep)
                    kept = cell;
                benchmark::DoNotOptimize(cell);
            }
            first = false;
        }
        sqlite3_reset(stmt);
        return kept;
    }
    int column(size_t statement, const char* name) const
    {
        sqlite3_stmt* stmt = m_statements[statement];
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (qstricmp(sqlite3_column_name(stmt, c), name) == 0)
                return c;
        }
        return -1;
    }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

void BM_BareReadsOfTheSameRows(benchmark::State& state)
{
    BareReads bare;
    const int hospNum = bare.column(0, "HospNum");
    const int doctor = bare.column(0, "RequestDoctorCode");
    const int idNum = bare.column(0, "IdNum");
    const int radiologist = bare.column(1, "RadCode");
    const int tech = bare.column(1, "RadTech");
    int i = 0;
    for (auto _ : state) {
        const QString request = g_requests.at(i++ % g_requests.size());
        const QString patient = bare.read(0, request, hospNum);
        const QString requesting = bare.read(0, request, doctor);
        bare.read(2, patient);
        bare.read(3, {});
        bare.read(4, requesting);
        const QString reader = bare.read(1, request, radiologist);
        const QString technologist = bare.read(1, request, tech);
        bare.read(4, reader);
        bare.read(5, technologist);
        const QString visit = bare.read(0, request, idNum);
        bare.read(6, visit);
        bare.read(7, visit);
        bare.read(8, patient);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--first") == 0) {
        // The child of firstOpening: one opening in a new run, of a request in the middle of
        // the years.
        use({QString::fromLocal8Bit(argv[2]), "first"});
        bench::showSessionWindow();
        bool opened = false;
        const double seconds = openOnce(g_requests.at(g_requests.size() / 2), &opened);
        platform::ui::Forms::reset();
        if (!opened)
            return 1;
        std::printf("%.6f\n", seconds);
        return 0;
    }
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    bench::registerOnEachBulk(
        "FirstOpening", BM_FirstOpening, use, benchmark::kMillisecond,
        [](benchmark::internal::Benchmark* b) { b->UseManualTime()->Iterations(7); });
    bench::registerOnEachBulk("OpenResultWindow", BM_OpenResultWindow, use, benchmark::kMillisecond,
                              [](benchmark::internal::Benchmark* b) { b->UseManualTime(); });
    for (const auto& [name, fn] : {std::pair{"OpeningReads", &BM_OpeningReads},
                                   std::pair{"BareReadsOfTheSameRows", &BM_BareReadsOfTheSameRows}})
        bench::registerOnEachBulk(name, fn, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("first result window of a run (goal: 50 ms)", "FirstOpening",
                         "BareReadsOfTheSameRows", labels);
    reporter.printGrowth("opening a result window (goal: 50 ms)", "OpenResultWindow",
                         "BareReadsOfTheSameRows", labels);
    reporter.printGrowth("the opening's reads, without the window", "OpeningReads",
                         "BareReadsOfTheSameRows", labels);
    platform::ui::Forms::reset();
    benchmark::Shutdown();
    return 0;
}
