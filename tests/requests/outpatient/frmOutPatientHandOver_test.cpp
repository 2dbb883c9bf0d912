/*
 * Tests the two ways a request reaches the out-patient window besides typing: the emergency room's
 * pending ward request and a scheduled ultrasound exam. Each is handed over by setting properties
 * and header fields before Show. The tests check how the lines load and that a save closes the
 * ward request or the schedule. They also check that a double click can revoke a ward request, and
 * that sending for payment numbers a cash assessment instead of a charge slip.
 */
#include "ErWardRequest.h"
#include "OutPatientWindowFixture.h"

#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>

using namespace requests::outpatient;
using namespace platform::ui;
using namespace platform::ui::tests;
using requests::outpatient::tests::frmOutPatientTest;

namespace {

// Requests handed to the out-patient window, and the requests it sends to the cashier: the
// emergency room's request N0000002 asks the X-ray section for Grace Navarro's chest film
// (XR002, stat); Kevin Lim's kidney ultrasound (US002) is scheduled for this afternoon.
class frmOutPatientHandOverTest : public frmOutPatientTest {
protected:
    void SetUp() override
    {
        frmOutPatientTest::SetUp();
        // Runs after the base setup, so every test here starts with the ward request open.
        requests::outpatient::tests::placeErWardRequest(conn());
    }
    // The hand-over of the pending ward-request list, in its order: the request's properties
    // before any control is touched, then the header, then the remaining properties.
    frmOutPatient& handOverWardRequest(const QString& item = "XR002")
    {
        frmOutPatient& w = form<frmOutPatient>();
        w.NursingRequest = true;
        w.IdNum = "OP000202B";
        w.ItemID = item;
        w.RequestingNurse = "NUR001";
        w.txtHospNo.setText("H000004");
        w.HospNum = "H000004";
        w.txtOPDNo.setText("OP000202B");
        w.txtSname.setText("Navarro");
        w.txtFname.setText("Grace");
        w.txtMname.setText("Yap");
        w.txtRoomNo.setText("OPD");
        w.Account = QString();
        w.CashRequest = false;
        // Set a second time, after the header fields, to keep the hand-over's order.
        w.NursingRequest = true;
        w.NursingRemarks = "On oxygen";
        w.txtPReason.setText("On oxygen");
        w.GetDiagnosis();
        w.Show();
        return w;
    }
    frmOutPatient& handOverSchedule(bool furtherRequests)
    {
        // The schedule belongs to the ultrasound section, so the department is switched first. The
        // setup switch decides whether more exams may be added.
        department::SelectRevenue("US");
        department::radioSetup().SetupAddNurseRequests = furtherRequests;
        frmOutPatient& w = form<frmOutPatient>();
        w.SchedRequest = true;
        w.IdNum = "OP000201B";
        w.RequestingNurse = QString();
        w.txtHospNo.setText("H000003");
        w.HospNum = "H000003";
        w.txtOPDNo.setText("OP000201B");
        w.txtSname.setText("Lim");
        w.txtFname.setText("Kevin");
        w.Show();
        return w;
    }
    // COALESCE turns a null status into empty. The tests expect empty while the request is open, X
    // after a save or payment send, and R after a cancellation.
    QString wardStatus(const char* item = "XR002")
    {
        return conn()
            .query("SELECT COALESCE(RecordStatus, '') FROM STATION..tbNurseCommunicationFile "
                   "WHERE IDNum = 'OP000202B' AND ItemID = ?",
                   {item})
            .text(0);
    }
    // The shared assessment counter, which a payment send moves up by one.
    qlonglong assessmentCounter()
    {
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }
};

TEST_F(frmOutPatientHandOverTest, AWardRequestLoadsItsLinesReadyToChargeAndTheSaveClosesIt)
{
    frmOutPatient& w = handOverWardRequest();
    // Row 0 is the header, so two rows means one request line.
    ASSERT_EQ(w.grdTable.Rows(), 2);
    ASSERT_EQ(w.grdTable.Cols(), int(frmOutPatient::ColumnCount));
    // The first line is stat: every line takes the department's stat mark-up of 25%.
    EXPECT_EQ(row(w, 1), QStringList({"XR", "XR002", "CHEST PA-LATERAL", "500", "1", "625.00"}));
    EXPECT_EQ(w.grdTable.TextMatrix(1, 10), "500.00");
    EXPECT_EQ(w.grdTable.TextMatrix(1, 19), "Y");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colWardRequest), "N0000002");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colLocation), "");
    EXPECT_EQ(w.chkStat.Value(), vbChecked);
    EXPECT_EQ(w.chkPortable.Value(), vbUnchecked);
    // Doctor and reason are filled from the ward request, not typed.
    EXPECT_EQ(w.txtDoctorID.Text(), "D004");
    EXPECT_FALSE(w.txtDoctor.Text().isEmpty());
    EXPECT_EQ(w.txtReason.Text(), "Rule out pneumonia");

    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    // The save marks the ward line X and writes exactly one request line under the slip numbered
    // from the counter read before the save.
    EXPECT_EQ(wardStatus(), "X");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ? AND ItemID = 'XR002'",
                    {slip(slipBefore)}),
              1);
    // The next opening from the main window is no ward request.
    frmOutPatient& next = open();
    EXPECT_FALSE(next.NursingRequest);
    EXPECT_EQ(next.grdTable.TextMatrix(1, frmOutPatient::colCode), "");
    EXPECT_EQ(next.chkStat.Value(), vbUnchecked); // the ward's stat request was another's
}

TEST_F(frmOutPatientHandOverTest, EveryOpenLineOfThePatientLoadsWhenTheSiteAsksForAll)
{
    // A second open line for the same patient: portable, not stat, and dated by the server's
    // clock.
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "HospNum, RevenueID, Quantity, Amount, RecordStatus, Stat, isPortable, "
                   "RequestDate) VALUES ('OP000202B', 'XR003', 'N0000003', 'H000004', 'XR', 1, "
                   "450, '', 'N', 1, ?)",
                   {conn().serverNow()});
    // With the switch off, only the chosen item loads. That is one line, whose portable mark sets
    // the box.
    frmOutPatient& chosen = handOverWardRequest("XR003");
    EXPECT_EQ(chosen.grdTable.Rows(), 2);
    EXPECT_EQ(chosen.chkPortable.Value(), vbChecked); // the first line's mark
    EXPECT_EQ(chosen.chkStat.Value(), vbUnchecked);
    chosen.Unload();

    // With the switch on, both open lines load, XR002 first. Its stat mark then sets the stat box.
    department::featureSwitches().FeatureAllNurseRequests = true;
    frmOutPatient& all = handOverWardRequest("XR003");
    ASSERT_EQ(all.grdTable.Rows(), 3);
    EXPECT_EQ(all.grdTable.TextMatrix(1, frmOutPatient::colCode), "XR002");
    EXPECT_EQ(all.grdTable.TextMatrix(2, frmOutPatient::colCode), "XR003");
    EXPECT_EQ(all.chkStat.Value(), vbChecked);
}

TEST_F(frmOutPatientHandOverTest, ARequestWithoutLinesIsToldAndTheWindowOpensEmpty)
{
    // XR001 has no ward line, so the load fails and the message names the procedure call with its
    // arguments. The window still opens, with an empty grid.
    host.expectMsgBox("There was a problem retrieving request data. "
                      "(DEDUVUROZ..spRadio_NurseRequestByIdNum_AllSecs "
                      "'OP000202B','0','XR','XR001')")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Critical);
    frmOutPatient& w = handOverWardRequest("XR001");
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colCode), "");
}

TEST_F(frmOutPatientHandOverTest, AScheduledExamLoadsIntoALockedGridAndTheSaveTakesTheSchedule)
{
    // With the switch off, the scheduled line loads into a disabled grid. Saving marks the
    // schedule row X.
    frmOutPatient& w = handOverSchedule(false);
    EXPECT_EQ(row(w, 1), QStringList({"US", "US002", "KUB ULTRASOUND", "900", "1", "900.00"}));
    EXPECT_FALSE(w.grdTable.Enabled());
    EXPECT_EQ(w.txtDoctorID.Text(), "D003");
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(count("DEDUVUROZ..tbRadioSchedule", "IDNum = 'OP000201B' AND status = 'X'"), 1);

    // With further requests allowed the grid opens for more exams.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSchedule SET status = ''");
    frmOutPatient& again = handOverSchedule(true);
    EXPECT_TRUE(again.grdTable.Enabled());
}

TEST_F(frmOutPatientHandOverTest, ADoubleClickCancelsTheWardRequestOnlyWhenAsked)
{
    frmOutPatient& typed = open();
    // An ordinary opening has no ward request, so a double click raises no question at all.
    doubleClick(typed.grdTable); // not a ward request: nothing to cancel
    typed.Unload();

    frmOutPatient& w = handOverWardRequest();
    // No keeps the window and leaves the status empty. Yes revokes the request to R and closes the
    // window.
    host.expectMsgBox("Do you want to cancel request?", vbNo).title("Warning");
    doubleClick(w.grdTable);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(wardStatus(), "");

    host.expectMsgBox("Do you want to cancel request?", vbYes);
    doubleClick(w.grdTable);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(wardStatus(), "R");
}

TEST_F(frmOutPatientHandOverTest, ACancellationThatFailsKeepsTheRequestAndTheWindow)
{
    frmOutPatient& w = handOverWardRequest();
    // Dropping the log table makes the revoke procedure fail. Calling it directly first captures
    // the exact error text the window must repeat in its message.
    conn().execute("DROP TABLE STATION..tbNurseLogBook");
    QString why;
    try {
        conn().call("DEDUVUROZ", "spRadio_RevokedStatusNurse", {"XR", "XR002", "OP000202B"});
    } catch (const platform::Error& e) {
        why = e.Description();
    }
    ASSERT_FALSE(why.isEmpty());
    host.expectMsgBox("Do you want to cancel request?", vbYes);
    host.expectMsgBox("The request was not cancelled. " + why + " Nothing was saved.")
        .icon(MsgIcon::Critical);
    // After Yes, the failure is reported, and the window and the ward request stay as they were.
    doubleClick(w.grdTable);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(wardStatus(), "");
}

TEST_F(frmOutPatientHandOverTest, SendForPaymentNumbersTheAssessmentAndClosesTheWardRequest)
{
    // Read before the hand-over, so the No answer can be shown to leave the counter untouched.
    const qlonglong number = assessmentCounter();
    frmOutPatient& w = handOverWardRequest();
    host.expectMsgBox("Payment will be made first in the cashier before the patient will undergo "
                      "this exam or procedure. Do you want to proceed?",
                      vbNo)
        .title("Send Payment");
    click(w.cmdSendPayment);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(assessmentCounter(), number);

    host.expectMsgBox("Payment will be made first in the cashier before the patient will undergo "
                      "this exam or procedure. Do you want to proceed?",
                      vbYes);
    // Yes goes on past the missing-report message. The assessment is numbered XR plus the counter
    // read before, so 41 gives XR41. One line is written for the clerk, the ward line is marked X
    // under that number, the action is logged, and the counter moves up by one.
    host.expectMsgBox("ChargeSlip_NewFormat.rpt not exists. Please contact IT Department.");
    click(w.cmdSendPayment);
    EXPECT_FALSE(w.isLoaded());
    const QString assessment = QString("XR%1").arg(number);
    EXPECT_EQ(count("BILLING..tbCashAssessment",
                    "refnum = ? AND ItemID = 'XR002' AND IDNum = 'OP000202B' AND UserID = ?",
                    {assessment, hospital::demo::ClerkCode}),
              1);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "IDNum = 'OP000202B' AND RequestNum = ? AND RecordStatus = 'X'", {assessment}),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'ASSESSMENT ENTRY; HOSPNUM:H000004' AND EmployeeID = ?",
                    {hospital::demo::ClerkCode}),
              1);
    EXPECT_EQ(assessmentCounter(), number + 1);
    EXPECT_EQ(counter(), slipBefore); // no charge slip
}

TEST_F(frmOutPatientHandOverTest, AnEmptyRequestIsNotSentForPayment)
{
    // With no lines, Yes to the question still stops at the empty-entries message. Neither the
    // counter nor the patient's assessment rows change.
    frmOutPatient& w = open();
    const qlonglong number = assessmentCounter();
    const int lines = count("BILLING..tbCashAssessment", "HospNum = 'H000005'");
    host.expectMsgBox("Payment will be made first in the cashier before the patient will undergo "
                      "this exam or procedure. Do you want to proceed?",
                      vbYes);
    host.expectMsgBox("There are no entries to be saved.").icon(MsgIcon::Exclamation);
    click(w.cmdSendPayment);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(assessmentCounter(), number);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "HospNum = 'H000005'"), lines);
}

} // namespace
