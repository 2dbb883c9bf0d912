#pragma once

#include <db/Connection.h>

#include <gtest/gtest.h>

namespace hospital::tests {

// A fresh in-memory hospital database: every schema object and every stand-in procedure and
// function, with the server clock fixed at 12/12/2026 09:30. It is a copy of the ready schema
// (support/hospital/ReadyDatabase.h), so no other test's rows are in it.
class SchemaFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Rows of `table` (DATABASE..object), for checks that nothing was half-written.
    int rowCount(const QString& table);

    db::Connection conn;
};

// The same with the demo data of a new installation (a copy of the ready demo database).
class DemoFixture : public SchemaFixture {
protected:
    void SetUp() override;
};

// Opens `conn` on a fresh in-memory database with the schema and the stand-ins.
void openHospitalDatabase(db::Connection& conn);
// The same with the demo data too.
void openDemoDatabase(db::Connection& conn);

} // namespace hospital::tests
