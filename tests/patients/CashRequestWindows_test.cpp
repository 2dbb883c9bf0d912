/*
 * Checks the cash list and the cash patient listing. The list shows the paid items of the current
 * department group and narrows them by a search. Double-clicking a row hides the list and opens
 * the listing modally, and that listing finds the walk-in and hands the patient and receipt on
 * through department::outPatientSlots. SetUp replaces those slots with lambdas that record into
 * the fixture's fields what they receive and how often the request window would open.
 * receiptListsExams sets what the walk-in slot reports back.
 */
#include <department/DepartmentContext.h>
#include <department/OutPatientSlots.h>
#include <hospital/DemoData.h>
#include <patients/frmCashList.h>
#include <patients/frmCashPatient.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace patients;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The paid cash requests of the demo X-ray group: the walk-in Torres (W1) paid a chest PA and a
// skull APL under receipt OR-100201. The request window is a recording stand-in.
class CashRequestWindowsTest : public shared::tests::WindowFixture {
protected:
    // The user logs in and XR is selected before the slots are replaced, so every form opened
    // afterwards finds the recording lambdas.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::ClerkCode);
        department::SelectRevenue("XR");
        department::OutPatientSlots& windows = department::outPatientSlots();
        // The walk-in slot returns receiptListsExams, which lets a test make the receipt list no
        // exam.
        windows.LoadWalkInCashRequest = [this](const QStringList& walkIn, const QString& receipt) {
            handedWalkIn = walkIn;
            handedReceipt = receipt;
            return receiptListsExams;
        };
        // The out-patient and in-patient slots share one lambda that keeps only the receipt.
        const auto handOver = [this](const QString& receipt) { handedReceipt = receipt; };
        windows.LoadOutPatientCashRequest = handOver;
        windows.LoadInPatientCashRequest = handOver;
        windows.showRequestWindow = [this] { ++requestWindowShown; };
    }
    static QStringList column(const FlexGrid& grid, int col)
    {
        // The loop starts at FixedRows so header rows are left out.
        QStringList out;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            out << grid.TextMatrix(row, col);
        return out;
    }
    frmCashList& openList()
    {
        frmCashList& list = form<frmCashList>();
        list.Show();
        return list;
    }

    // This stays empty until the walk-in slot is called.
    QStringList handedWalkIn;
    QString handedReceipt;
    bool receiptListsExams = true;
    // Counts calls to showRequestWindow.
    int requestWindowShown = 0;
};

TEST_F(CashRequestWindowsTest, TheListShowsThePaidItemsOfTheGroupAndNarrowsBySearch)
{
    frmCashList& list = openList();
    EXPECT_EQ(list.Caption(), "List of Cash Patient");
    // Torres' two paid exams give two rows under OR-100201, and a third row is under OR-100202.
    EXPECT_EQ(column(list.grdResult, 1), QStringList({"OR-100201", "OR-100201", "OR-100202"}));
    EXPECT_EQ(column(list.grdResult, 3), QStringList({"XR001", "XR003", "XR003"}));
    EXPECT_EQ(list.grdResult.TextMatrix(0, 1).trimmed(), "O.R. Number");

    // Letters typed become capitals; the search keeps what begins with the trimmed text.
    type(list.txtSearch, "tor ");
    EXPECT_EQ(list.txtSearch.Text(), "TOR ");
    // Enter searches with the trimmed "TOR", which leaves the two rows whose names begin with it.
    pressKey(list.txtSearch, vbKeyReturn);
    EXPECT_EQ(column(list.grdResult, 2).size(), 2);

    list.txtSearch.setText("ZZZ");
    click(list.cmdSearch);
    // A search that matches nothing leaves only the header rows.
    EXPECT_EQ(list.grdResult.Rows(), list.grdResult.FixedRows());

    // Another department group lists its own paid items only.
    list.Unload();
    department::SelectRevenue("CT");
    frmCashList& ct = openList();
    EXPECT_EQ(ct.grdResult.TextMatrix(0, 2).trimmed(), "Patient Name");
    EXPECT_EQ(column(ct.grdResult, 1), QStringList({"OR-100203"}));
}

TEST_F(CashRequestWindowsTest, ARowIsHandedToTheListingWhichFindsTheWalkInAndOpensTheRequest)
{
    frmCashList& list = openList();
    list.grdResult.setRow(1);
    // The listing is registered before the double-click that opens it, and by the time it runs the
    // list is already hidden.
    host.expectModal<frmCashPatient>([&](frmCashPatient& listing) {
        EXPECT_FALSE(list.Visible());
        EXPECT_EQ(listing.lblPatientName.Caption(), "TORRES, LUIS CABRERA");
        // The search name is the part of "TORRES, LUIS CABRERA" before the comma; SearchName is
        // tested on its own at the end of this file.
        EXPECT_EQ(listing.txtName.Text(), "TORRES");
        EXPECT_EQ(listing.txtAssessNum.Text(), "OR-100201");
        EXPECT_EQ(listing.cboSearchBy.Text(), "Walk In");
        EXPECT_TRUE(listing.cmdAddNew.Enabled());
        EXPECT_EQ(column(listing.grdOutPatient, 1), QStringList({"W1"}));
        listing.grdOutPatient.setRow(1);
        click(listing.cmdDisplay);
    });
    doubleClick(list.grdResult);
    // The walk-in is handed over as a twelve-item list, and the test fixes its first five items
    // and its last one.
    ASSERT_EQ(handedWalkIn.size(), 12);
    EXPECT_EQ(handedWalkIn.mid(0, 5), QStringList({"W1", "W1", "Torres", "Luis", "Cabrera"}));
    EXPECT_EQ(handedWalkIn[11], "M");
    EXPECT_EQ(handedReceipt, "OR-100201");
    EXPECT_EQ(requestWindowShown, 1);
}

TEST_F(CashRequestWindowsTest, DisplayNeedsAWalkInAndAReceiptThatListsExams)
{
    frmCashPatient& listing = form<frmCashPatient>();
    listing.PatientName = "NOBODY, AT ALL";
    listing.Show();
    // A name that matches nothing leaves only the header row.
    EXPECT_EQ(listing.grdOutPatient.Rows(), 1);
    // Display with no patient row is refused, and the request window is not shown.
    host.expectMsgBox("Select a name first!")
        .title("Outpatient Listing")
        .icon(MsgIcon::Exclamation);
    click(listing.cmdDisplay);
    EXPECT_EQ(requestWindowShown, 0);

    // A receipt that lists no exam: nothing is shown and the listing stays.
    listing.txtName.setText("Torres");
    click(listing.cmdSearch);
    listing.grdOutPatient.setRow(1);
    // The walk-in slot now reports that the receipt lists no exam.
    receiptListsExams = false;
    click(listing.cmdDisplay);
    EXPECT_EQ(requestWindowShown, 0);
    EXPECT_TRUE(listing.Visible());

    // A walk-in row left in the list is no out-patient: nothing opens.
    receiptListsExams = true;
    // Switching the search to Out-Patient leaves the walk-in row in the grid, and Display refuses
    // it with the same message.
    choose(listing.cboSearchBy, 0);
    ASSERT_EQ(listing.cboSearchBy.Text(), "Out-Patient");
    host.expectMsgBox("Select a name first!").title("Outpatient Listing");
    click(listing.cmdDisplay);
    EXPECT_EQ(requestWindowShown, 0);
    EXPECT_TRUE(listing.Visible());
    // The search is set back to Walk In for the last case.
    choose(listing.cboSearchBy, 1);

    // Without the request window the listing says so and stays.
    department::outPatientSlots() = {};
    host.expectMsgBox(
        "The out-patient request window is not available in this version of the program.");
    click(listing.cmdDisplay);
    EXPECT_TRUE(listing.Visible());
}

TEST_F(CashRequestWindowsTest, TheSearchNameIsTheFirstPartOfThePatientName)
{
    const struct {
        const char* name;
        const char* search;
    } cases[] = {
        {"TORRES, LUIS", "TORRES"},   {"TORRES LUIS", "TORRES"}, {"TORRES", "TORRES"},
        {" TORRES, LUIS", " TORRES"}, {" TORRES LUIS", ""},      {"DE LA CRUZ, JUAN", "DE LA CRUZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmCashPatient::SearchName(c.name), c.search) << c.name;
}

} // namespace
