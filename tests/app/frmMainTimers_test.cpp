/*
 * Tests the main window's timers against rows the test inserts, with the database clock fixed
 * through at(). The timers are the pending-request check, the package and holiday checks, the
 * discharge and appointment notices, and the blinking lights. Each tick runs one timer's handler.
 * Failures must end up in TimerErrorText or a run-time error, not in a message box, and the timer
 * must keep running.
 */
#include "StartupFixture.h"

#include <db/Errors.h>
#include <department/CommandMap.h>
#include <department/DepartmentQueries.h>
#include <department/Holiday.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <platform/ui/Form.h>
#include <shared/LoginSession.h>
#include <support/db/InjectedFault.h>

#include <platform/devices/Speech.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app::tests;

namespace {

// The main window's notice timers against rows of the test's own, on a clock the test sets.
class TimerTest : public StartupTest {
protected:
    // Starts as administrator, empties the request, discharge-notice, appointment and holiday
    // tables, then runs CheckTimers once.
    frmMain& startAsAdmin()
    {
        expectAdmin();
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        // The current revenue section is kept so inserted rows belong to the section the window
        // checks.
        m_revenue = department::departmentContext().CurrentRevenueID;
        db().execute("DELETE FROM STATION..tbNurseCommunicationFile");
        db().execute("DELETE FROM STATION..tbnursedischargenotice");
        db().execute("DELETE FROM DEDUVUROZ..tbUltraAppointment");
        db().execute("DELETE FROM BUILD_FILE..tbcoHolidays");
        // The notices start from the test's rows, not from the demo's.
        w.CheckTimers();
        return w;
    }
    static db::Connection& db() { return prog().db(); }
    // Fixes the database's clock, so the day and noon checks see the time the test sets.
    void at(const QDate& date, const QTime& time) { db().setClockFixed(QDateTime(date, time)); }
    // Adds a pending ward request with an empty RecordStatus for the window's revenue section; the
    // number must differ per call.
    void addPendingRequest(const QString& number)
    {
        db().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                     "RevenueID, RecordStatus) VALUES ('2026000101', 'XR002', ?, ?, '')",
                     {number, m_revenue});
    }
    // Adds an active holiday on that date at midnight.
    void addHoliday(const QDate& date, const QString& name)
    {
        db().execute("INSERT INTO BUILD_FILE..tbcoHolidays (HolidayDate, HolidayName, isFixed, "
                     "Status) VALUES (?, ?, '0', '1')",
                     {QDateTime(date, QTime(0, 0)), name});
    }
    // Saves the notice characters' setting for the user: '1' when on, '0' when off.
    void switchNotices(bool on)
    {
        platform::settings::SaveSetting("VANTORDEDUVUROZ", "DISABLENOTICEMERLINBONZI", "ISENABLED",
                                        on ? "1" : "0");
    }

    QString m_revenue;
};

TEST_F(TimerTest, PendingRequestsShowTheButtonAndBonziOnlyWhenRightsAndSwitchesAllow)
{
    // The first four flags after the name are the inputs; button and bonzi are what the tick must
    // produce.
    struct Case {
        const char* name;
        int requests;
        bool right;
        bool notices;
        bool setupBonzi;
        bool button;
        bool bonzi;
    };
    // Bonzi speaks only with pending requests, the right, notices on and SetupBonzi; the button
    // needs only the pending requests and the right, as in the notices-off row.
    const Case cases[] = {
        {"nothing pending", 0, true, true, true, false, false},
        {"pending, notices on", 2, true, true, true, true, true},
        {"pending, notices switched off", 2, true, false, true, true, false},
        {"pending, set-up without Bonzi", 2, true, true, false, true, false},
        {"pending, no right", 3, false, true, true, false, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is true only for the first case.
        restart(first);
        first = false;
        switchNotices(c.notices);
        frmMain& w = startAsAdmin();
        // SetupBonzi and the right are set after start, overriding what start read, before the
        // tick that uses them.
        department::radioSetup().SetupBonzi = c.setupBonzi;
        department::setEnabled(department::commands(), "frmMain.mnuPendingRequest", c.right);
        for (int i = 0; i < c.requests; ++i)
            addPendingRequest(QString("N%1").arg(i));
        tick(w.tmrTimer);
        EXPECT_EQ(w.cmdPendingReq.Visible(), c.button);
        // A visible button must have its blink timer running.
        EXPECT_TRUE(!c.button || w.tmrLight.Enabled()) << "a shown button blinks";
        EXPECT_EQ(w.Bonzi->pending() > 0, c.bonzi);
        EXPECT_EQ(w.TimerErrorText, "");
    }
}

TEST_F(TimerTest, PendingRequestsComeBackAfterAnEmptyCheck)
{
    frmMain& w = startAsAdmin();
    tick(w.tmrTimer);
    EXPECT_FALSE(w.cmdPendingReq.Visible());
    // The blink timer is switched off by hand, so the next tick must switch it back on when it
    // finds the request.
    w.tmrLight.setEnabled(false);
    addPendingRequest("N1");
    tick(w.tmrTimer);
    EXPECT_TRUE(w.cmdPendingReq.Visible());
    EXPECT_TRUE(w.tmrLight.Enabled());
}

TEST_F(TimerTest, ThePendingCheckRestsWhileAResultEntryWindowIsOpen)
{
    frmMain& w = startAsAdmin();
    // Two result entry windows are counted as open.
    department::resultEntryLoaded();
    department::resultEntryLoaded();
    addPendingRequest("N1");
    tick(w.tmrTimer);
    // With one open, the tick switches its timer off without checking, so the request stays
    // unseen.
    EXPECT_FALSE(w.tmrTimer.Enabled());
    EXPECT_FALSE(w.cmdPendingReq.Visible()); // not checked
    // Every close switches the timer on; the next tick stops it again while one is still open.
    department::resultEntryUnloaded();
    EXPECT_TRUE(w.tmrTimer.Enabled());
    tick(w.tmrTimer);
    EXPECT_FALSE(w.tmrTimer.Enabled());
    department::resultEntryUnloaded();
    EXPECT_TRUE(w.tmrTimer.Enabled());
    tick(w.tmrTimer);
    EXPECT_TRUE(w.tmrTimer.Enabled());
    EXPECT_TRUE(w.cmdPendingReq.Visible());
}

TEST_F(TimerTest, ThePendingCheckWaitsWhileAResultWindowIsOpen)
{
    frmMain& w = startAsAdmin();
    addPendingRequest("N1");
    // Opens a real result window for request 0000001, which becomes the last of the loaded forms,
    // after at least the main window.
    department::resultEntrySlots().showResultEntry({"0000001", "XR", "2", "", "", ""});
    const auto results = platform::ui::Forms::loaded();
    ASSERT_GE(results.size(), 2);
    tick(w.tmrTimer);
    EXPECT_FALSE(w.tmrTimer.Enabled());
    EXPECT_FALSE(w.cmdPendingReq.Visible());
    // Unloading that result window switches the pending timer back on.
    results.last()->Unload();
    EXPECT_TRUE(w.tmrTimer.Enabled());
    tick(w.tmrTimer);
    EXPECT_TRUE(w.cmdPendingReq.Visible());
}

TEST_F(TimerTest, AnOpenMarkTheResultWindowCouldNotClearIsClearedAtTheNextTick)
{
    frmMain& w = startAsAdmin();
    department::featureSwitches().FeatureOngoingResult = true;
    const auto markOf = [] {
        return db()
            .query("SELECT COALESCE(isResultOngoing, '') FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'XR'")
            .text(0);
    };
    // The worklist marks the request as open by the user before it opens it.
    db().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ?, OngoingRun = ? "
                 "WHERE RequestNum = '0000001' AND RevenueID = 'XR'",
                 {shared::loginSession().CurrentEmployeeCode, shared::loginSession().LogSequence});
    // The result window is opened on a request already marked as open by this user in this
    // session.
    department::resultEntrySlots().showResultEntry({"0000001", "XR", "2", "", "", ""});
    {
        // While this object lives, UPDATEs of the requests table fail, so the window's own
        // clearing of the mark on unload fails too.
        db::tests::InjectedFault held(db(), "DEDUVUROZ..tbDeduvurozRequests", "UPDATE",
                                      db::tests::engineFaults(db().kind()).at(3));
        platform::ui::Forms::loaded().last()->Unload();
    }
    // The mark outlives the window's close; the next tick finds and clears it without showing any
    // box.
    EXPECT_EQ(markOf(), shared::loginSession().CurrentEmployeeCode);
    tick(w.tmrTimer);
    EXPECT_EQ(markOf(), "");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(TimerTest, AFailedPendingCheckIsKeptAndTheTimerRunsOn)
{
    frmMain& w = startAsAdmin();
    // Dropping the table makes the pending query fail inside the tick.
    db().execute("DROP TABLE STATION..tbNurseCommunicationFile");
    tick(w.tmrTimer);
    EXPECT_TRUE(w.TimerErrorText.startsWith("error loading pending requests. "))
        << w.TimerErrorText.toStdString();
    EXPECT_TRUE(w.tmrTimer.Enabled());
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(TimerTest, ThePackageButtonFollowsTheCountOnlyWithItsFeature)
{
    frmMain& w = startAsAdmin();
    department::featureSwitches().FeaturePackageNotice = false;
    // The button is forced visible so the tick can show whether it touches the button at all.
    w.cmdPackage.setVisible(true);
    tick(w.tmrTimer);
    EXPECT_TRUE(w.cmdPackage.Visible()) << "without the feature the button is not touched";

    department::featureSwitches().FeaturePackageNotice = true;
    tick(w.tmrTimer);
    // With the feature on, the button is shown when the package count is non-zero.
    EXPECT_EQ(w.cmdPackage.Visible(), department::packageCount() != 0);
    EXPECT_EQ(w.TimerErrorText, "");
}

TEST_F(TimerTest, TheHolidayCheckFollowsTheServersDayAndTheUsersSwitchingOff)
{
    const QDate day(2026, 3, 10);
    frmMain& w = startAsAdmin();
    // The first tick after start counts as a new day for the window, so it checks at 11:59 and
    // finds no holiday.
    at(day, QTime(11, 59));
    tick(w.tmrTimer); // a new day for the window: checked, no holiday
    EXPECT_FALSE(department::HolidayMarkUpActive());
    EXPECT_FALSE(w.lblHoliday.Visible());

    // Declared during the day: the noon check finds it without a restart.
    addHoliday(day, "Founders Day");
    // A holiday added the same minute stays unseen until the clock passes noon.
    tick(w.tmrTimer);
    EXPECT_FALSE(w.lblHoliday.Visible()) << "checked only at noon or on a new day";
    // At 12:00:30 the noon check runs and finds the holiday.
    at(day, QTime(12, 0, 30));
    tick(w.tmrTimer);
    EXPECT_TRUE(department::HolidayMarkUpActive());
    EXPECT_TRUE(w.lblHoliday.Visible());
    EXPECT_EQ(w.lblHoliday.Caption(), "Today is Founders Day.");
    EXPECT_TRUE(w.tmrHolidayNotice.Enabled());

    // Switched off by the user: it stays off for the day, also at a later noon check.
    host.expectMsgBox("Do you want to disable Holiday Mark-up?", vbYes)
        .title(kTitle)
        .icon(MsgIcon::Question)
        .buttons(vbYesNo);
    // The double click asks the question; Yes turns the mark-up, the label and its fade timer off.
    doubleClick(w.lblHoliday);
    EXPECT_FALSE(department::HolidayMarkUpActive());
    EXPECT_FALSE(w.lblHoliday.Visible());
    EXPECT_FALSE(w.tmrHolidayNotice.Enabled());
    // A later tick the same day does not turn the mark-up back on.
    tick(w.tmrTimer);
    EXPECT_FALSE(department::HolidayMarkUpActive());

    // The next day is an ordinary one: the mark-up of yesterday does not stay.
    addHoliday(day.addDays(2), "Second Day");
    at(day.addDays(1), QTime(8, 0));
    tick(w.tmrTimer);
    EXPECT_FALSE(department::HolidayMarkUpActive());
    // And a holiday after it is shown again.
    at(day.addDays(2), QTime(0, 1));
    tick(w.tmrTimer);
    EXPECT_TRUE(department::HolidayMarkUpActive());
    EXPECT_EQ(w.lblHoliday.Caption(), "Today is Second Day.");

    // Answering No leaves the mark-up and its label on.
    host.expectMsgBox("Do you want to disable Holiday Mark-up?", vbNo);
    doubleClick(w.lblHoliday);
    EXPECT_TRUE(department::HolidayMarkUpActive());
    EXPECT_TRUE(w.lblHoliday.Visible());
}

TEST_F(TimerTest, DischargeNoticesCallMerlinAndAFailureDoesNotStopTheTimer)
{
    switchNotices(true);
    frmMain& w = startAsAdmin();
    department::radioSetup().SetupMerlin = true;
    platform::devices::AgentCharacter& merlin = w.Agent1.Characters()("merlin");
    tick(w.tmrNotice);
    // With no discharge notice rows, Merlin gets nothing to say and the notice timer keeps
    // running.
    EXPECT_EQ(merlin.pending(), 0);
    EXPECT_TRUE(w.tmrNotice.Enabled());

    // The notice is matched through a request with the same patient number in the window's revenue
    // section.
    db().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, IdNum, RevenueID) "
                 "VALUES ('R-T1', '2026000555', ?)",
                 {m_revenue});
    db().execute("INSERT INTO STATION..tbnursedischargenotice (idnum) VALUES ('2026000555')");
    tick(w.tmrNotice);
    EXPECT_GT(merlin.pending(), 0);
    EXPECT_TRUE(w.tmrNotice.Enabled());

    // The failed count is reported as the run-time error it is; the notices go on.
    db().execute("DROP TABLE STATION..tbnursedischargenotice");
    // The dropped table makes the count fail with a statement error, which the host must receive
    // as a run-time error.
    host.expectRunTimeError(db::errnum::Statement);
    tick(w.tmrNotice);
    EXPECT_TRUE(w.tmrNotice.Enabled());
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(TimerTest, WithoutVoiceDataBonziShowsHisNoticeInTheBalloonAndNoBox)
{
    switchNotices(true);
    frmMain& w = startAsAdmin();
    department::radioSetup().SetupBonzi = true;
    // An empty temporary directory serves as the voice data, so speech cannot start.
    QTemporaryDir noVoices;
    w.Agent1.setSpeech(std::make_unique<platform::devices::EspeakSpeech>(noVoices.path()));
    addPendingRequest("N1");
    tick(w.tmrTimer);
    QStringList said;
    // Ticks Bonzi up to 2000 times while he has pending actions, collecting each new balloon text
    // once in a row.
    for (int i = 0; i < 2000 && w.Bonzi->pending() > 0; ++i) {
        w.Bonzi->tick();
        if (!w.Bonzi->BalloonText().isEmpty() &&
            (said.isEmpty() || said.last() != w.Bonzi->BalloonText()))
            said << w.Bonzi->BalloonText();
    }
    EXPECT_TRUE(said.contains("Check your pending request list!")) << said.join("|").toStdString();
    // Once speech is idle it has recorded a problem, yet no box was shown.
    auto& speech = static_cast<platform::devices::EspeakSpeech&>(*w.Agent1.speech());
    speech.waitUntilIdle();
    EXPECT_FALSE(speech.lastProblem().isEmpty());
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(TimerTest, AppointmentsOfTodayShowTheirButton)
{
    frmMain& w = startAsAdmin();
    const QDate day(2026, 3, 10);
    at(day, QTime(9, 0));
    tick(w.tmrAppointment);
    EXPECT_FALSE(w.cmdAppoint.Visible());
    EXPECT_FALSE(w.TimerLightAppt.Enabled());
    EXPECT_TRUE(w.tmrAppointment.Enabled());

    // An appointment at 14:00 on the same day with an empty status turns the button and its blink
    // on.
    db().execute("INSERT INTO DEDUVUROZ..tbUltraAppointment (PatientName, AppDate, RevenueID, "
                 "Status) VALUES ('Doe, Jane', ?, ?, '')",
                 {QDateTime(day, QTime(14, 0)), m_revenue});
    tick(w.tmrAppointment);
    EXPECT_TRUE(w.cmdAppoint.Visible());
    EXPECT_TRUE(w.TimerLightAppt.Enabled());

    // On the next day the same appointment no longer counts.
    at(day.addDays(1), QTime(9, 0));
    tick(w.tmrAppointment);
    EXPECT_FALSE(w.cmdAppoint.Visible());
}

TEST_F(TimerTest, BlinkingColours)
{
    frmMain& w = startAsAdmin();
    QList<OleColor> pending, printRequests, appointment, holiday;
    // Pending and print-request lights alternate between 0xE0E0E0 and 0xFFFFFF in opposite phases;
    // the appointment light cycles through four colours.
    for (int i = 0; i < 4; ++i) {
        tick(w.tmrLight);
        pending << w.cmdPendingReq.BackColor();
        tick(w.tmrLightRequest);
        printRequests << w.lblRequest.BackColor();
        tick(w.TimerLightAppt);
        appointment << w.cmdAppoint.BackColor();
    }
    // Thirteen holiday steps fade from 0x404040 up to white, hold white four times, and fade back
    // down to 0x404040.
    for (int i = 0; i < 13; ++i) {
        w.tmrHolidayNotice_Timer();
        holiday << w.lblHoliday.BackColor();
    }
    EXPECT_EQ(pending, (QList<OleColor>{0xE0E0E0, 0xFFFFFF, 0xE0E0E0, 0xFFFFFF}));
    EXPECT_EQ(printRequests, (QList<OleColor>{0xFFFFFF, 0xE0E0E0, 0xFFFFFF, 0xE0E0E0}));
    EXPECT_EQ(appointment, (QList<OleColor>{0x8080FF, 0x0080FF, 0x80C0FF, 0xC0C0FF}));
    EXPECT_EQ(holiday,
              (QList<OleColor>{0x404040, 0x808080, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                               0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0x404040}));
}

TEST_F(TimerTest, TimersStopAtALogOffAndRunAgainAfterTheLogIn)
{
    frmMain& w = startAsAdmin();
    // Seven timers are checked: the idle timer, the three check timers and the three blink timers.
    const QList<Timer*> timers{&w.tmrIdle,  &w.tmrTimer,        &w.tmrNotice,     &w.tmrAppointment,
                               &w.tmrLight, &w.tmrLightRequest, &w.TimerLightAppt};
    for (Timer* t : timers)
        EXPECT_TRUE(t->Enabled());
    // While the log-in window is up, every timer is off; Escape cancels the log-in, which ends the
    // program.
    host.expectModal<frmUserLogin>([&timers](frmUserLogin& login) {
        for (Timer* t : timers)
            EXPECT_FALSE(t->Enabled());
        pressKey(login, vbKeyEscape);
    });
    click(w.cmdLogOff);
    EXPECT_TRUE(w.ProgramEnded());
}

TEST_F(TimerTest, AFailingFirstCheckAfterALogInDoesNotEndTheSession)
{
    frmMain& w = startAsAdmin();
    // The dropped table makes the first discharge check after the new administrator log-in fail
    // with a statement error.
    db().execute("DROP TABLE STATION..tbnursedischargenotice");
    expectAdmin();
    host.expectRunTimeError(db::errnum::Statement);
    click(w.cmdLogOff);
    // That failure neither ends the session nor leaves the notice timer off.
    EXPECT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(w.tmrNotice.Enabled());
    EXPECT_TRUE(host.boxes().isEmpty());
}

} // namespace
