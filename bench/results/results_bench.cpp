// Opening a result window on a busy department's years: the whole opening of a verified
// request (a new window, every read, the header, the staff, the stored text and the control
// state), the opening's reads alone through the database layer, and the bare indexed reads of
// the same rows through the SQLite API. After the runs a summary gives the three and the ratio
// of the reads to the bare reads.
//
// Environment:
//   RIS_BULK_DB     a database made by `risdb bulk PATH 10` (ten years, about 2,000,000
//                   requests). Unset, one is built in the temporary folder with
//                   RIS_BULK_YEARS years (default 10), which takes several minutes.
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/SqlText.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/BulkData.h>
#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/ui/Form.h>
#include <results/entry/frmResultEntry.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsPatientInfo.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using results::entry::frmResultEntry;

QString g_path;
QStringList g_requests; // verified X-ray requests spread over the years
std::map<std::string, double> g_seconds;

void prepareDatabase(QTemporaryDir& folder)
{
    g_path = qEnvironmentVariable("RIS_BULK_DB");
    if (!g_path.isEmpty())
        return;
    g_path = folder.filePath(QStringLiteral("bulk.sqlite"));
    const double years = qEnvironmentVariable("RIS_BULK_YEARS", QStringLiteral("10")).toDouble();
    std::fprintf(stderr, "Loading %.2f years of requests into %s...\n", years, qPrintable(g_path));
    db::Connection conn;
    hospital::registerStandIns(conn);
    conn.Open(db::ConnectionInfo::file(g_path));
    hospital::createSchema(conn, hospital::Indexes::Defer);
    hospital::createDemoData(conn);
    hospital::BulkOptions options;
    options.years = years;
    hospital::createBulkData(conn, options);
}

// The program logged in as the demo administrator on the bulk database, working in X-ray.
void logIn()
{
    auto user = std::make_unique<components::UserComponent>();
    hospital::registerStandIns(user->SQLConnection());
    user->SQLConnection().Open(db::ConnectionInfo::file(g_path));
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
    for (int r = 0; r < rows.rowCount(); r += step)
        g_requests << rows.textAt(r, 0);
    std::fprintf(stderr, "%d verified X-ray results, %lld sampled\n", rows.rowCount(),
                 static_cast<long long>(g_requests.size()));
}

void BM_OpenResultWindow(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        auto window = platform::ui::newForm<frmResultEntry>();
        window->propRequestnum = g_requests.at(i++ % g_requests.size());
        window->propRevenueID = QStringLiteral("XR");
        window->propGType = QStringLiteral("2");
        window->Show();
        // Until the window has painted, as the program's event loop does next.
        QCoreApplication::processEvents();
        if (!window->Opened)
            state.SkipWithError("the request did not open");
        state.PauseTiming();
        window->Unload();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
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
        const auto found = searchRequest(conn, dept.revenueId, request);
        if (!found) {
            state.SkipWithError("the request was not found");
            break;
        }
        benchmark::DoNotOptimize(storedText(conn, dept, request, found->hospNum));
        benchmark::DoNotOptimize(inquiryResult(conn, dept.gtype, request));
        shared::clsPatientInfo patient;
        benchmark::DoNotOptimize(
            patient.Search(conn, found->hospNum, found->idNum, "XR", found->exam));
        benchmark::DoNotOptimize(stored.status);
        benchmark::DoNotOptimize(wardRemark(conn, "XR", found->idNum, found->examId));
        benchmark::DoNotOptimize(diagnosisRecord(conn, request, "XR"));
        benchmark::DoNotOptimize(resultTechnologist(conn, dept, request));
        benchmark::DoNotOptimize(requestProfessional(conn, "XR", request));
        benchmark::DoNotOptimize(serviceClass(conn, request, "XR", found->hospNum));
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

BENCHMARK(BM_OpenResultWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningReads)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BareReadsOfTheSameRows)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            g_seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    prepareDatabase(folder);
    logIn();
    if (g_requests.isEmpty()) {
        std::fprintf(stderr, "No verified X-ray result to open.\n");
        return 1;
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double open = g_seconds["BM_OpenResultWindow"];
    const double reads = g_seconds["BM_OpeningReads"];
    const double bare = g_seconds["BM_BareReadsOfTheSameRows"];
    std::printf("\nOpening a result window: %.2f ms (target under 100 ms)\n"
                "The opening's reads without the window: %.3f ms\n"
                "Bare indexed reads of the same rows: %.3f ms\n"
                "Ratio of the reads to the bare reads: %.1f (window: %.1f)\n",
                open * 1000, reads * 1000, bare * 1000, bare > 0 ? reads / bare : 0.0,
                bare > 0 ? open / bare : 0.0);
    platform::ui::Forms::reset();
    return 0;
}
