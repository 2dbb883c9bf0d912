/*
 * Drives the three side panels of the request status window over the demo's X-ray requests. They
 * are the case-number panel a double-click opens, the no-result panel that records an imaging
 * reason, and the additional-information panel for the header's patient. Fixture helpers open the
 * first two panels for a request, read a column of its X-ray line, start a log-in row for the
 * activity log and find the case number the grid shows. The tests check what each panel shows and
 * what it writes to the tables and the log. A refused or failed save keeps the panel and its typed
 * text. Several tests choose another row while a panel is open, to show the save goes to the
 * request the panel was opened for.
 */
#include "RequestStatusFixture.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <requests/status/RequestStatusList.h>
#include <requests/status/frmRequestStatus.h>
#include <shared/LoginSession.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

using namespace requests::status;
using namespace platform::ui;
using namespace platform::ui::tests;
namespace demo = hospital::demo;

namespace {

// The panels of the request status window over the demo's X-ray requests of today: 0000001
// Dela Cruz (admitted) and 0000002 Lim (out-patient) processed (X), 0000003 Navarro drafted (Y),
// 0000004 Castro and 0000005 O`Brien verified, 0000007 Ramos drafted. Navarro and Ramos are
// women, the others men.
class frmRequestStatusPanelsTest : public requests::status::tests::RequestStatusFixture {
protected:
    // The case-number panel of the request's row, as a double-click on it opens it.
    static void openCaseNumber(frmRequestStatus& w, const QString& requestNum)
    {
        // The row is selected first so DblClick acts on it as the current row.
        select(w, requestNum);
        w.grdRequest.DblClick();
    }
    static void openNoResult(frmRequestStatus& w, const QString& requestNum)
    {
        select(w, requestNum);
        // Selecting first makes the without-result button act on this request.
        click(w.cmdEditWOResult);
    }
    // The column is spliced into the SQL as text, so callers can pass an expression such as
    // COALESCE(..., '') to read a null as empty. The request number is bound as a parameter.
    QString xray(const QString& column, const QString& requestNum)
    {
        return conn()
            .query("SELECT " + column +
                       " FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
                       "AND RequestNum = ?",
                   {requestNum})
            .text(0);
    }
    // A log-in row of this run for the clerk, which the activity log writes to.
    void startLog()
    {
        // This must run before the window acts. It creates the log-in row through the stored
        // procedure and keeps its LogSequence, which activityLog() reads back.
        shared::loginSession().LogSequence = conn()
                                                 .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin",
                                                       {"", demo::ClerkCode, "LogIn:", "", ""})
                                                 .integer(0);
        // The current employee is set to the same clerk as the log-in row.
        shared::loginSession().CurrentEmployeeCode = demo::ClerkCode;
    }
    QString activityLog()
    {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {shared::loginSession().LogSequence})
            .text(0);
    }
    static QString caseNumberShown(frmRequestStatus& w, const QString& requestNum)
    {
        // Row 0 is the header, so the scan starts at 1. "(no row)" makes a missing request fail
        // the comparison with a readable value.
        for (int row = 1; row < w.grdRequest.Rows(); ++row) {
            if (w.grdRequest.TextMatrix(row, colRequestNum) == requestNum)
                return w.grdRequest.TextMatrix(row, colAccessNum);
        }
        return "(no row)";
    }
};

TEST_F(frmRequestStatusPanelsTest, TheSiteThatNumbersCasesGivesAnExamTheNextNumber)
{
    department::siteRecord().SiteCode = "FELDOR";
    // The verified request holds 0041, so the panel offers the next number at the same width,
    // 0042.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET AccessNum = '0041' "
                   "WHERE RevenueID = 'XR' AND RequestNum = ?",
                   {demo::VerifiedRequest});
    frmRequestStatus& w = listed();
    // A woman's period is asked; a man's is not.
    const struct {
        const char *request, *period;
        bool periodAsked;
    } patients[] = {{demo::DraftedRequest, "", true}, {demo::PendingRequest, "N/A", false}};
    for (const auto& p : patients) {
        SCOPED_TRACE(p.request);
        openCaseNumber(w, p.request);
        ASSERT_TRUE(w.frmPInfo.Visible());
        EXPECT_EQ(w.txtRefNumB.Text(), w.grdRequest.TextMatrix(w.grdRequest.Row(), colRefNum));
        EXPECT_EQ(w.txtPatName.Text(), w.grdRequest.TextMatrix(w.grdRequest.Row(), colPatientName));
        // Both patients are offered 0042 because nothing is saved between them.
        EXPECT_EQ(w.txtCaseNum.Text(), "0042");
        EXPECT_TRUE(w.txtCaseNum.Enabled());
        EXPECT_EQ(w.txtCaseNum.ForeColor(), 0xFF0000u);
        EXPECT_TRUE(w.cmdSave.Enabled());
        EXPECT_EQ(w.txtPeriod.Enabled(), p.periodAsked);
        EXPECT_EQ(w.txtPeriod.Text(), p.period);
        click(w.cmdExit);
        EXPECT_FALSE(w.frmPInfo.Visible());
    }

    openCaseNumber(w, demo::DraftedRequest);
    type(w.txtPeriod, "11/30/2026");
    // Another row chosen meanwhile does not take the number.
    select(w, demo::ExamUnderWayRequest);
    click(w.cmdSave);
    EXPECT_FALSE(w.frmPInfo.Visible());
    // The number and period land on the drafted line only.
    EXPECT_EQ(xray("AccessNum", demo::DraftedRequest), "0042");
    EXPECT_EQ(xray("Period", demo::DraftedRequest), "11/30/2026");
    EXPECT_EQ(xray("COALESCE(AccessNum, '')", demo::ExamUnderWayRequest), "");
    // The list was read again and shows the number.
    EXPECT_EQ(caseNumberShown(w, demo::DraftedRequest), "0042");

    // A stored number is shown and cannot be changed; the next exam gets the next one.
    openCaseNumber(w, demo::DraftedRequest);
    EXPECT_EQ(w.txtCaseNum.Text(), "0042");
    // A stored number locks both the number and period boxes.
    EXPECT_FALSE(w.txtCaseNum.Enabled());
    EXPECT_FALSE(w.txtPeriod.Enabled());
    EXPECT_EQ(w.txtPeriod.Text(), "11/30/2026");
    openCaseNumber(w, demo::PendingRequest);
    // With 0042 now stored, the next exam is offered 0043.
    EXPECT_EQ(w.txtCaseNum.Text(), "0043");
}

TEST_F(frmRequestStatusPanelsTest, ACaseNumberIsRefusedWhenTakenEmptyOrForARevokedExam)
{
    department::siteRecord().SiteCode = "FELDOR";
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET AccessNum = '12' "
                   "WHERE RevenueID = 'XR' AND RequestNum = ?",
                   {demo::VerifiedRequest});
    // Cancelling the open draft makes it the revoked exam used below.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'C' "
                   "WHERE RevenueID = 'XR' AND RequestNum = ?",
                   {demo::OpenDraftRequest});
    frmRequestStatus& w = listed();

    // No number: said, nothing written, the panel stays with what was typed.
    openCaseNumber(w, demo::DraftedRequest);
    w.txtCaseNum.setText(QString());
    // Spaces alone count as no number once trimmed.
    type(w.txtCaseNum, "   ");
    type(w.txtPeriod, "Day 3");
    host.expectMsgBox("Please enter the Case Number.");
    click(w.cmdSave);
    // The panel stays open with the typed period and nothing is written.
    EXPECT_TRUE(w.frmPInfo.Visible());
    EXPECT_EQ(w.txtPeriod.Text(), "Day 3");
    EXPECT_EQ(xray("COALESCE(Period, '')", demo::DraftedRequest), "");

    // " 12" is "12" once trimmed, and "12" is Castro's.
    w.txtCaseNum.setText(QString());
    type(w.txtCaseNum, " 12");
    // This refusal closes the panel, and only Castro's line still holds "12".
    host.expectMsgBox("This Case Number is already taken!").icon(MsgIcon::Critical);
    click(w.cmdSave);
    EXPECT_FALSE(w.frmPInfo.Visible());
    EXPECT_EQ(xray("COALESCE(AccessNum, '')", demo::DraftedRequest), "");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "AccessNum = '12'"), 1);

    // A revoked exam gets no number, nor what the panel showed for the exam before.
    openCaseNumber(w, demo::DraftedRequest);
    ASSERT_TRUE(w.cmdSave.Enabled());
    // The message is queued before the double-click that opens the revoked exam.
    host.expectMsgBox("Cannot Add Case Number if the Procedure was Revoke!")
        .icon(MsgIcon::Information);
    openCaseNumber(w, demo::OpenDraftRequest);
    EXPECT_TRUE(w.frmPInfo.Visible());
    EXPECT_EQ(w.txtCaseNum.Text(), "");
    EXPECT_FALSE(w.cmdSave.Enabled());
}

TEST_F(frmRequestStatusPanelsTest, ACaseNumberWithAnApostropheIsKeptAsTyped)
{
    department::siteRecord().SiteCode = "FELDOR";
    frmRequestStatus& w = listed();
    openCaseNumber(w, demo::DraftedRequest);
    w.txtCaseNum.setText(QString());
    // "O'12" is stored as "O`12", with the apostrophe turned to a backtick. It is shown again as
    // "O'12" when the panel reopens.
    type(w.txtCaseNum, "O'12");
    type(w.txtPeriod, "LMP 12/1");
    click(w.cmdSave);
    EXPECT_EQ(xray("AccessNum", demo::DraftedRequest), "O`12");
    openCaseNumber(w, demo::DraftedRequest);
    EXPECT_EQ(w.txtCaseNum.Text(), "O'12");
}

TEST_F(frmRequestStatusPanelsTest, ACaseNumberThatCannotBeStoredIsToldAndKept)
{
    department::siteRecord().SiteCode = "FELDOR";
    frmRequestStatus& w = listed();
    openCaseNumber(w, demo::DraftedRequest);
    type(w.txtPeriod, "Day 3");
    // The line goes before the save (another workstation cancelled and removed it).
    conn().execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RevenueID = 'XR' AND RequestNum = ?",
                   {demo::DraftedRequest});
    host.expectMsgBox("Request 0000003 has no line of exam XR001 any more. Nothing was saved.")
        .icon(MsgIcon::Critical);
    click(w.cmdSave);
    EXPECT_TRUE(w.frmPInfo.Visible());
    // The offered "1" and the typed period stay for a retry, and no line anywhere got a number.
    EXPECT_EQ(w.txtCaseNum.Text(), "1");
    EXPECT_EQ(w.txtPeriod.Text(), "Day 3");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "AccessNum IS NOT NULL"), 0);
}

TEST_F(frmRequestStatusPanelsTest, ElsewhereADoubleClickOpensNoCaseNumber)
{
    frmRequestStatus& w = listed();
    select(w, demo::ExamUnderWayRequest);
    // Without the numbering site code, a double-click on a data row opens no panel.
    w.grdRequest.DblClick(); // on a data row: no slip, no panel
    EXPECT_FALSE(w.frmPInfo.Visible());
}

TEST_F(frmRequestStatusPanelsTest, TheImagingReasonOfAProcessedExamIsRecorded)
{
    startLog();
    // A reason is stored first so the panel is seen to read it on opening.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET ImagingReason = 'Motion' "
                   "WHERE RevenueID = 'XR' AND RequestNum = ?",
                   {demo::ExamUnderWayRequest});
    frmRequestStatus& w = listed();
    const int rows = w.grdRequest.Rows();
    openNoResult(w, demo::ExamUnderWayRequest);
    ASSERT_TRUE(w.fraNoResult.Visible());
    const int row = w.grdRequest.Row();
    const QString slip = w.grdRequest.TextMatrix(row, colRefNum);
    EXPECT_EQ(w.txtImaginReason.Text(), "Motion");
    EXPECT_EQ(w.ActiveControl(), &w.txtImaginReason);
    EXPECT_EQ(w.txtPatientName.Text(), w.grdRequest.TextMatrix(row, colPatientName));
    EXPECT_EQ(w.txtRefNum.Text(), w.grdRequest.TextMatrix(row, colRefNum));
    EXPECT_EQ(w.txtRoom.Text(), "OPD");
    // For a processed exam the cancel reason is disabled and its label hidden.
    EXPECT_FALSE(w.txtCancelReason.Enabled());
    EXPECT_FALSE(w.lblCancelReason.Visible());
    // The panel is centred on the grid. For example, a 9000-wide grid and a 5000-wide panel give
    // Left 4500 - 2500 = 2000. Top works the same way plus the grid's Top.
    EXPECT_EQ(w.fraNoResult.Left(), w.grdRequest.Width() / 2 - w.fraNoResult.Width() / 2);
    EXPECT_EQ(w.fraNoResult.Top(),
              w.grdRequest.Height() / 2 - w.fraNoResult.Height() / 2 + w.grdRequest.Top());

    // A request made meanwhile shows only at the next search: the save reads no list.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET TransDate = ? "
                   "WHERE RevenueID = 'XR' AND RequestNum = ?",
                   {QDateTime(QDate(2026, 12, 12), QTime(9, 0)), demo::CancelledRequest});
    w.txtImaginReason.setText(QString());
    type(w.txtImaginReason, "Patient's cast; retake");
    // Another row chosen meanwhile does not take the reason.
    select(w, demo::PendingRequest);
    click(w.lblUpdateWoResult);
    EXPECT_FALSE(w.fraNoResult.Visible());
    // The reason is stored with the apostrophe as a backtick. The log keeps the apostrophe and
    // names the slip and the item.
    EXPECT_EQ(xray("ImagingReason", demo::ExamUnderWayRequest), "Patient`s cast; retake");
    EXPECT_EQ(xray("COALESCE(ImagingReason, '')", demo::PendingRequest), "");
    EXPECT_TRUE(activityLog().contains("Updated Imaging Reason(Patient's cast; retake, Refnum " +
                                       slip + " ItemCode XR002); "))
        << activityLog().toStdString();
    EXPECT_EQ(w.grdRequest.Rows(), rows);
    // The save clears the patient fields but leaves the reason text in its box.
    for (TextBox* cleared : {&w.txtPatientName, &w.txtAdmNum, &w.txtHospNum, &w.txtProcedure,
                             &w.txtCancelReason, &w.txtRefNum, &w.txtRoom})
        EXPECT_EQ(cleared->Text(), "");
    EXPECT_EQ(w.txtImaginReason.Text(), "Patient's cast; retake");

    // Reopened, the stored reason shows as typed; Close writes nothing.
    openNoResult(w, demo::ExamUnderWayRequest);
    EXPECT_EQ(w.txtImaginReason.Text(), "Patient's cast; retake");
    type(w.txtImaginReason, " more");
    // The cancel label closes the panel and clears it without writing the added " more".
    click(w.lblCancelNoResult);
    EXPECT_FALSE(w.fraNoResult.Visible());
    EXPECT_EQ(w.txtPatientName.Text(), "");
    EXPECT_EQ(xray("ImagingReason", demo::ExamUnderWayRequest), "Patient`s cast; retake");
}

TEST_F(frmRequestStatusPanelsTest, AReasonThatCannotBeStoredIsToldAndKept)
{
    startLog();
    frmRequestStatus& w = listed();
    openNoResult(w, demo::ExamUnderWayRequest);
    type(w.txtImaginReason, "Equipment down");
    // The line goes before the save (another workstation cancelled and removed it).
    conn().execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RevenueID = 'XR' AND RequestNum = ?",
                   {demo::ExamUnderWayRequest});
    // The message is built from txtRefNum before the click, while the panel still shows the
    // reference.
    host.expectMsgBox("The request line of reference " + w.txtRefNum.Text() +
                      ", item XR002 is not there any more. Nothing was saved.")

        .icon(MsgIcon::Critical);
    click(w.lblUpdateWoResult);
    // The panel, its typed reason and the patient stay, and no log entry is added.
    EXPECT_TRUE(w.fraNoResult.Visible());
    EXPECT_EQ(w.txtImaginReason.Text(), "Equipment down");
    EXPECT_FALSE(w.txtPatientName.Text().isEmpty());
    EXPECT_FALSE(activityLog().contains("Updated Imaging Reason"));
}

TEST_F(frmRequestStatusPanelsTest, TheAdditionalInformationFollowsTheHeadersPatient)
{
    frmRequestStatus& w = listed();
    // The link stays hidden until a row is chosen. Label12 shows under the fixture's site.
    EXPECT_FALSE(w.lblOpenAddInfo.Visible());
    EXPECT_TRUE(w.Label12.Visible());
    select(w, demo::PendingRequest);
    ASSERT_TRUE(w.lblOpenAddInfo.Visible());
    click(w.lblOpenAddInfo);
    ASSERT_TRUE(w.frmAddInfo.Visible());
    // The panel names the header's patient and opens with that patient's stored texts.
    EXPECT_EQ(w.Label10.Caption(), w.lblPatientName.Caption());
    EXPECT_EQ(w.txtParticular.Text(), "Rule out intracranial bleed; on anticoagulants");
    EXPECT_EQ(w.txtMedia.Text(), "None (plain study)");
    EXPECT_EQ(w.txtContactNum.Text(), "0917-555-0100");

    w.txtPrecaution.setText(QString());
    type(w.txtPrecaution, "Don't sedate");
    w.txtContactNum.setText(QString());
    type(w.txtContactNum, "0918-222-3333");
    // The header moves on to another patient meanwhile; the texts stay Dela Cruz's.
    select(w, demo::ExamUnderWayRequest);
    click(w.lblCloseAddInfo);
    EXPECT_FALSE(w.frmAddInfo.Visible());
    // The precaution goes to Dela Cruz's CT request line with the apostrophe as a backtick. The
    // contact number goes to the patient master.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RevenueID = 'CT' AND HospNum = ? AND precaution = 'Don`t sedate'",
                    {demo::DelaCruzHospNum}),
              1);
    EXPECT_EQ(count("PATIENT_DATA..tbmaster", "HospNum = ? AND TelNum = '0918-222-3333'",
                    {demo::DelaCruzHospNum}),
              1);
    // Only one line in the table got the precaution.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "precaution = 'Don`t sedate'"), 1);

    // Cancel writes nothing; a click off the rows hides the link with the header.
    select(w, demo::PendingRequest);
    click(w.lblOpenAddInfo);
    EXPECT_EQ(w.txtPrecaution.Text(), "Don't sedate");
    type(w.txtPrecaution, "!");
    // Label12 closes the panel without writing the added "!".
    click(w.Label12);
    EXPECT_FALSE(w.frmAddInfo.Visible());
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "precaution = 'Don`t sedate'"), 1);
    // Choosing header row 0 and firing the click hides the link together with the header.
    w.grdRequest.setRow(0);
    w.grdRequest_Click();
    EXPECT_FALSE(w.lblOpenAddInfo.Visible());
}

TEST_F(frmRequestStatusPanelsTest, AdditionalInformationWithNoCTRequestIsToldAndKept)
{
    // Under this site code Label12 is hidden.
    department::siteRecord().SiteCode = "TOQ";
    frmRequestStatus& w = listed();
    EXPECT_FALSE(w.Label12.Visible());
    // Ramos has no CT request, so no line exists to hold the texts.
    select(w, demo::OpenDraftRequest); // Ramos has no CT request
    click(w.lblOpenAddInfo);
    type(w.txtParticular, "Check the left lung");
    // The message names the patient. The panel and its text stay and nothing is stored.
    host.expectMsgBox("Patient H000002 has no CT request to keep these texts. Nothing was "
                      "saved.")
        .icon(MsgIcon::Critical);
    click(w.lblCloseAddInfo);
    EXPECT_TRUE(w.frmAddInfo.Visible());
    EXPECT_EQ(w.txtParticular.Text(), "Check the left lung");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "particular = 'Check the left lung'"), 0);
}

} // namespace
