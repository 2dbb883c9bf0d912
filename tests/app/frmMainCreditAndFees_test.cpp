/*
 * Tests the billing commands of the main window: the slip, credit memo and doctor-fee windows open
 * modally, and the fee-status window needs both a re-entered password and the professional-fee
 * right. The fixture turns on feature 39 before every start, because the fee menus are hidden
 * without it.
 */
#include "StartupFixture.h"

#include <billing/followup/frmCreditMemo.h>
#include <billing/followup/frmDoctorPF.h>
#include <billing/followup/frmPFStat.h>
#include <billing/followup/frmVerifySlip.h>
#include <security/UserRights.h>
#include <security/frmDeletePassword.h>

#include <gtest/gtest.h>

using namespace app::tests;

namespace {

class CreditAndFeeCommandsTest : public StartupTest {
protected:
    frmMain& startAsAdmin()
    {
        // This has to be set before start(), because the main window reads it when it starts.
        setFeature(39, "1"); // the professional-fee menu
        expectAdmin();
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        return w;
    }
    // Queues the password dialog and answers it with Return in the password box, after checking
    // its remark.
    void expectPassword(const char* password)
    {
        host.expectModal<security::frmDeletePassword>([password](security::frmDeletePassword& d) {
            EXPECT_EQ(d.lblRemarks.Caption(), "User Login Information needed.");
            type(d.txtPassword, password);
            pressKey(d.txtPassword, vbKeyReturn);
        });
    }
};

TEST_F(CreditAndFeeCommandsTest, TheCommandsOpenTheirWindowsModally)
{
    frmMain& w = startAsAdmin();
    w.cmdMain_Click(2); // the maintenance panel
    host.expectModal<billing::followup::frmVerifySlip>(
        [](billing::followup::frmVerifySlip& v) { click(v.cmdClose); });
    click(w.cmdSlip);
    host.expectModal<billing::followup::frmCreditMemo>([](billing::followup::frmCreditMemo& m) {
        // The credit memo opens with Save disabled and Reprint hidden.
        EXPECT_FALSE(m.cmdSave.Enabled());
        EXPECT_FALSE(m.cmdReprint.Visible());
        click(m.cmdClose);
    });
    click(w.mnuCreditMemo);
    host.expectModal<billing::followup::frmDoctorPF>(
        [](billing::followup::frmDoctorPF& d) { d.Unload(); });
    click(w.DoctorPF);
}

TEST_F(CreditAndFeeCommandsTest, FeeStatusOpensOnlyAfterThePasswordAndWithTheFeeRight)
{
    frmMain& w = startAsAdmin();
    EXPECT_TRUE(w.mnuOptions.Visible());
    EXPECT_TRUE(w.mnuPFStat.Enabled());

    expectPassword(hospital::demo::AdminPassword);
    host.expectModal<billing::followup::frmPFStat>([](billing::followup::frmPFStat& s) {
        EXPECT_EQ(s.Caption(), "Professional Fees");
        s.Unload();
    });
    click(w.mnuPFStat);

    // The dialog closed without a check.
    host.expectModal<security::frmDeletePassword>(
        [](security::frmDeletePassword& d) { pressKey(d.txtPassword, vbKeyEscape); });
    host.expectMsgBox("Insufficient User Rights.");
    click(w.mnuPFStat);

    // A user without the professional-fee right.
    security::userRights().RightProfFeeReports = false;
    expectPassword(hospital::demo::AdminPassword);
    host.expectMsgBox("Insufficient User Rights.");
    click(w.mnuPFStat);
}

} // namespace
