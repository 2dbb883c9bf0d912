/*
 * Drives a logged-in main window through resizing, the tab panels, the commands that open windows
 * according to rights, the exit question, the idle lock and the lock window. Each test starts the
 * program through the fixture. The fixture's host must have every expected modal window or message
 * box queued before the click that raises it. Tests that loop over users call restart with true
 * only on the first pass. openLogInRows counts the session rows still open, so a test can tell
 * whether a log-out was written.
 */
#include "StartupFixture.h"

#include <app/frmStandBy.h>
#include <billing/receivables/frmReceivableSearch.h>
#include <components/frmSecondLogin.h>
#include <department/ResultHistorySlots.h>
#include <department/SiteRecord.h>
#include <requests/outpatient/frmRequestPrinting.h>
#include <requests/status/frmRequestStatus.h>
#include <results/history/frmRequestNumEntry.h>
#include <security/frmSetup.h>
#include <worklist/frmStatusPatientList.h>
#include <platform/system/IdleTime.h>

#include <QLocale>
#include <gtest/gtest.h>

using namespace app::tests;
using app::frmStandBy;

namespace {

// The running main window of a logged-in administrator.
class MainWindowTest : public StartupTest {
protected:
    // Counts log-in rows that have no log-out date. While the program runs this is 1, and after a
    // confirmed exit it is 0.
    qlonglong openLogInRows()
    {
        return prog()
            .db()
            .query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                   "WHERE LogOutDate IS NULL")
            .integer(0);
    }
};

TEST_F(MainWindowTest, ResizingKeepsTheBarsFullWidthAndTheExitButtonsAtTheRightEnd)
{
    frmMain& w = startAsAdmin();
    w.setWindowState(vbNormal);

    // 1400 by 800 pixels, so the window's size in twips is exact.
    w.Move(0, 0, 21000, 12000);
    ASSERT_EQ(w.Width(), 21000);
    ASSERT_EQ(w.Height(), 12000);
    // 21000 - 1875 - 1100 = 18025, the same Left as cmdExit. Line2 stands 200 twips to the left of
    // that, at 17825.
    EXPECT_EQ(w.cmdLogOff.Left(), 21000 - 1875 - 1100);
    EXPECT_EQ(w.cmdExit.Left(), 18025);
    EXPECT_EQ(w.Line2.X1(), 17825);
    EXPECT_EQ(w.Line2.X2(), 17825);
    EXPECT_EQ(w.Frame1.Width(), 21000);
    EXPECT_EQ(w.fraBottom.Width(), 21000);
    // 12000 - 350 - 900 = 10750.
    EXPECT_EQ(w.fraBottom.Top(), 12000 - 350 - 900);
    // 21000 - 2115 - 555 - 4965 - 4335 = 9030.
    EXPECT_EQ(w.lblOthers.Width(), 21000 - 2115 - 555 - 4965 - 4335);
    // 21000 - 2160 - 200 = 18640. shpMid below gets 21000 - 5250 - 500 = 15250.
    EXPECT_EQ(w.shapeRight.Left(), 21000 - 2160 - 200);
    EXPECT_EQ(w.shpMid.Width(), 21000 - 5250 - 500);
    // Picture2 and imgPhoto are centred on the middle of the window (10500, 6000). Picture2 lands
    // at 8220 by 4500.
    EXPECT_EQ(w.Picture2.Left(), 10500 - 2280);
    EXPECT_EQ(w.Picture2.Top(), 6000 - 1500);
    EXPECT_EQ(w.imgPhoto.Left(), 10500 - w.imgPhoto.Width() / 2);
    EXPECT_EQ(w.imgPhoto.Top(), 6000 - w.imgPhoto.Height() / 2);
    // lblHoliday keeps a fixed place whatever the size.
    EXPECT_EQ(w.lblHoliday.Left(), 120);
    EXPECT_EQ(w.lblHoliday.Top(), 8160);

    // Too narrow for the status label: it keeps its width, the other rules still apply.
    const int othersWidth = w.lblOthers.Width();
    // At 9000 wide the label rule gives 9000 - 2115 - 555 - 4965 - 4335 = -2970, which is
    // negative, so lblOthers keeps the 9030 it had. cmdLogOff moves to 6025 and fraBottom's top to
    // 4750.
    w.Move(0, 0, 9000, 6000);
    EXPECT_EQ(w.lblOthers.Width(), othersWidth);
    EXPECT_EQ(w.Frame1.Width(), 9000);
    EXPECT_EQ(w.cmdLogOff.Left(), 9000 - 1875 - 1100);
    EXPECT_EQ(w.fraBottom.Top(), 6000 - 350 - 900);
}

TEST_F(MainWindowTest, TabsOpenAtMostOnePanel)
{
    frmMain& w = startAsAdmin();
    // Builds a two-digit string, Request panel then Maintenance panel, where a digit is 1 when
    // that panel is visible.
    auto panels = [&w] {
        return QString("%1%2").arg(w.pctRequest.Visible()).arg(w.pctMaintenance.Visible());
    };
    EXPECT_EQ(panels(), "00");

    struct Step {
        const char* action; // "move" or "click"
        int tab;
        const char* panels; // Request, Maintenance
    };
    // Hovering or clicking tab 1 shows the Request panel and tab 2 the Maintenance panel; tabs 0
    // and 3 show neither. The step after the click shows that hovering the tab last hovered does
    // not change the panels.
    const Step steps[] = {
        {"move", 1, "10"},  {"move", 2, "01"}, {"move", 3, "00"},  {"move", 1, "10"},
        {"click", 2, "01"}, {"move", 1, "01"}, // the click left LastHoveredTab at 1
        {"move", 0, "00"},  {"move", 2, "01"}, {"click", 3, "00"}, {"click", 1, "10"},
    };
    // The steps share one window, so each expected pair depends on the steps before it.
    for (const Step& step : steps) {
        if (QString(step.action) == "move")
            w.cmdMain(step.tab).MouseMove(0, 0, 10, 10);
        else
            w.cmdMain_Click(step.tab);
        EXPECT_EQ(panels(), step.panels) << step.action << " " << step.tab;
    }
}

TEST_F(MainWindowTest, TheResultsTabOpensTheWorklistBesideTheMainWindowAndHoveringDoesNot)
{
    frmMain& w = startAsAdmin();
    // Hovering tab 1 and then tab 0 only hides the panel; it must not load the worklist.
    w.cmdMain(1).MouseMove(0, 0, 10, 10);
    w.cmdMain(0).MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(w.pctRequest.Visible());
    EXPECT_TRUE(Forms::loadedOf<worklist::frmStatusPatientList>().isEmpty());

    w.cmdMain(1).MouseMove(0, 0, 10, 10);
    click(w.cmdMain(0));
    EXPECT_FALSE(w.pctRequest.Visible());
    // The click loads exactly one worklist, shown non-modally beside the main window, and the
    // Request panel stays hidden.
    const auto lists = Forms::loadedOf<worklist::frmStatusPatientList>();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists[0]->Visible());
    EXPECT_FALSE(lists[0]->shownModally());
    // A second click shows the same window again.
    click(w.cmdMain(0));
    EXPECT_EQ(Forms::loadedOf<worklist::frmStatusPatientList>().size(), 1);
}

TEST_F(MainWindowTest, TheResultEntryMenuOpensTheWorklistAsTheResultsTabDoes)
{
    frmMain& w = startAsAdmin();
    EXPECT_TRUE(w.mnuResultEntry.Enabled());
    EXPECT_EQ(w.mnuResultEntry.Caption(), "Result Entry");
    // The menu item and the Results tab share one worklist window. Clicking the menu twice and
    // then the tab still leaves only one instance loaded.
    click(w.mnuResultEntry);
    const auto lists = Forms::loadedOf<worklist::frmStatusPatientList>();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists[0]->Visible());
    EXPECT_FALSE(lists[0]->shownModally());
    click(w.mnuResultEntry);
    click(w.cmdMain(0));
    EXPECT_EQ(Forms::loadedOf<worklist::frmStatusPatientList>().size(), 1);
}

TEST_F(MainWindowTest, TheAdministratorHasEveryCommandThatHasItsWindow)
{
    frmMain& w = startAsAdmin();
    // The administrator holds every right, and every command of the window has its window.
    for (Control* control : QList<Control*>{
             &w.btnBorrow, &w.btnBorrowedFilmsStatus, &w.btnAdjust, &w.btnWaste, &w.cmdFileNumbers,
             &w.btnCancellation, &w.btnAssessmentStatus, &w.btnRequestEntry, &w.btnPHRequest,
             &w.btnCSRequest, &w.cmdDuplicate, &w.cmdSlip, &w.cmdLedger})
        EXPECT_TRUE(control->Enabled()) << control->Name().toStdString();
    // These menus must be both enabled and visible. The next list is checked only for being
    // enabled.
    for (Menu* menu :
         {&w.cmbCathAdd, &w.cmdInventory, &w.invConsign, &w.mnuRequestCancellation, &w.cmbModifyRP})
        EXPECT_TRUE(menu->Enabled() && menu->Visible()) << menu->Caption().toStdString();
    for (Menu* menu : {&w.mnuRequestForm, &w.mnuPatientLedger, &w.mnuConsolidated,
                       &w.mnuPharmacyRequest, &w.mnuCSRRequest, &w.mnuCreditMemo, &w.DoctorPF})
        EXPECT_TRUE(menu->Enabled()) << menu->Caption().toStdString();
    // The menu's change of department stays off whatever the rights, as the window sets it.
    EXPECT_FALSE(w.mnuChangeDepartment.Enabled());
    // What works is available.
    EXPECT_TRUE(w.cmdMain(0).Enabled());
    EXPECT_TRUE(w.cmdMain(1).Enabled());
    EXPECT_TRUE(w.cmdMain(2).Enabled());
    EXPECT_TRUE(w.cmdMain(3).Enabled());
    EXPECT_TRUE(w.btnInRequest.Enabled());
    EXPECT_TRUE(w.mnuInPatient.Enabled());
    EXPECT_TRUE(w.btnAssessment.Enabled());
    EXPECT_TRUE(w.mnuAssessment.Enabled());
    EXPECT_TRUE(w.cmdLogOff.Enabled());
    EXPECT_TRUE(w.cmdExit.Enabled());
    EXPECT_TRUE(w.mnuExit.Enabled());
    EXPECT_TRUE(w.mnuLock.Enabled());

    // A log-off and a new log-in apply the rights again.
    expectAdmin();
    click(w.cmdLogOff);
    EXPECT_TRUE(w.btnCancellation.Enabled());
    EXPECT_TRUE(w.btnAssessment.Enabled());
    EXPECT_TRUE(w.btnInRequest.Enabled());
    EXPECT_TRUE(w.cmdMain(1).Enabled());
}

TEST_F(MainWindowTest, RequestStatusOpensTheStatusListForRight30)
{
    const struct {
        const char* code;
        const char* password;
        bool enabled;
    } users[] = {{"CLK001", "clerk", true}, {"RAD001", "radio", false}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.code);
        // On the first pass only the fixture is restarted with true; the clerk has right 30 and
        // the radiology user does not.
        restart(&u == users);
        expectLogIn(u.code, u.password);
        frmMain& w = start();
        EXPECT_EQ(w.btnRequestStat.Enabled(), u.enabled);
        if (!u.enabled)
            continue;
        host.expectModal<requests::status::frmRequestStatus>(
            [&w](requests::status::frmRequestStatus& status) {
                // While the status window is open the main window shows the hourglass, and it
                // returns to the default pointer once the window closes.
                EXPECT_EQ(w.MousePointer(), vbHourglass);
                EXPECT_EQ(status.Caption(), "Request Status");
                click(status.cmdClose);
            });
        click(w.btnRequestStat);
        EXPECT_EQ(w.MousePointer(), vbDefault);
    }
}

TEST_F(MainWindowTest, PrintRequestsOpensTheListOfRequestFormsToPrintAgain)
{
    frmMain& w = startAsAdmin();
    EXPECT_TRUE(w.lblRequest.Visible());
    EXPECT_TRUE(w.lblRequest.Enabled());
    host.expectModal<requests::outpatient::frmRequestPrinting>(
        [](requests::outpatient::frmRequestPrinting& list) {
            EXPECT_EQ(list.Caption(), "Printing of Request");
            click(list.cmdClose);
        });
    // The request label opens the request-printing window modally; closing it returns here.
    click(w.lblRequest);
}

TEST_F(MainWindowTest, TheSetUpMenuOpensTheSettingsOnlyForAUserWhoMayChangeThem)
{
    const struct {
        const char* code;
        const char* password;
        bool opens;
    } cases[] = {{"ADMIN", "admin", true}, {"CLK001", "clerk", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        restart(&c == cases);
        expectLogIn(c.code, c.password);
        frmMain& w = start();
        ASSERT_FALSE(w.ProgramEnded());
        // The menu item is enabled for both users; the access check happens only on click, where
        // the clerk gets the denied box instead of the settings.
        EXPECT_TRUE(w.mnuSetup.Enabled());
        if (c.opens) {
            host.expectModal<security::frmSetup>([](security::frmSetup& setup) {
                EXPECT_EQ(setup.Caption(), "Settings");
                click(setup.Command2);
            });
        } else {
            host.expectMsgBox("System Settings Access Denied!")
                .title(kTitle)
                .icon(MsgIcon::Critical);
        }
        click(w.mnuSetup);
    }
    // F12 is the item's shortcut.
    host.expectMsgBox("System Settings Access Denied!").title(kTitle).icon(MsgIcon::Critical);
    // After the loop the running window belongs to the clerk, so F12 gives the same denied box
    // that the menu item gives.
    pressKey(form<frmMain>(), vbKeyF12);
}

TEST_F(MainWindowTest, CancelResultOpensTheCancellationForTheEmployeeWhoLoggedInForIt)
{
    frmMain& w = startAsAdmin();
    EXPECT_TRUE(w.cmdDeleteResult.Enabled());
    EXPECT_TRUE(w.mnuCancelResult.Enabled()); // right 35
    EXPECT_TRUE(department::resultHistorySlots().logOff);
    // Answers the second log-in dialog with the given code and password and confirms with Return.
    const auto expectRelogin = [this](const char* code, const char* password) {
        host.expectModal<components::frmSecondLogin>([=](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, code);
            type(d.txtPassword, password);
            pressKey(d, vbKeyReturn);
        });
    };
    const auto expectCancellation = [this](const char* employee) {
        host.expectModal<results::history::frmRequestNumEntry>(
            [=](results::history::frmRequestNumEntry& c) {
                EXPECT_EQ(c.Employee, employee);
                click(c.cmdCancel);
            });
    };
    // The cancellation window's Employee comes from the second log-in, RAD001, not from the ADMIN
    // session.
    expectRelogin("RAD001", "radio");
    expectCancellation("RAD001");
    click(w.cmdMain(2)); // the Maintenance panel
    click(w.cmdDeleteResult);
    // No right 35: the dialog closes and the main window says so.
    host.expectModal<components::frmSecondLogin>([this](components::frmSecondLogin& d) {
        type(d.txtEmployeeCode, "CLK001");
        type(d.txtPassword, "clerk");
        pressKey(d, vbKeyReturn);
        EXPECT_FALSE(d.isLoaded());
        host.expectMsgBox("Access Denied!").title(kTitle);
    });
    click(w.mnuCancelResult);

    // At one site the menu item asks the user's settings right instead of a log-in.
    department::siteRecord().SiteCode = "ZUMB";
    expectCancellation("ADMIN");
    click(w.mnuCancelResult);
    EXPECT_EQ(prog().UserComponent().employeecode, "ADMIN");
}

TEST_F(MainWindowTest, EveryWayOutAsksFirst)
{
    frmMain& w = startAsAdmin();
    // Answering No keeps the program running with its idle timer on and its session row open.
    host.expectMsgBox("Want to Exit Program?", vbNo)
        .title(kTitle)
        .icon(MsgIcon::Question)
        .buttons(vbYesNo);
    click(w.cmdExit);
    EXPECT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(w.tmrIdle.Enabled());
    EXPECT_EQ(openLogInRows(), 1);

    // Answering Yes ends the program once, stops the timer and writes the log-out, so no open rows
    // remain.
    host.expectMsgBox("Want to Exit Program?", vbYes);
    click(w.cmdExit);
    EXPECT_TRUE(w.ProgramEnded());
    EXPECT_FALSE(w.tmrIdle.Enabled());
    EXPECT_EQ(openLogInRows(), 0);
    EXPECT_EQ(m_ends, 1);

    // The menu item and the close box ask the same question; No leaves the window open.
    restart(false);
    frmMain& again = startAsAdmin();
    host.expectMsgBox("Want to Exit Program?", vbNo);
    // The close box and mnuExit ask the same question; only Yes ends the program and clears the
    // user component.
    closeBox(again);
    EXPECT_TRUE(again.isLoaded());
    host.expectMsgBox("Want to Exit Program?", vbNo);
    click(again.mnuExit);
    EXPECT_TRUE(again.isLoaded());
    host.expectMsgBox("Want to Exit Program?", vbYes);
    click(again.mnuExit);
    expectEnded(again);
    EXPECT_FALSE(prog().hasUserComponent());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                     "WHERE LogOutDate IS NULL"),
              0);
}

TEST_F(MainWindowTest, TheIdleLockCountsAndLogsOffAtTheSitesLimit)
{
    struct Case {
        const char* minutes;
        double idle;
        bool logsOff;
    };
    // The limit is in minutes, so "5" means 300 seconds. Idle time is rounded before comparing:
    // 299.4 gives 299 and stays, while 299.6 gives 300 and logs off. "0", "x" and "-1" never log
    // off, even at 100000 seconds.
    const Case cases[] = {
        {"0", 100000, false}, {"5", 299.4, false},  {"5", 299.6, true},
        {"5", 302, true},     {"x", 100000, false}, {"-1", 100000, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minutes) + " " + std::to_string(c.idle));
        restart(first);
        first = false;
        frmMain& w = startAsAdmin();
        ASSERT_TRUE(w.tmrIdle.Enabled());
        department::siteRecord().IdleLockMinutes = c.minutes;
        const QString before = w.lblCaption.Caption();
        const qlonglong row = shared::loginSession().LogSequence;
        setIdle(c.idle);
        // A log-off raises the log-in dialog during the tick, so its answer is queued first.
        if (c.logsOff)
            expectLogIn(hospital::demo::TechnologistCode, "tech");
        tick(w.tmrIdle);
        // Fails if a queued log-in was not used, or if something unexpected was shown.
        host.verify();
        if (c.logsOff) {
            EXPECT_NE(shared::loginSession().LogSequence, row);
            EXPECT_TRUE(w.tmrIdle.Enabled()) << "the new log-in switches the timers on again";
        } else {
            EXPECT_EQ(shared::loginSession().LogSequence, row);
        }
        // Only with a working limit does the caption show the rounded idle seconds in the locale's
        // format, for example 302 or 300. Otherwise the caption keeps what it showed before the
        // tick.
        if (QString(c.minutes) == "5")
            EXPECT_EQ(w.lblCaption.Caption(), QLocale().toString(qlonglong(std::llround(c.idle))));
        else
            EXPECT_EQ(w.lblCaption.Caption(), before);
    }
}

TEST_F(MainWindowTest, AnIdleLogOffThatIsNotCompletedEndsTheProgram)
{
    frmMain& w = startAsAdmin();
    // One minute against 60 idle seconds forces a log-off. Escaping the log-in dialog does not
    // return to the old session but ends the program.
    department::siteRecord().IdleLockMinutes = "1";
    setIdle(60);
    host.expectModal<frmUserLogin>([](frmUserLogin& login) { pressKey(login, vbKeyEscape); });
    tick(w.tmrIdle);
    expectEnded(w);
}

TEST_F(MainWindowTest, TheLockWindowsButtons)
{
    // "&Unlock" and "&Login / Log Out" log off and in again and leave the lock window closed.
    for (bool unlock : {true, false}) {
        SCOPED_TRACE(unlock ? "Unlock" : "Login / Log Out");
        // The first pass restarts with true, as the other looping tests do.
        restart(unlock);
        frmMain& w = startAsAdmin();
        const qlonglong row = shared::loginSession().LogSequence;
        host.expectModal<frmStandBy>([this, unlock](frmStandBy& lock) {
            EXPECT_EQ(lock.lblUser.Caption(), "Current User Initials: SA");
            // The menu item shows the lock window owned by the main window, with the idle timer
            // already stopped.
            EXPECT_EQ(lock.owner(), &form<frmMain>());
            EXPECT_FALSE(form<frmMain>().tmrIdle.Enabled()) << "the menu item stops the timers";
            expectLogIn(hospital::demo::TechnologistCode, "tech");
            click(unlock ? lock.cmdOk : lock.cmdChangeUser);
            EXPECT_FALSE(lock.isLoaded());
        });
        click(w.mnuLock);
        EXPECT_FALSE(w.ProgramEnded());
        // Either button leads to a new log-in as TEC001 with a new session sequence. The timers
        // come back on and the menu item is left unchecked.
        EXPECT_EQ(prog().UserComponent().employeecode, "TEC001");
        EXPECT_NE(shared::loginSession().LogSequence, row);
        EXPECT_TRUE(w.tmrIdle.Enabled());
        EXPECT_FALSE(w.mnuLock.Checked());
    }
}

TEST_F(MainWindowTest, ExitProgramFromTheLockWindowEndsAtOnceWithoutAQuestion)
{
    frmMain& w = startAsAdmin();
    host.expectModal<frmStandBy>([](frmStandBy& lock) {
        // Opened from Ctrl+Shift+L, the lock window has no owner and the idle timer keeps running.
        // Its close box does not unload it.
        EXPECT_EQ(lock.owner(), nullptr);
        closeBox(lock);
        EXPECT_TRUE(lock.isLoaded()) << "only its buttons leave the lock window";
        EXPECT_TRUE(form<frmMain>().tmrIdle.Enabled()) << "Ctrl+Shift+L leaves the timers on";
        click(lock.cmdExit);
    });
    pressKey(w, vbKeyL, vbCtrlMask | vbShiftMask);
    // cmdExit ends the program at once: it ends exactly once and no message box is shown.
    EXPECT_TRUE(w.ProgramEnded());
    EXPECT_EQ(m_ends, 1);
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(MainWindowTest, TheIdleLockCanLogOffWhileTheLockWindowIsOpen)
{
    frmMain& w = startAsAdmin();
    department::siteRecord().IdleLockMinutes = "2";
    setIdle(120);
    // The idle tick fires while the lock window is still open. It logs on TEC001 without closing
    // the lock window, whose Change User then logs ADMIN back in.
    host.expectModal<frmStandBy>([this, &w](frmStandBy& lock) {
        expectLogIn(hospital::demo::TechnologistCode, "tech");
        tick(w.tmrIdle);
        EXPECT_EQ(prog().UserComponent().employeecode, "TEC001");
        EXPECT_TRUE(lock.isLoaded());
        expectAdmin();
        click(lock.cmdChangeUser);
    });
    pressKey(w, vbKeyL, vbCtrlMask | vbShiftMask);
    EXPECT_EQ(prog().UserComponent().employeecode, "ADMIN");
}

TEST_F(MainWindowTest, ReceivableEntryOpensTheBilledPatientSearchForRightsAOrS)
{
    frmMain& w = startAsAdmin();
    w.cmdMain_Click(2); // the maintenance panel
    // The administrator passes on the first click. After that the loop rewrites the
    // administrator's rights letters before each click, with no new log-in, so the letters are
    // read at the moment of the click.
    EXPECT_TRUE(w.cmdReceivableEntry.Enabled());
    host.expectModal<billing::receivables::frmReceivableSearch>(
        [](billing::receivables::frmReceivableSearch& s) { click(s.cmdClose); });
    click(w.cmdReceivableEntry);

    const struct {
        const char* letters;
        bool opens;
    } cases[] = {{"S", true}, {"A", true}, {"", false}, {"X", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        conn().execute("UPDATE PASSWORD..tbPasswordMain SET RightsLetters = ? WHERE EmployeeID = ?",
                       {QString(c.letters), hospital::demo::AdminCode});
        if (c.opens)
            host.expectModal<billing::receivables::frmReceivableSearch>(
                [](billing::receivables::frmReceivableSearch& s) { click(s.cmdClose); });
        else
            host.expectMsgBox("Unauthorized Access.")
                .title("Raraderizi Vozevuv Uderav")
                .icon(MsgIcon::Critical);
        click(w.cmdReceivableEntry);
    }
}

} // namespace
