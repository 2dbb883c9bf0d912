#pragma once

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

namespace shared::tests {

// A fresh program whose user component is logged in as `employee` on a new in-memory demo
// database (server clock 12/12/2026 09:30), with the scripted host installed; windows the test
// left loaded are unloaded afterwards.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs the user component in as another employee (identity only; no dialog).
    void logInAs(const QString& employee);
    db::Connection& conn();
    // Rows of `table` (DATABASE..object) that match `where` with the bound values.
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {});

    platform::ui::tests::ScriptedHost host;
};

} // namespace shared::tests
