// The hospital queries that must stay fast on a busy department's ten years (about 2,000,000
// requests): a request by number, a patient's requests by hospital number and a worklist page
// (department, date range, status, first 100 rows by date), each through the database layer
// and through the SQLite API with the same statement on the same file.
//
// The database is RIS_BULK_DB (default: ris-bulk.sqlite in the temporary folder); when it does
// not exist it is built first with RIS_BULK_YEARS years (default 10), which takes a minute or
// two, and kept for the next run.
#include <hospital/BulkData.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <db/Connection.h>
#include <db/SqlText.h>

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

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

struct BulkDatabase {
    QString path;
    long long requests = 0;
    int patients = 0;
    QDate lastDay;
    int days = 0;

    BulkDatabase()
    {
        path = qEnvironmentVariable("RIS_BULK_DB",
                                    QDir::temp().filePath(QStringLiteral("ris-bulk.sqlite")));
        db::Connection conn;
        const bool exists = QFileInfo::exists(path);
        conn.Open(db::ConnectionInfo::file(path));
        if (!exists || hospital::schemaVersion(conn) == 0) {
            hospital::BulkOptions options;
            options.years = qEnvironmentVariable("RIS_BULK_YEARS", QStringLiteral("10")).toDouble();
            std::fprintf(stderr, "Building %s with %.1f years of requests...\n", qPrintable(path),
                         options.years);
            hospital::registerStandIns(conn);
            hospital::createSchema(conn, hospital::Indexes::Defer);
            hospital::createDemoData(conn);
            hospital::createBulkData(conn, options);
        }
        db::Recordset rs = conn.query(
            "SELECT COUNT(*), MAX(TransDate), MIN(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
            "WHERE LENGTH(RequestNum) = 9");
        requests = rs.integer(0);
        lastDay = rs.dateTime(1).date();
        days = int(rs.dateTime(2).date().daysTo(lastDay)) + 1;
        patients =
            int(conn.query("SELECT COUNT(*) FROM PATIENT_DATA..tbmaster WHERE HospNum LIKE 'B%'")
                    .integer(0));
    }

    QString requestNum(int i) const
    {
        return QStringLiteral("%1").arg(1 + (i * 7919LL) % requests, 9, 10, QLatin1Char('0'));
    }
    QString hospNum(int i) const
    {
        return QStringLiteral("B%1").arg(1 + (i * 104729LL) % patients, 7, 10, QLatin1Char('0'));
    }
    // A week of the worklist, anywhere in the years.
    QDateTime weekStart(int i) const
    {
        return QDateTime(lastDay.addDays(-((i * 613LL) % std::max(1, days - 7))), QTime(0, 0));
    }
};

BulkDatabase& database()
{
    static BulkDatabase instance;
    return instance;
}

// The statement exactly as the layer hands it to SQLite.
QByteArray bareSql(const char* sql)
{
    return db::translateSql(QString::fromLatin1(sql), db::Catalog::standard(), db::Dialect{})
        .sql.toUtf8();
}

struct Bare {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    explicit Bare(const char* sql)
    {
        sqlite3_open_v2(database().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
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

void BM_RequestByNumberBare(benchmark::State& state)
{
    Bare bare(kByNumberSql);
    int i = 0;
    for (auto _ : state) {
        bare.bind(1, database().requestNum(i++));
        benchmark::DoNotOptimize(bare.read());
    }
}

void BM_RequestByNumberLayer(benchmark::State& state)
{
    db::Connection conn;
    conn.Open(db::ConnectionInfo::file(database().path));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(readLayer(
            conn.cached(DB_HERE, kByNumberSql).bind(1, database().requestNum(i++)).query()));
}

void BM_PatientRequestsBare(benchmark::State& state)
{
    Bare bare(kByPatientSql);
    int i = 0;
    for (auto _ : state) {
        bare.bind(1, database().hospNum(i++));
        benchmark::DoNotOptimize(bare.read());
    }
}

void BM_PatientRequestsLayer(benchmark::State& state)
{
    db::Connection conn;
    conn.Open(db::ConnectionInfo::file(database().path));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(readLayer(
            conn.cached(DB_HERE, kByPatientSql).bind(1, database().hospNum(i++)).query()));
}

void BM_WorklistPageBare(benchmark::State& state)
{
    Bare bare(kWorklistSql);
    int i = 0;
    for (auto _ : state) {
        const QDateTime from = database().weekStart(i++);
        bare.bind(1, QStringLiteral("XR"));
        bare.bind(2, dateText(from));
        bare.bind(3, dateText(from.addDays(7)));
        bare.bind(4, QStringLiteral("V"));
        benchmark::DoNotOptimize(bare.read());
    }
}

void BM_WorklistPageLayer(benchmark::State& state)
{
    db::Connection conn;
    conn.Open(db::ConnectionInfo::file(database().path));
    int i = 0;
    for (auto _ : state) {
        const QDateTime from = database().weekStart(i++);
        benchmark::DoNotOptimize(readLayer(conn.cached(DB_HERE, kWorklistSql)
                                               .bindAll({"XR", from, from.addDays(7), "V"})
                                               .query()));
    }
}

BENCHMARK(BM_RequestByNumberBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestByNumberLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatientRequestsBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatientRequestsLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorklistPageBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorklistPageLayer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
