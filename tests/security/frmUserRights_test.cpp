/*
 * Drives the user-rights window through the shared window fixture. Each test logs in as the demo
 * administrator in the CT department, opens the window, searches employees by code, toggles
 * entries in the rights and section lists and clicks Save. It then checks the window's controls
 * and what reached the rights table and the update log. The helpers find list and grid rows by
 * their visible text, while saved and audits read the database back directly, so a test sees what
 * was stored rather than what the window shows. A derived fixture turns on the set-up's second
 * log-in, so a save must pass through it.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/CommandMap.h>
#include <department/FeatureSwitches.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <security/ActingUser.h>
#include <security/FingerprintWindows.h>
#include <security/UserRights.h>
#include <security/frmProgSettings.h>
#include <security/frmUserRights.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Every successful save expects this message box, so tests register it with host before clicking
// Save.
const char kUpdated[] = "User Rights Updated";

// The user-rights window of the demo administrator, in the C.T. scan department. The demo's
// rights are named after their commands ("User logs" is right 24); its sections are the eight
// departments.
class frmUserRightsTest : public shared::tests::WindowFixture {
protected:
    // The log-in and the CT revenue come after the base set-up, and the audit rows of a save carry
    // that department's module, as the grant test checks with CTSCAN.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        department::SelectRevenue("CT");
    }
    frmUserRights& open()
    {
        // The window comes from the fixture, and Show fills its catalogue lists before any test
        // reads them.
        frmUserRights& w = form<frmUserRights>();
        w.Show();
        return w;
    }
    // Searches the text and, when several employees come, picks the one of `code` with Enter.
    void pick(frmUserRights& w, const QString& text, const QString& code = {})
    {
        // Clearing first keeps earlier text out of the new search, so an empty text searches
        // without a filter and lists every demo employee.
        w.txtEmployeeID.setText("");
        type(w.txtEmployeeID, text);
        pressKey(w.txtEmployeeID, vbKeyReturn);
        // Without a code the search result stands as it is: a single match is already picked, and
        // several matches leave the grid showing.
        if (code.isEmpty())
            return;
        // Row 0 holds the headers, so the scan starts at 1 and compares column 1, the employee
        // code.
        for (int row = 1; row < w.grdUsers.Rows(); ++row) {
            if (w.grdUsers.TextMatrix(row, 1) == code) {
                w.grdUsers.setRow(row);
                pressKey(w.grdUsers, vbKeyReturn);
                return;
            }
        }
        // Reached only when no grid row holds the code; the test goes on but is marked failed.
        ADD_FAILURE() << "no row for " << code.toStdString();
    }
    // Rights are listed by description, not by number, so indexes are found by visible text; a
    // missing entry fails the test and falls back to index 0.
    static int entry(const ListBox& list, const QString& text)
    {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.List(i) == text)
                return i;
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
        return 0;
    }
    static QStringList selected(const ListBox& list)
    {
        // Texts come back in list order, so comparisons follow the description order.
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.Selected(i))
                out << list.List(i);
        }
        return out;
    }
    QString saved(const QString& employee, const char* column)
    {
        // The column is spliced into the SQL as a name, so only fixed column names are passed,
        // while the employee goes as a bound parameter; EmployeeRights comes back as right numbers
        // each led by a pipe, such as |4|7.
        return conn()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbRadioUserRights "
                                  "WHERE EmployeeID = ?")
                       .arg(QLatin1String(column)),
                   {employee})
            .text(0);
    }
    int audits(const QString& acting = hospital::demo::AdminCode)
    {
        // Counts user-rights save entries logged under the acting employee's code, which lets the
        // second log-in test see whose code the save recorded.
        return count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = ? AND Action LIKE ?",
                     {acting, "SAVE/EDIT USER RIGHTS; EMPLOYEEID:%"});
    }
};

TEST_F(frmUserRightsTest, OpensWithTheCataloguesAndNothingToSaveYet)
{
    frmUserRights& w = open();
    // Only active catalogue entries are offered, so the size follows the settings table.
    EXPECT_EQ(w.lstRights.ListCount(), count("DEDUVUROZ..tbRadioUserSettings", "Status = 'A'"));
    EXPECT_EQ(w.lstRights.List(0), "Add consignment (cath lab)"); // by description
    EXPECT_EQ(w.lstSection.ListCount(), 8);
    EXPECT_EQ(w.lstSection.List(0), "1: C.T. SCAN SECTION");
    // Until an employee is picked, the rights frame and Save stay disabled and the grid of matches
    // stays hidden.
    EXPECT_FALSE(w.fraRights.Enabled());
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_FALSE(w.fmeUsers.Visible());
    // The key list shows while the code box has the focus.
    focus(w.txtEmployeeID);
    EXPECT_TRUE(w.Label5.Visible());
    EXPECT_EQ(w.txtEmployeeID.BackColor(), RGB(255, 255, 192));
    focus(w.cmdClose);
    EXPECT_FALSE(w.Label5.Visible());
}

TEST_F(frmUserRightsTest, ASearchThatFindsOneEmployeePicksHimAndShowsHisChoices)
{
    frmUserRights& w = open();
    pick(w, "res");
    EXPECT_FALSE(w.fmeUsers.Visible());
    EXPECT_EQ(w.txtEmployeeID.Text(), "RES001");
    EXPECT_EQ(w.txtEmployee.Text(), "Cruz, Jose Lim");
    EXPECT_EQ(selected(w.lstRights),
              QStringList({"Previous results", "Print worklist", "Result entry"}));
    EXPECT_EQ(selected(w.lstSection).size(), 8);
    EXPECT_TRUE(w.fraRights.Enabled());
    EXPECT_TRUE(w.cmdSave.Enabled());
}

TEST_F(frmUserRightsTest, SeveralEmployeesAreListedAndNothingFoundKeepsTheList)
{
    frmUserRights& w = open();
    // An empty search matches all five demo employees, and the grid shows them below its header
    // row.
    pick(w, "");
    EXPECT_TRUE(w.fmeUsers.Visible());
    ASSERT_EQ(w.grdUsers.Rows(), 6);
    EXPECT_EQ(w.grdUsers.TextMatrix(0, 1), "Employee Code");
    EXPECT_EQ(w.grdUsers.TextMatrix(0, 2), "Employee Name");
    EXPECT_EQ(w.grdUsers.TextMatrix(0, 3), "Position");
    EXPECT_EQ(w.grdUsers.ColWidth(2), 3000);
    EXPECT_EQ(w.grdUsers.TextMatrix(5, 1), "CLK001");
    EXPECT_FALSE(w.cmdSave.Enabled());

    // Neither a code that matches nobody nor one with an apostrophe replaces the grid, so a failed
    // search keeps the last list.
    for (const char* nothing : {"NOBODY", "O'NEIL"}) {
        SCOPED_TRACE(nothing);
        pick(w, nothing);
        EXPECT_EQ(w.grdUsers.Rows(), 6);
        EXPECT_TRUE(w.fmeUsers.Visible());
    }
}

TEST_F(frmUserRightsTest, GrantingAndRemovingRightsAndSectionsIsSavedForThePickedEmployee)
{
    frmUserRights& w = open();
    pick(w, "", "TEC001");
    // TEC001's demo rights before any change.
    EXPECT_EQ(saved("TEC001", "EmployeeRights"), "|4|7|11|16|17|30");
    // Grant "User logs" (24), take "Films" (11) away, keep only sections 2 and 3.
    choose(w.lstRights, entry(w.lstRights, "User logs"));
    // choose toggles an entry, so the unselected User logs is granted and the selected Films is
    // taken away.
    choose(w.lstRights, entry(w.lstRights, "Films"));
    // Only indexes 1 and 2 stay selected, and they are saved as sections 2 and 3.
    for (int i = 0; i < w.lstSection.ListCount(); ++i)
        w.lstSection.setSelected(i, i == 1 || i == 2);
    host.expectMsgBox(kUpdated).title("Message").icon(MsgIcon::Information);
    click(w.cmdSave);

    // A successful save unloads the window.
    EXPECT_FALSE(w.isLoaded());
    // In list order, that is by description.
    EXPECT_EQ(saved("TEC001", "EmployeeRights"), "|7|16|17|30|4|24");
    EXPECT_EQ(saved("TEC001", "RadioSectionID"), "|2|3");
    // Exactly one log entry, tagged with the module of the department chosen in SetUp.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = ? AND Module = ?",
                    {"SAVE/EDIT USER RIGHTS; EMPLOYEEID:TEC001", "CTSCAN"}),
              1);
}

TEST_F(frmUserRightsTest, APickShowsOnlyThatEmployeesChoices)
{
    frmUserRights& w = open();
    pick(w, "", "ADMIN"); // every right
    EXPECT_EQ(selected(w.lstRights).size(), 51);
    pick(w, "", "RES001");
    // The second pick replaces the first employee's selection instead of adding to it.
    EXPECT_EQ(selected(w.lstRights).size(), 3);
    host.expectMsgBox(kUpdated);
    click(w.cmdSave);
    // The administrator's rights did not go to the resident.
    EXPECT_EQ(saved("RES001", "EmployeeRights"), "|36|38|4");
}

TEST_F(frmUserRightsTest, EditingTheCodeAfterAPickWaitsForANewPick)
{
    frmUserRights& w = open();
    pick(w, "rad");
    EXPECT_TRUE(w.cmdSave.Enabled());
    // A typed character disables Save, and Backspace, which brings back the picked code, enables
    // it again.
    type(w.txtEmployeeID, "X");
    EXPECT_FALSE(w.cmdSave.Enabled());
    pressKey(w.txtEmployeeID, vbKeyBack);
    EXPECT_TRUE(w.cmdSave.Enabled());
}

TEST_F(frmUserRightsTest, SelectAllAndNothingSelectedTakesEveryRightAway)
{
    frmUserRights& w = open();
    pick(w, "CLK");
    // The first click selects every right and the second clears them all; the sections keep their
    // selection both times.
    click(w.chkSelectAll);
    EXPECT_EQ(selected(w.lstRights).size(), w.lstRights.ListCount());
    EXPECT_EQ(selected(w.lstSection).size(), 8); // the sections are not touched
    click(w.chkSelectAll);
    EXPECT_TRUE(selected(w.lstRights).isEmpty());
    for (int i = 0; i < w.lstSection.ListCount(); ++i)
        w.lstSection.setSelected(i, false);
    host.expectMsgBox(kUpdated);
    click(w.cmdSave);
    // With nothing selected, both columns are stored as empty text.
    EXPECT_EQ(saved("CLK001", "EmployeeRights"), "");
    EXPECT_EQ(saved("CLK001", "RadioSectionID"), "");
}

TEST_F(frmUserRightsTest, ARightNoLongerOfferedIsDroppedAtTheNextSave)
{
    // An inactive right leaves the list, so the save cannot carry right 7 although TEC001 held it.
    conn().execute("UPDATE DEDUVUROZ..tbRadioUserSettings SET Status = 'I' WHERE ItemID = '7'");
    frmUserRights& w = open();
    pick(w, "TEC");
    EXPECT_FALSE(selected(w.lstRights).contains("Borrow and return films"));
    host.expectMsgBox(kUpdated);
    click(w.cmdSave);
    EXPECT_EQ(saved("TEC001", "EmployeeRights"), "|16|17|11|30|4");
}

TEST_F(frmUserRightsTest, AFailedSaveWritesNothingAndKeepsTheWindow)
{
    frmUserRights& w = open();
    pick(w, "TEC");
    choose(w.lstRights, entry(w.lstRights, "User logs"));
    // The employee left the hospital meanwhile.
    conn().execute("DELETE FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'TEC001'");
    // The save checks that the employee still exists before it writes, and the refusal keeps the
    // window open.
    host.expectMsgBox("There is no employee TEC001. Nothing was saved.")

        .title("Add/ Edit User Rights ");
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(saved("TEC001", "EmployeeRights"), "|4|7|11|16|17|30");
    // The refused save also adds no log entry.
    EXPECT_EQ(audits(), 0);
}

TEST_F(frmUserRightsTest, TheSaveLoadsTheAdministratorsOwnRightsAgain)
{
    department::workstationAccess().AccessCharging = true;
    conn().execute("UPDATE DEDUVUROZ..tbRadioUserRights SET EmployeeRights = '|1' "
                   "WHERE EmployeeID = 'ADMIN'");
    // Loading ADMIN's stored |1 leaves User logs disabled in the command map before the window
    // opens.
    LoadUserRights();
    EXPECT_EQ(department::commands().value("frmMain.cmdUserlogs").Enabled, false);
    frmUserRights& w = open();
    pick(w, "ADM");
    choose(w.lstRights, entry(w.lstRights, "User logs"));
    choose(w.lstRights, entry(w.lstRights, "Request and assessment entry")); // right 1 away
    host.expectMsgBox(kUpdated);
    click(w.cmdSave);
    // Saving the logged-in user's own rights reloads them: User logs turns on, and the assessment
    // command, tied to right 1, turns off.
    EXPECT_EQ(department::commands().value("frmMain.cmdUserlogs").Enabled, true);
    EXPECT_EQ(department::commands().value("frmMain.btnAssessment").Enabled, false);
}

TEST_F(frmUserRightsTest, KeysLeadToTheOtherSetUpWindows)
{
    int enrolments = 0;
    // The hook counts enrolments and checks that the rights window is already hidden when
    // enrolment starts.
    fingerprintWindows().showEnrolment = [&] {
        EXPECT_FALSE(form<frmUserRights>().Visible());
        ++enrolments;
    };
    frmUserRights& w = open();
    host.expectMsgBox("Please enter employee ID.")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Information);
    // F3 with an empty code only warns and puts the focus back in the code box.
    pressKey(w.txtEmployeeID, vbKeyF3);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.ActiveControl(), &w.txtEmployeeID);
    EXPECT_EQ(enrolments, 0);

    type(w.txtEmployeeID, "RAD001");
    // With a code, F3 hides the window, runs enrolment and leaves the window unloaded.
    pressKey(w.txtEmployeeID, vbKeyF3);
    EXPECT_EQ(enrolments, 1);
    EXPECT_FALSE(w.isLoaded());

    open();
    host.expectModal<frmProgSettings>([](frmProgSettings& s) { click(s.cmdClose); });
    // F12 opens the program settings modally, and closing them leaves this window unloaded.
    pressKey(form<frmUserRights>(), vbKeyF12);
    EXPECT_FALSE(form<frmUserRights>().isLoaded());

    // Windows this program does not have: the keys do nothing.
    frmUserRights& again = open();
    fingerprintWindows().showEnrolment = nullptr;
    type(again.txtEmployeeID, "RAD001");
    for (int key : {vbKeyF2, vbKeyF10, vbKeyF3})
        pressKey(again.txtEmployeeID, key);
    EXPECT_TRUE(again.Visible());
}

// With the set-up's second log-in on, a save waits for it and records the confirmed employee.
class frmUserRightsLoginTest : public frmUserRightsTest {
protected:
    void SetUp() override
    {
        frmUserRightsTest::SetUp();
        // The component is handed to the acting user by address, so it must outlive every save; as
        // a fixture member it lasts the whole test.
        department::radioSetup().SetupLoginID = true;
        actingUser().SecondLogin = &second;
    }
    components::SecondLoginComponent second;
};

TEST_F(frmUserRightsLoginTest, ARefusalSavesNothingAndAConfirmationIsRecorded)
{
    frmUserRights& w = open();
    pick(w, "TEC");
    choose(w.lstRights, entry(w.lstRights, "User logs"));
    // Escape closes the log-in without a user, and the save treats that as a refusal: a message,
    // no write, and the window stays open.
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdSave);
    EXPECT_EQ(saved("TEC001", "EmployeeRights"), "|4|7|11|16|17|30");
    EXPECT_TRUE(w.isLoaded());

    // A confirmed log-in as RAD001 lets the save through, and the log entry carries RAD001's code
    // instead of the administrator's.
    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& login) {
        type(login.txtEmployeeCode, "RAD001");
        pressKey(login, vbKeyTab);
        type(login.txtPassword, "radio");
        pressKey(login, vbKeyReturn);
    });
    host.expectMsgBox(kUpdated);
    click(w.cmdSave);
    // The earlier rights come back in list order, with 24 for User logs at the end.
    EXPECT_EQ(saved("TEC001", "EmployeeRights"), "|7|16|17|11|30|4|24");
    EXPECT_EQ(audits(hospital::demo::RadiologistCode), 1);
    EXPECT_EQ(audits(), 0);
}

} // namespace
