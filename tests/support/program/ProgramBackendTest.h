#pragma once

#include <support/db/DbTest.h>
#include <support/ui/ScriptedHost.h>

#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace shared::tests {

// A fresh program whose user component is logged in as the demo administrator on a demo
// database of each backend (a copy of the ready demo database, support/hospital/ReadyDatabase.h)
// (the PostgreSQL half uses the server of RIS_PG_URL), with the scripted host installed. Derive,
// write TEST_P, instantiate with RIS_DB_INSTANTIATE_BACKENDS.
class ProgramBackendTest : public ::testing::TestWithParam<db::BackendKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    void logInAs(const QString& employee);
    db::Connection& conn();
    // Where the test's demo database is (a connection of the test's own opens it too).
    const db::ConnectionInfo& databaseInfo() const;
    // Rows of `table` (DATABASE..object) that match `where` with the bound values.
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {});
    // The stock on hand of `item` at `location` (the demo's radiology stock room is 117).
    double onHand(const QString& item, const QString& location = QStringLiteral("117"));

    platform::ui::tests::ScriptedHost host;

private:
    std::unique_ptr<db::tests::TestDatabase> m_database;
};

} // namespace shared::tests
