#pragma once

#include <db/Connection.h>
#include <support/ui/ScriptedHost.h>

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace shared::tests {

// Makes the look-up component and the master-file picker the start-up makes, on `conn` and the
// program's look-up host; releaseLookupComponents drops them again. For fixtures that are not
// window fixtures (a window fixture calls its own makeLookupComponents).
void makeLookupComponents(db::Connection& conn);
void releaseLookupComponents();

// What the main window's start-up loads for the session of `employee`, logged in, in department
// `revenueId`: the acting employee, the site record, the feature switches, the department list
// (all of them, or the active ones only) and the department chosen.
void loadDepartmentSession(const QString& employee, const QString& revenueId, bool activeOnly);

// The fixture for tests of the program's windows. Each test starts from nothing program-wide:
// a fresh program object (shared::prog()), no windows (Forms::reset()), the component registry's
// own factories, a settings store of the test's own and no program folder of its own; the same
// is put back after the test. Each test gets its own copy of the demo hospital database, the
// ready demo file (support/hospital/ReadyDatabase.h) copied per test, so that a test may write
// to it freely and window tests stay fast as they multiply. The scripted host is installed for the
// whole test; expectations left unmet fail it. A test may start again within itself (TearDown, then
// SetUp): the program starts afresh on a fresh copy, and the settings stay, as on a workstation.
//
//     class frmRemarkTest : public shared::tests::WindowFixture {};
//
//     TEST_F(frmRemarkTest, SavesTheRemark)
//     {
//         logInAs(hospital::demo::AdminCode);        // or let a log-in dialog open databasePath()
//         frmRemark& w = ui::form<frmRemark>();
//         w.Show();
//         type(w.txtRemark, "Fasting");
//         host.expectMsgBox("Record saved.");
//         click(w.cmdSave);
//         EXPECT_EQ(count("DEDUVUROZ..tbRemarks", "Remark = ?", {"Fasting"}), 1);
//     }
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own copy of the demo database.
    const QString& databasePath() const { return m_databasePath; }
    // Gives the program a user component connected to the test's copy and logged in as
    // `employee` (identity only, no dialog), with the server clock at 12/12/2026 09:30.
    void logInAs(const QString& employee);
    // logInAs, then what the main window's start-up loads for the session: the acting employee
    // code, the site record, the feature switches, the department list (all of them, or the
    // active ones only) and department `revenueId` chosen.
    void logInToDepartment(const QString& employee, const QString& revenueId,
                           bool activeOnly = false);
    // The look-up component and the master-file picker of the start-up, on conn(); the fixture
    // drops them after the test.
    void makeLookupComponents();
    // The program's connection (after logInAs or a log-in through the dialog).
    db::Connection& conn();
    // Rows of `table` (DATABASE..object) that match `where` with the bound values.
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {});
    // Works on the test's copy through a connection of its own, e.g. to prepare rows before the
    // program opens the database.
    void onDatabase(const std::function<void(db::Connection&)>& work);

    // The ready demo database file, built on first use; shared by every test: copy it, never
    // open it.
    static QString demoDatabase();

    platform::ui::tests::ScriptedHost host;

private:
    void resetProgramState();

    QTemporaryDir m_dir;
    QString m_databasePath;
    QString m_previousStore;
    bool m_lookupComponents = false;
};

} // namespace shared::tests
