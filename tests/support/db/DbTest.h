#pragma once

#include <db/Connection.h>

#include <gtest/gtest.h>

#include <string>

namespace dbtest {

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

// Where a test database of one backend is: a private in-memory SQLite database, or the
// PostgreSQL server of RIS_PG_URL with a schema prefix of its own, so that tests running at the
// same time never see each other's rows. Without RIS_PG_URL the PostgreSQL half fails (it never
// skips): "PostgreSQL test server not available: run scripts/test or set RIS_PG_URL".
class TestDatabase {
public:
    explicit TestDatabase(db::BackendKind kind);
    ~TestDatabase(); // drops the PostgreSQL schemas it made
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    db::BackendKind kind() const { return m_kind; }
    // For a connection of this test database (the child processes of a test open their own).
    const db::ConnectionInfo& info() const { return m_info; }
    // A file path for a SQLite database shared with child processes: under RIS_TEST_TMP (or the
    // system's temporary folder), removed with its WAL files at the end. Empty on PostgreSQL.
    db::ConnectionInfo sharedInfo();

private:
    db::BackendKind m_kind;
    db::ConnectionInfo m_info;
    QString m_sharedFile;
};

// A suite that runs on both backends:
//   class MySuite : public dbtest::BackendTest {};
//   TEST_P(MySuite, Case) { conn.execute(...); }
//   RIS_DB_INSTANTIATE_BACKENDS(MySuite);
class BackendTest : public ::testing::TestWithParam<db::BackendKind> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::BackendKind kind() const { return GetParam(); }
    TestDatabase& database() { return *m_database; }
    db::Connection conn;

private:
    std::unique_ptr<TestDatabase> m_database;
};

std::string backendName(const ::testing::TestParamInfo<db::BackendKind>& info);

} // namespace dbtest

#define RIS_DB_INSTANTIATE_BACKENDS(suite)                                                         \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Backends, suite,                                                                           \
        ::testing::Values(::db::BackendKind::Sqlite, ::db::BackendKind::Postgres),                 \
        ::dbtest::backendName)
