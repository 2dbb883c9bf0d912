/*
 * Drives the verify-rights window, whose list holds one department per entry, through the shared
 * window fixture, logged in as the demo administrator in CT. Tests search employees, toggle
 * departments and save, then read the stored Access text. That text lists group types rather than
 * list positions, so two departments of one group type save one number. The last test hands a
 * second log-in component to the acting user and checks that a refusal writes nothing.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <security/ActingUser.h>
#include <security/frmVerifyRights.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

const char kVerifyUpdated[] = "User Rights Updated";

// The verify-rights window of the demo administrator: the departments CT, XR, US, RI, MM, WH,
// NU (group types 1 to 7) and P4 (8); the radiologist may verify in the first seven.
class frmVerifyRightsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        department::SelectRevenue("CT");
    }
    frmVerifyRights& open()
    {
        frmVerifyRights& w = form<frmVerifyRights>();
        w.Show();
        return w;
    }
    void search(frmVerifyRights& w, const QString& text)
    {
        // Clearing first makes the typed text the whole search, and an empty text lists every
        // employee in the grid.
        w.txtEmployeeID.setText("");
        type(w.txtEmployeeID, text);
        pressKey(w.txtEmployeeID, vbKeyReturn);
    }
    // Positions are returned instead of texts because each entry begins with its department code
    // and a tab.
    static QList<int> selected(const ListBox& list)
    {
        QList<int> out;
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.Selected(i))
                out << i;
        }
        return out;
    }
    QString access(const QString& employee)
    {
        // Access comes back as group types each led by a pipe, such as |1|3|8.
        return conn()
            .query("SELECT Access FROM DEDUVUROZ..tbVerifyRights WHERE EmployeeId = ?", {employee})
            .text(0);
    }
};

TEST_F(frmVerifyRightsTest, APickShowsTheEmployeesDepartmentsAndTheSaveKeepsTheTicked)
{
    frmVerifyRights& w = open();
    ASSERT_EQ(w.lstRights.ListCount(), 8);
    EXPECT_TRUE(w.lstRights.List(0).startsWith("CT\t"));
    EXPECT_FALSE(w.cmdSave.Enabled()); // nobody picked yet

    search(w, "RAD");
    EXPECT_EQ(w.txtEmployee.Text(), "Reyes, Maria Santos");
    EXPECT_EQ(selected(w.lstRights), QList<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(w.cmdSave.Enabled());
    // Unticking five of the seven held departments and ticking the eighth leaves positions 0, 2
    // and 7, saved as group types 1, 3 and 8.
    for (int i : {1, 3, 4, 5, 6})
        choose(w.lstRights, i);
    choose(w.lstRights, 7);
    host.expectMsgBox(kVerifyUpdated).title("Message").icon(MsgIcon::Information);
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(access("RAD001"), "|1|3|8");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = ? AND EmployeeID = ?",
                    {"SAVE/EDIT USER RIGHTS; EMPLOYEEID:RAD001", "ADMIN"}),
              1);
}

TEST_F(frmVerifyRightsTest, ASecondPickShowsOnlyItsOwnDepartments)
{
    frmVerifyRights& w = open();
    search(w, "RAD");
    // The empty search lists everyone, and picking row 2 replaces RAD001's ticks with RES001's,
    // which are none.
    search(w, "");
    ASSERT_EQ(w.grdUsers.TextMatrix(2, 1), "RES001");
    w.grdUsers.setRow(2);
    pressKey(w.grdUsers, vbKeyReturn);
    EXPECT_TRUE(selected(w.lstRights).isEmpty());
    // The two clicks tick every department and then clear them all, so only the next toggle is
    // saved.
    click(w.chkSelectAll);
    click(w.chkSelectAll);
    choose(w.lstRights, 1);
    host.expectMsgBox(kVerifyUpdated);
    click(w.cmdSave);
    EXPECT_EQ(access("RES001"), "|2");
    EXPECT_EQ(access("RAD001"), "|1|2|3|4|5|6|7");
}

TEST_F(frmVerifyRightsTest, TwoDepartmentsOfOneGroupTypeSaveOneID)
{
    // A ninth department that shares group type 2 with XR.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Gtype, Description) "
                   "VALUES ('X2', 2, 'PORTABLE X-RAY')");
    frmVerifyRights& w = open();
    ASSERT_EQ(w.lstRights.ListCount(), 9);
    search(w, "TEC");
    choose(w.lstRights, 8);
    // Ticking both entries of type 2 saves the number once, and reopening ticks only the first
    // entry of that type.
    choose(w.lstRights, 1);
    host.expectMsgBox(kVerifyUpdated);
    click(w.cmdSave);
    EXPECT_EQ(access("TEC001"), "|2");

    frmVerifyRights& again = open();
    search(again, "TEC");
    EXPECT_EQ(selected(again.lstRights), QList<int>({1}));
}

TEST_F(frmVerifyRightsTest, CancelAndAnEditedCodeSaveNothing)
{
    frmVerifyRights& w = open();
    search(w, "RAD");
    choose(w.lstRights, 0);
    // Editing the code after the pick disables Save, and Cancel then closes with nothing written.
    type(w.txtEmployeeID, "X");
    EXPECT_FALSE(w.cmdSave.Enabled());
    click(w.cmdCancel);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(access("RAD001"), "|1|2|3|4|5|6|7");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), 0);
}

TEST_F(frmVerifyRightsTest, WithTheSecondLogInARefusalSavesNothing)
{
    // A local is enough here because the component is used only within this test.
    components::SecondLoginComponent second;
    department::radioSetup().SetupLoginID = true;
    actingUser().SecondLogin = &second;
    frmVerifyRights& w = open();
    search(w, "RAD");
    choose(w.lstRights, 0);
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdSave);
    EXPECT_EQ(access("RAD001"), "|1|2|3|4|5|6|7");
    EXPECT_TRUE(w.isLoaded());
}

} // namespace
