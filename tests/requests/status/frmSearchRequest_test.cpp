/*
 * Checks the request pick list opened on its own over the demo's X-ray requests. The fixture fills
 * the caller's inputs (cancel mode, title, criteria, query and stored procedure) before Show, and
 * the cases then type into the search box, tick grid rows and press Select or Close. They cover
 * how the opening criteria picks a last-name or a charge-slip search, the rules for an empty
 * search, the cap of kPickListMost lines and its message, the grid's headers, widths and colours,
 * ticking rows by charge slip, and a stored procedure that fails. After Select unloads the window,
 * its results are read from Valid, chargeslip, RequestNumbers and ResultCode.
 */
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <requests/status/RequestSearchLists.h>
#include <requests/status/frmSearchRequest.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <QAbstractButton>

using namespace requests::status;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The pick list shown on its own over the demo's X-ray requests, in normal mode.
class frmSearchRequestTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The pick list runs as the admin user of XR, unlike the clerk of the status window tests.
        logInToDepartment(hospital::demo::AdminCode, "XR");
    }

    frmSearchRequest& open(const QString& criteria = {})
    {
        frmSearchRequest& w = ui::form<frmSearchRequest>();
        // These fields are set before Show because loading reads them: the criteria shows up in
        // txtSearch and picks the search type, as the first case checks.
        w.CancelMode = false;
        w.FormTitle = "Request for Result Entry";
        w.Criteria = criteria;
        // Query and SP name the same stored procedure; Query also carries the XR department.
        w.Query = {{"DEDUVUROZ", "spRadio_SearchRequest"}, "XR"};
        w.SP = {"DEDUVUROZ", "spRadio_SearchRequest"};
        w.Show();
        return w;
    }
    // Ticks row `row` as a click on it does.
    static void tick(frmSearchRequest& w, int row)
    {
        // The click handler acts on the grid's current row, so the row is made current before the
        // handler is called directly.
        w.grdTable.setRow(row);
        w.grdTable_Click();
    }
    // Gives requests 0000001 and 0000002 one charge slip, so that both may be ticked.
    void shareSlip()
    {
        // Request 0000003 keeps its own slip C3X, so it still stands for another slip when the two
        // shared rows are ticked.
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RefNum = "
                       "'C9X' WHERE RequestNum IN ('0000001', '0000002')");
    }
};

TEST_F(frmSearchRequestTest, ACriteriaThatLooksLikeASlipChoosesTheSlipSearch)
{
    const struct {
        const char* criteria;
        int type;
    } cases[] = {{"CS00123A", 1}, {"ABC", 0}, {"ABCDE", 0}, {"", 0}, {"C0012", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        frmSearchRequest& w = open(c.criteria);
        EXPECT_EQ(w.txtSearch.Text(), c.criteria);
        EXPECT_EQ(w.cmbSearch.ListIndex(), c.type);
        EXPECT_EQ(w.cmbSearch.List(0), "Last Name");
        EXPECT_EQ(w.cmbSearch.List(1), "ChargeSlip #");
        EXPECT_EQ(w.grdTable.Rows(), 1); // nothing is searched on opening
        // Each case unloads its window so that the next open loads a fresh one with the new
        // criteria.
        w.Unload();
    }
}

TEST_F(frmSearchRequestTest, TheButtonRefusesAnEmptySearchButEnterSearchesWithIt)
{
    frmSearchRequest& w = open();
    // The search button has no caption: its picture must show.
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(w.cmdSearch.widget())->icon().isNull());
    // The expected message box is declared before the click that raises it.
    host.expectMsgBox("Invalid Search");
    click(w.cmdSearch);
    EXPECT_EQ(w.grdTable.Rows(), 1);
    // Enter searches even with the box empty, while the button refused the same empty search.
    pressKey(w.txtSearch, vbKeyReturn);
    // An empty last name matches every request of the department.
    EXPECT_EQ(w.grdTable.Rows(), 1 + count("DEDUVUROZ..tbDeduvurozRequests", "RevenueID = 'XR'"));
    EXPECT_TRUE(w.cmdSelect.Enabled());
}

// A name of more lines than the list shows lists the newest of them, newest first, and says
// that older ones were left out; a search of fewer says nothing.
TEST_F(frmSearchRequestTest, ALongSearchShowsTheNewestLinesAndSaysSo)
{
    const QDateTime first(QDate(2020, 1, 1), QTime(8, 0));
    // The loop runs kPickListMost + 1 times, one line more than the list holds; each line gets
    // request P0000 upward, its own slip and a time one minute later, so P0000 is the oldest.
    for (int i = 0; i <= kPickListMost; ++i)
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                       "RefNum, HospNum, LastName, FirstName, TransDate) "
                       "VALUES (?, 'XR', 'XR001', ?, 'H900001', 'PAGINADO', 'ANA', ?)",
                       {QString("P%1").arg(i, 4, 10, QChar('0')), QString("C%1X").arg(900 + i),
                        first.addSecs(60 * i)});
    frmSearchRequest& w = open();
    host.expectMsgBox("Only the newest 500 lines are listed. Type more of the last name, or search "
                      "by charge slip number, to find an older one.")
        .icon(MsgIcon::Information);
    type(w.txtSearch, "PAGIN\r");
    ASSERT_EQ(w.grdTable.Rows(), 1 + kPickListMost);
    // Newest first: row 1 is the last line inserted and the bottom row is P0001, so the oldest
    // line, P0000, is the one left out.
    EXPECT_EQ(w.grdTable.TextMatrix(1, 1), QString("P%1").arg(kPickListMost, 4, 10, QChar('0')));
    EXPECT_EQ(w.grdTable.TextMatrix(kPickListMost, 1), "P0001");
    EXPECT_TRUE(w.cmdSelect.Enabled());

    // Without P0000 exactly kPickListMost lines match, so the repeated search fills the same rows
    // and no message is expected.
    conn().execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = 'P0000'");
    click(w.cmdSearch);
    EXPECT_EQ(w.grdTable.Rows(), 1 + kPickListMost);
}

TEST_F(frmSearchRequestTest, AListShowsItsColumnsUntickedInBlue)
{
    frmSearchRequest& w = open();
    // Typing without a carriage return does not search; Enter is pressed separately below.
    type(w.txtSearch, "lim");
    EXPECT_EQ(w.txtSearch.Text(), "LIM"); // typed letters are capitals
    pressKey(w.txtSearch, vbKeyReturn);
    ASSERT_EQ(w.grdTable.Rows(), 2);
    // Columns 1, 7 and 10 have width 0: they hold the request number, the item code and the tick
    // mark, which stays readable through TextMatrix.
    EXPECT_EQ(w.grdTable.Cols(), 11);
    const char* headers[] = {"",
                             "",
                             "Slip #",
                             "Adm #",
                             "Last Name",
                             "First Name",
                             "Middle Name",
                             "Code",
                             "Description",
                             "Date",
                             ""};
    const int widths[] = {300, 0, 1000, 1000, 1750, 1750, 1750, 0, 2700, 3000, 0};
    for (int col = 0; col < 11; ++col) {
        EXPECT_EQ(w.grdTable.TextMatrix(0, col), headers[col]) << col;
        EXPECT_EQ(w.grdTable.ColWidth(col), widths[col]) << col;
    }
    EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "0000002");
    EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "C2X");
    EXPECT_EQ(w.grdTable.TextMatrix(1, 3), "OP000201B");
    EXPECT_EQ(w.grdTable.TextMatrix(1, 7), "XR002");
    // Column 10 holds "2" for an unticked row and "1" once it is ticked.
    EXPECT_EQ(w.grdTable.TextMatrix(1, 10), "2");
    w.grdTable.setRow(1);
    w.grdTable.setCol(4);
    EXPECT_EQ(w.grdTable.CellForeColor(), 0xFF0000u);
    // The slip box stays empty until a row is ticked.
    EXPECT_EQ(w.txtRefNum.Text(), "");
}

TEST_F(frmSearchRequestTest, RowsOfOneSlipAreTickedTogetherAndAnotherSlipIsRefused)
{
    shareSlip();
    frmSearchRequest& w = open();
    type(w.txtSearch, "\r");
    // The list order is not assumed, so each request's row is looked up; for any other request the
    // conditional assigns row to itself, which changes nothing.
    int lim = 0, delaCruz = 0, navarro = 0;
    for (int row = 1; row < w.grdTable.Rows(); ++row) {
        const QString request = w.grdTable.TextMatrix(row, 1);
        (request == "0000001"   ? delaCruz
         : request == "0000002" ? lim
         : request == "0000003" ? navarro
                                : row) = row;
    }
    // A value of 0 means the request was not found, since row 0 is the header.
    ASSERT_TRUE(lim && delaCruz && navarro);
    tick(w, lim);
    // Ticking a row fills the slip and accession boxes from that row.
    EXPECT_EQ(w.txtRefNum.Text(), "C9X");
    EXPECT_EQ(w.txtAccession.Text(), "0000002");
    tick(w, delaCruz);
    EXPECT_EQ(w.txtAccession.Text(), "0000001");
    EXPECT_EQ(w.grdTable.TextMatrix(delaCruz, 10), "1");

    host.expectMsgBox("Cannot Process with different Chargeslip Number.")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Information);
    // A row of another slip raises the message and stays unticked ("2"), and the slip box keeps
    // C9X.
    tick(w, navarro);
    EXPECT_EQ(w.grdTable.TextMatrix(navarro, 10), "2");
    EXPECT_EQ(w.txtRefNum.Text(), "C9X");

    // Select unloads the window and leaves its results in the window's fields for the caller.
    click(w.cmdSelect);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.chargeslip, "C9X");
    // The ticked rows in list order; the request shown is the last one ticked.
    const QString joined = delaCruz < lim ? "0000001|0000002" : "0000002|0000001";
    EXPECT_EQ(w.RequestNumbers, joined);
    EXPECT_EQ(w.ResultCode, "0000001");
}

TEST_F(frmSearchRequestTest, UntickingTheOnlyTickedRowLeavesNothingToSelect)
{
    frmSearchRequest& w = open();
    type(w.txtSearch, "NAV\r");
    tick(w, 1);
    EXPECT_EQ(w.txtAccession.Text(), "0000003");
    // A second tick on the same row unticks it, and with no row ticked both boxes are cleared.
    tick(w, 1);
    EXPECT_EQ(w.txtAccession.Text(), "");
    EXPECT_EQ(w.txtRefNum.Text(), "");
    host.expectMsgBox("There was a problem loading Item/Exam RequestNumber.")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Information);
    // Select with no ticked row shows the message and keeps the window loaded, with Valid false.
    click(w.cmdSelect);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.Valid);
    // Closing also leaves Valid false.
    click(w.cmdClose);
    EXPECT_FALSE(w.Valid);
}

TEST_F(frmSearchRequestTest, ASearchWithoutRowsLeavesSelectDisabled)
{
    frmSearchRequest& w = open();
    type(w.txtSearch, "ZZZ\r");
    EXPECT_EQ(w.grdTable.Rows(), 1);
    // Select stays disabled while the grid has no data rows.
    EXPECT_FALSE(w.cmdSelect.Enabled());
    // Index 1 switches to the ChargeSlip # search, which finds 0000003 by its slip C3X.
    choose(w.cmbSearch, 1);
    w.txtSearch.setText("C3X");
    pressKey(w.txtSearch, vbKeyReturn);
    ASSERT_EQ(w.grdTable.Rows(), 2);
    EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "0000003");
}

TEST_F(frmSearchRequestTest, AFailedSearchIsToldAndTheWindowGoesOn)
{
    // Registers spRadio_SearchRequest so that every call throws platform::Error.
    conn().registerProcedure("DEDUVUROZ", "spRadio_SearchRequest", 4,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(-1, "the server went away");
                             });
    frmSearchRequest& w = open();
    // The error's text is shown in a critical message box, and the window stays loaded with an
    // empty grid and Select disabled.
    host.expectMsgBox("the server went away").icon(MsgIcon::Critical);
    type(w.txtSearch, "LIM\r");
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.grdTable.Rows(), 1);
    EXPECT_FALSE(w.cmdSelect.Enabled());
}

} // namespace
