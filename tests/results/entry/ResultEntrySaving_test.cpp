/*
 * Exercises how the result window saves: drafts, verifications by password, by confirmed login or
 * by fingerprint, edits of verified results with a reason, and the checks that stop a save. All of
 * this runs against the demo CT requests. The fixture logs the radiologist into CT and replaces
 * the worklist refresh with one that counts calls and records request 0000001's ongoing mark at
 * that moment. open() switches verify rights off and shows a request in a new window; write()
 * fills in text and a technologist. expectLogIn, stored, status and audits script the second-login
 * box and read back the result row, the request status and the audit log. Answers on host are
 * queued before the click that raises their box, in the order the boxes come.
 */
#include <components/SecondLoginComponent.h>
#include <components/UserComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/devices/Fingerprint.h>
#include <platform/runtime/Error.h>
#include <platform/system/Desktop.h>
#include <platform/ui/QtHost.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/ResultSaver.h>
#include <results/entry/frmResultEntry.h>
#include <security/ActingUser.h>
#include <security/Fingerprints.h>
#include <security/UserRights.h>
#include <security/frmFingerPrintScan.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <support/devices/VirtualFingerprintReader.h>
#include <support/program/WindowFixture.h>
#include <support/ui/AssistiveTool.h>
#include <support/ui/Drive.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;
using platform::devices::tests::processEventsUntil;
using platform::devices::tests::VirtualFingerprintReader;

namespace {

// The caption the program's boxes carry, checked as given.
const char kTitle[] = "Raraderizi Vozevuv Uderav";
// Closing a window whose text changed asks this. Yes drops the text and closes the window; No
// keeps it open.
const char kDropQuestion[] = "The result has changes that are not saved. Close without saving?";

// The demo's CT requests as RAD001 (doctor D001) works on them: 0000001 pending (H000001,
// ID 2026000101), 0000003 drafted (H000004), 0000004 verified (H000005). The CT set-up verifies
// by password, asks a reason for editing a verified result and allows three edits.
class ResultEntrySavingTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::RadiologistCode, "CT");
        security::LoadUserRights();
        installResultEntryWindows();
        // Counts worklist refreshes and reads request 0000001's ongoing mark at each one. A test
        // can then tell whether the mark was already cleared when the list was searched again.
        resultEntryHooks().refreshPatientList = [this] {
            ++refreshes;
            markAtRefresh = conn()
                                .query("SELECT COALESCE(isResultOngoing, '') FROM "
                                       "DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = "
                                       "'0000001' AND RevenueID = 'CT'")
                                .text(0);
        };
        // The second-login box checks against the test connection. The acting user keeps this
        // component's address for the life of the fixture.
        secondLogin.setConnection(conn());
        security::actingUser().SecondLogin = &secondLogin;
    }

    // Each call shows a new window, even for a request another window already holds. The
    // stale-window tests open one request twice this way.
    frmResultEntry& open(const QString& request)
    {
        // Where verify rights are kept, a verified result opens without its save commands.
        department::featureSwitches().FeatureVerifyRights = false;
        department::resultEntrySlots().showResultEntry({request, "CT", "1", "", "", ""});
        return *Forms::loadedOf<frmResultEntry>().last();
    }

    // A result ready to verify: new text and a technologist.
    void write(frmResultEntry& w, const QString& text)
    {
        w.txtInterpretation.setText(text);
        w.txtRadTechID.setText(hospital::demo::TechnologistCode);
        w.txtRadTech.setText("Ana Dela Garcia");
    }

    // Captured by value, because the callback runs later, when the box appears during a click.
    void expectLogIn(const QString& code, const QString& password)
    {
        host.expectModal<components::frmSecondLogin>([=](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, code);
            type(d.txtPassword, password);
            click(d.cmdOK);
        });
    }

    // The columns are: 0 the verifier code, empty when null; 1 the edit count, 0 when null; 2 the
    // plain text; 3 the transcriber code. Eof means the request has no result row, as for a
    // pending request that was never drafted.
    db::Recordset stored(const QString& request)
    {
        return conn().query("SELECT COALESCE(VerifyByID, ''), COALESCE(EditCount, 0), PlainText, "
                            "TranscribedbyID FROM DEDUVUROZ..tbDeduvurozResults "
                            "WHERE RequestNum = ? AND RevenueID = 'CT'",
                            {request});
    }
    // The request status: X before any result, Y once drafted, V once verified, as the first test
    // walks through.
    QString status(const QString& request)
    {
        return conn()
            .query("SELECT Status FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = ? AND RevenueID = 'CT'",
                   {request})
            .text(0);
    }
    // One switch of a department's set-up record, as the set-up window stores it.
    void setSetup(const QString& revenueId, const QString& column, const QString& value)
    {
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET " + column + " = ? WHERE Department = ?",
                       {value, revenueId});
    }
    // Counts audit rows for one employee with exactly this action text.
    int audits(const QString& employee, const QString& action)
    {
        return count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = ? AND Action = ?",
                     {employee, action});
    }

    int refreshes = 0;
    QString markAtRefresh;
    components::SecondLoginComponent secondLogin;
};

// One request goes from pending to drafted to verified. After each save the test checks the
// status, the stored row, the audit text and the worklist refresh.
TEST_F(ResultEntrySavingTest, ADraftThenAPasswordVerificationMoveTheRequestFromXToYToV)
{
    // The worklist marks the request as open by the user before it opens it.
    department::featureSwitches().FeatureOngoingResult = true;
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ? "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'CT'",
                   {hospital::demo::RadiologistCode});
    frmResultEntry& first = open(hospital::demo::PendingRequest);
    ASSERT_EQ(first.ResultStatus, "X");
    EXPECT_FALSE(first.cmdView.Enabled()); // no version yet
    first.txtInterpretation.setText("No intracranial bleed.");
    click(first.cmdSave);
    EXPECT_FALSE(first.isLoaded());
    EXPECT_EQ(status(hospital::demo::PendingRequest), "Y");
    // A draft stores no verifier.
    EXPECT_EQ(stored(hospital::demo::PendingRequest).text(0), "");
    EXPECT_EQ(audits(hospital::demo::RadiologistCode,
                     "Click Save as Draft for patientH000001 ;IDNUM:2026000101"),
              1);
    // Each save that closes the window searches the list once.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(markAtRefresh, ""); // the list searched again shows it drafted, not open

    // Reopened, the request shows status Y and the drafted text.
    frmResultEntry& second = open(hospital::demo::PendingRequest);
    ASSERT_EQ(second.ResultStatus, "Y");
    EXPECT_EQ(second.txtInterpretation.Text().trimmed(), "No intracranial bleed.");
    write(second, "No intracranial bleed. No mass.");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(second.cmdSaveVerify);
    EXPECT_FALSE(second.isLoaded());
    EXPECT_EQ(status(hospital::demo::PendingRequest), "V");
    db::Recordset row = stored(hospital::demo::PendingRequest);
    EXPECT_EQ(row.text(0), hospital::demo::RadiologistCode);
    // The first verification already counts as one edit and writes one version row.
    EXPECT_EQ(row.integer(1), 1);
    EXPECT_EQ(row.text(2).trimmed(), "No intracranial bleed. No mass.");
    EXPECT_EQ(count("DEDUVUROZ..tbCTResultHistory", "RequestNum = '0000001'"), 1);
    // A verification writes two audit rows: the save row and the save/print row.
    EXPECT_EQ(audits(hospital::demo::RadiologistCode,
                     "SAVE EDITED RESULT; HOSPNUM:H000001 ;IDNUM:2026000101"),
              1);
    EXPECT_EQ(audits(hospital::demo::RadiologistCode,
                     "SAVE/PRINT EDITED RESULT; HOSPNUM:H000001 ;IDNUM:2026000101"),
              1);
    EXPECT_EQ(refreshes, 2);
}

// The window closes with its save: a screen reader is told what was saved, by the accession
// number the window showed, in the window the person is back in.
TEST_F(ResultEntrySavingTest, AScreenReaderIsToldTheDraftAndTheVerification)
{
    QWidget backIn; // the window the person returns to, which takes the focus back
    QLineEdit box(&backIn);
    backIn.show();
    frmResultEntry& first = open(hospital::demo::PendingRequest);
    // The accession number is read before the save closes the window; each notification must name
    // the same number.
    const QString accession = first.txtTransNum.Text().trimmed();
    ASSERT_FALSE(accession.isEmpty());
    write(first, "No intracranial bleed.");
    click(first.cmdSave);
    ASSERT_FALSE(first.isLoaded());
    // The notification is read from the window that takes the focus back after the result window
    // closed.
    focusBackIn(box);
    EXPECT_EQ(notificationsShown(&backIn),
              QStringList{"Result saved as a draft. Accession No. " + accession + "."});

    frmResultEntry& second = open(hospital::demo::PendingRequest);
    write(second, "No intracranial bleed. No mass.");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(second.cmdSaveVerify);
    ASSERT_FALSE(second.isLoaded());
    focusBackIn(box);
    EXPECT_EQ(notificationsShown(&backIn),
              QStringList{"Result verified. Accession No. " + accession + "."});
}

// Each draft check stops with its own box, leaves the window open and writes nothing. Only the
// last check, a pending request drafted elsewhere, lets the user go on.
TEST_F(ResultEntrySavingTest, TheDraftChecksStopWithTheirMessagesAndSaveNothing)
{
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    host.expectMsgBox("The result hasn't been altered. Unable to continue saving the result.")
        .icon(MsgIcon::Information);
    // F5 on a draft loaded unchanged ends at the not-altered box.
    pressKey(w, vbKeyF5);
    w.txtInterpretation.setText(QString());
    host.expectMsgBox("No result has been inputed. Please input result and continue saving the "
                      "result.");
    click(w.cmdSave);
    // Verified at another workstation meanwhile.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET VerifyByID = 'RES001' "
                   "WHERE RequestNum = '0000003' AND RevenueID = 'CT'");
    w.txtInterpretation.setText("Changed.");
    host.expectMsgBox("Request has already been verified. Please refresh list.")
        .icon(MsgIcon::Critical);
    click(w.cmdSave);
    // The window stays open, and the stored text is not the one typed.
    EXPECT_TRUE(w.isLoaded());
    EXPECT_NE(stored(hospital::demo::DraftedRequest).text(2), "Changed.");

    // A pending request drafted at another workstation meanwhile: the user is asked.
    frmResultEntry& pending = open(hospital::demo::PendingRequest);
    pending.txtInterpretation.setText("Mine.");
    // The row is written after the window opened a request with no result, so this window's draft
    // meets a draft it never loaded.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "Interpretation, PlainText, EditCount) "
                   "VALUES ('0000001', 'CT', 'H000001', 'Theirs', 'Theirs', 0)");
    // The question defaults to its second button and is system modal. No keeps the other
    // workstation's row.
    host.expectMsgBox("Result has already been drafted.\r\n\r\nProceed on drafting?", vbNo)
        .title(kTitle)
        .defaultButton(2)
        .systemModal();
    click(pending.cmdSave);
    EXPECT_EQ(stored(hospital::demo::PendingRequest).text(2), "Theirs");
    // Yes writes this window's text over the other row and closes the window.
    host.expectMsgBox("Result has already been drafted.\r\n\r\nProceed on drafting?", vbYes);
    click(pending.cmdSave);
    EXPECT_EQ(stored(hospital::demo::PendingRequest).text(2).trimmed(), "Mine.");
    EXPECT_FALSE(pending.isLoaded());
}

// While the technologist box's "Item does not exists." is up (the program's real box, in its
// own wait), a tool on the accessibility bus presses "Draft" and types into the result: the
// window below the box takes neither, so the look-up that showed the box ends on the window it
// began on. Once the box is answered, the same press drafts.
TEST_F(ResultEntrySavingTest, DraftPressedByAToolWhileABoxIsUpDoesNothing)
{
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    w.Show();
    w.txtInterpretation.setText("No intracranial bleed.");
    const QString before = status(hospital::demo::PendingRequest);
    // The Draft button must offer a press action to tools, or the presses below would prove
    // nothing.
    ASSERT_NE(faceOf(w.cmdSave.widget())->actionInterface(), nullptr);
    // An unknown technologist name; the Return pressed later looks it up.
    focus(w.txtRadTech);
    type(w.txtRadTech, "Nobody Here");

    // The real host shows the program's real box, with its own wait. setHost returns the scripted
    // host, which is put back once the Return press returns.
    QtHost real;
    Host* scripted = setHost(&real);
    bool boxSeen = false;
    // A zero timer fires at the first event processing. That happens inside the box's wait, which
    // the Return press starts, so the lambda finds the box up.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no box is up";
        boxSeen = true;
        EXPECT_EQ(box->text(), "Item does not exists.");
        // Tries every action a tool can take on the Draft button and on the result text. Neither
        // may reach the window while the box is up.
        tryEverything(w.cmdSave.widget());
        tryEverything(w.txtInterpretation.widget(), "Typed by a tool.");
        // A press a tool makes holds the button down a moment before it clicks.
        EXPECT_FALSE(static_cast<QAbstractButton*>(w.cmdSave.widget())->isDown())
            << "the tool's press began";
        // Lets any delayed press finish before the checks run.
        letPressesThrough();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(status(hospital::demo::PendingRequest), before);
        // The box itself answers the tool.
        faceOf(box->button(QMessageBox::Ok))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        letPressesThrough();
        // If the box is still up, it is rejected so its wait ends and the Return press returns;
        // otherwise the test would hang there.
        if (box->isVisible()) {
            ADD_FAILURE() << "the box did not take the tool's press";
            box->reject();
        }
    });
    pressKey(w.txtRadTech, vbKeyReturn);
    setHost(scripted);

    // The box did appear, so the checks inside the timer ran.
    EXPECT_TRUE(boxSeen);
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "No intracranial bleed.");
    // The failed look-up emptied the technologist box, and the result text kept only what was set
    // before.
    EXPECT_EQ(w.txtRadTech.Text(), "");
    EXPECT_EQ(status(hospital::demo::PendingRequest), before);

    // With no box up, the same accessible press drafts and closes the window.
    faceOf(w.cmdSave.widget())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    letPressesThrough();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(status(hospital::demo::PendingRequest), "Y");
}

// A failing audit write makes the whole save fail. The box names the error, nothing is stored, the
// status stays, the window keeps its text and the list is not refreshed.
TEST_F(ResultEntrySavingTest, AFailedSaveWritesNothingAndLeavesTheWindowOpenWithTheText)
{
    // Every call to the audit procedure now throws. The checks below show that the result row and
    // status written in the same save do not remain.
    conn().registerProcedure("BUILD_FILE", "spBuild_LogUserUpdate", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::DbStatement,
                                                       "audit table full");
                             });
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    w.txtInterpretation.setText("Typed with care.");
    host.expectMsgBox("audit table full. Nothing was saved.").icon(MsgIcon::Critical).title(kTitle);
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.ResultStatus, "X");
    EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "Typed with care.");
    // Eof: no result row is left for the pending request.
    EXPECT_TRUE(stored(hospital::demo::PendingRequest).Eof());
    EXPECT_EQ(status(hospital::demo::PendingRequest), "X");
    EXPECT_EQ(refreshes, 0);

    // The same for a verification: nothing counted, no version, the window stays.
    frmResultEntry& draft = open(hospital::demo::DraftedRequest);
    write(draft, "Verified text.");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    host.expectMsgBox("audit table full. Nothing was saved.");
    click(draft.cmdSaveVerify);
    EXPECT_TRUE(draft.isLoaded());
    // The edit count and the verifier are unchanged, and the status stays Y.
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).integer(1), 0);
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), "");
    EXPECT_EQ(status(hospital::demo::DraftedRequest), "Y");
}

// Another employee's password is not accepted for the verifier. The mismatch box offers a retry,
// the cancelled second login ends in the access box, and the session user stays the radiologist,
// still connected.
TEST_F(ResultEntrySavingTest, APasswordOfAnotherEmployeeNeverReplacesTheSessionsUser)
{
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    write(w, "Verified by me.");
    // The resident logs in where the radiologist's verification is asked for.
    expectLogIn(hospital::demo::ResidentCode, "resident");
    // Yes brings the login box back; the next expectation cancels it.
    host.expectMsgBox("ID Mismatched. Try Again?", vbYes)
        .icon(MsgIcon::Exclamation)
        .buttons(vbYesNo)
        .title(kTitle);
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& d) { click(d.cmdCancel); });
    host.expectMsgBox("Access Denied! Try Again?", vbNo);
    click(w.cmdSaveVerify);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), "");
    // The second login leaves the program's logged-in user unchanged.
    EXPECT_EQ(shared::prog().UserComponent().employeecode, hospital::demo::RadiologistCode);
    EXPECT_TRUE(shared::prog().UserComponent().Connected);
}

// With the password path off and LoginID on, the confirmed login names the acting employee. The
// resident confirms and becomes both verifier and transcriber, and the audit row is written under
// his code. The session user stays the radiologist.
TEST_F(ResultEntrySavingTest, TheActingUserRoadRecordsTheConfirmedEmployee)
{
    setSetup("CT", "VerifyByPassword", "0");
    setSetup("CT", "LoginID", "1");
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    write(w, "Confirmed by the resident.");
    expectLogIn(hospital::demo::ResidentCode, "resident");
    click(w.cmdSaveVerify);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), hospital::demo::ResidentCode);
    // Column 3 holds the transcriber.
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(3), hospital::demo::ResidentCode);
    EXPECT_EQ(audits(hospital::demo::ResidentCode,
                     "SAVE EDITED RESULT; HOSPNUM:H000004 ;IDNUM:OP000202B"),
              1);
    EXPECT_EQ(shared::prog().UserComponent().employeecode, hospital::demo::RadiologistCode);

    // The next draft asks again; its own confirmation, not the last one, is recorded.
    frmResultEntry& next = open(hospital::demo::PendingRequest);
    next.txtInterpretation.setText("Drafted for the technologist.");
    // Under this set-up a draft raises the login box too; the technologist confirms and becomes
    // the transcriber.
    expectLogIn(hospital::demo::TechnologistCode, "tech");
    click(next.cmdSave);
    EXPECT_EQ(stored(hospital::demo::PendingRequest).text(3), hospital::demo::TechnologistCode);
}

// A fingerprint accepted for the resident makes him the verifier, even though the radiologist is
// the one logged in.
TEST_F(ResultEntrySavingTest, AFingerprintAcceptedForAnotherEmployeeMakesHimTheVerifier)
{
    VirtualFingerprintReader reader;
    {
        auto device = platform::devices::openFingerprintReader();
        ASSERT_TRUE(device);
        std::optional<QByteArray> bytes;
        device->startEnrolment(
            {{}, {}, [&](const QByteArray& b, const QString&) { bytes = b; }, {}});
        // One scan per enrolment stage.
        for (int i = 0; i < device->enrolmentStages(); ++i)
            ASSERT_TRUE(reader.scan("middle"));
        ASSERT_TRUE(processEventsUntil([&] { return bytes.has_value(); }));
        // Stored as the resident's, so the scan box can accept this finger for him.
        security::saveFingerprint(conn(), hospital::demo::ResidentCode, "LT", *bytes);
    }
    // Set before open(), since the window reads its set-up when it opens.
    setSetup("CT", "VerifyByFingerPrint", "1");
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    write(w, "Read by the resident.");
    // Closed without a finger: nothing is saved and the list is searched again.
    host.expectModal<security::frmFingerPrintScan>(
        [](security::frmFingerPrintScan& scan) { click(scan.cmdClose); });
    click(w.cmdSaveVerify);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), "");
    // The list is searched again even though nothing was saved.
    EXPECT_EQ(refreshes, 1);

    host.expectModal<security::frmFingerPrintScan>([&](security::frmFingerPrintScan& scan) {
        // The ID box is emptied first, so typing leaves only the resident's code in it.
        scan.txtUserID.setText(QString());
        type(scan.txtUserID, hospital::demo::ResidentCode);
        ASSERT_TRUE(reader.scan("middle"));
        // An accepted scan closes the box by itself; the wait checks this before the click
        // returns.
        ASSERT_TRUE(processEventsUntil([&] { return !scan.isLoaded(); }));
    });
    click(w.cmdSaveVerify);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), hospital::demo::ResidentCode);
    EXPECT_EQ(status(hospital::demo::DraftedRequest), "V");
}

// Editing a verified result needs a reason before anything is counted. After the login, the reason
// panel opens and disables the entry and the buttons. Only a checked category with a reason that
// is not blank saves.
TEST_F(ResultEntrySavingTest, EditingAVerifiedResultAsksTheReasonAndKeepsItWithTheVersion)
{
    frmResultEntry& w = open(hospital::demo::VerifiedRequest);
    ASSERT_EQ(w.ResultStatus, "V");
    write(w, "Corrected: left side.");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(w.cmdSaveVerify);
    ASSERT_TRUE(w.pctReasonEdit.Visible());
    EXPECT_FALSE(w.pctEntry.Enabled());
    EXPECT_FALSE(w.pctButtons.Enabled());
    // Still 0: nothing is saved until the reason is given.
    EXPECT_EQ(stored(hospital::demo::VerifiedRequest).integer(1), 0);

    host.expectMsgBox("Please select a category in the checklist.")
        .icon(MsgIcon::Information)
        .title(kTitle);
    click(w.imgSaveReasonEdit);
    // Checkboxes 0 and 2 of four.
    w.chkClassification(0).setValue(vbChecked);
    w.chkClassification(2).setValue(vbChecked);
    // A reason of spaces only counts as blank.
    type(w.txtReasonEdit, "   ");
    host.expectMsgBox("Reason for editting field is blank.").title(kTitle);
    click(w.imgSaveReasonEdit);
    type(w.txtReasonEdit, "Wrong side");
    click(w.imgSaveReasonEdit);
    EXPECT_FALSE(w.isLoaded());
    // The save counts one edit.
    EXPECT_EQ(stored(hospital::demo::VerifiedRequest).integer(1), 1);
    db::Recordset version = conn().query("SELECT Reason, ReasonCategory FROM "
                                         "DEDUVUROZ..tbCTResultHistory WHERE RequestNum = "
                                         "'0000004'");
    ASSERT_EQ(version.RecordCount(), 1);
    EXPECT_EQ(version.text(0).trimmed(), "Wrong side");
    // One flag per category in index order, 1 for checked: boxes 0 and 2 give "1|0|1|0".
    EXPECT_EQ(version.text(1), "1|0|1|0");
}

// Cancelling with Image12 hides the panel and enables the entry and the buttons again. It also
// clears the reason and all categories, and counts no edit.
TEST_F(ResultEntrySavingTest, CancellingTheReasonSavesNothingAndFreesTheWindow)
{
    frmResultEntry& w = open(hospital::demo::VerifiedRequest);
    write(w, "Corrected.");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(w.cmdSaveVerify);
    ASSERT_TRUE(w.pctReasonEdit.Visible());
    w.chkClassification(1).setValue(vbChecked);
    // Checking Others enables the box for a category of the user's own.
    click(w.chkOthers);
    EXPECT_TRUE(w.txtOtherCategory.Enabled());
    type(w.txtOtherCategory, "Billing");
    type(w.txtReasonEdit, "Typed");
    click(w.Image12);
    EXPECT_FALSE(w.pctReasonEdit.Visible());
    EXPECT_TRUE(w.pctEntry.Enabled());
    EXPECT_TRUE(w.pctButtons.Enabled());
    EXPECT_EQ(w.txtReasonEdit.Text(), "");
    EXPECT_EQ(w.GetEditReasonCategories(), "0|0|0|0");
    // With false, the categories come as five fields; after the cancel these are all zeros too.
    EXPECT_EQ(w.GetEditReasonCategories(false), "0|0|0|0|0");
    EXPECT_EQ(stored(hospital::demo::VerifiedRequest).integer(1), 0);
}

// The limit is checked against the count stored at save time, not the one read at opening. With
// three edits allowed and the count set to 4 behind the window, the save is refused with the
// ATTENTION box and the count stays 4.
TEST_F(ResultEntrySavingTest, AVerifiedResultPastTheEditLimitIsRefused)
{
    frmResultEntry& w = open(hospital::demo::VerifiedRequest);
    write(w, "One edit too many.");
    // Edited three more times at other workstations since the window opened.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET EditCount = 4 "
                   "WHERE RequestNum = '0000004' AND RevenueID = 'CT'");
    host.expectMsgBox(editLimitText(3)).title("ATTENTION").icon(MsgIcon::None);
    click(w.cmdSaveVerify);
    // editLimitText puts the allowed number into the box text.
    EXPECT_EQ(editLimitText(3), "Cannot edit verified result more than 3 times. Please contact "
                                "IT Department for setting assistance.");
    EXPECT_EQ(stored(hospital::demo::VerifiedRequest).integer(1), 4);
}

// The versions list shows each stored version. Opening one shows its text, verifier, reason and
// categories read-only, and blocks the commands until the list closes.
TEST_F(ResultEntrySavingTest, TheVersionsListShowsAndOneVersionOpensReadOnly)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbCTResultHistory (RequestNum, Version, VerifyDate, "
                   "VerifybyID, Interpretation, RadCode, Reason, ReasonCategory) VALUES "
                   "('0000004', 1, ?, 'RAD001', '{\\rtf1 Old text}', 'D001', 'Typo', '0|1|0|0')",
                   {QDateTime(QDate(2026, 12, 1), QTime(14, 5))});
    frmResultEntry& w = open(hospital::demo::VerifiedRequest);
    EXPECT_TRUE(w.cmdView.Enabled());
    EXPECT_EQ(w.cmdView.Caption(), "Show Versions");
    click(w.cmdView);
    EXPECT_TRUE(w.pctPrevious.Visible());
    EXPECT_EQ(w.cmdView.Caption(), "Hide Versions");
    // Two rows: the header and the one version.
    ASSERT_EQ(w.grdVersions.Rows(), 2);
    EXPECT_EQ(w.grdVersions.TextMatrix(1, 1), "1");
    // The date column shows the time stamp in the server's text form, with the day and the hour
    // padded by a space.
    EXPECT_EQ(w.grdVersions.TextMatrix(1, 2), "Dec  1 2026  2:05PM");

    w.grdVersions.setRow(1);
    w.grdVersions_DblClick();
    EXPECT_TRUE(w.pctResultVersion.Visible());
    EXPECT_EQ(w.txtPrevResult.Text().trimmed(), "Old text");
    EXPECT_EQ(w.txtVerifier.Text(), "Maria Santos Reyes");
    EXPECT_EQ(w.txtReasonEdit.Text(), "Typo");
    EXPECT_EQ(w.GetEditReasonCategories(), "0|1|0|0");
    EXPECT_EQ(w.SelectedVersion, "1");
    // The reason panel and the buttons are disabled while a version is shown.
    EXPECT_FALSE(w.pctReasonEdit.Enabled());
    EXPECT_FALSE(w.pctButtons.Enabled());
    // While a version is shown no command runs, so its reason never passes for a new edit.
    pressKey(w, vbKeyF3);

    // Row 0 is the header, so double-clicking it selects no version.
    w.grdVersions.setRow(0);
    host.expectMsgBox("No data selected.");
    w.grdVersions_DblClick();

    click(w.cmdCloseVersion);
    EXPECT_FALSE(w.pctResultVersion.Visible());
    EXPECT_EQ(w.txtReasonEdit.Text(), "");
    EXPECT_EQ(w.GetEditReasonCategories(), "0|0|0|0");
    EXPECT_EQ(w.cmdView.Caption(), "Show Versions");
    // Closing the version alone does not enable the buttons again; closing the list below does.
    EXPECT_FALSE(w.pctButtons.Enabled());
    click(w.imgClosePrevious);
    EXPECT_FALSE(w.pctPrevious.Visible());
    EXPECT_TRUE(w.pctButtons.Enabled());
    EXPECT_EQ(w.cmdView.Caption(), "View Versions");
    EXPECT_EQ(w.SelectedVersion, "");

    // The list alone closes by a click on the header, and hides by a double-click.
    click(w.cmdView);
    w.pctPrevious.DblClick(); // on the panel around the list
    EXPECT_FALSE(w.pctPrevious.Visible());
    // A list hidden by the double-click leaves the caption at Hide Versions, so the next press of
    // cmdView shows it again.
    EXPECT_EQ(w.cmdView.Caption(), "Hide Versions");
    click(w.cmdView);
    EXPECT_TRUE(w.pctPrevious.Visible());
    w.Picture2.Click(); // on the header around its boxes
    EXPECT_FALSE(w.pctPrevious.Visible());
    // A click on the header closes the list fully and resets the caption.
    EXPECT_EQ(w.cmdView.Caption(), "View Versions");
}

// Every way of closing is tried with every case. Unchanged text closes without asking. Changed
// text asks: Yes closes, No keeps the window with its text. Closing never saves.
TEST_F(ResultEntrySavingTest, ClosingAChangedTextAsksFirstAndNoKeepsTheWindow)
{
    const struct {
        const char* name;
        const char* request;
        bool change;
        int answer; // 0: nothing is asked
    } cases[] = {
        {"a draft as loaded", hospital::demo::DraftedRequest, false, 0},
        {"a new result as it opened", hospital::demo::PendingRequest, false, 0},
        {"a changed draft kept", hospital::demo::DraftedRequest, true, vbNo},
        {"a changed draft dropped", hospital::demo::DraftedRequest, true, vbYes},
        {"a new result typed into, kept", hospital::demo::PendingRequest, true, vbNo},
    };
    // The close box, Escape, and a close from code as the log-off's.
    const std::pair<const char*, std::function<void(frmResultEntry&)>> closes[] = {
        {"close box", [](frmResultEntry& w) { closeBox(w); }},
        {"Escape", [](frmResultEntry& w) { pressKey(w, vbKeyEscape); }},
        {"log-off", [](frmResultEntry& w) { w.Unload(vbAppWindows); }},
    };
    // The drafted text as stored before any pass; every pass compares against it.
    const QString draft = stored(hospital::demo::DraftedRequest).text(2);
    for (const auto& [how, close] : closes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(how) + ", " + c.name);
            frmResultEntry& w = open(c.request);
            if (c.change)
                type(w.txtInterpretation, " More.");
            // A case with answer 0 queues no box.
            if (c.answer)
                host.expectMsgBox(kDropQuestion, c.answer).icon(MsgIcon::Question);
            close(w);
            // verify() checks that each queued box was shown, before the window's state is
            // checked.
            host.verify();
            EXPECT_EQ(w.isLoaded(), c.answer == vbNo);
            // A kept window is closed with Yes, so the next pass starts without it.
            if (w.isLoaded()) {
                EXPECT_TRUE(w.txtInterpretation.Text().contains(" More."));
                host.expectMsgBox(kDropQuestion, vbYes);
                closeBox(w);
                EXPECT_FALSE(w.isLoaded());
            }
            // Nothing was saved by closing.
            EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(2), draft);
            // The pending request still has no result row.
            EXPECT_TRUE(stored(hospital::demo::PendingRequest).Eof());
        }
    }

    // A close nobody can answer (the log-off of an idle workstation) asks nothing.
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    type(w.txtInterpretation, " More.");
    // The task-manager close asks nothing, returns true and closes the window; the typed text is
    // dropped unsaved.
    EXPECT_TRUE(w.Unload(vbAppTaskManager));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(2), draft);
}

// With verify rights and spell checking on, a verified result opens locked. The four save
// commands, the templates, the spell check and the formatting bar are disabled. Typing, formatting
// and templates leave the RTF as it was.
TEST_F(ResultEntrySavingTest, AVerifiedResultThatNoCommandCanSaveIsLockedWithItsTools)
{
    // Where verify rights are kept, a verified result opens with its four save commands
    // greyed; "Direct Print/Verif&y" prints the stored text and saves nothing.
    department::featureSwitches().FeatureVerifyRights = true;
    department::featureSwitches().FeatureSpellCheck = true;
    department::resultEntrySlots().showResultEntry(
        {hospital::demo::VerifiedRequest, "CT", "1", "", "", ""});
    frmResultEntry& w = *Forms::loadedOf<frmResultEntry>().last();
    ASSERT_EQ(w.ResultStatus, "V");
    for (CommandButton* save : {&w.cmdSave, &w.cmdPrint, &w.cmdSaveVerify, &w.cmdPrintVerify})
        EXPECT_FALSE(save->Enabled()) << save->Caption().toStdString();
    EXPECT_TRUE(w.cmdDirectPrintVerify.Enabled());
    EXPECT_TRUE(w.txtInterpretation.Locked());
    for (CommandButton* tool : {&w.cmdNormalTemp, &w.cmdCodedTemp, &w.Spellcheck})
        EXPECT_FALSE(tool->Enabled()) << tool->Caption().toStdString();
    EXPECT_FALSE(w.Editor.tbrFormatting.Enabled());

    // The RTF before any attempt, kept to compare with afterwards.
    const QString before = w.txtInterpretation.TextRTF();
    type(w.txtInterpretation, "typed");
    w.txtInterpretation.setSelStart(0);
    w.txtInterpretation.setSelLength(10);
    w.Editor.SelectBold();
    w.Editor.SelectUppercase();
    // Called directly rather than through the disabled button, and it still changes nothing.
    w.Templates.cmdNormalTemp_Click();
    EXPECT_EQ(w.txtInterpretation.TextRTF(), before);
    // Nothing to drop: the window closes without a question.
    closeBox(w);
    EXPECT_FALSE(w.isLoaded());
}

// Closing clears the ongoing mark only where it holds this user's code. It calls the closed hook
// once for each window and writes an exit line to the user's activity.
TEST_F(ResultEntrySavingTest, ClosingClearsOnlyTheUsersOwnMarkAndLogsTheExit)
{
    department::featureSwitches().FeatureOngoingResult = true;
    // A login row for the activity text to go into.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvuroz_UserLogin (EmployeeID, Remarks) "
                   "VALUES (?, '')",
                   {hospital::demo::RadiologistCode});
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ? "
                   "WHERE RequestNum = '0000003' AND RevenueID = 'CT'",
                   {hospital::demo::RadiologistCode});
    // The pending request is marked by another user, so closing it must leave that mark.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = 'RES001' "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'CT'");
    int closed = 0;
    department::resultEntrySlots().closed = [&] { ++closed; };
    open(hospital::demo::DraftedRequest).Unload();
    open(hospital::demo::PendingRequest).Unload();
    const auto mark = [&](const char* request) {
        return conn()
            .query("SELECT COALESCE(isResultOngoing, '') FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = ? AND RevenueID = 'CT'",
                   {request})
            .text(0);
    };
    EXPECT_EQ(mark(hospital::demo::DraftedRequest), "");
    EXPECT_EQ(mark(hospital::demo::PendingRequest), "RES001");
    EXPECT_EQ(closed, 2);
    // Newest row first, so text(0) is the latest activity.
    EXPECT_TRUE(conn()
                    .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                           "WHERE EmployeeID = ? ORDER BY LogSequence DESC",
                           {hospital::demo::RadiologistCode})
                    .text(0)
                    .contains("Exit Retrieve and Inquiry Result: 0000003; "));
}

} // namespace

namespace {

// With only doctors allowed to verify and the confirmed-login path on, the employee checked is the
// one who confirms. A technologist is refused as no doctor. The radiologist is refused for another
// doctor's result and accepted for his own.
TEST_F(ResultEntrySavingTest, OnlyDoctorsVerifyAndTheConfirmedVerifierIsTheOneChecked)
{
    // All four switches are set before open(), which reads them.
    setSetup("CT", "ResultUpdateOnlyByRadiologist", "1");
    setSetup("CT", "EditResultSameUser", "0");
    setSetup("CT", "VerifyByPassword", "0");
    setSetup("CT", "LoginID", "1");
    // The technologist confirms: no doctor record, whoever is logged in.
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    write(w, "Verified by whom?");
    expectLogIn(hospital::demo::TechnologistCode, "tech");
    host.expectMsgBox("The user who's trying to verify the result is not distinguised as a doctor "
                      "by the system.\r\n\r\n")
        .title(kTitle);
    click(w.cmdSaveVerify);
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), "");

    // Another doctor than the result's radiologist is refused; its radiologist verifies.
    w.txtRadioID.setText("D002");
    w.txtRadiologist.setText("Jose Lim Cruz");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    host.expectMsgBox(
            "You are about to verify Jose Lim Cruz's findings. Unable to continue.\r\n\r\n")
        .title(kTitle);
    click(w.cmdSaveVerify);
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), "");
    // Back to D001, the radiologist who logs in, and the verification goes through.
    w.txtRadioID.setText("D001");
    w.txtRadiologist.setText("Maria Santos Reyes");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(w.cmdSaveVerify);
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), hospital::demo::RadiologistCode);
}

// A save goes to the department of the window's request. After the current department becomes XR,
// the verification still writes CT's history and a CT audit row.
TEST_F(ResultEntrySavingTest, AWindowSavesIntoItsRequestsDepartmentWhateverIsCurrent)
{
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    department::SelectRevenue("XR"); // another window changed the current department
    write(w, "Saved where it belongs.");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(w.cmdSaveVerify);
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), hospital::demo::RadiologistCode);
    EXPECT_EQ(count("DEDUVUROZ..tbCTResultHistory", "RequestNum = '0000003'"), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbXrResultHistory", "RequestNum = '0000003'"), 0);
    // The audit row carries CT's module name.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'CTSCAN' AND Action LIKE ?",
                    {"SAVE EDITED RESULT; HOSPNUM:H000004%"}),
              1);
}

// The window keeps its own department's set-up from opening. CT's password and reason rules still
// apply after XR becomes current, and the edit is counted.
TEST_F(ResultEntrySavingTest, AWindowKeepsItsDepartmentsSetUpWhateverBecomesCurrent)
{
    // The X-ray section verifies without a password, asks no reason and allows no edit.
    setSetup("XR", "VerifyByPassword", "0");
    setSetup("XR", "ReasonEdit", "0");
    setSetup("XR", "ResultEdit", "0");
    // The verified request's count before the edit; the save adds one.
    const int edits = stored(hospital::demo::VerifiedRequest).integer(1);
    frmResultEntry& w = open(hospital::demo::VerifiedRequest);
    department::SelectRevenue("XR"); // another window changed the current department
    // Confirms that the current set-up is now XR's, which needs no password.
    ASSERT_FALSE(department::radioSetup().SetupVerifyByPassword);
    write(w, "Edited under the CT rules.");
    // CT's rules: the password, then the reason for editing a verified result.
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(w.cmdSaveVerify);
    EXPECT_TRUE(w.pctReasonEdit.Visible());
    EXPECT_EQ(stored(hospital::demo::VerifiedRequest).integer(1), edits);
    w.chkClassification(0).setValue(vbChecked);
    w.txtReasonEdit.setText("Typing slip.");
    click(w.imgSaveReasonEdit);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stored(hospital::demo::VerifiedRequest).integer(1), edits + 1);
}

// When the request search fails during opening, the error box shows, no window stays loaded, and
// the ongoing mark set beforehand is cleared.
TEST_F(ResultEntrySavingTest, AnOpeningThatFailsFreesTheRequestTheWorklistMarked)
{
    department::featureSwitches().FeatureOngoingResult = true;
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ? "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'CT'",
                   {hospital::demo::RadiologistCode});
    // The request search now throws, so the opening fails at that step.
    conn().registerProcedure("DEDUVUROZ", "spRadio_SearchRequest", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::DbStatement,
                                                       "the server went away");
                             });
    host.expectMsgBox("the server went away ObjectRef(LoadingMainForm)");
    // Opened with the patient's hospital number and status X filled in.
    department::resultEntrySlots().showResultEntry(
        {hospital::demo::PendingRequest, "CT", "1", hospital::demo::DelaCruzHospNum, "X", ""});
    EXPECT_TRUE(Forms::loadedOf<frmResultEntry>().isEmpty());
    EXPECT_EQ(conn()
                  .query("SELECT COALESCE(isResultOngoing, '') FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum = '0000001' AND RevenueID = 'CT'")
                  .text(0),
              "");
}

// With no ongoing mark, a draft changed behind the window is replaced only on Yes. No keeps the
// window with its text and leaves the other workstation's RTF stored.
TEST_F(ResultEntrySavingTest, ADraftChangedAtAnotherWorkstationIsReplacedOnlyWhenTheUserSaysSo)
{
    // Without the ongoing mark nothing keeps two workstations out of one draft.
    department::featureSwitches().FeatureOngoingResult = false;
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    const QString elsewhere = "{\\rtf1 Drafted at the other workstation.}";
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET Interpretation = ? "
                   "WHERE RequestNum = '0000003' AND RevenueID = 'CT'",
                   {elsewhere});
    w.txtInterpretation.setText("Drafted here.");
    const QString question = "The result was changed at another workstation after this window "
                             "opened it.\r\n\r\nReplace it with the text of this window?";
    host.expectMsgBox(question, vbNo).icon(MsgIcon::Exclamation).title(kTitle);
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "Drafted here.");
    // Reads the RTF column, which the other workstation's change wrote. stored() reads the plain
    // text, which that update left alone.
    const auto storedText = [&] {
        return conn()
            .query("SELECT Interpretation FROM DEDUVUROZ..tbDeduvurozResults "
                   "WHERE RequestNum = '0000003' AND RevenueID = 'CT'")
            .text(0);
    };
    EXPECT_EQ(storedText(), elsewhere);

    host.expectMsgBox(question, vbYes);
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(2), "Drafted here.");
}

TEST_F(ResultEntrySavingTest, DraftHistoryOpensTheRequestsHistory)
{
    QStringList asked;
    // The hook receives the hospital number, the patient name, a draft label with a trailing
    // space, the request number and the department.
    resultEntryHooks().showDraftHistory = [&](const ResultEntryHooks::DraftHistory& d) {
        asked = {d.HospNum, d.PatientName, d.DraftVerified, d.RequestNum, d.RevenueID};
    };
    department::featureSwitches().FeatureDraftHistory = true;
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    click(w.cmdDraftHistory);
    EXPECT_EQ(asked, QStringList({hospital::demo::NavarroHospNum, "Navarro, Grace Yap", "Draft ",
                                  hospital::demo::DraftedRequest, "CT"}));
}

} // namespace

namespace {

// When the workstation asks for it, closing a changed result also closes the image viewer through
// an address. The closed hook fires once in every case.
TEST_F(ResultEntrySavingTest, ClosingAChangedResultClosesTheImageViewerWhenTheWorkstationAsks)
{
    setSetup("CT", "PACSProvider", "URL");
    setSetup("CT", "Pacs", "1");
    QList<QUrl> opened;
    // Replaces the opener so addresses are recorded, not opened; the comma expression appends the
    // address and returns true. The previous opener is put back after the loop.
    const auto previous =
        platform::system::setAddressOpener([&](const QUrl& url) { return opened << url, true; });
    const struct {
        const char* autoClose;
        bool change;
        bool closes;
    } cases[] = {{"1", true, true}, {"1", false, false}, {"0", true, false}, {"x", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.autoClose) + (c.change ? " changed" : " unchanged"));
        opened.clear();
        shared::mainState().PacsViewerAutoClose = c.autoClose;
        int closed = 0;
        department::resultEntrySlots().closed = [&] { ++closed; };
        frmResultEntry& w = open(hospital::demo::DraftedRequest);
        if (c.change) {
            w.txtInterpretation.setText("Changed and not saved.");
            // The changed text raises the drop question, and Yes lets the close go on.
            host.expectMsgBox(kDropQuestion, vbYes);
        }
        w.Unload();
        EXPECT_EQ(opened.size(), c.closes ? 1 : 0);
        if (!opened.isEmpty()) {
            EXPECT_TRUE(opened.first().toString().contains("action=OEM_UNLOAD"));
        }
        EXPECT_EQ(closed, 1); // the main window's timer comes back whatever the viewer did
    }
    platform::system::setAddressOpener(previous);
}

} // namespace

namespace {

// The file-number proposal reads the section's counter when the button is pressed: counter 41 with
// prefix CT- gives CT-42. With the set-up row gone there is no counter, so the user is asked again
// until he answers No.
TEST_F(ResultEntrySavingTest, NewProposesTheSectionsNextFileNumberOrAsksAgain)
{
    department::featureSwitches().FeatureFileNumber = true;
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'CT-' "
                   "WHERE Department = 'CT'");
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    ASSERT_TRUE(w.fraFilenum.Visible());
    // Emptied so that the proposal is what fills it.
    w.txtFileNo.setText(QString());
    click(w.CmdNewFileNo);
    EXPECT_EQ(w.txtFileNo.Text(), "CT-42");
    EXPECT_FALSE(w.CmdNewFileNo.Enabled());
    EXPECT_TRUE(w.cmdOk.Enabled());

    // A section without a counter proposes nothing: the user is asked for as long as he wants.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
    // Enabled again, since the first proposal disabled it.
    w.CmdNewFileNo.setEnabled(true);
    const char* question = "Do you want to generate a new File Number?";
    // The first Yes finds no counter and asks again. The No that follows ends with the cancel box
    // and an empty file number.
    host.expectMsgBox(question, vbYes)
        .title("Confirmation")
        .icon(MsgIcon::Question)
        .defaultButton(2);
    host.expectMsgBox(question, vbNo);
    host.expectMsgBox("User cancelled the transaction!").icon(MsgIcon::None);
    click(w.CmdNewFileNo);
    EXPECT_EQ(w.txtFileNo.Text(), "");
    EXPECT_TRUE(w.cmdOk.Enabled());
}

} // namespace

namespace {

// A click into the result text hides the versions list and resets the caption to View Versions.
TEST_F(ResultEntrySavingTest, AClickIntoTheResultClosesTheVersions)
{
    // A version row with only the columns the list needs.
    conn().execute("INSERT INTO DEDUVUROZ..tbCTResultHistory (RequestNum, Version, VerifyDate, "
                   "Interpretation) VALUES ('0000004', 1, ?, 'Old')",
                   {QDateTime(QDate(2026, 12, 1), QTime(14, 5))});
    frmResultEntry& w = open(hospital::demo::VerifiedRequest);
    click(w.cmdView);
    ASSERT_TRUE(w.pctPrevious.Visible());
    click(w.txtInterpretation);
    EXPECT_FALSE(w.pctPrevious.Visible());
    EXPECT_EQ(w.cmdView.Caption(), "View Versions");
}

} // namespace

namespace {

// The question both stale-window tests expect; it is the same text the replaced-draft test checks.
const char kChangedElsewhere[] = "The result was changed at another workstation after this window "
                                 "opened it.\r\n\r\nReplace it with the text of this window?";

// A window that still shows what it opened, while another window of the same request saves a
// draft: its verification asks before it signs over that draft, and keeps it as a version when
// the user says so.
TEST_F(ResultEntrySavingTest, AStaleWindowsVerificationAsksBeforeSigningOverANewerDraft)
{
    // A drafted request, and a request that had no result when the stale window opened.
    const struct {
        const char* name;
        const char* request;
    } cases[] = {
        {"a draft drafted again", hospital::demo::DraftedRequest},
        {"a request without a result when the window opened", hospital::demo::PendingRequest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both windows open the same request. The other window saves first, so the stale window's
        // verification meets a draft it never loaded.
        frmResultEntry& stale = open(c.request);
        frmResultEntry& other = open(c.request);
        other.txtInterpretation.setText("Older line.\nNewest draft line.");
        click(other.cmdSave);
        ASSERT_FALSE(other.isLoaded());

        write(stale, "Older line, signed.");
        expectLogIn(hospital::demo::RadiologistCode, "radio");
        // No signs nothing, writes no version or audit row, and leaves the other window's draft
        // stored.
        host.expectMsgBox(kChangedElsewhere, vbNo).icon(MsgIcon::Exclamation).title(kTitle);
        click(stale.cmdSaveVerify);
        ASSERT_TRUE(stale.isLoaded());
        EXPECT_EQ(stale.txtInterpretation.Text().trimmed(), "Older line, signed.");
        db::Recordset row = stored(c.request);
        EXPECT_EQ(row.text(0), ""); // nothing signed
        EXPECT_EQ(row.integer(1), 0);
        EXPECT_TRUE(row.text(2).contains("Newest draft line."));
        EXPECT_EQ(count("DEDUVUROZ..tbCTResultHistory", "RequestNum = ?", {c.request}), 0);
        EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE EDITED RESULT%'"), 0);

        // The login is asked again on the next verification.
        expectLogIn(hospital::demo::RadiologistCode, "radio");
        host.expectMsgBox(kChangedElsewhere, vbYes);
        click(stale.cmdSaveVerify);
        EXPECT_FALSE(stale.isLoaded());
        row = stored(c.request);
        EXPECT_EQ(row.text(0), hospital::demo::RadiologistCode);
        EXPECT_EQ(row.text(2).trimmed(), "Older line, signed.");
        // The draft it replaced is kept as the version it superseded.
        db::Recordset version = conn().query("SELECT Interpretation FROM "
                                             "DEDUVUROZ..tbCTResultHistory WHERE RequestNum = ?",
                                             {c.request});
        ASSERT_EQ(version.RecordCount(), 1);
        EXPECT_TRUE(version.text(0).contains("Newest draft line."));
        // Cleared so the next case's count of SAVE EDITED rows starts from none.
        conn().execute("DELETE FROM BUILD_FILE..tbUserUpdateLog");
    }
}

// The ongoing-result mark does not keep the same user out of a request he opens twice (he
// answers "Overwrite?" with Yes at his second workstation): the second draft still asks before
// it replaces the first.
TEST_F(ResultEntrySavingTest, WithTheOngoingResultSwitchOnADraftStillAsksBeforeReplacingAnother)
{
    department::featureSwitches().FeatureOngoingResult = true;
    frmResultEntry& first = open(hospital::demo::DraftedRequest);
    frmResultEntry& second = open(hospital::demo::DraftedRequest);
    first.txtInterpretation.setText("Typed at the first workstation.");
    // The first draft saves and closes, so the second window is now stale.
    click(first.cmdSave);
    ASSERT_FALSE(first.isLoaded());
    second.txtInterpretation.setText("Typed at the second workstation.");
    // No keeps the second window open and the first draft stored.
    host.expectMsgBox(kChangedElsewhere, vbNo).icon(MsgIcon::Exclamation).title(kTitle);
    click(second.cmdSave);
    EXPECT_TRUE(second.isLoaded());
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(2).trimmed(),
              "Typed at the first workstation.");
}

// A window opened before the request had a result, whose result was verified meanwhile: its
// drafts say so, and do not first ask whether to draft over it.
TEST_F(ResultEntrySavingTest, AStaleDraftOfAResultVerifiedMeanwhileSaysItIsVerified)
{
    const struct {
        const char* name;
        // Draft and Draft & Print are held as pointers to members, so one loop presses either
        // button.
        CommandButton frmResultEntry::*command;
    } cases[] = {{"Draft", &frmResultEntry::cmdSave},
                 {"Draft && Print", &frmResultEntry::cmdPrint}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted on each pass so the window opens with no result, in status X.
        conn().execute("DELETE FROM DEDUVUROZ..tbDeduvurozResults "
                       "WHERE RequestNum = '0000001' AND RevenueID = 'CT'");
        frmResultEntry& w = open(hospital::demo::PendingRequest);
        ASSERT_EQ(w.ResultStatus, "X");
        // Written after opening, already verified by another employee.
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, "
                       "HospNum, Interpretation, PlainText, EditCount, VerifyByID) "
                       "VALUES ('0000001', 'CT', 'H000001', 'Theirs', 'Theirs', 0, 'RES001')");
        w.txtInterpretation.setText("Mine.");
        // The already-verified box comes at once; no already-drafted question is queued before it.
        host.expectMsgBox("Request has already been verified. Please refresh list.")
            .icon(MsgIcon::Critical);
        click(w.*c.command);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(stored(hospital::demo::PendingRequest).text(2), "Theirs");
        // What was typed is still there to drop.
        host.expectMsgBox(kDropQuestion, vbYes);
        w.Unload();
    }
}

// The verification's two audit rows are written with the save: when the second cannot be
// written, nothing is signed and the window keeps its text.
TEST_F(ResultEntrySavingTest, AVerificationsClosingAuditRowIsWrittenWithTheSaveOrNothingIs)
{
    // The audit procedure writes rows as usual except for the save/print action, which throws. a
    // holds the employee, module and action in that order, so at(2) is the action.
    conn().registerProcedure(
        "BUILD_FILE", "spBuild_LogUserUpdate", 3,
        [](db::Connection& c, const QVariantList& a) -> db::Recordset {
            if (a.at(2).toString().startsWith("SAVE/PRINT EDITED RESULT"))
                throw platform::Error(platform::errnum::DbStatement, "audit table full");
            c.execute("INSERT INTO BUILD_FILE..tbUserUpdateLog (EmployeeID, Module, Action) "
                      "VALUES (?, ?, ?)",
                      a);
            return db::Recordset();
        });
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    write(w, "Verified text.");
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    host.expectMsgBox("audit table full. Nothing was saved.").icon(MsgIcon::Critical).title(kTitle);
    click(w.cmdSaveVerify);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "Verified text.");
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).text(0), "");
    EXPECT_EQ(stored(hospital::demo::DraftedRequest).integer(1), 0);
    EXPECT_EQ(status(hospital::demo::DraftedRequest), "Y");
    // The save row the procedure did insert before the second call threw does not remain either,
    // so the two audit rows and the save are kept or lost together.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE EDITED RESULT%'"), 0);
}

} // namespace
