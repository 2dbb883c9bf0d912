// The database layer's cost over bare SQLite: a look-up by key, a worklist page of 100 rows and
// a report's read of 100,000 rows, each done through the layer and through the SQLite API on
// the same file.
#include <db/Connection.h>
#include <db/Transaction.h>

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The row count inserted, and also the modulus that spreads the keys and page start times over the
// table.
constexpr int kRows = 200000;

const char* const kKeySql =
    "SELECT HospNum, LastName, FirstName, TransDate, Amount FROM %1 WHERE RequestNum = ?1";
const char* const kPageSql =
    "SELECT RequestNum, HospNum, LastName, FirstName, ItemID, RevenueID, Status, TransDate, "
    "Amount, Qty, Remarks, RadCode FROM %1 WHERE TransDate >= ?1 ORDER BY TransDate LIMIT 100";
// Every row is inserted with Qty 1, so the filter passes all of them and the LIMIT stops the read
// at half of the 200,000 rows.
const char* const kAllSql =
    "SELECT RequestNum, HospNum, LastName, FirstName, ItemID, Status, TransDate, Amount FROM %1 "
    "WHERE Qty > 0 LIMIT 100000";

// The constructor deletes any earlier file with its -wal and -shm companions, creates the table
// and the date index, and inserts kRows rows in one immediate transaction; the destructor deletes
// the same three files.
struct BenchDatabase {
    QString path;
    BenchDatabase()
    {
        path = QDir::temp().filePath(QStringLiteral("ris-db-bench.sqlite"));
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        db::Connection conn;
        conn.addDatabase(QStringLiteral("DEDUVUROZ")); // the one database of the benchmark
        conn.Open(db::ConnectionInfo::file(path));
        conn.executeScript(
            "CREATE TABLE DEDUVUROZ..tbBench (RequestNum TEXT NOCASE PRIMARY KEY, HospNum TEXT "
            "NOCASE, LastName TEXT NOCASE, FirstName TEXT NOCASE, ItemID TEXT NOCASE, RevenueID "
            "TEXT NOCASE, Status TEXT NOCASE, TransDate DATETIME, Amount MONEY, Qty INTEGER, "
            "Remarks TEXT, RadCode TEXT NOCASE);"
            "CREATE INDEX DEDUVUROZ..ixBenchDate ON DEDUVUROZ..tbBench (TransDate)");
        // Row i is dated 150 seconds after the previous one, so the 200,000 rows span 30,000,000
        // seconds, about 347 days from this start.
        const QDateTime start(QDate(2024, 1, 1), QTime(7, 0));
        db::withImmediateTransaction(conn, [&] {
            for (int i = 0; i < kRows; ++i) {
                // The cached statement is bound and run once per row; the values cycle as H0 to
                // H49999, XR0 to XR299, amounts 250 to 289 and D0 to D39, with row 5 keyed
                // R0000005.
                conn.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbBench VALUES (?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?)")
                    .bindAll({QStringLiteral("R%1").arg(i, 7, 10, QLatin1Char('0')),
                              QStringLiteral("H%1").arg(i % 50000), QStringLiteral("DELA CRUZ"),
                              QStringLiteral("JUAN"), QStringLiteral("XR%1").arg(i % 300),
                              QStringLiteral("XR"), QStringLiteral("X"), start.addSecs(i * 150),
                              250.0 + i % 40, 1, QStringLiteral("remarks of the request"),
                              QStringLiteral("D%1").arg(i % 40)})
                    .execute();
            }
        });
    }
    ~BenchDatabase()
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
};

// A function-local static: the first benchmark to call it builds the file before its timed loop,
// and the file is deleted at program exit.
BenchDatabase& database()
{
    static BenchDatabase instance;
    return instance;
}

QString table()
{
    // The name the bare SQLite statements use for the table that the layer addresses as
    // DEDUVUROZ..tbBench.
    return QStringLiteral("DEDUVUROZ__tbBench");
}

QString key(benchmark::State& state, int i)
{
    Q_UNUSED(state);
    // Steps by 7919 modulo kRows so that successive look-ups land far apart, e.g. i = 3 gives
    // 23757 and the key "R0023757".
    return QStringLiteral("R%1").arg((i * 7919) % kRows, 7, 10, QLatin1Char('0'));
}

// Reads a bare statement's rows into Qt values, as any caller would need them.
int readBare(sqlite3_stmt* stmt)
{
    int rows = 0;
    // Converts every column of every row to a QString so the bare path pays the same conversion as
    // readLayer; then sqlite3_reset lets the same statement run again on the next call with its
    // bindings kept.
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

sqlite3_stmt* prepareBare(sqlite3* db, const char* sql)
{
    // Prepared once per benchmark and reused on every iteration.
    const QByteArray text = QString::fromLatin1(sql).arg(table()).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
    return stmt;
}

void readLayer(const db::Recordset& rs)
{
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) {
            QString text = rs.textAt(r, c);
            benchmark::DoNotOptimize(text);
        }
}

void BM_KeyBare(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(database().path.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = prepareBare(db, kKeySql);
    int i = 0;
    for (auto _ : state) {
        const QByteArray k = key(state, i++).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the key, because k is destroyed at the end of the
        // iteration.
        sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(readBare(stmt));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_KeyLayer(benchmark::State& state)
{
    db::Connection conn;
    conn.addDatabase(QStringLiteral("DEDUVUROZ")); // the one database of the benchmark
    conn.Open(db::ConnectionInfo::file(database().path));
    const QString sql = QString::fromLatin1(kKeySql).arg(QStringLiteral("DEDUVUROZ..tbBench"));
    int i = 0;
    for (auto _ : state) {
        // The statement is prepared once at this call site and only rebound each time, unlike
        // BM_KeyLayerQuery below.
        const db::Recordset rs = conn.cached(DB_HERE, sql).bind(1, key(state, i++)).query();
        readLayer(rs);
    }
}

// The same look-up through Connection::query, which prepares the text on every call.
void BM_KeyLayerQuery(benchmark::State& state)
{
    db::Connection conn;
    conn.addDatabase(QStringLiteral("DEDUVUROZ")); // the one database of the benchmark
    conn.Open(db::ConnectionInfo::file(database().path));
    const QString sql = QString::fromLatin1(kKeySql).arg(QStringLiteral("DEDUVUROZ..tbBench"));
    int i = 0;
    for (auto _ : state)
        readLayer(conn.query(sql, {key(state, i++)}));
}

void BM_PageBare(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(database().path.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = prepareBare(db, kPageSql);
    int i = 0;
    for (auto _ : state) {
        // Starts the page at the same scattered row offset times 150 seconds, e.g. i = 1 gives
        // 1,187,850 seconds after the first date; the bare statement binds it as text in this
        // format while BM_PageLayer binds the QDateTime.
        const QByteArray from = QDateTime(QDate(2024, 1, 1), QTime(7, 0))
                                    .addSecs((i++ * 7919 % kRows) * 150)
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                    .toUtf8();
        sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(readBare(stmt));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_PageLayer(benchmark::State& state)
{
    db::Connection conn;
    conn.addDatabase(QStringLiteral("DEDUVUROZ")); // the one database of the benchmark
    conn.Open(db::ConnectionInfo::file(database().path));
    const QString sql = QString::fromLatin1(kPageSql).arg(QStringLiteral("DEDUVUROZ..tbBench"));
    int i = 0;
    for (auto _ : state) {
        const QDateTime from =
            QDateTime(QDate(2024, 1, 1), QTime(7, 0)).addSecs((i++ * 7919 % kRows) * 150);
        readLayer(conn.cached(DB_HERE, sql).bind(1, from).query());
    }
}

void BM_ReadAllBare(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(database().path.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = prepareBare(db, kAllSql);
    // There is no parameter, so the one prepared statement is simply rerun; readBare resets it
    // after each read.
    for (auto _ : state)
        benchmark::DoNotOptimize(readBare(stmt));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_ReadAllLayer(benchmark::State& state)
{
    db::Connection conn;
    conn.addDatabase(QStringLiteral("DEDUVUROZ")); // the one database of the benchmark
    conn.Open(db::ConnectionInfo::file(database().path));
    const QString sql = QString::fromLatin1(kAllSql).arg(QStringLiteral("DEDUVUROZ..tbBench"));
    for (auto _ : state)
        readLayer(conn.cached(DB_HERE, sql).query());
}

BENCHMARK(BM_KeyBare);
BENCHMARK(BM_KeyLayer);
BENCHMARK(BM_KeyLayerQuery);
BENCHMARK(BM_PageBare);
BENCHMARK(BM_PageLayer);
// Only the 100,000-row reads report in milliseconds; the key and page benchmarks keep the default
// unit.
BENCHMARK(BM_ReadAllBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllLayer)->Unit(benchmark::kMillisecond);

} // namespace

// Google Benchmark's macro supplies main, which initializes the library and runs the benchmarks
// registered above.
BENCHMARK_MAIN();
