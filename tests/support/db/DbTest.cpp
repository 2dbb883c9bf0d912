/*
 * Gives the database tests their catalog and their databases: MemoryDbTest opens an in-memory
 * SQLite connection, while BackendTest runs once per backend, builds a TestDatabase in SetUp and
 * opens conn on it. On PostgreSQL a TestDatabase first calls testServerUrl, which skips or fails
 * the test when no server is set. It then either copies a template into a ServerDatabase or keeps
 * the server's URL with a schema prefix of its own. On SQLite it is in-memory unless sharedInfo
 * makes a file, and its destructor removes what it made, so TearDown closes conn before releasing
 * it.
 */
#include "DbTest.h"
#include "ServerDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace db::tests {

db::Catalog catalog()
{
    db::Catalog c;
    for (const char* name :
         {"DEDUVUROZ", "PATIENT_DATA", "BUILD_FILE", "BILLING", "STATION", "NUCLEAR"})
        c.addDatabase(QString::fromLatin1(name));
    c.setDefaultDatabase(QStringLiteral("DEDUVUROZ"));
    c.addDatabaseAlias(QStringLiteral("radiology"), QStringLiteral("DEDUVUROZ"));
    c.addObjectAlias(QStringLiteral("DEDUVUROZ"), QStringLiteral("tbradiologyrevenues"),
                     QStringLiteral("DEDUVUROZ"), QStringLiteral("tbDeduvurozRevenues"));
    c.addObjectAlias(QStringLiteral("NUCLEAR"), QStringLiteral("tbNucLogBook"),
                     QStringLiteral("DEDUVUROZ"), QStringLiteral("tbNucLogBook"));
    return c;
}

namespace {

const char* const kHowToGetServer =
    "scripts/test starts one, or set RIS_PG_URL=postgresql://USER@HOST:PORT/DATABASE to a server "
    "that has the citext extension (Debian's postgresql package has it) and on which USER may "
    "create databases";

// Records the skip or the failure in the current test; GTEST_SKIP and FAIL return from here.
void recordNoServer(bool required)
{
    if (required)
        FAIL() << "PostgreSQL test server not available, and this run requires one "
                  "(RIS_REQUIRE_PG): RIS_PG_URL is not set; "
               << kHowToGetServer;
    GTEST_SKIP() << "no PostgreSQL test server (RIS_PG_URL is not set): " << kHowToGetServer;
}

} // namespace

QString testServerUrl()
{
    QString url = qEnvironmentVariable("RIS_PG_URL");
    if (!url.isEmpty())
        return url;
    const bool required = !qEnvironmentVariableIsEmpty("RIS_REQUIRE_PG");
    // FAIL and GTEST_SKIP return only from recordNoServer, so the throw below is what stops the
    // calling test: a fatal failure when RIS_REQUIRE_PG is set and there is no URL, otherwise a
    // skip.
    recordNoServer(required);
    // GoogleTest ends the test on this exception without reporting it again.
    throw ::testing::AssertionException(::testing::TestPartResult(
        required ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip,
        __FILE__, __LINE__, "no PostgreSQL test server"));
}

void MemoryDbTest::SetUp()
{
    conn.setCatalog(catalog());
    conn.Open(db::ConnectionInfo::memory());
}

TestDatabase::TestDatabase(db::BackendKind kind, const Origin& origin)
    : m_kind(kind), m_origin(origin)
{
    if (kind == db::BackendKind::Sqlite)
        return;
    // Asked first even when a template is named, so a missing server stops the test before
    // anything is created.
    const QString url = testServerUrl();
    if (!origin.serverTemplate.isEmpty()) {
        // A copy of the template is the test's alone: its schemas need no prefix.
        m_server = std::make_unique<ServerDatabase>(QStringLiteral("t"), origin.serverTemplate);
        m_info.where = m_server->url();
        return;
    }
    // Every schema the test creates carries this prefix: 't', the first 12 of the UUID's 32 hex
    // digits, and '_', e.g. t0123456789ab_, which the destructor matches to find what to drop.
    m_info.where = url;
    // Unique across the test processes that run at the same time on one server.
    m_info.schemaPrefix =
        QStringLiteral("t%1_").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

TestDatabase::~TestDatabase()
{
    // The -wal and -shm files go too, so nothing of a SQLite file in WAL mode stays behind; a file
    // that is not there is simply not removed.
    if (!m_sharedFile.isEmpty()) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(m_sharedFile + QLatin1String(suffix));
    }
    // SQLite made no schemas, and a template copy has no prefix: its database goes with m_server.
    if (m_kind != db::BackendKind::Postgres || m_server)
        return;
    // A connection of its own, with the prefix cleared so the names in pg_namespace are matched as
    // stored; an error is recorded as a test failure instead of escaping the destructor.
    try {
        db::Connection c;
        db::ConnectionInfo plain = m_info;
        plain.schemaPrefix.clear();
        c.Open(plain);
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT nspname FROM pg_namespace WHERE starts_with(nspname, ?1)"),
            {m_info.schemaPrefix});
        QStringList schemas;
        for (int r = 0; r < rs.rowCount(); ++r)
            schemas << QLatin1Char('"') + rs.at(r, 0).toString() + QLatin1Char('"');
        // All schemas go in one statement, and CASCADE drops everything in them.
        if (!schemas.isEmpty())
            c.executeScript(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schemas.join(u',')));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "could not drop the test schemas: " << e.what();
    }
}

void TestDatabase::open(db::Connection& conn) const
{
    conn.Open(m_info);
    // The copy is loaded after Open because info() names a new, empty in-memory database.
    if (m_kind == db::BackendKind::Sqlite && !m_origin.sqliteFile.isEmpty())
        conn.loadCopy(m_origin.sqliteFile);
}

db::ConnectionInfo TestDatabase::sharedInfo()
{
    if (m_kind == db::BackendKind::Postgres)
        return m_info;
    // Made once per TestDatabase: later calls return the same file, which the destructor removes.
    if (m_sharedFile.isEmpty()) {
        QString dir = qEnvironmentVariable("RIS_TEST_TMP");
        if (dir.isEmpty())
            dir = QDir::tempPath();
        QDir().mkpath(dir);
        m_sharedFile = QDir(dir).filePath(
            QStringLiteral("db-%1.sqlite").arg(QUuid::createUuid().toString(QUuid::Id128)));
        // With no origin nothing is copied, and the path names a file that is not there yet.
        if (!m_origin.sqliteFile.isEmpty() && !QFile::copy(m_origin.sqliteFile, m_sharedFile))
            throw std::runtime_error("cannot copy " + m_origin.sqliteFile.toStdString() + " to " +
                                     m_sharedFile.toStdString());
    }
    return db::ConnectionInfo::file(m_sharedFile);
}

void BackendTest::SetUp()
{
    // What throws here ends the SetUp of every subclass too (GoogleTest reports a
    // std::exception as a failure, with its text).
    m_database = std::make_unique<TestDatabase>(GetParam(), origin());
    conn.setCatalog(catalog());
    m_database->open(conn);
}

void BackendTest::TearDown()
{
    // Closed first, so conn is no longer on the database when TestDatabase drops its schemas or
    // removes its file.
    conn.Close();
    m_database.reset();
}

std::string backendName(const ::testing::TestParamInfo<db::BackendKind>& info)
{
    // The suffix of each instantiated test's name, e.g. Backends/MySuite.Case/Postgres.
    return info.param == db::BackendKind::Sqlite ? "Sqlite" : "Postgres";
}

} // namespace db::tests
