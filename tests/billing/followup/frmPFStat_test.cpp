/*
 * Exercises the professional-fee status window: a census of doctors' fees with their settlement, a
 * detail view of one patient's charges and payments, and a frame for entering, correcting and
 * deleting manual bills. open() sets the start date five days before the server's date and
 * searches, so both demo fees fall in range. List rows are read as the item text followed by its
 * subitems. choose() selects a row by the admission number in subitem 1, and newBill() opens the
 * manual bill frame for the unpaid fee. Saves go through lblUpdatePF, which validates the fields,
 * may ask whether to insert a new bill, and reports the update.
 */
#include <billing/followup/frmPFStat.h>

#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/ui/WindowClasses.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace billing::followup;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's X-ray fees: Kevin Lim's (D001, 500, two days ago, slip XR000190), paid yesterday
// under OR-100320, and Grace Navarro's (D003, 300, yesterday, slip XR000191), not paid.
class frmPFStatTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "XR", true);
        hospital::writeDemoCreditMemoAndFees(conn());
    }

    frmPFStat& open()
    {
        frmPFStat& w = form<frmPFStat>();
        w.Show();
        // Five days back covers fees from two days ago and from yesterday.
        w.dtStart.setValue(QDateTime(conn().serverDate().addDays(-5), QTime(0, 0)));
        click(w.cmdSearch);
        return w;
    }
    static QStringList row(ListView& list, int index)
    {
        ListItem& item = list.ListItems(index);
        QStringList cells{item.Text()};
        for (int c = 1; c < list.columnHeaderCount(); ++c)
            cells << item.SubItems(c);
        return cells;
    }
    static void choose(ListView& list, const QString& idNum)
    {
        // The last matching item ends up selected; with no match the selection is left as it was.
        for (int i = 1; i <= list.itemCount(); ++i)
            if (list.ListItems(i).SubItems(1) == idNum)
                list.setSelectedItem(&list.ListItems(i));
    }
    // Opens the manual bill frame for Navarro's fee.
    frmPFStat& newBill()
    {
        frmPFStat& w = open();
        choose(w.lvwRequest, "OP000202B");
        click(w.cmdInsertOR);
        return w;
    }
    static void fill(frmPFStat& w, const QString& doctor, const QString& amount,
                     const QString& receipt)
    {
        w.txtDoctorID.setText(doctor);
        w.txtAmount.setText(amount);
        w.txtORNum.setText(receipt);
    }
};

TEST_F(frmPFStatTest, TheCensusListsTheFeesWithTheirSettlement)
{
    frmPFStat& w = open();
    ASSERT_EQ(w.lvwRequest.itemCount(), 2);
    const QStringList lim = row(w.lvwRequest, 1);
    EXPECT_EQ(lim.at(0), "Lim, Kevin Sy");
    EXPECT_EQ(lim.at(1), "OP000201B");
    EXPECT_EQ(lim.at(2), "CHEST PA - Maria Reyes");
    EXPECT_EQ(lim.at(4), "XR000190");
    EXPECT_EQ(lim.at(5), "OR-100320");
    // Only presence is checked, since the settlement date depends on the day the test runs.
    EXPECT_FALSE(lim.at(6).isEmpty());
    EXPECT_EQ(lim.at(7), "500");
    EXPECT_EQ(lim.at(8), "500");
    EXPECT_EQ(lim.at(10), "XRAY");
    const QStringList navarro = row(w.lvwRequest, 2);
    EXPECT_EQ(navarro.at(5), "");
    // An unpaid fee leaves the receipt, the settlement date and the paid amount blank.
    EXPECT_EQ(navarro.at(6), ""); // not settled
    EXPECT_EQ(navarro.at(8), "");

    // The criteria narrow the list by name; an apostrophe is no harm.
    const struct {
        const char* criteria;
        int rows;
    } cases[] = {{"Navarro", 1}, {"lim, kev", 1}, {"Lim, Grace", 0}, {"O'Brien", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        w.txtCriteria.setText(c.criteria);
        pressKey(w.txtCriteria, vbKeyReturn);
        EXPECT_EQ(w.lvwRequest.itemCount(), c.rows);
    }
}

TEST_F(frmPFStatTest, ExpandingShowsThePatientsChargesAndPaymentsEachTime)
{
    frmPFStat& w = open();
    choose(w.lvwRequest, "OP000201B");
    click(w.cmdShowDetails);
    EXPECT_EQ(w.cmdShowDetails.Caption(), "Hide Detailed Transactions");
    // The window's height switches between the two constants each time the button is clicked.
    EXPECT_EQ(w.Height(), frmPFStat::ExpandedHeight);
    ASSERT_EQ(w.lvwProfCharge.itemCount(), 1);
    EXPECT_EQ(row(w.lvwProfCharge, 1).at(2), "PROFESSIONAL FEE - Maria Reyes");
    ASSERT_EQ(w.lvwProfPayment.itemCount(), 1);
    const QStringList payment = row(w.lvwProfPayment, 1);
    EXPECT_EQ(payment.at(4), "OR-100320");
    EXPECT_EQ(payment.at(5), "500");
    EXPECT_EQ(payment.at(7), "1");
    EXPECT_EQ(payment.at(8), "D001");
    click(w.cmdShowDetails);
    EXPECT_EQ(w.Height(), frmPFStat::CollapsedHeight);

    // Without a chosen row there is nobody to ask for: each list says so.
    w.lvwRequest.setSelectedItem(nullptr);
    host.expectMsgBox("No patient is chosen in the list.");
    host.expectMsgBox("No patient is chosen in the list.");
    click(w.cmdShowDetails);
}

TEST_F(frmPFStatTest, AManualBillIsCheckedBeforeItIsSaved)
{
    frmPFStat& w = newBill();
    EXPECT_TRUE(w.fraManualBill.Visible());
    EXPECT_EQ(w.txtIDNum.Text(), "OP000202B");
    const struct {
        // Checked in this order: empty doctor, unknown doctor, a non-numeric amount, a blank
        // receipt; each refusal stops the save.
        const char *doctor, *amount, *receipt, *message;
    } refused[] = {
        {"", "300", "OR-1", "Please specify data in doctor text field."},
        {"D999", "300", "OR-1",
         "The DoctorID specified is not recognised in our database. Please try again."},
        {"D003", "three", "OR-1", "Amount Paid is not a numerical value."},
        {"D003", "300", " ", "ORNum text field has no data. Please input ORNum."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        fill(w, c.doctor, c.amount, c.receipt);
        host.expectMsgBox(c.message);
        click(w.lblUpdatePF);
    }
    // The table's one existing bill is still the only one after all the refusals.
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill"), 1);

    // An amount of 0 is a number; a receipt found nowhere is saved without a question.
    fill(w, "D003", "0", "OR-O'HARA");
    host.expectMsgBox("Database updated.");
    click(w.lblUpdatePF);
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill",
                    "IDNum = 'OP000202B' AND RefNum = 'OR-O`HARA' AND Amount = 0"),
              1);
    // The payment list is refreshed with the new bill.
    EXPECT_EQ(w.lvwProfPayment.itemCount(), 1);
}

TEST_F(frmPFStatTest, AReceiptOnRecordAsksAndNoStillSaves)
{
    frmPFStat& w = newBill();
    // The visit's X-ray charges stand in the out-patient daily bills under slip XR000191.
    fill(w, "D003", "300", "XR000191");
    host.expectMsgBox("IDNum and ORNum exist in the database. Insert new?", vbNo)
        .title("Message")
        .icon(MsgIcon::Question);
    host.expectMsgBox("Database updated.");
    click(w.lblUpdatePF);
    // No is kept as InsertNew "0", and the bill is still saved, as a single row.
    EXPECT_EQ(w.InsertNew, "0");
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill", "IDNum = 'OP000202B'"), 1);

    // Asked again with the same receipt and answered No: the bill is corrected, not doubled.
    fill(w, "D003", "350", "XR000191");
    host.expectMsgBox("IDNum and ORNum exist in the database. Insert new?", vbNo);
    host.expectMsgBox("Database updated.");
    click(w.lblUpdatePF);
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill", "IDNum = 'OP000202B' AND Amount = 350"), 1);

    // Yes adds a second bill.
    host.expectMsgBox("IDNum and ORNum exist in the database. Insert new?", vbYes);
    host.expectMsgBox("Database updated.");
    click(w.lblUpdatePF);
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill", "IDNum = 'OP000202B'"), 2);
}

TEST_F(frmPFStatTest, ANewBillAfterACorrectionNeverChangesTheCorrectedPayment)
{
    frmPFStat& w = open();
    choose(w.lvwRequest, "OP000201B");
    click(w.cmdShowDetails);
    // The double click shows the options frame; lblUpdate then loads the selected payment into the
    // bill fields, with its sequence number.
    doubleClick(w.lvwProfPayment);
    EXPECT_TRUE(w.fraOROptions.Visible());
    w.lvwProfPayment.setSelectedItem(&w.lvwProfPayment.ListItems(1));
    click(w.lblUpdate);
    EXPECT_EQ(w.txtDoctorName.Text(), "Maria Reyes");
    EXPECT_EQ(w.SequenceNum, "1");
    w.txtAmount.setText("450");
    // The receipt exists, so the save asks; No updates sequence 1 in place.
    host.expectMsgBox("IDNum and ORNum exist in the database. Insert new?", vbNo);
    host.expectMsgBox("Database updated.");
    click(w.lblUpdatePF);
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill", "SequenceNum = '1' AND Amount = 450"), 1);

    // Now a new bill for the same patient under another receipt.
    click(w.cmdInsertOR);
    EXPECT_EQ(w.SequenceNum, "");
    fill(w, "D001", "50", "OR-100330");
    host.expectMsgBox("Database updated.");
    click(w.lblUpdatePF);
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill", "SequenceNum = '1' AND Amount = 450 "
                                                  "AND RefNum = 'OR-100320'"),
              1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill", "RefNum = 'OR-100330'"), 1);

    // Delete removes the chosen payment at once and the next save is no removal.
    doubleClick(w.lvwProfPayment);
    w.lvwProfPayment.setSelectedItem(&w.lvwProfPayment.ListItems(1));
    host.expectMsgBox("Database updated.");
    // Delete removes the selected payment at once and resets RemoveFlag to "0", so the next save
    // is not a removal.
    click(w.lblDelete);
    EXPECT_EQ(w.RemoveFlag, "0");
    // One of the patient's two bills is left, and the payment list shows it.
    EXPECT_EQ(count("DEDUVUROZ..tbRadManualBill", "IDNum = 'OP000201B'"), 1);
    EXPECT_EQ(w.lvwProfPayment.itemCount(), 1);
}

TEST_F(frmPFStatTest, ExitAsksFirstAndClearsTheFrame)
{
    frmPFStat& w = newBill();
    fill(w, "D003", "300", "OR-5");
    // No keeps the frame open with its fields as typed.
    host.expectMsgBox("Do you want to exit?", vbNo).title("Message");
    click(w.Label2);
    EXPECT_TRUE(w.fraManualBill.Visible());
    EXPECT_EQ(w.txtORNum.Text(), "OR-5");
    host.expectMsgBox("Do you want to exit?", vbYes);
    click(w.Label2);
    // Yes hides the frame, resets the amount to 0.00 and empties the text fields.
    EXPECT_FALSE(w.fraManualBill.Visible());
    EXPECT_EQ(w.txtAmount.Text(), "0.00");
    EXPECT_EQ(w.txtORNum.Text() + w.txtIDNum.Text() + w.txtDoctorID.Text(), "");
}

} // namespace
