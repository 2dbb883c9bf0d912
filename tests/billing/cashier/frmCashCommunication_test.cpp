/*
 * Tests the paid-assessment window and the free function collectPaidItems, which gathers every
 * item of one receipt from a listing grid. The fixture logs the clerk in to the CT department,
 * adds two paid lines through paid(), and points the department's showPaidAssessment slot at
 * handedOver, so each test reads exactly what the window passed on. The window tests register
 * their driving callback with host.expectModal before Show(vbModal) opens the form, and that
 * callback then searches, picks rows and clicks as a clerk would. rowOf locates a listed line by
 * its trimmed receipt and item.
 */
#include <billing/cashier/PaidAssessments.h>
#include <billing/cashier/frmCashCommunication.h>

#include <db/Connection.h>
#include <department/AssessmentSlots.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace billing::cashier;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The clerk's CT department: the demo's Miguel Castro paid CT001 under OR-100203; here he paid
// CT002 under the same receipt as well, and another patient paid under OR-100900.
class frmCashCommunicationTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::ClerkCode, "CT");
        // Receipt and item carry stray spaces so that matching and collecting must trim them; the
        // hand-over is still expected as plain "OR-100203".
        paid("CASTRO, MIGUEL ONG", "H000005", "OR-100203 ", " CT002 ");
        paid("CASTILLO, ANA", "H000009", "OR-100900", "CT001");
        // Capturing the slot replaces opening the assessment window; the second test clears it
        // again to reach the "not available" message.
        department::assessmentSlots().showPaidAssessment =
            [this](const department::PaidAssessmentHandOver& h) { handedOver.push_back(h); };
    }
    void paid(const char* name, const char* hospNum, const char* receipt, const char* item)
    {
        // The one hospital number fills both HospNum and IDNum, and TransDate is the server's
        // current time rather than the test machine's.
        conn().execute("INSERT INTO BILLING..tbCashAssessment (AssessID, refnum, Name, HospNum, "
                       "IDNum, ItemID, RevenueID, DepartmentID, Quantity, Amount, RecordStatus, "
                       "TransDate, ORNumber, UserID) VALUES ('A-9', 'A-9', ?, ?, ?, ?, 'CT', "
                       "'CT', 1, 100, '1', ?, ?, 'CSH001')",
                       {name, hospNum, hospNum, item, conn().serverNow(), receipt});
    }
    // Starts at row 1 because row 0 is the header (an unsearched grid has Rows() == 1); returns -1
    // when no line matches.
    static int rowOf(FlexGrid& grid, const QString& receipt, const QString& item)
    {
        for (int row = 1; row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, 3).trimmed() == receipt &&
                grid.TextMatrix(row, 4).trimmed() == item)
                return row;
        return -1;
    }

    std::vector<department::PaidAssessmentHandOver> handedOver;
};

TEST_F(frmCashCommunicationTest, ProcessHandsEveryItemOfTheChosenReceipt)
{
    host.expectModal<frmCashCommunication>([this](frmCashCommunication& w) {
        EXPECT_EQ(w.Caption(), "Paid Assessment");
        EXPECT_EQ(w.grdListing.Rows(), 1); // nothing listed before a search
        // "CAST" matches both CASTRO and CASTILLO, and "\r" submits the search: the demo's CT001
        // line plus the two added ones give 3 lines under the header, so 4 rows.
        type(w.txtSearch, "CAST\r");
        ASSERT_EQ(w.grdListing.Rows(), 4);
        EXPECT_EQ(w.grdListing.ColWidth(1), 3000);
        // Column 7 is listed at zero width, so it stays out of the clerk's sight.
        EXPECT_EQ(w.grdListing.ColWidth(7), 0);
        // The second line of the receipt is current: both items go, in list order.
        w.grdListing.setRow(rowOf(w.grdListing, "OR-100203", "CT002"));
        click(w.cmdProcess);
        // One process gives one hand-over for the whole receipt, not one per item.
        ASSERT_EQ(handedOver.size(), 1u);
        const department::PaidAssessmentHandOver& h = handedOver[0];
        EXPECT_EQ(h.OrNumber, "OR-100203");
        EXPECT_EQ(w.OrNumber(), "OR-100203");
        EXPECT_TRUE(h.Paid);
        EXPECT_EQ(h.PatientText, "H000005");
        // Builds the expected ItemID from the grid in list order, each trimmed item prefixed with
        // "|", e.g. CT001 then CT002 gives "|CT001|CT002"; the next check accepts either order.
        QString expected;
        for (int row = 1; row < w.grdListing.Rows(); ++row)
            if (w.grdListing.TextMatrix(row, 3).trimmed() == "OR-100203")
                expected += "|" + w.grdListing.TextMatrix(row, 4).trimmed();
        EXPECT_EQ(h.ItemID, expected);
        EXPECT_TRUE(h.ItemID == "|CT001|CT002" || h.ItemID == "|CT002|CT001")
            << h.ItemID.toStdString();

        // A double click does the same, afresh.
        w.grdListing.setRow(rowOf(w.grdListing, "OR-100900", "CT001"));
        doubleClick(w.grdListing);
        ASSERT_EQ(handedOver.size(), 2u);
        EXPECT_EQ(handedOver[1].ItemID, "|CT001");
        EXPECT_EQ(handedOver[1].PatientText, "H000009");

        // A search that finds nothing leaves the list as it was, without a word.
        w.txtSearch.setText(QString());
        type(w.txtSearch, "NOBODY\r");
        // Still the header and the three earlier lines.
        EXPECT_EQ(w.grdListing.Rows(), 4);
        click(w.cmdClose);
    });
    form<frmCashCommunication>().Show(vbModal);
}

TEST_F(frmCashCommunicationTest, NothingIsHandedOverBeforeAListOrWithoutTheWindow)
{
    host.expectModal<frmCashCommunication>([this](frmCashCommunication& w) {
        // The expected message is registered before the click that raises it.
        host.expectMsgBox("Search for the paid assessment first.");
        click(w.cmdProcess);
        EXPECT_TRUE(handedOver.empty());

        department::assessmentSlots().showPaidAssessment = nullptr;
        // A hospital number searched with the button instead of Enter finds only Castillo's line:
        // header plus one row.
        type(w.txtSearch, "H000009");
        click(w.cmdSearch);
        ASSERT_EQ(w.grdListing.Rows(), 2);
        w.grdListing.setRow(1);
        host.expectMsgBox("The assessment window is not available.");
        click(w.cmdProcess);
        click(w.cmdClose);
    });
    form<frmCashCommunication>().Show(vbModal);
}

// A bare form that owns a FlexGrid, so collectPaidItems can be tested without the window.
class GridForm : public Form {
public:
    FlexGrid grid{this, {0, 0, 5000, 2000}};
};

// Rows 1 and 3 share receipt OR-1, so either gives "|12|15" with patient P1; row 0 (the header)
// and row 4 (past the last line) give nothing.
TEST(PaidItems, TheItemsOfTheCurrentRowsReceiptAreCollectedTrimmed)
{
    GridForm form;
    FlexGrid& grid = form.grid;
    grid.setCols(6);
    grid.setRows(1);
    EXPECT_FALSE(collectPaidItems(grid, 1)); // no listed row
    const char* rows[][3] = {
        {" P1 ", " OR-1 ", " 12 "}, {"P2", "OR-2", "99"}, {"P1", "OR-1", "15"}};
    for (const auto& r : rows) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setTextMatrix(row, PaidPatientColumn, r[0]);
        grid.setTextMatrix(row, PaidReceiptColumn, r[1]);
        grid.setTextMatrix(row, PaidItemColumn, r[2]);
    }
    const struct {
        int row;
        const char* items;
        const char* receipt;
        const char* patient;
    } cases[] = {
        {1, "|12|15", "OR-1", "P1"}, {3, "|12|15", "OR-1", "P1"}, {2, "|99", "OR-2", "P2"}};
    for (const auto& c : cases) {
        const auto h = collectPaidItems(grid, c.row);
        ASSERT_TRUE(h) << c.row;
        EXPECT_EQ(h->ItemID, c.items) << c.row;
        EXPECT_EQ(h->OrNumber, c.receipt) << c.row;
        EXPECT_EQ(h->PatientText, c.patient) << c.row;
    }
    EXPECT_FALSE(collectPaidItems(grid, 0));
    EXPECT_FALSE(collectPaidItems(grid, 4));
}

} // namespace
