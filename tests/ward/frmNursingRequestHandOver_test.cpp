/*
 * Checks the hand-over from the pending list in frmNursingRequest to the in-patient or out-patient
 * request window, and what the database holds afterwards. The list can hand over by double-click,
 * Enter or the Process button. The fixture's open turns auto-load on so the grid is filled as soon
 * as the window shows. choose finds a row by request number and selects it the way a user would.
 * listed opens a fresh list to ask whether a request is still pending. Each modal window and
 * message box is queued on host before the action that raises it, and its callback runs while that
 * window is up.
 */
#include "WardWindowFixture.h"

#include <department/FeatureSwitches.h>
#include <platform/runtime/Error.h>
#include <requests/inpatient/frmInPatient.h>
#include <requests/outpatient/frmOutPatient.h>
#include <shared/HospitalComponents.h>
#include <shared/frmReport.h>
#include <support/ui/ScriptedHost.h>
#include <ward/frmNursingRequest.h>

#include <QAccessible>

using namespace ward;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The hand-over from the X-ray section's pending list to the request windows: XR000101 is
// Juan Dela Cruz's chest PA-lateral (admission 2026000101), XR000102 his credit memo, XR000103
// Grace Navarro's STAT chest PA from the emergency room (visit OP000202B), XR000104 Kevin Lim's
// skull film with no reason stated (visit OP000201B).
class HandOverWindowTest : public ::ward::tests::WardWindowFixture {
protected:
    frmNursingRequest& open()
    {
        // With auto-load on, Show fills the grid at once, so rows can be looked up straight after
        // open.
        shared::mainState().PendingRequestAutoLoad = true;
        frmNursingRequest& w = form<frmNursingRequest>();
        w.Show();
        return w;
    }
    void choose(frmNursingRequest& w, const QString& requestNum)
    {
        // rowOf gives a row above zero for a match (the heading is row 0). On a miss the assertion
        // stops the test and prints the request number, so a missing seed row is named.
        const int row = rowOf(w.grdRequest, colRequestNum, requestNum);
        ASSERT_GT(row, 0) << requestNum.toStdString();
        // Row and RowSel are both set as a mouse choice would set them. The click then runs the
        // grid's own handler, which loads the chosen request's details and enables the commands.
        w.grdRequest.setRow(row);
        w.grdRequest.setRowSel(row);
        click(w.grdRequest);
    }
    // Whether the list, opened again, still offers the request.
    bool listed(const QString& requestNum)
    {
        // The window is unloaded after the look-up, so the check leaves no list open for the rest
        // of the test.
        frmNursingRequest& w = open();
        const bool found = rowOf(w.grdRequest, colRequestNum, requestNum) > 0;
        w.Unload();
        return found;
    }
    qlonglong assessmentCounter()
    {
        // Reads the single counter row. The in-patient hand-over is expected to take one number
        // from it, and that number forms the assessment reference.
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }
};

TEST_F(HandOverWindowTest, AnAdmittedPatientsRequestOpensTheInPatientWindowAndGoesToTheCashier)
{
    // Turning this switch on makes cmdSendPayment visible, which the callback asserts before
    // clicking it.
    department::featureSwitches().FeatureHMOSendPayment = true;
    // Set to CT beforehand, so the check inside the callback proves the hand-over replaced it with
    // the list's department, XR.
    shared::mainState().HandoverRevenueID = "CT";
    frmNursingRequest& list = open();
    choose(list, "XR000101");
    // Read before the hand-over. If it reads 41, the assessment written is XR41 and the counter
    // afterwards reads 42.
    const qlonglong number = assessmentCounter();
    // This callback runs inside the doubleClick further down, once frmInPatient is shown modally.
    host.expectModal<requests::inpatient::frmInPatient>([&](requests::inpatient::frmInPatient& w) {
        EXPECT_FALSE(list.isLoaded()); // the list closed before the window showed
        EXPECT_EQ(shared::mainState().HandoverRevenueID, "XR");
        EXPECT_TRUE(w.NursingRequest);
        EXPECT_EQ(w.IdNum, "2026000101");
        EXPECT_EQ(w.txtSname.Text(), "Dela Cruz");
        EXPECT_FALSE(w.txtSname.Enabled());
        // A reader reads the greyed boxes as they show, and can change none of them.
        const std::pair<TextBox*, QString> greyed[] = {
            {&w.txtHospNo, "H000001"},  {&w.txtAdmNo, "2026000101"}, {&w.txtRoomNo, "101"},
            {&w.txtSname, "Dela Cruz"}, {&w.txtFname, "Juan"},       {&w.txtMname, "Perez"}};
        for (const auto& [box, shown] : greyed) {
            SCOPED_TRACE(shown.toStdString());
            // Each greyed box is read through the accessibility layer, once as a value and once as
            // text. Writing to it through both the value and the editable-text interfaces must
            // leave Text unchanged.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box->widget());
            EXPECT_EQ(face->text(QAccessible::Value), shown);
            QAccessibleTextInterface* text = face->textInterface();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(0, text->characterCount()), shown);
            face->setText(QAccessible::Value, "LIM");
            // A read-only box may offer no editable-text interface at all, hence the guard before
            // inserting.
            if (QAccessibleEditableTextInterface* edit = face->editableTextInterface())
                edit->insertText(0, "LIM");
            EXPECT_EQ(box->Text(), shown);
        }
        EXPECT_EQ(w.lblItemID.Caption(), "XR002");
        EXPECT_EQ(w.RoomClassID, "A");
        EXPECT_EQ(w.grdTable.TextMatrix(1, requests::inpatient::frmInPatient::colCode), "XR002");
        EXPECT_EQ(w.grdTable.TextMatrix(1, requests::inpatient::frmInPatient::colWardRequest),
                  "XR000101");
        EXPECT_TRUE(w.cmdSave.Enabled());
        ASSERT_TRUE(w.cmdSendPayment.Visible());
        // Answering Yes to the payment question lets the send go on to the charge-slip preview
        // queued next.
        host.expectMsgBox("Payment will be made first in the cashier before the patient will "
                          "undergo this exam or procedure. Do you want to proceed?",
                          vbYes)
            .title("Send Payment");
        // The assessment's charge slip is previewed for the patient to take to the cashier.
        host.expectModal<shared::frmReport>([](shared::frmReport& slip) { slip.Unload(); });
        // Clicking inside the callback raises the queued question and the slip preview while
        // frmInPatient is still modal.
        click(w.cmdSendPayment);
    });
    // The double-click runs the hand-over: the list unloads first, then frmInPatient opens with
    // the request's data.
    doubleClick(list.grdRequest);

    // One assessment number for the request, its ward line closed under it.
    const QString assessment = QString("XR%1").arg(number);
    // Exactly one number was consumed for the whole request.
    EXPECT_EQ(assessmentCounter(), number + 1);
    // One distinct refnum means every cash-assessment line written for this admission shares the
    // same assessment.
    EXPECT_EQ(conn()
                  .query("SELECT COUNT(DISTINCT refnum) FROM BILLING..tbCashAssessment "
                         "WHERE IDNum = '2026000101'")
                  .integer(0),
              1);
    EXPECT_EQ(conn()
                  .query("SELECT refnum FROM BILLING..tbCashAssessment "
                         "WHERE IDNum = '2026000101' AND ItemID = 'XR002'")
                  .text(0),
              assessment);
    // The ward line's status and request number are joined into one string. "X " followed by the
    // assessment reference shows the line was closed and re-pointed at that assessment.
    EXPECT_EQ(conn()
                  .query("SELECT RecordStatus || ' ' || RequestNum FROM "
                         "STATION..tbNurseCommunicationFile WHERE IDNum = '2026000101' "
                         "AND ItemID = 'XR002'")
                  .text(0),
              "X " + assessment);
    // A closed request no longer appears when the list is opened again.
    EXPECT_FALSE(listed("XR000101"));
}

TEST_F(HandOverWindowTest, AnOutPatientsRequestOpensTheOutPatientWindowAndItsSaveClosesIt)
{
    // Counts the request rows for this visit and item, so the save can be checked to add exactly
    // one.
    const auto requests = [this] {
        return conn()
            .query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE IdNum = 'OP000202B' AND ItemID = 'XR001'")
            .integer(0);
    };
    const qlonglong before = requests();
    frmNursingRequest& list = open();
    choose(list, "XR000103");
    // The out-patient window is filled from the request. This covers the visit number, patient,
    // room, doctor, stated reason, the item row tied back to XR000103, and the STAT flag.
    host.expectModal<requests::outpatient::frmOutPatient>(
        [&](requests::outpatient::frmOutPatient& w) {
            EXPECT_FALSE(list.isLoaded());
            EXPECT_TRUE(w.NursingRequest);
            EXPECT_EQ(w.HospNum, "H000004");
            EXPECT_EQ(w.txtOPDNo.Text(), "OP000202B");
            EXPECT_EQ(w.txtSname.Text(), "Navarro");
            EXPECT_EQ(w.txtRoomNo.Text(), "OPD");
            EXPECT_FALSE(w.txtOPDNo.Enabled());
            EXPECT_EQ(w.txtDoctorID.Text(), "D004");
            EXPECT_EQ(w.txtPReason.Text(), "Shortness of breath");
            EXPECT_EQ(w.grdTable.TextMatrix(1, requests::outpatient::frmOutPatient::colCode),
                      "XR001");
            EXPECT_EQ(w.grdTable.TextMatrix(1, requests::outpatient::frmOutPatient::colWardRequest),
                      "XR000103");
            EXPECT_EQ(w.chkStat.Value(), vbChecked);
            // Saving from inside the modal closes it and returns control to the click on
            // cmdProcess.
            click(w.cmdSave);
        });
    // This time the Process button does the hand-over instead of a double-click.
    click(list.cmdProcess);
    // A saved hand-over marks the ward request X.
    EXPECT_EQ(recordStatus("XR000103"), "X");
    EXPECT_EQ(requests(), before + 1);
    EXPECT_FALSE(listed("XR000103"));
    // The other out-patient request is untouched and still waits.
    EXPECT_TRUE(listed("XR000104"));
}

TEST_F(HandOverWindowTest, EnterHandsTheChosenRowOverAsTheButtonDoes)
{
    frmNursingRequest& list = open();
    choose(list, "XR000104");
    host.expectModal<requests::outpatient::frmOutPatient>(
        [](requests::outpatient::frmOutPatient& w) {
            EXPECT_EQ(w.IdNum, "OP000201B");
            EXPECT_EQ(w.txtSname.Text(), "Lim");
            w.Unload();
        });
    // Enter on the grid takes the same path as cmdProcess.
    pressKey(list.grdRequest, vbKeyReturn);
    // Closed without saving: the request still waits.
    EXPECT_TRUE(listed("XR000104"));
}

TEST_F(HandOverWindowTest, NothingIsHandedOverWithoutAChosenRequest)
{
    frmNursingRequest& w = open();
    // The heading row: nothing at all.
    w.grdRequest.setRow(0);
    w.grdRequest.setRowSel(0);
    click(w.cmdProcess);
    // A row the list rests on but nobody chose: no reference number.
    w.grdRequest.setRow(1);
    w.grdRequest.setRowSel(1);
    host.expectMsgBox("Reference number is missing.").icon(MsgIcon::Critical);
    click(w.cmdProcess);
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(HandOverWindowTest, AFailureIsToldAndTheListStaysOpen)
{
    frmNursingRequest& w = open();
    choose(w, "XR000101");
    // With tbCoRoom dropped, the room-class look-up fails. The same query is run here to capture
    // the exact error description the window is expected to show.
    conn().execute("DROP TABLE BUILD_FILE..tbCoRoom");
    QString failure;
    try {
        // The room class look-up the hand-over makes first.
        conn().query("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?", {""});
    } catch (const platform::Error& e) {
        failure = e.Description();
    }
    // The message box must carry that captured description verbatim.
    host.expectMsgBox(failure);
    doubleClick(w.grdRequest);
    EXPECT_TRUE(w.isLoaded());
    // The failed hand-over opened no in-patient window, and the list stayed loaded.
    EXPECT_FALSE(form<requests::inpatient::frmInPatient>().isLoaded());
}

TEST_F(HandOverWindowTest, WithoutAStatedReasonTheMessagePanelHoldsTheListUntilOk)
{
    // With this switch on, a request with no stated reason is stopped by the message panel.
    department::featureSwitches().FeatureRequireChiefComplaint = true;
    frmNursingRequest& w = open();
    choose(w, "XR000104");
    click(w.cmdProcess);
    // While fraMsg is up, focus sits on cmdOk and the grid and all three commands are disabled.
    // Only Ok gives the list back.
    EXPECT_TRUE(w.fraMsg.Visible());
    EXPECT_EQ(w.ActiveControl(), &w.cmdOk);
    EXPECT_FALSE(w.grdRequest.Enabled());
    EXPECT_FALSE(w.cmdProcess.Enabled());
    EXPECT_FALSE(w.cmdCancelRequest.Enabled());
    click(w.cmdOk);
    EXPECT_FALSE(w.fraMsg.Visible());
    EXPECT_TRUE(w.grdRequest.Enabled());
    EXPECT_TRUE(w.cmdProcess.Enabled());
    EXPECT_TRUE(w.cmdCancelRequest.Enabled());
    // A request with a reason goes through.
    choose(w, "XR000103");
    host.expectModal<requests::outpatient::frmOutPatient>(
        [](requests::outpatient::frmOutPatient& o) { o.Unload(); });
    click(w.cmdProcess);
}

TEST_F(HandOverWindowTest, TheCashBasisCheckStopsTheHandOverOfARestrictedItem)
{
    // Cash-basis checking is on. Every patient row gets OkeyXRay 0 and every X-ray exam is made
    // restricted, so the chosen item must be refused.
    department::featureSwitches().FeatureCashBasisCheck = "1";
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = 0");
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Unrestricted = '0'");
    frmNursingRequest& w = open();
    choose(w, "XR000101");
    host.expectMsgBox("Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please "
                      "proceed to Cash Assessment entry. ")
        .icon(MsgIcon::Exclamation)
        .title("Raraderizi Vozevuv Uderav");
    // The double-click raises the queued exclamation and stops before any window is filled.
    doubleClick(w.grdRequest);
    // Nothing was written into any window, and the list stays.
    EXPECT_FALSE(form<requests::inpatient::frmInPatient>().isLoaded());
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(HandOverWindowTest, ACreditMemoIsHandedOverByADoubleClickThoughProcessIsOff)
{
    // XR000102 is a credit memo: choosing it disables cmdProcess.
    frmNursingRequest& w = open();
    choose(w, "XR000102");
    EXPECT_FALSE(w.cmdProcess.Enabled());
    // A double-click still hands the memo over, and the in-patient window receives it with ItemID
    // "00".
    host.expectModal<requests::inpatient::frmInPatient>([](requests::inpatient::frmInPatient& in) {
        EXPECT_EQ(in.ItemID, "00");
        in.Unload();
    });
    doubleClick(w.grdRequest);
}

} // namespace
