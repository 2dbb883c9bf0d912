/*
 * Tests clsRequestSearch, which turns a typed request, receipt or film-file number into one
 * request of a revenue section and exposes its columns through accessors. Each test logs into
 * X-ray, may rewrite demo rows by SQL, sets RevenueID and calls one Validate variant. When
 * Validate finds no row it opens frmSearchRequest modally, so a test scripts that window with
 * host.expectModal before the call. The search object is read only after Validate returns true.
 * CancelMode, set before Validate, changes the window's caption and refuses paid slips.
 */
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <requests/status/clsRequestSearch.h>
#include <requests/status/frmSearchRequest.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace requests::status;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's X-ray requests: 0000001 Dela Cruz (slip C1X), 0000002 Lim (C2X), 0000003 Navarro
// (C3X), 0000004 Castro (C4X, verified), 0000005 O`Brien (C5X, verified), 0000006 Ramos
// (cancelled), 0000007 Ramos (C7X).
class clsRequestSearchTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Every search in these tests runs in the X-ray section, whose demo rows the class comment
        // lists.
        logInToDepartment(hospital::demo::AdminCode, "XR");
    }

    // Ticks the list's row `row` as a click on it does.
    static void tick(frmSearchRequest& w, int row)
    {
        // The row is set first because grdTable_Click acts on the current row.
        w.grdTable.setRow(row);
        w.grdTable_Click();
    }
};

// No modal is scripted: a number that matches a request must not open the pick list.
TEST_F(clsRequestSearchTest, ANumberThatFindsARequestReadsItsFirstRowWithoutThePickList)
{
    clsRequestSearch search;
    search.RevenueID = "XR";
    ASSERT_TRUE(search.Validate("0000003"));
    EXPECT_EQ(search.RequestNum(), "0000003");
    EXPECT_EQ(search.HospNum(), "H000004");
    EXPECT_EQ(search.IdNum(), "OP000202B");
    EXPECT_EQ(search.examid(), "XR001");
    EXPECT_EQ(search.Exam(), "CHEST PA");
    EXPECT_EQ(search.SectionID(), "XR");
    EXPECT_EQ(search.RefNum(), "C3X");
    EXPECT_EQ(search.DoctorID(), "D003");
    EXPECT_EQ(search.Status(), "Y");
    EXPECT_EQ(search.TransDate(), "12/12/2026");
    // Only presence is checked here; the next test pins the format.
    EXPECT_FALSE(search.TransTime().isEmpty());
}

TEST_F(clsRequestSearchTest, TheDateAndTimeAreReadFromTheRequestDate)
{
    // A request date of 7 March 2024, 14:05 comes back as month/day/year "03/07/2024" and a
    // 12-hour "02:05 PM".
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET TransDate = ? "
                   "WHERE RequestNum = '0000003' AND RevenueID = 'XR'",
                   {QDateTime(QDate(2024, 3, 7), QTime(14, 5))});
    clsRequestSearch search;
    search.RevenueID = "XR";
    ASSERT_TRUE(search.Validate("0000003"));
    EXPECT_EQ(search.TransDate(), "03/07/2024");
    EXPECT_EQ(search.TransTime(), "02:05 PM");
}

TEST_F(clsRequestSearchTest, ANumberThatFindsNothingOpensThePickListAndReadsThePick)
{
    // Registered before Validate on the line below the script, since Validate opens the list and
    // the handler runs inside it.
    host.expectModal<frmSearchRequest>([](frmSearchRequest& w) {
        EXPECT_EQ(w.Label6.Caption(), "XRAY   Request for Result Entry");
        EXPECT_EQ(w.txtSearch.Text(), "9999999");
        // A number preselects the charge-slip search.
        EXPECT_EQ(w.cmbSearch.ListIndex(), 1);
        // List entry 0 is the choice under which "nav" finds the last name Navarro.
        choose(w.cmbSearch, 0);
        w.txtSearch.setText(QString());
        // The trailing "\r" is Enter, which runs the list's search.
        type(w.txtSearch, "nav\r");
        // Rows counts the heading, so 2 means one match.
        ASSERT_EQ(w.grdTable.Rows(), 2);
        EXPECT_EQ(w.grdTable.TextMatrix(1, frmSearchRequest::colLastName), "Navarro");
        tick(w, 1);
        click(w.cmdSelect);
    });
    clsRequestSearch search;
    search.RevenueID = "XR";
    // Validate returns the picked request's fields, not those of the unmatched 9999999.
    ASSERT_TRUE(search.Validate("9999999"));
    EXPECT_EQ(search.RequestNum(), "0000003");
    EXPECT_EQ(search.HospNum(), "H000004");
}

TEST_F(clsRequestSearchTest, APickListClosedWithoutAChoiceFindsNothing)
{
    // Both ways of closing are run: the Close button and the window's close box. Each pass scripts
    // its own modal because each Validate opens the list anew.
    for (const bool closeBoxUsed : {false, true}) {
        SCOPED_TRACE(closeBoxUsed);
        host.expectModal<frmSearchRequest>([closeBoxUsed](frmSearchRequest& w) {
            if (closeBoxUsed)
                closeBox(w);
            else
                click(w.cmdClose);
        });
        clsRequestSearch search;
        search.RevenueID = "XR";
        // An empty number finds nothing, so the list opens, and closing it leaves no request.
        EXPECT_FALSE(search.Validate(""));
        EXPECT_EQ(search.RequestNum(), "");
    }
}

TEST_F(clsRequestSearchTest, APaidSlipIsRefusedInCancellationModeAndTheCloseBoxThenCancelsNothing)
{
    // RefNum OR1001 is what makes request 0000001 a paid slip in this test.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RefNum = 'OR1001' "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'XR'");
    host.expectModal<frmSearchRequest>([this](frmSearchRequest& w) {
        EXPECT_EQ(w.Label6.Caption(), "XRAY   Request Cancellation");
        type(w.txtSearch, "DELA\r");
        ASSERT_EQ(w.grdTable.Rows(), 2);
        tick(w, 1);
        // Expected before the click, because the refusal message shows during cmdSelect.
        host.expectMsgBox("You are not allowed to cancel paid transactions. Please coordinate "
                          "to cashier for the cancellation/adjustment of OR.")
            .title("Raraderizi Vozevuv Uderav")
            .icon(MsgIcon::Information);
        click(w.cmdSelect);
        // The refused pick leaves the list open for another choice.
        EXPECT_TRUE(w.isLoaded());
        closeBox(w);
    });
    clsRequestSearch search;
    search.RevenueID = "XR";
    // Must be set before Validate, which reads it when it opens the list.
    search.CancelMode = true;
    EXPECT_FALSE(search.Validate(""));
    // The form's own flag confirms the close after a refusal chose nothing.
    EXPECT_FALSE(ui::form<frmSearchRequest>().Valid);
}

TEST_F(clsRequestSearchTest, InNormalModeAPaidSlipMayBeHandedBack)
{
    // The same paid slip as the cancellation test; without CancelMode it is accepted.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RefNum = 'OR1001' "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'XR'");
    host.expectModal<frmSearchRequest>([](frmSearchRequest& w) {
        type(w.txtSearch, "DELA\r");
        tick(w, 1);
        click(w.cmdSelect);
    });
    clsRequestSearch search;
    search.RevenueID = "XR";
    // "X" finds no request, which is what opens the scripted list.
    ASSERT_TRUE(search.Validate("X"));
    EXPECT_EQ(search.RefNum(), "OR1001");
}

TEST_F(clsRequestSearchTest, TheCancellationSearchOffersNoCancelledOrResultedRequest)
{
    host.expectModal<frmSearchRequest>([](frmSearchRequest& w) {
        // Only the heading row is left, so cmdSelect stays disabled and the list can only be
        // closed.
        type(w.txtSearch, "RAMOS\r");
        // 0000006 is cancelled and 0000007 has a draft result: neither can be cancelled.
        EXPECT_EQ(w.grdTable.Rows(), 1);
        EXPECT_FALSE(w.cmdSelect.Enabled());
        click(w.cmdClose);
    });
    clsRequestSearch search;
    search.RevenueID = "XR";
    search.CancelMode = true;
    EXPECT_FALSE(search.Validate(""));
}

// Two requests on one receipt. ValidateORNum joins their columns: request numbers with '|', exam
// ids with " | ", exam names with " / ". Order is not checked.
TEST_F(clsRequestSearchTest, AReceiptGathersTheRequestsItPaysFor)
{
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RefNum = 'OR2002' "
                   "WHERE RequestNum IN ('0000001', '0000002') AND RevenueID = 'XR'");
    clsRequestSearch search;
    search.RevenueID = "XR";
    ASSERT_TRUE(search.ValidateORNum("OR2002"));
    const QStringList requests = search.RequestNum().split('|');
    EXPECT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests.contains("0000001"));
    EXPECT_TRUE(requests.contains("0000002"));
    EXPECT_EQ(search.examid().split(" | ").size(), 2);
    EXPECT_EQ(search.Exam().split(" / ").size(), 2);

    // The same receipt by Validate: its first row only.
    clsRequestSearch first;
    first.RevenueID = "XR";
    // Validate on the receipt number keeps only its first row, which matches the first joined
    // number.
    ASSERT_TRUE(first.Validate("OR2002"));
    EXPECT_EQ(first.RequestNum(), requests.at(0));
}

TEST_F(clsRequestSearchTest, AFilmFileNumberFindsThePatientsRequests)
{
    // Maps film file 55501 of section XR to patient H000002.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum) "
                   "VALUES ('XR', '55501', 'H000002')");
    clsRequestSearch search;
    search.RevenueID = "XR";
    // The file number finds the patient, and all its requests come back joined by '|', here two.
    ASSERT_TRUE(search.ValidateFileNum("55501"));
    EXPECT_EQ(search.HospNum(), "H000002");
    EXPECT_EQ(search.RequestNum().split('|').size(), 2);
    clsRequestSearch paid;
    paid.RevenueID = "XR";
    // The receipt variant of the file search resolves the same patient.
    ASSERT_TRUE(paid.ValidateFileNumOR("55501"));
    EXPECT_EQ(paid.HospNum(), "H000002");
}

TEST_F(clsRequestSearchTest, ANameWithAnApostropheIsFound)
{
    host.expectModal<frmSearchRequest>([](frmSearchRequest& w) {
        // The typed apostrophe matches the backtick stored in "O`Brien". Rows are the heading plus
        // two requests.
        type(w.txtSearch, "O'BR\r");
        ASSERT_EQ(w.grdTable.Rows(), 3); // requests 0000005 and 0000901
        EXPECT_EQ(w.grdTable.TextMatrix(1, frmSearchRequest::colLastName), "O`Brien");
        tick(w, 1);
        click(w.cmdSelect);
    });
    clsRequestSearch search;
    search.RevenueID = "XR";
    ASSERT_TRUE(search.Validate(""));
    EXPECT_EQ(search.HospNum(), "H000006");
}

TEST_F(clsRequestSearchTest, APickInAnotherDepartmentIsReadThere)
{
    // With UnifiedSections set to '1', the pick list offers department option buttons.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    department::SelectRevenue("XR");
    host.expectModal<frmSearchRequest>([](frmSearchRequest& w) {
        int ct = 0;
        // Indices 1 to 20 are scanned for a visible CT button. ct stays 0 if none is found, which
        // fails the assert.
        for (int i = 1; i <= 20; ++i) {
            if (w.optDepartment(i).Visible() && w.optDepartment(i).Caption() == "CT")
                ct = i;
        }
        ASSERT_NE(ct, 0);
        // Switching to CT changes the caption and the table searched.
        click(w.optDepartment(ct));
        EXPECT_EQ(w.Label6.Caption(), "CTSCAN   Request for Result Entry");
        type(w.txtSearch, "LIM\r");
        ASSERT_GE(w.grdTable.Rows(), 2);
        tick(w, 1);
        click(w.cmdSelect);
    });
    clsRequestSearch search;
    search.RevenueID = "XR";
    // "NONE" matches no request, so the list opens.
    ASSERT_TRUE(search.Validate("NONE"));
    EXPECT_EQ(search.SectionID(), "CT");
    EXPECT_EQ(search.HospNum(), "H000003");
    // The department chosen there stays current.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
}

} // namespace
