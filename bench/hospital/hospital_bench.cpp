// The hospital's bulk load and the queries that must stay fast on a busy department's years (a
// request by number, a patient's requests by hospital number, a worklist page: department, date
// range, status, first 100 rows by date), on the embedded SQLite file and on the PostgreSQL
// server side by side, through the database layer with the same statements. The SQLite queries
// also run through the SQLite API alone, to show what the layer costs. After the runs a summary
// gives each measurement on both backends and the ratio PostgreSQL/SQLite.
//
// Environment:
//   RIS_BULK_YEARS  years of requests loaded into each backend (default 1, about 200,000
//                   requests: a run of a minute or two; ten years are a busy department's
//                   2,000,000 and take several minutes on each backend); several, separated by
//                   commas ("1,10"), are measured one after another
//   RIS_PG_URL      a postgresql:// URL of the server (password from PGPASSWORD): a database of
//                   the benchmark's own is created there and dropped at the end. Unset, the
//                   PostgreSQL half is skipped with a message.
//   RIS_BULK_DB     in place of the two above: databases already made by `risdb bulk`, files and
//                   postgresql:// URLs separated by ':' (as bench/support/BulkBench.h reads
//                   them), such as a one-year and a ten-year database of each backend. The
//                   queries are measured on each; nothing is loaded.
// The SQLite database is a new file in the temporary folder, removed at the end.
#include <hospital/BulkData.h>
#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <db/Connection.h>
#include <db/SqlText.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <support/BulkBench.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char* const kByNumberSql =
    "SELECT * FROM DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = ?";
const char* const kByPatientSql =
    "SELECT RequestNum, RevenueID, ItemID, TransDate, Status, RefNum, Amount "
    "FROM DEDUVUROZ..tbDeduvurozRequests WHERE HospNum = ? ORDER BY TransDate DESC";
const char* const kWorklistSql =
    "SELECT RequestNum, HospNum, IdNum, LastName, FirstName, ItemID, Description, TransDate, "
    "Status, swfin, isReleased, RoomID, RadCode FROM DEDUVUROZ..tbDeduvurozRequests "
    "WHERE RevenueID = ? AND TransDate >= ? AND TransDate < ? AND Status = ? "
    "ORDER BY TransDate LIMIT 100";

const char* const kNoServer =
    "RIS_PG_URL is not set: the PostgreSQL half is skipped. Set it to a server's "
    "postgresql://user@host:port/database URL (the benchmark makes a database of its own there).";

std::vector<double> bulkYears()
{
    std::vector<double> years;
    for (const QString& y :
         qEnvironmentVariable("RIS_BULK_YEARS", QStringLiteral("1")).split(QLatin1Char(',')))
        years.push_back(y.trimmed().toDouble());
    return years;
}

// "1y", "10y": the years' label in the measurements' names.
std::string yearsLabel(double years)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gy", years);
    return text;
}

const char* backendLabel(db::BackendKind kind)
{
    return kind == db::BackendKind::Postgres ? "PostgreSQL" : "SQLite";
}

// One backend's bulk database, built on first use and removed at the end of the run.
class BulkDatabase {
public:
    BulkDatabase(db::BackendKind kind, double years) : m_kind(kind), m_years(years)
    {
        try {
            if (kind == db::BackendKind::Postgres)
                createServerDatabase();
            else
                m_info = db::ConnectionInfo::file(m_folder.filePath(QStringLiteral("bulk.sqlite")));
            load();
        } catch (const platform::Error& e) {
            m_failure =
                QStringLiteral("%1: %2").arg(QLatin1String(backendLabel(kind)), e.Description());
        }
    }
    ~BulkDatabase()
    {
        m_session.Close();
        if (m_serverDatabase.isEmpty())
            return;
        try {
            m_admin.executeScript(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase));
        } catch (const platform::Error& e) {
            std::fprintf(stderr, "Could not drop the benchmark database %s: %s\n",
                         qPrintable(m_serverDatabase), qPrintable(e.Description()));
        }
    }
    // A database made before by `risdb bulk`.
    BulkDatabase(const db::ConnectionInfo& existing, double years)
        : m_kind(existing.kind()), m_years(years), m_info(existing)
    {
        try {
            db::Connection conn;
            hospital::registerCatalog(conn);
            conn.Open(m_info, {}, db::Connection::OpenMode::ExistingOnly);
            readShape(conn);
        } catch (const platform::Error& e) {
            m_failure =
                QStringLiteral("%1: %2").arg(QLatin1String(backendLabel(m_kind)), e.Description());
        }
    }
    BulkDatabase(const BulkDatabase&) = delete;
    BulkDatabase& operator=(const BulkDatabase&) = delete;

    // Why the database is not there to measure ("" when it is).
    const QString& failure() const { return m_failure; }
    // The one connection the measurements share, as a workstation keeps one for its session: a
    // server's new session would first map the pages of the buffer pool it reads.
    db::Connection& session()
    {
        if (m_session.State() != db::Connection::StateOpen) {
            hospital::registerCatalog(m_session);
            m_session.Open(m_info, {}, db::Connection::OpenMode::ExistingOnly);
        }
        return m_session;
    }
    const db::ConnectionInfo& info() const { return m_info; }
    double loadSeconds() const { return m_loadSeconds; }
    double years() const { return m_years; }
    long long requests() const { return m_requests; }

    QString requestNum(int i) const
    {
        return QStringLiteral("%1").arg(1 + (i * 7919LL) % m_requests, 9, 10, QLatin1Char('0'));
    }
    QString hospNum(int i) const
    {
        return QStringLiteral("B%1").arg(1 + (i * 104729LL) % m_patients, 7, 10, QLatin1Char('0'));
    }
    // A week of the worklist, anywhere in the years.
    QDateTime weekStart(int i) const
    {
        return QDateTime(m_lastDay.addDays(-((i * 613LL) % std::max(1, m_days - 7))), QTime(0, 0));
    }

private:
    void createServerDatabase()
    {
        const QString server = qEnvironmentVariable("RIS_PG_URL");
        if (server.isEmpty()) {
            m_failure = QLatin1String(kNoServer);
            return;
        }
        m_admin.Open(db::ConnectionInfo{server}, {}, db::Connection::OpenMode::ExistingOnly);
        const QString name =
            QStringLiteral("ris_bench_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        m_admin.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name));
        m_serverDatabase = name;
        QUrl url(server);
        url.setPath(QLatin1Char('/') + name);
        m_info = db::ConnectionInfo{url.toString()};
    }

    // What `risdb bulk` does, timed from opening the new database to its last index.
    void load()
    {
        if (!m_failure.isEmpty())
            return;
        hospital::BulkOptions options;
        options.years = m_years;
        std::fprintf(stderr, "Loading %.2f years of requests into %s...\n", options.years,
                     backendLabel(m_kind));
        QElapsedTimer clock;
        clock.start();
        db::Connection conn;
        hospital::registerStandIns(conn);
        conn.Open(m_info);
        // As `risdb bulk` does on a server: two more sessions build indexes at the same time.
        db::Connection indexSessions[2];
        if (m_kind == db::BackendKind::Postgres) {
            for (db::Connection& session : indexSessions) {
                hospital::registerCatalog(session);
                session.Open(m_info, {}, db::Connection::OpenMode::ExistingOnly);
                options.indexSessions.push_back(&session);
            }
        }
        hospital::createSchema(conn, hospital::Indexes::Defer);
        conn.createFunctionDefinitions();
        hospital::createDemoData(conn);
        hospital::createBulkData(conn, options);
        m_loadSeconds = double(clock.nsecsElapsed()) / 1e9;
        readShape(conn);
    }

    // The requests, days and patients the queries pick from.
    void readShape(db::Connection& conn)
    {
        db::Recordset rs = conn.query(
            "SELECT COUNT(*), MAX(TransDate), MIN(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
            "WHERE LENGTH(RequestNum) = 9");
        m_requests = rs.integer(0);
        m_lastDay = rs.dateTime(1).date();
        m_days = int(rs.dateTime(2).date().daysTo(m_lastDay)) + 1;
        m_patients =
            int(conn.query("SELECT COUNT(*) FROM PATIENT_DATA..tbmaster WHERE HospNum LIKE 'B%'")
                    .integer(0));
        if (m_requests == 0 || m_patients == 0)
            m_failure = QStringLiteral("%1: the bulk database holds no requests (%2 years)")
                            .arg(QLatin1String(backendLabel(m_kind)))
                            .arg(m_years);
    }

    db::BackendKind m_kind;
    double m_years;
    QTemporaryDir m_folder;
    db::Connection m_admin;
    db::Connection m_session;
    QString m_serverDatabase;
    db::ConnectionInfo m_info;
    QString m_failure;
    double m_loadSeconds = 0;
    long long m_requests = 0;
    int m_patients = 0;
    QDate m_lastDay;
    int m_days = 0;
};

// Each backend's database of some years; one of them at a time, so that the disk holds one
// ten-year database of each backend at most.
std::map<db::BackendKind, std::unique_ptr<BulkDatabase>>& databases()
{
    static std::map<db::BackendKind, std::unique_ptr<BulkDatabase>> instances;
    return instances;
}

// The databases of RIS_BULK_DB, by backend and years.
std::map<std::pair<db::BackendKind, double>, std::unique_ptr<BulkDatabase>>& existing()
{
    static std::map<std::pair<db::BackendKind, double>, std::unique_ptr<BulkDatabase>> instances;
    return instances;
}

BulkDatabase& bulk(db::BackendKind kind, double years)
{
    const auto made = existing().find({kind, years});
    if (made != existing().end())
        return *made->second;
    auto& slot = databases()[kind];
    if (!slot || slot->years() != years) {
        slot.reset();
        slot = std::make_unique<BulkDatabase>(kind, years);
    }
    return *slot;
}

// The backend's database, or nullptr after telling the benchmark why it is skipped.
BulkDatabase* ready(benchmark::State& state, db::BackendKind kind, double years)
{
    BulkDatabase& d = bulk(kind, years);
    if (d.failure().isEmpty())
        return &d;
    state.SkipWithError(d.failure().toUtf8().constData());
    return nullptr;
}

// The statement exactly as the layer hands it to SQLite.
QByteArray bareSql(const char* sql)
{
    return db::translateSql(QString::fromLatin1(sql), hospital::catalog(), db::Dialect{})
        .sql.toUtf8();
}

struct Bare {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    Bare(const QString& path, const char* sql)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray text = bareSql(sql);
        sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
    }
    ~Bare()
    {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    void bind(int index, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // Reads every row into Qt values, as any caller would need them.
    int read()
    {
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                QString text =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                      sqlite3_column_bytes(stmt, c));
                benchmark::DoNotOptimize(text);
            }
            ++rows;
        }
        sqlite3_reset(stmt);
        return rows;
    }
};

int readLayer(const db::Recordset& rs)
{
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) {
            QString text = db::Recordset::toText(rs.at(r, c));
            benchmark::DoNotOptimize(text);
        }
    return rs.rowCount();
}

QString dateText(const QDateTime& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The load's time is the one measured when the database was built.
void bulkLoad(benchmark::State& state, db::BackendKind kind, double years)
{
    BulkDatabase* d = ready(state, kind, years);
    if (!d)
        return;
    for (auto _ : state)
        state.SetIterationTime(d->loadSeconds());
    state.counters["requests"] = double(d->requests());
    state.counters["requests/s"] = double(d->requests()) / std::max(d->loadSeconds(), 1e-9);
}

// One of the measured queries: its statement and the values of its i-th run.
struct QueryCase {
    const char* sql;
    QVariantList (*parameters)(const BulkDatabase& d, int i);
};

const QueryCase kRequestByNumber{
    kByNumberSql, [](const BulkDatabase& d, int i) { return QVariantList{d.requestNum(i)}; }};
const QueryCase kPatientRequests{
    kByPatientSql, [](const BulkDatabase& d, int i) { return QVariantList{d.hospNum(i)}; }};
const QueryCase kWorklistPage{kWorklistSql, [](const BulkDatabase& d, int i) {
                                  const QDateTime from = d.weekStart(i);
                                  return QVariantList{"XR", from, from.addDays(7), "V"};
                              }};

// The query through the database layer, on either backend.
void layerQuery(benchmark::State& state, db::BackendKind kind, double years, const QueryCase& query)
{
    BulkDatabase* d = ready(state, kind, years);
    if (!d)
        return;
    db::Connection& conn = d->session();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(readLayer(conn.cached(DB_HERE, QString::fromLatin1(query.sql))
                                               .bindAll(query.parameters(*d, i++))
                                               .query()));
}

// The same statement straight through the SQLite library, dates bound as the layer stores them.
void bareQuery(benchmark::State& state, double years, const QueryCase& query)
{
    BulkDatabase* d = ready(state, db::BackendKind::Sqlite, years);
    if (!d)
        return;
    Bare bare(d->info().where, query.sql);
    int i = 0;
    for (auto _ : state) {
        const QVariantList values = query.parameters(*d, i++);
        for (int v = 0; v < values.size(); ++v)
            bare.bind(v + 1, values[v].typeId() == QMetaType::QDateTime
                                 ? dateText(values[v].toDateTime())
                                 : values[v].toString());
        benchmark::DoNotOptimize(bare.read());
    }
}

void requestByNumber(benchmark::State& state, db::BackendKind kind, double years)
{
    layerQuery(state, kind, years, kRequestByNumber);
}

void patientRequests(benchmark::State& state, db::BackendKind kind, double years)
{
    layerQuery(state, kind, years, kPatientRequests);
}

void worklistPage(benchmark::State& state, db::BackendKind kind, double years)
{
    layerQuery(state, kind, years, kWorklistPage);
}

// The console's report, keeping each measurement's mean real time in seconds for the summary:
// with --benchmark_repetitions, the lowest of the repetitions' means (on a busy machine the
// least disturbed one).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the library applies --benchmark_color to its own reporter only.
    SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [it, added] = m_seconds.emplace(run.run_name.function_name, seconds);
            if (!added && seconds < it->second)
                it->second = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // One line per measurement made on both backends, for each number of years.
    void printSummary(const std::vector<std::string>& measurements,
                      const std::vector<std::string>& years) const
    {
        std::printf("\n%-24s %14s %14s %18s\n", "", "SQLite", "PostgreSQL", "PostgreSQL/SQLite");
        for (const std::string& y : years) {
            for (const std::string& measurement : measurements) {
                const std::string name = measurement + " " + y;
                const double sqlite = seconds(measurement + "/Sqlite/" + y);
                const double postgres = seconds(measurement + "/Postgres/" + y);
                if (sqlite <= 0 || postgres <= 0) {
                    std::printf("%-24s %14s %14s %18s\n", name.c_str(), shown(sqlite).c_str(),
                                shown(postgres).c_str(), "-");
                    continue;
                }
                std::printf("%-24s %14s %14s %18.2f\n", name.c_str(), shown(sqlite).c_str(),
                            shown(postgres).c_str(), postgres / sqlite);
            }
        }
    }

private:
    double seconds(const std::string& name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0 : it->second;
    }
    static std::string shown(double seconds)
    {
        if (seconds <= 0)
            return "-";
        char text[32];
        if (seconds >= 1)
            std::snprintf(text, sizeof text, "%.1f s", seconds);
        else if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        return text;
    }

    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    // As the program does: the time zone is read once, not for every date (see src/app/main.cpp).
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("RIS_PG_URL") && qEnvironmentVariableIsEmpty("RIS_BULK_DB"))
        std::fprintf(stderr, "%s\n", kNoServer);

    // For each number of years, each measurement on SQLite, then at once on PostgreSQL, then
    // the SQLite library's own times.
    using Measured = void (*)(benchmark::State&, db::BackendKind, double);
    const std::vector<std::pair<std::string, Measured>> measured = {
        {"BulkLoad", bulkLoad},
        {"RequestByNumber", requestByNumber},
        {"PatientRequests", patientRequests},
        {"WorklistPage", worklistPage}};
    std::vector<std::string> measurements;
    for (const auto& m : measured)
        measurements.push_back(m.first);
    std::vector<std::string> labels;
    std::vector<double> years;
    const bool made = !qEnvironmentVariableIsEmpty("RIS_BULK_DB");
    if (made) {
        for (const bench::BulkDatabase& d : bench::bulkDatabases()) {
            const double y = std::stod(d.label);
            const db::ConnectionInfo info = db::ConnectionInfo::file(d.path);
            existing()[{info.kind(), y}] = std::make_unique<BulkDatabase>(info, y);
            if (std::find(years.begin(), years.end(), y) == years.end())
                years.push_back(y);
        }
    } else {
        years = bulkYears();
    }
    for (const double y : years) {
        const std::string label = yearsLabel(y);
        labels.push_back(label);
        for (const auto& [name, function] : measured) {
            if (made && function == bulkLoad)
                continue;
            for (const db::BackendKind kind :
                 {db::BackendKind::Sqlite, db::BackendKind::Postgres}) {
                const std::string full =
                    name + (kind == db::BackendKind::Postgres ? "/Postgres/" : "/Sqlite/") + label;
                if (made && !existing().count({kind, y}))
                    continue;
                benchmark::internal::Benchmark* b =
                    benchmark::RegisterBenchmark(full.c_str(), function, kind, y);
                if (function == bulkLoad)
                    b->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
                else
                    b->Unit(benchmark::kMicrosecond);
            }
        }
        for (const auto& [name, query] :
             {std::pair{"RequestByNumber/SqliteApi/", &kRequestByNumber},
              std::pair{"PatientRequests/SqliteApi/", &kPatientRequests},
              std::pair{"WorklistPage/SqliteApi/", &kWorklistPage}})
            if (!made || existing().count({db::BackendKind::Sqlite, y}))
                benchmark::RegisterBenchmark((name + label).c_str(), bareQuery, y, *query)
                    ->Unit(benchmark::kMicrosecond);
    }

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary(measurements, labels);
    databases().clear();
    existing().clear();
    benchmark::Shutdown();
    return 0;
}
