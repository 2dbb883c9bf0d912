/*
 * Tests the maintenance panel's master-file commands: each opens its window, which the scripted
 * host closes. The turnaround-time menu item is also tested; it needs its right, the rights letter
 * "A" and the site's out-patient password. Answers for windows and message boxes are registered on
 * the host before the click that opens them, and each is matched in that order.
 */
#include "StartupFixture.h"

#include <films/frmBuildFilms.h>
#include <masters/exams/frmBuildTAT.h>
#include <masters/exams/frmDefaultRadio.h>
#include <masters/exams/frmExamBuild.h>
#include <security/frmAccess.h>

#include <gtest/gtest.h>

using namespace app::tests;

namespace {

// The out-patient password prompt answered with `password`.
void expectPassword(ScriptedHost& host, const char* password)
{
    // Registers the answer for the next frmAccess window: the password is typed and Enter pressed,
    // as a user would confirm it.
    host.expectModal<security::frmAccess>([password](security::frmAccess& access) {
        type(access.txtPassword, password);
        pressKey(access.txtPassword, vbKeyReturn);
    });
}

TEST_F(StartupTest, TheMasterFileCommandsOpenTheirWindows)
{
    expectAdmin();
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    // Tab 2 opens the maintenance panel that holds btnExam, btnFilms and the default-radiologist
    // menu.
    click(w.cmdMain(2));
    EXPECT_TRUE(w.btnExam.Enabled());
    host.expectModal<masters::exams::frmExamBuild>(
        [](masters::exams::frmExamBuild& f) { click(f.cmdClose); });
    click(w.btnExam);
    host.expectModal<films::frmBuildFilms>([](films::frmBuildFilms& f) { click(f.cmdClose); });
    click(w.btnFilms);
    host.expectModal<masters::exams::frmDefaultRadio>([](masters::exams::frmDefaultRadio& f) {
        // The default-radiologist window opens showing the demo's code D001.
        EXPECT_EQ(f.txtCode.Text(), "D001");
        click(f.cmdClose);
    });
    click(w.mnuDefault);

    // The turnaround-time targets: shown, enabled by the right, behind the site's password.
    EXPECT_TRUE(w.mnuTat.Visible());
    EXPECT_TRUE(w.mnuTat.Enabled());
    // A wrong password yields only the Access Denied box; the right one, "opd", then opens the
    // targets window.
    expectPassword(host, "wrong");
    host.expectMsgBox("Access Denied!").title("Message").icon(MsgIcon::Exclamation);
    click(w.mnuTat);
    expectPassword(host, "opd");
    host.expectModal<masters::exams::frmBuildTAT>(
        [](masters::exams::frmBuildTAT& f) { closeBox(f); });
    click(w.mnuTat);
}

// The clerk holds right 33, so the menu item is enabled, but the correct password is still refused
// since the rights letters are only "S".
TEST_F(StartupTest, TheTargetsNeedTheirRightAndTheRightsLetterA)
{
    // The clerk holds right 33 but not the letter "A".
    onFile([](db::Connection& c) {
        c.execute("UPDATE DEDUVUROZ..tbRadioUserRights SET EmployeeRights = '|2|33' "
                  "WHERE EmployeeID = 'CLK001'");
        c.execute("UPDATE PASSWORD..tbPasswordMain SET RightsLetters = 'S' "
                  "WHERE EmployeeID = 'CLK001'");
        // TEC001 is left with right 2 only, so after TEC001 logs in the targets item is disabled
        // for that user.
        c.execute("UPDATE DEDUVUROZ..tbRadioUserRights SET EmployeeRights = '|2' "
                  "WHERE EmployeeID = 'TEC001'");
    });
    expectLogIn("CLK001", "clerk");
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(w.mnuTat.Enabled());
    expectPassword(host, "opd");
    host.expectMsgBox("Access Denied!").title("Message");
    click(w.mnuTat);

    // Without the right the menu item is offered to nobody.
    expectLogIn("TEC001", "tech");
    // The log-in answer is registered before the log-off, whose new log-in dialog then consumes
    // it.
    click(w.cmdLogOff);
    EXPECT_FALSE(w.mnuTat.Enabled());
}

} // namespace
