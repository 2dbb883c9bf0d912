/*
 * Tests the ward commands of the main window: the pending ward requests and the discharge notices.
 * Three users with different rights are used: the clerk, the technician and the administrator. The
 * tests check which commands each is offered and which windows open. The discharge notice command
 * also opens a clearance window for the patient chosen from the notices. Double clicks on the two
 * notice characters open the same windows.
 */
#include "StartupFixture.h"

#include <department/WardSlots.h>
#include <platform/devices/Agent.h>
#include <ward/frmClearPatient.h>
#include <ward/frmDischargeNotice.h>
#include <ward/frmNursingRequest.h>

#include <gtest/gtest.h>

using namespace app::tests;
using ward::frmClearPatient;
using ward::frmDischargeNotice;
using ward::frmNursingRequest;

namespace {

// The main window's ward commands: the pending ward requests and the discharge notices.
class MainWindowWardTest : public StartupTest {
protected:
    // Logs in with the given code and password and starts, expecting the session to go on.
    frmMain& startAs(const QString& code, const QString& password)
    {
        expectLogIn(code, password);
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        return w;
    }
};

TEST_F(MainWindowWardTest, PendingRequestsOpensTheWardRequestListUnderItsRight)
{
    frmMain& w = startAs("CLK001", "clerk");
    // The demo's CT section has ward requests waiting.
    ASSERT_TRUE(w.cmdPendingReq.Visible());
    EXPECT_TRUE(w.cmdPendingReq.Enabled());
    EXPECT_TRUE(w.mnuPendingRequest.Enabled());
    host.expectModal<frmNursingRequest>([](frmNursingRequest& list) {
        // The request list is shown modally.
        EXPECT_TRUE(list.shownModally());
        click(list.cmdClose);
    });
    click(w.cmdPendingReq);
    // After the list closes, the mouse pointer is back to the default.
    EXPECT_EQ(w.MousePointer(), vbDefault);

    host.expectModal<frmNursingRequest>([](frmNursingRequest& list) { closeBox(list); });
    click(w.mnuPendingRequest);

    // The worklist's "New Request(s) Found" opens the same list.
    host.expectModal<frmNursingRequest>([](frmNursingRequest& list) { closeBox(list); });
    // The worklist's slot opens the same list modally, without the main window's buttons.
    department::wardSlots().showNursingRequests();
}

TEST_F(MainWindowWardTest, WithoutTheRightsNeitherCommandIsOffered)
{
    // The technician holds neither ward right, so the button is hidden and both the menu and the
    // discharge command are disabled.
    frmMain& w = startAs("TEC001", "tech");
    EXPECT_FALSE(w.cmdPendingReq.Visible());
    EXPECT_FALSE(w.mnuPendingRequest.Enabled());
    EXPECT_FALSE(w.btnDischargePatient.Enabled());
}

TEST_F(MainWindowWardTest, DischargeNoticeOpensTheNoticesThenTheClearanceOfTheChosenPatient)
{
    frmMain& w = startAs("ADMIN", "admin");
    // The XR section is selected so the notice list holds that section's single notice.
    department::SelectRevenue("XR");
    click(w.cmdMain(2));
    ASSERT_TRUE(w.btnDischargePatient.Enabled());
    host.expectModal<frmDischargeNotice>([&w](frmDischargeNotice& notices) {
        // The notice count rests while the notices are open.
        EXPECT_FALSE(w.tmrNotice.Enabled());
        ASSERT_EQ(notices.lvwRequest.itemCount(), 1);
        notices.lvwRequest.setSelectedItem(&notices.lvwRequest.ListItems(1));
        click(notices.cmdSelect);
    });
    host.expectModal<frmClearPatient>([&w](frmClearPatient& clearance) {
        EXPECT_FALSE(w.tmrNotice.Enabled());
        // The clearance window opens for the chosen patient, 2026000102, with surname Ramos.
        EXPECT_EQ(clearance.IdNum, "2026000102");
        EXPECT_EQ(clearance.txtSname.Text(), "Ramos");
        click(clearance.cmdIgnore);
    });
    click(w.btnDischargePatient);
    EXPECT_TRUE(w.tmrNotice.Enabled());

    // Closed without a choice: no clearance.
    host.expectModal<frmDischargeNotice>(
        [](frmDischargeNotice& notices) { click(notices.cmdClose); });
    // Closing the notices without choosing opens no clearance, and the notice timer is still
    // switched back on.
    click(w.btnDischargePatient);
    EXPECT_TRUE(w.tmrNotice.Enabled());
}

TEST_F(MainWindowWardTest, ADoubleClickOnANoticeCharacterOpensItsWindow)
{
    frmMain& w = startAs("ADMIN", "admin");
    host.expectModal<frmNursingRequest>([](frmNursingRequest& list) { closeBox(list); });
    // A double click on Bonzi opens the ward request list, and one on Merlin opens the discharge
    // notices.
    w.Agent1.DblClick("Bonzi", 1, 0, 0, 0);
    host.expectModal<frmDischargeNotice>([](frmDischargeNotice& notices) { closeBox(notices); });
    w.Agent1.DblClick("merlin", 1, 0, 0, 0);
}

} // namespace
