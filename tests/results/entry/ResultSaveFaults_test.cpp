/*
 * Drives the result entry window against a database whose statements can be made to fail, one
 * table and operation at a time. The tests check that a failed draft save or verification changes
 * nothing: the window stays open with the typed text, and no result, history or audit row is
 * written. The request keeps its status and the patient list is never refreshed. Each fault is
 * injected only around the click, so the checks afterwards query the database normally, and the
 * window is closed at the end of each round so the next fault starts from a fresh window.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/FeatureSwitches.h>
#include <department/ResultEntrySlots.h>
#include <hospital/DemoData.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <support/program/SaveFaultTest.h>
#include <support/ui/Drive.h>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;
using shared::tests::SaveFault;

namespace {

const char kResultWindowTitle[] = "Raraderizi Vozevuv Uderav";
const char kCloseUnsaved[] = "The result has changes that are not saved. Close without saving?";

// The draft and the verification of the result window meeting a failing database, on each
// backend: RAD001 in the demo's CT department, request 0000001 pending (H000001) and 0000003
// drafted (H000004).
class ResultSaveFaults : public shared::tests::SaveFaultTest {
protected:
    void SetUp() override
    {
        SaveFaultTest::SetUp();
        // Later steps use the base fixture's connection, so setup stops here once the base has
        // already failed fatally.
        if (HasFatalFailure())
            return;
        logInToDepartment(hospital::demo::RadiologistCode, "CT");
        security::LoadUserRights();
        installResultEntryWindows();
        // The hook only counts calls; both tests expect the count to stay at zero across all
        // faults.
        resultEntryHooks().refreshPatientList = [this] { ++refreshes; };
        secondLogin.setConnection(conn());
        // Verification asks for a second login, which this wiring runs against the same test
        // connection.
        security::actingUser().SecondLogin = &secondLogin;
    }
    void TearDown() override
    {
        // The acting user points at this fixture's member, so the pointer is cleared before the
        // fixture and its secondLogin go away.
        security::actingUser().SecondLogin = nullptr;
        SaveFaultTest::TearDown();
    }

    frmResultEntry& open(const QString& request)
    {
        // Verify rights are switched off before every opening so each window is set up the same
        // way; the window loaded last is the one just opened.
        department::featureSwitches().FeatureVerifyRights = false;
        department::resultEntrySlots().showResultEntry({request, "CT", "1", "", "", ""});
        return *Forms::loadedOf<frmResultEntry>().last();
    }
    qlonglong scalar(const QString& sql, const QString& request)
    {
        return conn().query(sql, {request}).integer(0);
    }
    QString status(const QString& request)
    {
        return conn()
            .query("SELECT Status FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = ? AND RevenueID = 'CT'",
                   {request})
            .text(0);
    }
    // Counts every row of the audit log, so the tests compare it before and after rather than
    // against a fixed number.
    qlonglong audits()
    {
        return conn().query("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog").integer(0);
    }

    int refreshes = 0;
    components::SecondLoginComponent secondLogin;
};

TEST_P(ResultSaveFaults, ADraftThatMeetsAFailingStatementSaysWhyAndKeepsTheText)
{
    const qlonglong auditsBefore = audits();
    // Each statement of a draft save is failed in turn. Even a failing audit insert, which runs
    // after the result insert, must leave no result row behind.
    for (const SaveFault& f : faults({{"DEDUVUROZ..tbDeduvurozResults", "INSERT"},
                                      {"DEDUVUROZ..tbDeduvurozRequests", "UPDATE"},
                                      {"BUILD_FILE..tbUserUpdateLog", "INSERT"}})) {
        SCOPED_TRACE(trace(f));
        frmResultEntry& w = open(hospital::demo::PendingRequest);
        w.txtInterpretation.setText("Typed with care.");
        {
            // The fault exists only within this block, so the message box and the click see it and
            // the checks below do not.
            db::tests::InjectedFault injected(conn(), f.statement.table, f.statement.operation,
                                              f.fault);
            // The critical message is expected before the click because the save shows it while
            // the click is still running.
            host.expectMsgBox(told(f)).icon(MsgIcon::Critical).title(kResultWindowTitle);
            click(w.cmdSave);
        }
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "Typed with care.");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = ? AND RevenueID = 'CT'",
                         hospital::demo::PendingRequest),
                  0);
        // The pending request keeps its status "X", so a failed draft does not move it on.
        EXPECT_EQ(status(hospital::demo::PendingRequest), "X");
        EXPECT_EQ(audits(), auditsBefore);
        // The text a failed save did not keep is still unsaved work.
        host.expectMsgBox(kCloseUnsaved, vbYes);
        w.Unload();
    }
    EXPECT_EQ(refreshes, 0);
    expectNothingTechnicalShown();
}

TEST_P(ResultSaveFaults, AVerificationThatMeetsAFailingStatementSaysWhyAndCountsNothing)
{
    const qlonglong auditsBefore = audits();
    for (const SaveFault& f : faults({{"DEDUVUROZ..tbDeduvurozResults", "UPDATE"},
                                      {"DEDUVUROZ..tbCTResultHistory", "INSERT"},
                                      {"DEDUVUROZ..tbDeduvurozRequests", "UPDATE"},
                                      {"BUILD_FILE..tbUserUpdateLog", "INSERT"}})) {
        SCOPED_TRACE(trace(f));
        frmResultEntry& w = open(hospital::demo::DraftedRequest);
        w.txtInterpretation.setText("Verified text.");
        w.txtRadTechID.setText(hospital::demo::TechnologistCode);
        w.txtRadTech.setText("Ana Dela Garcia");
        {
            db::tests::InjectedFault injected(conn(), f.statement.table, f.statement.operation,
                                              f.fault);
            // The second login comes before the error message, so its modal handler is queued
            // first; it signs in as the same radiologist.
            host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& d) {
                type(d.txtEmployeeCode, hospital::demo::RadiologistCode);
                type(d.txtPassword, "radio");
                click(d.cmdOK);
            });
            host.expectMsgBox(told(f)).icon(MsgIcon::Critical).title(kResultWindowTitle);
            click(w.cmdSaveVerify);
        }
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "Verified text.");
        const QString request = hospital::demo::DraftedRequest;
        // EditCount is read as 0 when null; the failed verification must leave the draft's count
        // at zero, set no verifier, add no history row and keep the draft's status "Y".
        EXPECT_EQ(scalar("SELECT COALESCE(EditCount, 0) FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = ? AND RevenueID = 'CT'",
                         request),
                  0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozResults WHERE RequestNum = ? "
                         "AND RevenueID = 'CT' AND COALESCE(VerifyByID, '') <> ''",
                         request),
                  0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbCTResultHistory WHERE RequestNum = ?",
                         request),
                  0);
        EXPECT_EQ(status(request), "Y");
        EXPECT_EQ(audits(), auditsBefore);
        // The text a failed save did not keep is still unsaved work.
        host.expectMsgBox(kCloseUnsaved, vbYes);
        w.Unload();
    }
    EXPECT_EQ(refreshes, 0);
    expectNothingTechnicalShown();
}

RIS_DB_INSTANTIATE_BACKENDS(ResultSaveFaults);

} // namespace
