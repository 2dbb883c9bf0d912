/*
 * Tests of the main window's start-up, log-in, log-off and exit, all run through the StartupTest
 * fixture. Each test first prepares the data with onFile or setFeature, and queues the dialogs it
 * expects through expectAdmin, expectLogIn, host.expectModal and host.expectMsgBox. Only then does
 * it call start(), click or pressKey. A queued answer must exist before the action that shows its
 * dialog. The checks read the window's controls, the shared hospital components and the
 * tbDeduvuroz_UserLogin rows. Tests that loop over cases call restart with true only for the first
 * element, so each case starts a fresh run.
 */
#include "StartupFixture.h"

#include <app/frmStandBy.h>
#include <department/SiteRecord.h>
#include <platform/system/Environment.h>
#include <security/frmSetup.h>

#include <gtest/gtest.h>

using namespace app::tests;
using app::frmStandBy;

namespace {

// The plain administrator start-up. The window loads, no end is counted and the rights enable the
// main buttons. Every shared component points at the one connection object, compared by address.
TEST_F(StartupTest, AdministratorStartsTheProgramAndGetsTheMainWindowReady)
{
    expectAdmin();
    frmMain& w = start();

    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(m_ends, 0);
    // The caption is the fixed title text, then " : " and the current section name, then the build
    // text; the unified-sections test below checks the form without the section.
    EXPECT_EQ(w.Caption(), "Diagnostic Imaging - Demo General Hospital : " +
                               department::departmentContext().CurrentSectionName + " v.6.2.408");
    EXPECT_TRUE(department::departmentContext().CurrentSectionName.endsWith("SECTION"));
    EXPECT_EQ(w.lblUser.Caption(), "SA");
    EXPECT_TRUE(w.lblDate.Caption().startsWith(" Today is "));
    EXPECT_EQ(prog().db().CommandTimeout(), 120);
    EXPECT_EQ(shared::mainState().LoginEmployeeCode, "ADMIN");
    // The administrator holds every right on a workstation without an access row.
    EXPECT_EQ(w.cmdMain(1).Caption(), "Request");
    EXPECT_TRUE(w.cmdMain(1).Enabled());
    EXPECT_EQ(w.cmdMain(0).Caption(), "Results");
    // The rights enable these.
    EXPECT_EQ(enabledByRights("btnAssessment"), true);
    EXPECT_EQ(enabledByRights("btnCancellation"), true);
    EXPECT_EQ(enabledByRights("mnuCancelResult"), true);
    EXPECT_TRUE(w.btnAssessment.Enabled());
    EXPECT_TRUE(w.btnCancellation.Enabled());
    EXPECT_TRUE(w.mnuCancelResult.Enabled());

    // Each component is compared by pointer, so a component given an equal but separate connection
    // would fail here.
    const shared::HospitalComponents& c = shared::hospitalComponents();
    db::Connection* conn = &prog().db();
    EXPECT_EQ(c.SupplyListComponent->connection(), conn);
    EXPECT_EQ(c.StockCardComponent->connection(), conn);
    EXPECT_EQ(c.LookupComponent->InitConnection(), conn);
    EXPECT_EQ(c.PatientIndexComponent->connection(), conn);
    EXPECT_EQ(c.DiagnosisCodeComponent->ActiveConnection(), conn);
    EXPECT_EQ(c.MasterFilePicker->Connection(), conn);
    EXPECT_EQ(c.VantorComponent->VANTORUser, &prog().UserComponent());
    // The second-login component is reached both from hospitalComponents and from actingUser, and
    // the two must be the same object.
    EXPECT_EQ(security::actingUser().SecondLogin, c.SecondLoginComponent.get());
    EXPECT_EQ(c.SecondLoginComponent->connection(), conn);
    EXPECT_TRUE(w.Agent1.Characters().contains("merlin"));
    ASSERT_NE(w.Bonzi, nullptr);
    // host.boxes() must be empty when this start-up ends.
    EXPECT_TRUE(host.boxes().isEmpty());
}

// earlier is the highest LogSequence so far, and 0 on an empty table through COALESCE. For
// example, if earlier is 7, exactly one row 8 must follow, for ADMIN with Remarks "LogIn:" and an
// open LogOutDate, and the session must remember 8.
TEST_F(StartupTest, AStartUpWritesOneLogInRow)
{
    // The demo's earlier log-ins are all closed.
    const qlonglong earlier =
        scalar("SELECT COALESCE(MAX(LogSequence), 0) FROM DEDUVUROZ..tbDeduvuroz_UserLogin");
    expectAdmin();
    start();

    db::Recordset rows = prog().db().query("SELECT LogSequence, EmployeeID, Remarks, LogOutDate "
                                           "FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                                           "WHERE LogSequence > ? ORDER BY LogSequence",
                                           {earlier});
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.integer(0), earlier + 1);
    EXPECT_EQ(rows.text(1), "ADMIN");
    EXPECT_EQ(rows.text(2), "LogIn:");
    EXPECT_TRUE(rows.isNull(3));
    EXPECT_EQ(shared::loginSession().LogSequence, earlier + 1);
    EXPECT_EQ(shared::loginSession().CurrentEmployeeCode, "ADMIN");
}

// Two earlier runs are written through the log-in procedure. One is stamped with this computer's
// name and marks request 0000001 as ongoing; the other is stamped with another workstation and
// marks 0000002. After the start-up only the mark tied to this workstation's run is cleared.
TEST_F(StartupTest, ALogInFreesTheRequestsTheUsersEndedRunLeftOpen)
{
    // The administrator's earlier run at this workstation ended without closing its result
    // window (a crash); his run at another workstation still goes on.
    onFile([](db::Connection& c) {
        // run returns the LogSequence in the first column of the procedure's result, then moves
        // that row to the given workstation.
        const auto run = [&](const QString& workstation) {
            const qlonglong sequence = c.call("DEDUVUROZ", "SP_Deduvuroz_UserLogin",
                                              {"", hospital::demo::AdminCode, "LogIn:", "", ""})
                                           .integer(0);
            c.execute("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET Workstation = ? "
                      "WHERE LogSequence = ?",
                      {workstation, sequence});
            return sequence;
        };
        const qlonglong crashed = run(platform::system::computerName());
        const qlonglong elsewhere = run("ANOTHER-WORKSTATION");
        for (const auto& [request, sequence] :
             {std::pair{"0000001", crashed}, std::pair{"0000002", elsewhere}})
            c.execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ?, "
                      "OngoingRun = ? WHERE RequestNum = ? AND RevenueID = 'CT'",
                      {hospital::demo::AdminCode, sequence, request});
    });
    expectAdmin();
    start();
    const auto mark = [](const char* request) {
        return prog()
            .db()
            .query("SELECT COALESCE(isResultOngoing, '') FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = ? AND RevenueID = 'CT'",
                   {request})
            .text(0);
    };
    EXPECT_EQ(mark("0000001"), "");
    // The run at the other workstation still owns its request, so its mark stays.
    EXPECT_EQ(mark("0000002"), hospital::demo::AdminCode);
}

// aliveAt reads AliveDate from this run's own log-in row, found by the session's LogSequence.
TEST_F(StartupTest, TheRunningProgramShowsItIsAliveOnItsLogInRowAtAnInterval)
{
    expectAdmin();
    frmMain& w = start();
    db::Connection& conn = prog().db();
    const qlonglong run = shared::loginSession().LogSequence;
    const auto aliveAt = [&] {
        return conn
            .query("SELECT AliveDate FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {run})
            .dateTime(0);
    };
    EXPECT_TRUE(aliveAt().isValid()); // shown at the log-in
    EXPECT_TRUE(w.tmrAlive.running());
    // Interval is in milliseconds, so AliveTouchSeconds becomes AliveTouchSeconds * 1000.
    EXPECT_EQ(w.tmrAlive.Interval(), shared::AliveTouchSeconds * 1000);

    // Every interval, also while the screen is locked (the notice timers rest then).
    const QDateTime later(QDate(2026, 12, 12), QTime(10, 1));
    // The connection's clock is fixed so that the AliveDate a tick writes can be compared exactly.
    conn.setClockFixed(later);
    // SetTimers(false) rests the notice timers, as the locked screen does, and the alive touch
    // must still happen.
    w.SetTimers(false);
    tick(w.tmrAlive);
    EXPECT_EQ(aliveAt(), later);

    // A failed touch says nothing: the next one tries again.
    const QDateTime failed = later.addSecs(60);
    conn.setClockFixed(failed);
    // The trigger aborts every UPDATE on the log-in table, so the next tick's touch fails.
    // AliveDate must stay at later and no box may appear.
    conn.executeScript("CREATE TRIGGER DEDUVUROZ..trgRefuseTouch BEFORE UPDATE ON "
                       "DEDUVUROZ..tbDeduvuroz_UserLogin BEGIN "
                       "SELECT RAISE(ABORT, 'the disk is full'); END;");
    tick(w.tmrAlive);
    conn.executeScript("DROP TRIGGER DEDUVUROZ..trgRefuseTouch;");
    EXPECT_EQ(aliveAt(), later);
    // With the trigger gone, the next tick writes the clock's time, 60 seconds after later.
    tick(w.tmrAlive);
    EXPECT_EQ(aliveAt(), failed);
    EXPECT_TRUE(host.boxes().isEmpty());
}

// Escape on the log-in window ends the run before anything is built: no user component, no supply
// list component, and the count of log-in rows is unchanged.
TEST_F(StartupTest, CancelOfTheLogInEndsTheProgramBeforeAnyOtherStep)
{
    const qlonglong logIns = scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin");
    host.expectModal<frmUserLogin>([](frmUserLogin& w) { pressKey(w, vbKeyEscape); });
    frmMain& w = start();

    expectEnded(w);
    EXPECT_FALSE(prog().hasUserComponent());
    EXPECT_EQ(shared::hospitalComponents().SupplyListComponent, nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin"), logIns);
}

TEST_F(StartupTest, LogOffClosesTheRowAndANewLogInGetsItsOwnRightsAndComponents)
{
    expectAdmin();
    frmMain& w = start();
    const qlonglong adminRow = shared::loginSession().LogSequence;
    // A verified code is set on purpose so the log-off can be seen to clear it.
    security::actingUser().VerifiedEmployeeCode = "RAD001";
    // The old user component's address is kept; the new log-in must build a different object.
    components::UserComponent* before = &prog().UserComponent();

    expectLogIn(hospital::demo::TechnologistCode, "tech");
    click(w.cmdLogOff);

    ASSERT_FALSE(w.ProgramEnded());
    components::UserComponent& user = prog().UserComponent();
    EXPECT_NE(&user, before);
    EXPECT_EQ(user.employeecode, "TEC001");
    EXPECT_EQ(security::actingUser().VerifiedEmployeeCode, "");
    const qlonglong techRow = shared::loginSession().LogSequence;
    // The technologist's row is numbered right after the administrator's, so a log-off writes no
    // other row between them.
    EXPECT_EQ(techRow, adminRow + 1);
    // The administrator's row now has a LogOutDate, while the technologist's row stays open.
    EXPECT_EQ(prog()
                  .db()
                  .query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE "
                         "LogSequence = ? AND LogOutDate IS NOT NULL",
                         {adminRow})
                  .integer(0),
              1);
    EXPECT_EQ(prog()
                  .db()
                  .query("SELECT EmployeeID FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE "
                         "LogSequence = ? AND LogOutDate IS NULL",
                         {techRow})
                  .text(0),
              "TEC001");
    // The technologist has right 4 (results) but not 1 (requests).
    EXPECT_EQ(w.cmdMain(1).Caption(), "");
    EXPECT_FALSE(w.cmdMain(1).Enabled());
    EXPECT_EQ(enabledByRights("cmdMain(0)"), true);
    EXPECT_EQ(enabledByRights("btnAssessment"), false);
    EXPECT_EQ(enabledByRights("btnBorrow"), true);
    EXPECT_EQ(w.lblUser.Caption(), "ADG");
    EXPECT_EQ(prog().db().CommandTimeout(), 120);
    // The components work on the new user's connection, not the closed one.
    const shared::HospitalComponents& c = shared::hospitalComponents();
    // After the new log-in, every component must use the new user's SQLConnection.
    db::Connection* conn = &user.SQLConnection();
    EXPECT_EQ(c.SupplyListComponent->connection(), conn);
    EXPECT_EQ(c.StockCardComponent->connection(), conn);
    EXPECT_EQ(c.LookupComponent->InitConnection(), conn);
    EXPECT_EQ(c.PatientIndexComponent->connection(), conn);
    EXPECT_EQ(c.DiagnosisCodeComponent->ActiveConnection(), conn);
    EXPECT_EQ(c.MasterFilePicker->Connection(), conn);
    EXPECT_EQ(c.SecondLoginComponent->connection(), conn);
    EXPECT_EQ(c.VantorComponent->VANTORUser, &user);
}

// Whichever road leads to a log-in, the keyboard starts on the same first control, never
// nowhere (where the first Tab lands on whatever had it before the log-off).
TEST_F(StartupTest, EveryLogInStartsWithTheKeyboardOnTheSameFirstControl)
{
    expectAdmin();
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    // first is the control holding the keyboard after the first start-up; every later road must
    // return there.
    QWidget* first = w.window()->focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(w.ActiveControl(), nullptr);
    EXPECT_EQ(w.ActiveControl()->widget(), first);

    // Each road queues its own administrator log-in before the action that asks for it.
    const struct {
        const char* road;
        std::function<void()> logIn;
    } roads[] = {
        {"Log Off",
         [&] {
             expectAdmin();
             click(w.cmdLogOff);
         }},
        {"Unlock",
         [&] {
             // The lock window answers with a log-in of its own, queued inside its handler, then
             // OK.
             host.expectModal<frmStandBy>([&](frmStandBy& lock) {
                 expectAdmin();
                 click(lock.cmdOk);
             });
             click(w.mnuLock);
         }},
        {"the idle log-off",
         [&] {
             // The idle lock is set to "1" and the idle time raised, so that one tick of tmrIdle
             // logs off and asks for a log-in. The idle time goes back to 0 so the next road is
             // not idle.
             department::siteRecord().IdleLockMinutes = "1";
             setIdle(60);
             expectAdmin();
             tick(w.tmrIdle);
             setIdle(0);
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        // The keyboard was somewhere else when the log-in ended.
        ASSERT_TRUE(focus(w.cmdExit));
        r.logIn();
        ASSERT_FALSE(w.ProgramEnded());
        EXPECT_EQ(w.window()->focusWidget(), first);
        ASSERT_NE(w.ActiveControl(), nullptr);
        EXPECT_EQ(w.ActiveControl()->widget(), first);
    }
}

// Cancelling the log-in that follows a log-off ends the program, and the administrator's row is
// closed.
TEST_F(StartupTest, CancelAfterALogOffEndsTheProgramWithTheRowClosed)
{
    expectAdmin();
    frmMain& w = start();
    const qlonglong row = shared::loginSession().LogSequence;

    host.expectModal<frmUserLogin>([](frmUserLogin& w) { pressKey(w, vbKeyEscape); });
    click(w.cmdLogOff);

    expectEnded(w);
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE "
                             "LogOutDate IS NULL")),
              0);
    // The highest LogSequence is still this run's row, so the cancelled log-in wrote none.
    EXPECT_EQ(scalar(QString("SELECT MAX(LogSequence) FROM DEDUVUROZ..tbDeduvuroz_UserLogin")),
              row);
}

TEST_F(StartupTest, EscapeAsksAndThenClosesTheWindowAndThisRunsRow)
{
    expectAdmin();
    frmMain& w = start();
    // The first Escape is answered No, so the window stays loaded and the program goes on.
    host.expectMsgBox("Want to Exit Program?", vbNo).icon(MsgIcon::Question).buttons(vbYesNo);
    pressKey(w, vbKeyEscape);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.ProgramEnded());

    // The second Escape is answered Yes, which ends the run, drops the user component and closes
    // every open log-in row.
    host.expectMsgBox("Want to Exit Program?", vbYes);
    pressKey(w, vbKeyEscape);
    expectEnded(w);
    EXPECT_FALSE(prog().hasUserComponent());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE "
                     "LogOutDate IS NULL"),
              0);
}

// Each case unregisters one component class and expects its own message before the run ends. Most
// cases name the library as not properly registered; two expect "Error 429"; the master file
// picker expects its own text.
TEST_F(StartupTest, AComponentThatCannotBeCreatedIsNamedAndTheProgramEnds)
{
    using namespace components;
    const struct {
        QString classId;
        QString message;
    } cases[] = {
        {SupplyListComponent::classId(),
         SupplyListComponent::libraryName() + " is not properly registered."},
        {StockCardComponent::classId(),
         StockCardComponent::libraryName() + " is not properly registered."},
        {LookupComponent::classId(),
         LookupComponent::libraryName() + " is not properly registered."},
        {DiagnosisCodeComponent::classId(),
         DiagnosisCodeComponent::libraryName() + " is not properly registered."},
        {SecondLoginComponent::classId(),
         SecondLoginComponent::libraryName() + " is not properly registered."},
        {PatientIndexComponent::classId(), "Error 429"},
        {MasterFilePicker::classId(),
         "Problem in Createing Object " + MasterFilePicker::libraryName()},
        {VantorComponent::classId(), "Error 429"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classId.toStdString());
        // &c == cases is true only for the first element.
        restart(&c == cases);
        {
            // The block ends the unregistration before the next case starts.
            ScopedUnregistration missing(c.classId);
            expectAdmin();
            host.expectMsgBox(c.message).icon(MsgIcon::Information).title("Deduvuroz");
            frmMain& w = start();
            expectEnded(w);
        }
    }
}

TEST_F(StartupTest, TheExternalResultWindowIsCreatedOnlyWhenSwitchedOn)
{
    using components::ExternalResultWindow;
    // The external result window stays unregistered for both runs below.
    components::ScopedUnregistration missing(ExternalResultWindow::classId());
    // With feature 36 at "0" the missing class does no harm, and no external result window exists.
    setFeature(36, "0");
    expectAdmin();
    frmMain& w = start();
    EXPECT_FALSE(w.ProgramEnded());
    EXPECT_EQ(shared::hospitalComponents().ExternalResultWindow, nullptr);
    // The forms and program state of the first run are cleared, and m_ends is zeroed, before the
    // second start.
    Forms::reset();
    shared::resetProgram();

    m_ends = 0;
    setFeature(36, "1");
    expectAdmin();
    host.expectMsgBox(ExternalResultWindow::libraryName() + " is not properly registered. " +
                      "Cannot create the component " + ExternalResultWindow::classId() +
                      ": it is not registered.")
        .icon(MsgIcon::Information);
    // With feature 36 at "1" the missing class is reported and the run ends.
    expectEnded(start());
}

TEST_F(StartupTest, AMissingNoticeCharacterFileEndsTheProgram)
{
    // The program folder becomes a temporary folder holding only one character file under
    // resources, so the other file cannot be found.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("resources");
    QFile::copy(platform::system::programFolder() + "/resources/merlin.acs",
                folder.filePath("resources/merlin.acs"));
    platform::system::setProgramFolder(folder.path());

    expectAdmin();
    host.expectMsgBox("Cannot Find Agent Resources (Merl_Bonz.Acs)").icon(MsgIcon::Information);
    expectEnded(start());
}

TEST_F(StartupTest, AFailedSetUpLoadIsReportedAsProgramSettings)
{
    onFile([](db::Connection& c) {
        // A LoginID that is not a number makes the set-up load fail. The message names the column
        // and the CT department, followed by the "Program Settings" text.
        c.execute("UPDATE DEDUVUROZ..tbRadioSetup SET LoginID = 'maybe'");
    });
    expectAdmin();
    host.expectMsgBox("Type mismatch (column LoginID of the set-up record of CT) Program "
                      "Settings. ")
        .title(kTitle)
        .icon(MsgIcon::Critical);
    expectEnded(start());
}

TEST_F(StartupTest, ADepartmentWithoutSetUpGoesOnOnlyForAUserWhoMaySetItUp)
{
    // A user who may set the department up is shown the set-up window and goes on with what it
    // saved, or with the default switches when he closes it.
    const struct {
        const char* code;
        const char* password;
        bool goesOn;
    } cases[] = {{"ADMIN", "admin", true}, {"CLK001", "clerk", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        restart(&c == cases);
        onFile([](db::Connection& conn) {
            conn.execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
        });
        expectLogIn(c.code, c.password);
        host.expectMsgBox(QString("Please contact IT department.") + platform::runtime::vbCrLf +
                          "Settings for Revenue Code {CT} has not yet been set.")
            .icon(MsgIcon::Information);
        if (c.goesOn) {
            host.expectModal<security::frmSetup>([](security::frmSetup& setup) {
                EXPECT_FALSE(setup.SSTab1.Visible());
                click(setup.Command2);
            });
        } else {
            host.expectMsgBox("System Settings Access Denied.").title(kTitle);
        }
        frmMain& w = start();
        // goesOn decides both results: the run ends exactly when the window is not loaded.
        EXPECT_EQ(w.ProgramEnded(), !c.goesOn);
        EXPECT_EQ(w.isLoaded(), c.goesOn);
    }
}

TEST_F(StartupTest, AnUnreadableSiteRecordIsReportedAndTheStartUpGoesOn)
{
    // A null ClientName is reported, but the start-up continues with the site company as before
    // and an empty SiteCode.
    onFile([](db::Connection& c) {
        c.execute("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = NULL");
    });
    expectAdmin();
    host.expectMsgBox("Institution Information not set. (Invalid use of Null (ClientName) "
                      "LoadHospitalInfo)")
        .icon(MsgIcon::Critical);
    frmMain& w = start();
    EXPECT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(department::siteRecord().SiteCompany, "Demo General Hospital");
    EXPECT_EQ(department::siteRecord().SiteCode, "");
}

TEST_F(StartupTest, FeatureSwitchesShowTheFilmsPanelAndTheVerifyRightsButton)
{
    const struct {
        const char* films;
        const char* verify;
        bool filmsOn;
        bool verifyOn;
    } cases[] = {{"1", "0", true, false}, {"0", "1", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.films);
        restart(&c == cases);
        setFeature(26, c.films);
        setFeature(37, c.verify);
        expectAdmin();
        frmMain& w = start();
        ASSERT_FALSE(w.ProgramEnded());
        for (Control* film :
             std::initializer_list<Control*>{&w.Frame3, &w.btnAdjust, &w.btnWaste, &w.btnFilms,
                                             &w.Label1(1), &w.Label1(2), &w.Label1(8)})
            EXPECT_EQ(film->Visible(), c.filmsOn);
        for (Shape* band : {&w.Shape1, &w.Shape3, &w.Shape5})
            EXPECT_EQ(band->Height(), c.filmsOn ? 4635 : 2925);
        EXPECT_EQ(w.cmdVerifyRights.Visible(), c.verifyOn);
        EXPECT_EQ(w.Label1(12).Visible(), c.verifyOn);
    }
}

TEST_F(StartupTest, TheSiteChoosesTheCaptionsOfTheThreeRequestButtons)
{
    const struct {
        const char* site;
        const char* inRequest;
        const char* charge;
        const char* assessment;
    } cases[] = {
        {"WUBEL", "IPD Request Entry(F4)", "HMO Px Trans (F5)", "CASH Px Trans (F6)"},
        {"ZEL", "IPD Request Entry(F4)", "OUTPATIENT (ER,HMO) (F5)", "CASH Px Trans (F6)"},
        {"QIRO", "InPatient Request (F4)", "OUTPATIENT (ER,HMO) (F5)", "Assessment (F6)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        restart(&c == cases);
        // The site's ClientName alone chooses the three captions of each case.
        onFile([&](db::Connection& conn) {
            conn.execute("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?", {c.site});
        });
        expectAdmin();
        frmMain& w = start();
        EXPECT_EQ(w.btnInRequest.Caption(), c.inRequest);
        EXPECT_EQ(w.cmdCharge.Caption(), c.charge);
        EXPECT_EQ(w.btnAssessment.Caption(), c.assessment);
    }
}

TEST_F(StartupTest, UnifiedSectionsLeaveTheSectionOutOfTheCaption)
{
    onFile([](db::Connection& c) {
        // With UnifiedSections '1', the caption drops the " : section" part.
        c.execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    });
    expectAdmin();
    EXPECT_EQ(start().Caption(), "Diagnostic Imaging - Demo General Hospital v.6.2.408");
}

TEST_F(StartupTest, CancelResultAsksForAnEmployeeWithRight35WithoutTouchingTheSession)
{
    expectAdmin();
    frmMain& w = start();
    components::UserComponent* session = &prog().UserComponent();
    // A refusal closes the dialog and is told over the main window, under the program's title
    // as the main window's other refusals are.
    auto secondLogIn = [this](const QString& code, const QString& password, bool refused) {
        host.expectModal<components::frmSecondLogin>([=, this](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, code);
            type(d.txtPassword, password);
            pressKey(d, vbKeyReturn);
            EXPECT_FALSE(d.isLoaded());
            if (refused)
                host.expectMsgBox("Access Denied!").title(kTitle).icon(MsgIcon::Exclamation);
        });
    };
    // RAD001 holds right 35, so PLogin returns true.
    secondLogIn("RAD001", "radio", false);
    EXPECT_TRUE(w.PLogin());

    // No right 35, and a wrong password: answered alike.
    secondLogIn("CLK001", "clerk", true);
    EXPECT_FALSE(w.PLogin());
    secondLogIn("CLK001", "Clerk", true);
    EXPECT_FALSE(w.PLogin());

    // Escape closes the dialog without a refusal, and PLogin returns false.
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& d) { pressKey(d, vbKeyEscape); });
    EXPECT_FALSE(w.PLogin());

    // None of the second log-ins replaced or changed the running session's user.
    EXPECT_EQ(&prog().UserComponent(), session);
    EXPECT_EQ(prog().UserComponent().employeecode, "ADMIN");
}

TEST_F(StartupTest, ARightsTextIsSplitIntoWholeRightIds)
{
    expectAdmin();
    start();
    const struct {
        const char* rights;
        bool granted;
    } cases[] = {{"12|35|40", true}, {"135|350", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        prog().db().execute("UPDATE DEDUVUROZ..tbRadioUserRights SET EmployeeRights = ? "
                            "WHERE EmployeeID = 'CLK001'",
                            {c.rights});
        EXPECT_EQ(frmMain::GetPRights("CLK001"), c.granted);
    }
    // An employee with no rights row is refused.
    EXPECT_FALSE(frmMain::GetPRights("NOBODY"));
}

TEST_F(StartupTest, APatientIndexThatRefusesTheConnectionEndsTheStartUp)
{
    // Without tbmaster the patient index refuses the connection. The run ends with no master file
    // picker created.
    onFile([](db::Connection& c) { c.execute("DROP TABLE PATIENT_DATA..tbmaster"); });
    expectAdmin();
    host.expectMsgBox("Cannot load patient index.").icon(MsgIcon::Critical);
    expectEnded(start());
    EXPECT_EQ(shared::hospitalComponents().MasterFilePicker, nullptr);
}

TEST_F(StartupTest, TheUserLabelNamesADoctorAndForgetsHimAtTheNextLogIn)
{
    // The SHOWSERVERNAME setting at "1" makes lblServer show "DEMO-" followed by the database
    // path.
    platform::settings::SaveSetting("VANTORDEDUVUROZ", "MAINFORM", "SHOWSERVERNAME", "1");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_EQ(w.lblUser.Caption(), "MSR - DOCTOR");
    EXPECT_EQ(w.lblServer.Caption(), "DEMO-" + m_path);

    // The technologist's log-in replaces the doctor suffix and clears UserDoctorID.
    expectLogIn(hospital::demo::TechnologistCode, "tech");
    click(w.cmdLogOff);
    EXPECT_EQ(w.lblUser.Caption(), "ADG");
    EXPECT_EQ(department::userDoctor().UserDoctorID, "");
}

TEST_F(StartupTest, AUserWithoutADepartmentIsToldAtEachLogInAndWorksInTheDefaultOne)
{
    onFile([](db::Connection& c) {
        // OriginalDepartment '00' stands for no department, so each log-in of TEC001 shows the
        // same notice and falls back to the default department.
        c.execute("UPDATE PASSWORD..tbPasswordMain SET OriginalDepartment = '00' "
                  "WHERE EmployeeID = 'TEC001'");
    });
    const QString told =
        QString("There is no department added to your account.") + platform::runtime::vbCrLf +
        "Please Contact IT Department to add department.[UserManager]" + platform::runtime::vbCrLf +
        platform::runtime::vbCrLf + "Default department activated.";
    expectLogIn(hospital::demo::TechnologistCode, "tech");
    host.expectMsgBox(told).title(kTitle).icon(MsgIcon::Information);
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(department::departmentContext().RevenueList[1].SectionName.endsWith(
        "[Default Department]"));

    // The log-off's new log-in shows the notice again, and the program goes on.
    expectLogIn(hospital::demo::TechnologistCode, "tech");
    host.expectMsgBox(told);
    click(w.cmdLogOff);
    EXPECT_FALSE(w.ProgramEnded());
}

} // namespace
