/*
 * Drives the request-cancellation window through its controls against the demo database, with the
 * clerk's message boxes and modal windows scripted on `host` before the action that raises them.
 * Each test hands a slip and request numbers over as the entry does, then opens the form, whose
 * load reads them. After pressing Proceed, the tests check what the window shows and what the
 * database holds: the swfin marks of the slip's lines and the stock on hand in room 117. The cases
 * cover per-slip and per-item modes, items that fail and are offered again, a slip left unmarked,
 * a billed patient, an unknown slip, and the entry's path through the search pick list.
 */
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <requests/cancellation/RequestCancellationEntry.h>
#include <requests/cancellation/frmCancellation.h>
#include <requests/status/frmSearchRequest.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

using namespace requests::cancellation;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Every message box of the window is expected under this title; the tests compare it through
// .title() rather than spelling it out each time.
const QString kTitle = "Raraderizi Vozevuv Uderav";

// The window over the admitted Dela Cruz's CT slip C1S of today (12/12/2026): the brain CT and
// two syringes from stock room 117, handed over as the entry hands a request found.
class frmCancellationTest : public shared::tests::RequestWindowFixture {
protected:
    // Per-slip cancellation is the default of every test here; the per-item test switches
    // SetupCancelRequestBy off before it opens the window.
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow("CT");
        department::radioSetup().SetupCancelRequestBy = true;
        department::radioSetup().SetupLoginID = false;
    }
    frmCancellation& open(const QString& slip = "C1S", const QString& requests = "0000001")
    {
        // The hand-over is filled before the form is fetched, so the form's load finds the slip as
        // it would after the entry's search; a successful save empties its CancelRefNum and a
        // declined close keeps it.
        cancellationHandOver() = {slip, requests};
        frmCancellation& w = ui::form<frmCancellation>();
        // RequestNum is fixed whatever `requests` holds, which is why an unknown slip still
        // reports request 0000001 as not found.
        w.RequestNum = "0000001";
        w.chargeslip = slip;
        w.RequestNums = requests;
        w.Show();
        return w;
    }
    // Reads the swfin mark of one line of slip C1S; the tests treat "X" as still open and "C" as
    // cancelled.
    QString mark(const QString& revenueId, const QString& item)
    {
        return conn()
            .query("SELECT swfin FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ? "
                   "AND ItemID = ? AND RefNum = 'C1S'",
                   {revenueId, item})
            .text(0);
    }
    // Stock on hand is read only at location 117, the room the syringes and the cannula come from.
    double onHand(const QString& item)
    {
        return conn()
            .query("SELECT OnHand FROM INVENTORY..tbinvent WHERE ItemID = ? "
                   "AND LocationID = '117'",
                   {item})
            .value(0)
            .toDouble();
    }
};

// Grid row 0 is the header, so the first item sits in row 1; the supply grid lists the CT exam's
// default cannula, with quantity "1" in column 8.
TEST_F(frmCancellationTest, TheSlipIsShownWithItsItemsAndDefaultSupplies)
{
    frmCancellation& w = open();
    EXPECT_EQ(w.Label6.Caption(), "Request Cancellation - Per Chargeslip (C1S)");
    EXPECT_FALSE(w.Label3.Visible());
    EXPECT_EQ(w.txtAdmNo.Text(), hospital::demo::DelaCruzVisit);
    EXPECT_EQ(w.txtTransNo.Text(), "0000001");
    EXPECT_EQ(w.ExamRowCount, 2);
    EXPECT_EQ(w.grdExams.TextMatrix(1, 1), "CT001");
    EXPECT_EQ(w.grdExams.TextMatrix(1, 3), "3500.00");
    EXPECT_EQ(w.grdExams.TextMatrix(2, 9), "CS");
    EXPECT_EQ(w.SupplyRowCount, 1);
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 2), "10002");
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 8), "1");
    EXPECT_TRUE(w.cmdSave.Enabled());
    EXPECT_FALSE(w.PatientBilled);
}

TEST_F(frmCancellationTest, AReasonIsAskedForAndTheWholeSlipIsCancelled)
{
    const double syringes = onHand("SYR010");
    frmCancellation& w = open();
    // An empty reason and a reason of one space are refused alike, and the refusal leaves the exam
    // line open.
    for (const char* reason : {"", " "}) {
        SCOPED_TRACE(reason);
        w.txtReason.setText(reason);
        host.expectMsgBox("Please Input a valid reason/remark before cancellation")
            .title(kTitle)
            .icon(MsgIcon::Information);
        click(w.cmdSave);
        EXPECT_EQ(mark("CT", "CT001"), "X");
    }
    w.txtReason.setText(QString());
    // The apostrophe is dropped as it is typed, so the stored reason reads "Patients request".
    type(w.txtReason, "Patient's request");
    EXPECT_EQ(w.txtReason.Text(), "Patients request");
    host.expectMsgBox("Record Successfully Cancelled.").title(kTitle);
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(mark("CT", "CT001"), "C");
    EXPECT_DOUBLE_EQ(onHand("SYR010"), syringes + 2);
    EXPECT_TRUE(cancellationHandOver().CancelRefNum.isEmpty());
}

TEST_F(frmCancellationTest, AFailingItemIsNamedLeftAsItWasAndTheSlipIsNotMarked)
{
    // Only the syringe's stock line gets an unknown inventory code, so that item alone fails while
    // the CT exam still goes through.
    conn().execute("UPDATE INVENTORY..tbInvStockCard SET InventoryCode = 'XX' "
                   "WHERE RefNum = 'C1S' AND ItemID = 'SYR010'");
    const double syringes = onHand("SYR010");
    frmCancellation& w = open();
    type(w.txtReason, "Wrong exam");
    host.expectMsgBox("These items were not cancelled and are left as they were:\n"
                      "SYR010 SYRINGE 10 ML (request 0000001): Inventory code 'XX' is "
                      "invalid!\n\nThe other items were cancelled; the charge slip is not marked "
                      "cancelled.")
        .title(kTitle)
        .icon(MsgIcon::Critical);
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(mark("CT", "CT001"), "C");
    EXPECT_EQ(mark("CS", "SYR010"), "X");
    EXPECT_DOUBLE_EQ(onHand("SYR010"), syringes);
    // Only the item left is offered again.
    EXPECT_EQ(w.ExamRowCount, 1);
    EXPECT_EQ(w.grdExams.TextMatrix(1, 1), "SYR010");
    EXPECT_EQ(w.SupplyRowCount, 0);
    // The close box asks before abandoning; answering vbYes lets the window unload so that the
    // test ends cleanly.
    host.expectMsgBox("Abandon current entry?", vbYes);
    closeBox(w);
}

TEST_F(frmCancellationTest, AFailedExamStaysListedAndChargedUntilItsCauseIsMended)
{
    // The brain CT issued its cannula from the stock room, which no longer keeps cannulas.
    conn().execute(
        "INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, HospNum, RevenueID, "
        "ItemID, Quantity, Amount) VALUES (?, 'C1S', ?, 'CT', 'CT001', 1, 3500)",
        {QString(hospital::demo::DelaCruzVisit), QString(hospital::demo::DelaCruzHospNum)});
    // The cannula was issued under C1S, but its tbinvent row is then deleted, so returning it to
    // room 117 fails and the exam row fails with it.
    conn().execute("INSERT INTO INVENTORY..tbInvStockCard (RefNum, ItemID, RevenueID, "
                   "LocationID, Quantity, Amount, TransType, InventoryCode) "
                   "VALUES ('C1S', '10002', 'CS', '117', 1, 0, 'PRN', 'CS')");
    conn().execute("DELETE FROM INVENTORY..tbinvent WHERE ItemID = '10002' AND LocationID = '117'");
    auto charged = [&] {
        return conn()
            .query("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C1S' "
                   "AND ItemID = 'CT001'")
            .number(0);
    };
    frmCancellation& w = open();
    type(w.txtReason, "Wrong exam");
    host.expectMsgBox("These items were not cancelled and are left as they were:\n"
                      "CT001 CT SCAN BRAIN PLAIN (request 0000001): Item 10002 is not kept at "
                      "stock location 117.\n\nThe other items were cancelled; the charge slip is "
                      "not marked cancelled.")
        .title(kTitle)
        .icon(MsgIcon::Critical);
    click(w.cmdSave);
    // The syringes went; the exam did not, and is still open, charged and offered.
    EXPECT_EQ(mark("CS", "SYR010"), "C");
    EXPECT_EQ(mark("CT", "CT001"), "X");
    EXPECT_DOUBLE_EQ(charged(), 3500);
    ASSERT_EQ(w.ExamRowCount, 1);
    EXPECT_EQ(w.grdExams.TextMatrix(1, 1), "CT001");
    EXPECT_EQ(w.SupplyRowCount, 1);

    // With the cannula kept again at 10 on hand, the second Proceed returns the one issued, giving
    // 11, and reverses the exam's charge.
    conn().execute("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) "
                   "VALUES ('10002', '117', 10)");
    host.expectMsgBox("Record Successfully Cancelled.");
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(mark("CT", "CT001"), "C");
    EXPECT_DOUBLE_EQ(charged(), 0);
    EXPECT_DOUBLE_EQ(onHand("10002"), 11);
}

TEST_F(frmCancellationTest, ASlipLeftUnmarkedIsMarkedByTheNextProceed)
{
    // The lines of the slip cannot be marked again once their items are cancelled.
    conn().executeScript("CREATE TRIGGER DEDUVUROZ..trSlipLocked BEFORE UPDATE ON "
                         "DEDUVUROZ..tbDeduvurozRequests WHEN OLD.swfin = 'C' AND NEW.swfin = "
                         "'C' AND OLD.CancelReason IS NEW.CancelReason BEGIN "
                         "SELECT RAISE(ABORT, 'the slip is locked'); END");
    // The trigger lets a line go from "X" to "C" but aborts any update that sets "C" again with
    // the same CancelReason. The items are therefore cancelled, but the later marking of the slip
    // fails.
    frmCancellation& w = open();
    type(w.txtReason, "Duplicate");
    host.expectMsgBox("The items were cancelled, but the charge slip could not be marked "
                      "cancelled: the slip is locked\n\nProceed again to mark it.")

        .title(kTitle);
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(mark("CT", "CT001"), "C");
    // Every item is cancelled, so the grid is empty, yet the window stays open so that the clerk
    // can mark the slip.
    EXPECT_EQ(w.ExamRowCount, 0);

    // Once the lock is gone, a Proceed with no items left only marks the slip, then reports
    // success and closes.
    conn().executeScript("DROP TRIGGER DEDUVUROZ..trSlipLocked");
    host.expectMsgBox("Record Successfully Cancelled.");
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmCancellationTest, ABilledPatientStaysRefusedWhateverHisRights)
{
    // A set BillingDate marks the admission as billed; the refusal appears while the window loads,
    // so it is expected before open() is called.
    conn().execute(
        "UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = ?",
        {QDateTime(QDate(2026, 12, 10), QTime(8, 0)), QString(hospital::demo::DelaCruzVisit)});
    host.expectMsgBox("Cannot cancel request if patient is already billed.").title(kTitle);
    frmCancellation& w = open();
    EXPECT_TRUE(w.PatientBilled);
    // The clerk holds the right to cancel a refused patient's charges: it does not open the
    // window to a billed one.
    EXPECT_FALSE(w.cmdSave.Enabled());
    host.expectMsgBox("Abandon current entry?", vbYes);
    closeBox(w);
}

TEST_F(frmCancellationTest, ASlipThatFindsNothingCannotBeProceeded)
{
    // The message is raised during the form's load, so it is scripted before open().
    host.expectMsgBox("Request '0000001' not found.").title(kTitle).icon(MsgIcon::Information);
    // Slip C99S has no lines, so nothing is listed and Proceed stays disabled.
    frmCancellation& w = open("C99S");
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_EQ(w.ExamRowCount, 0);
}

TEST_F(frmCancellationTest, KeepingTheWindowOpenKeepsItsRequest)
{
    const double syringes = onHand("SYR010");
    frmCancellation& w = open();
    // Answering vbNo keeps the window, and the hand-over with it, so the later Proceed still
    // cancels slip C1S.
    host.expectMsgBox("Abandon current entry?", vbNo).title(kTitle);
    closeBox(w);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(cancellationHandOver().CancelRefNum, "C1S");
    type(w.txtReason, "Duplicate");
    host.expectMsgBox("Record Successfully Cancelled.");
    click(w.cmdSave);
    // The syringes's stock line was found under the slip and reversed.
    EXPECT_DOUBLE_EQ(onHand("SYR010"), syringes + 2);
}

TEST_F(frmCancellationTest, PerItemTheHighlightedItemIsCancelled)
{
    // In per-item mode, only the lines of the chosen request in the CT group are listed (here the
    // exam alone), and the caption carries no slip number.
    department::radioSetup().SetupCancelRequestBy = false;
    frmCancellation& w = open("C1S", "0000001");
    EXPECT_EQ(w.Label6.Caption(), "Request Cancellation - Per Item");
    EXPECT_TRUE(w.Label3.Visible());
    ASSERT_EQ(w.ExamRowCount, 1);
    // The window stays in the request's department whatever becomes current meanwhile.
    department::SelectRevenue("XR");
    type(w.txtReason, "Wrong patient");
    host.expectMsgBox("Record Successfully Cancelled.");
    click(w.cmdSave);
    EXPECT_EQ(mark("CT", "CT001"), "C");
    EXPECT_EQ(mark("CS", "SYR010"), "X");
    EXPECT_EQ(
        count("BUILD_FILE..tbUserUpdateLog", "Module = 'CTSCAN' AND Action LIKE 'CANCEL IPD%'"), 1);
}

// The pick list of the entry, searched by charge slip, with its first row ticked.
void pickSlip(requests::status::frmSearchRequest& pick, const QString& slip)
{
    choose(pick.cmbSearch, 1);
    type(pick.txtSearch, slip);
    click(pick.cmdSearch);
    ASSERT_GT(pick.grdTable.Rows(), 1);
    pick.grdTable.setRow(1);
    // After the first row is set, the grid's click handler is called directly to tick it before
    // Select is pressed.
    pick.grdTable_Click();
    click(pick.cmdSelect);
}

TEST_F(frmCancellationTest, TheEntryFindsTheRequestAndAsksTheBillingRule)
{
    using requests::status::frmSearchRequest;
    // A pick list closed by its close box cancels nothing.
    host.expectModal<frmSearchRequest>([](frmSearchRequest& pick) { closeBox(pick); });
    // Closing the pick list by its close box returns without ever loading the cancellation window.
    OpenRequestCancellation(nullptr);
    EXPECT_FALSE(ui::form<frmCancellation>().isLoaded());

    host.expectModal<frmSearchRequest>([](frmSearchRequest& pick) { pickSlip(pick, "C1S"); });
    // The entry shows the cancellation window modally, so its checks and its close run inside this
    // handler.
    host.expectModal<frmCancellation>([this](frmCancellation& w) {
        EXPECT_EQ(w.txtCSlip.Text(), "C1S");
        EXPECT_EQ(cancellationHandOver().CancelRefNum, "C1S");
        host.expectMsgBox("Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
    OpenRequestCancellation(nullptr);
    // Closing with vbYes empties the hand-over and leaves the exam uncancelled.
    EXPECT_TRUE(cancellationHandOver().CancelRefNum.isEmpty());
    EXPECT_EQ(mark("CT", "CT001"), "X");

    // A set DcrDate makes the billing rule refuse the admission; the entry then shows a critical
    // message and never opens the window.
    conn().execute(
        "UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = ?",
        {QDateTime(QDate(2026, 12, 12), QTime(8, 0)), QString(hospital::demo::DelaCruzVisit)});
    host.expectModal<frmSearchRequest>([](frmSearchRequest& pick) { pickSlip(pick, "C1S"); });
    host.expectMsgBox("Cannot be cancelled patient is already billed/discharged")
        .title(kTitle)
        .icon(MsgIcon::Critical);
    OpenRequestCancellation(nullptr);
}

} // namespace
