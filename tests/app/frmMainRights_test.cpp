/*
 * Tests what an administrator's changes to a user's rights do, and the administrator windows of
 * the maintenance panel. The administrator changes the clerk's rights in the rights window; the
 * test checks the session log, then logs in as the clerk. After that log-in the changed rights are
 * in effect, and the administrator windows refuse the clerk.
 */
#include "StartupFixture.h"

#include <security/frmUserLogs.h>
#include <security/frmUserRights.h>
#include <security/frmVerifyRights.h>

#include <gtest/gtest.h>

using namespace app::tests;
using security::frmUserLogs;
using security::frmUserRights;
using security::frmVerifyRights;

namespace {

class MainWindowRightsTest : public StartupTest {
protected:
    // Searches the list linearly for an exact text match and returns its index; a missing entry
    // records a failure and returns 0 so the test can go on.
    static int entry(const ListBox& list, const QString& text)
    {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.List(i) == text)
                return i;
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
        return 0;
    }
};

TEST_F(MainWindowRightsTest, RightsAnAdministratorChangesHoldFromTheUsersNextLogIn)
{
    expectAdmin();
    frmMain& w = start();
    click(w.cmdMain(2));
    ASSERT_TRUE(w.cmdUserRights.Enabled());
    // The clerk gets "User logs" (24) and loses "Patient ledger" (21).
    host.expectModal<frmUserRights>([this](frmUserRights& r) {
        // Typing the partial code "CLK" and pressing Enter looks up the employee, whose full name
        // then fills txtEmployee.
        type(r.txtEmployeeID, "CLK");
        pressKey(r.txtEmployeeID, vbKeyReturn);
        EXPECT_EQ(r.txtEmployee.Text(), "Santos, Pedro Ramos");
        // One entry is chosen for the right gained and one for the right lost; Save then writes
        // both and shows the confirmation box.
        choose(r.lstRights, entry(r.lstRights, "User logs"));
        choose(r.lstRights, entry(r.lstRights, "Patient ledger"));
        host.expectMsgBox("User Rights Updated").title("Message");
        click(r.cmdSave);
    });
    click(w.cmdUserRights);
    // Save also closes the rights window, so the form is no longer loaded.
    EXPECT_FALSE(form<frmUserRights>().isLoaded());
    // What the window did went into the administrator's log-in row.
    EXPECT_TRUE(prog()
                    .db()
                    .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                           "WHERE LogSequence = ?",
                           {shared::loginSession().LogSequence})
                    .text(0)
                    .endsWith("Open User Rights Form; Click Save and Exit User Rights Form; "
                              "Exit User Rights Form; "));

    // The changes hold from the clerk's next log-in, so the test logs off and answers the new
    // log-in as the clerk.
    expectLogIn("CLK001", "clerk");
    click(w.cmdLogOff);
    ASSERT_EQ(prog().UserComponent().employeecode, "CLK001");
    EXPECT_EQ(enabledByRights("cmdUserlogs"), true);
    EXPECT_EQ(enabledByRights("cmdLedger"), false);
    EXPECT_EQ(enabledByRights("mnuPatientLedger"), false);
    // A right the clerk already held and nobody touched stays enabled.
    EXPECT_EQ(enabledByRights("cmdDuplicate"), true); // kept
    EXPECT_TRUE(w.cmdUserlogs.Enabled());

    // The clerk may not change settings: every administrator window refuses him.
    click(w.cmdMain(2));
    // Each administrator command answers the clerk with the same Access Denied box, with OK only,
    // and opens no window.
    for (CommandButton* command : {&w.cmdUserlogs, &w.cmdUserRights, &w.cmdVerifyRights}) {
        SCOPED_TRACE(command->Name().toStdString());
        host.expectMsgBox("Access Denied!")
            .title(kTitle)
            .icon(MsgIcon::Exclamation)
            .buttons(vbOKOnly);
        click(*command);
    }
    EXPECT_FALSE(form<frmUserRights>().isLoaded());
    EXPECT_FALSE(form<frmUserLogs>().isLoaded());
}

TEST_F(MainWindowRightsTest, AnAdministratorOpensTheLogsAndTheVerifyRights)
{
    expectAdmin();
    frmMain& w = start();
    click(w.cmdMain(2));
    host.expectModal<frmUserLogs>([](frmUserLogs& l) {
        EXPECT_EQ(l.Caption(), "User Logs Viewer");
        click(l.cmdClose);
    });
    click(w.cmdUserlogs);
    host.expectModal<frmVerifyRights>([](frmVerifyRights& v) { click(v.cmdCancel); });
    click(w.cmdVerifyRights);
    // Both windows were closed with their own buttons, so no message box was shown.
    EXPECT_TRUE(host.boxes().isEmpty());
}

} // namespace
