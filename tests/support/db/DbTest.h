#pragma once

#include <db/Connection.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace db::tests {

// The databases the database-layer tests name: DEDUVUROZ (also called `radiology`, and the
// database of a procedure called without one), PATIENT_DATA, BUILD_FILE, BILLING, STATION and
// NUCLEAR, with the object aliases radiology..tbradiologyrevenues (DEDUVUROZ..tbDeduvurozRevenues)
// and NUCLEAR..tbNucLogBook (DEDUVUROZ..tbNucLogBook). The connections of MemoryDbTest and
// BackendTest have it.
db::Catalog catalog();

// A fresh private in-memory SQLite connection for each test.
class MemoryDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    db::Connection conn;
};

class ServerDatabase;

// The URL of the PostgreSQL test server, RIS_PG_URL. Without one the calling test stops there
// and is reported skipped, with how to get a server; when the run requires one (RIS_REQUIRE_PG
// set, as scripts/test and scripts/sanitize set it, so that a lost server never passes as
// skipped cases) it stops and fails instead. It stops the test by throwing the exception
// GoogleTest catches without a word, so it works from a fixture's SetUp (whose subclasses stop
// too), a test body or any helper under them; code that catches std::exception on the way must
// let ::testing::AssertionException through.
QString testServerUrl();

// What a test database starts as a copy of: a SQLite database file (copied into the test's
// in-memory database, or into its shared file) and a template database on the server of
// RIS_PG_URL. Empty: an empty database.
struct Origin {
    QString sqliteFile;
    QString serverTemplate;
};

// Where a test database of one backend is: a private in-memory SQLite database, or the
// PostgreSQL server of RIS_PG_URL with a schema prefix of its own, so that tests running at the
// same time never see each other's rows; from an origin, a database of the test's own on that
// server, created from the origin's template and dropped at the end. Without RIS_PG_URL the
// PostgreSQL half stops as testServerUrl() says.
class TestDatabase {
public:
    explicit TestDatabase(db::BackendKind kind, const Origin& origin = {});
    ~TestDatabase(); // drops the PostgreSQL schemas or database it made
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    db::BackendKind kind() const { return m_kind; }
    // For a connection of this test database (the child processes of a test open their own).
    // On SQLite it is a new, empty in-memory database: open() fills it from the origin.
    const db::ConnectionInfo& info() const { return m_info; }
    // Opens `conn` on this test database, and on SQLite copies the origin into it.
    void open(db::Connection& conn) const;
    // A file path for a SQLite database shared with child processes, holding a copy of the
    // origin: under RIS_TEST_TMP (or the system's temporary folder), removed with its WAL files
    // at the end. On PostgreSQL the same as info().
    db::ConnectionInfo sharedInfo();

private:
    db::BackendKind m_kind;
    Origin m_origin;
    db::ConnectionInfo m_info;
    QString m_sharedFile;
    std::unique_ptr<ServerDatabase> m_server;
};

// A suite that runs on both backends:
//   class MySuite : public db::tests::BackendTest {};
//   TEST_P(MySuite, Case) { conn.execute(...); }
//   RIS_DB_INSTANTIATE_BACKENDS(MySuite);
//
// A suite whose tests start from a copy of a prepared database names it in origin(); `conn` is
// opened on the copy.
class BackendTest : public ::testing::TestWithParam<db::BackendKind> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::BackendKind kind() const { return GetParam(); }
    TestDatabase& database() { return *m_database; }
    // What each test's database is a copy of (by default nothing: an empty database).
    virtual Origin origin() { return {}; }
    db::Connection conn;

private:
    std::unique_ptr<TestDatabase> m_database;
};

std::string backendName(const ::testing::TestParamInfo<db::BackendKind>& info);

} // namespace db::tests

#define RIS_DB_INSTANTIATE_BACKENDS(suite)                                                         \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Backends, suite,                                                                           \
        ::testing::Values(::db::BackendKind::Sqlite, ::db::BackendKind::Postgres),                 \
        ::db::tests::backendName)
