/*
 * Exercises the credit memo window. It takes a receipt number, lists that receipt's paid exams,
 * lets rows be marked by double click, and issues a refund memo for the marked rows. search()
 * reuses the loaded window, clears the receipt box, types the text and presses Enter; mark()
 * double-clicks the slip column of the row holding an item code, and a second mark() on the same
 * row unmarks it. An issued memo is checked both in the PDF exported from the viewer and in the
 * credit advise table, and the memo counter shows whether a number was drawn.
 */
#include <billing/followup/frmCreditMemo.h>

#include <hospital/DemoData.h>
#include <platform/report/Report.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/WindowClasses.h>
#include <shared/frmReport.h>
#include <support/program/WindowFixture.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QTemporaryDir>

using namespace billing::followup;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's receipt OR-100310: Miguel Castro's chest PA (XR001, 350) and skull APL (XR003,
// 450) of three days ago. The memo counter stands at 1.
class frmCreditMemoTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        hospital::writeDemoCreditMemoAndFees(conn());
        // Points report lookups at the test resources so the memo layout is found.
        platform::system::setProgramFolder(QStringLiteral(RIS_RESOURCES_DIR));
    }

    frmCreditMemo& search(const QString& typed)
    {
        frmCreditMemo& w = form<frmCreditMemo>();
        if (!w.isLoaded())
            w.Show();
        w.txtCSlip.setText(QString());
        type(w.txtCSlip, typed);
        pressKey(w.txtCSlip, vbKeyReturn);
        return w;
    }
    static int rowOf(frmCreditMemo& w, const char* item)
    {
        for (int r = 1; r < w.grdExams.Rows(); ++r)
            if (w.grdExams.TextMatrix(r, frmCreditMemo::ColItem) == QLatin1String(item))
                return r;
        // -1 means no row holds the item.
        return -1;
    }
    static void mark(frmCreditMemo& w, const char* item)
    {
        w.grdExams.setRow(rowOf(w, item));
        // The double click acts on the current cell, so both its row and the slip column are set
        // first.
        w.grdExams.setCol(frmCreditMemo::ColSlip);
        doubleClick(w.grdExams);
    }
    // The refund slip the viewer shows, as its PDF reads.
    QString slipText(shared::frmReport& viewer)
    {
        const QString path = m_pdfDir.filePath("memo.pdf");
        viewer.report()->exportPdf(path);
        return platform::report::tests::pdfText(path);
    }

    QTemporaryDir m_pdfDir;
};

TEST_F(frmCreditMemoTest, OnlyATextBeginningWithORIsSearched)
{
    // A lowercase prefix, a leading blank and empty text all fail the OR prefix check.
    const char* refused[] = {"or-100310", " OR-100310", ""};
    for (const char* typed : refused) {
        SCOPED_TRACE(typed);
        // Each case starts from a good search so there is an earlier result on screen to keep.
        frmCreditMemo& w = search("OR-100310");
        EXPECT_TRUE(w.cmdSave.Enabled());
        w.txtCSlip.setText(QString());
        type(w.txtCSlip, typed);
        pressKey(w.txtCSlip, vbKeyReturn);
        // A refused search disables Save but leaves the earlier patient and grid in place.
        EXPECT_FALSE(w.cmdSave.Enabled());
        // The earlier search stays on screen.
        EXPECT_EQ(w.txtSname.Text(), "Castro");
        EXPECT_EQ(w.grdExams.Rows(), 3);
    }
}

TEST_F(frmCreditMemoTest, TheReceiptShowsThePatientAndItsPaidExams)
{
    frmCreditMemo& w = search("OR-100310");
    EXPECT_EQ(w.txtHospNo.Text(), "H000005");
    EXPECT_EQ(w.txtAdmNo.Text(), "OP000203B");
    EXPECT_EQ(w.txtSname.Text() + "|" + w.txtFname.Text() + "|" + w.txtMname.Text(),
              "Castro|Miguel|Ong");
    // The header plus the receipt's two exams.
    ASSERT_EQ(w.grdExams.Rows(), 3);
    const int chest = rowOf(w, "XR001");
    ASSERT_GT(chest, 0);
    EXPECT_EQ(w.grdExams.TextMatrix(chest, frmCreditMemo::ColSlip), "OR-100310");
    EXPECT_EQ(w.grdExams.TextMatrix(chest, frmCreditMemo::ColQuantity), "1");
    EXPECT_EQ(w.grdExams.TextMatrix(chest, frmCreditMemo::ColAmount), "350");
    EXPECT_EQ(w.grdExams.TextMatrix(chest, frmCreditMemo::ColDescription), "CHEST PA");
    EXPECT_EQ(w.grdExams.TextMatrix(chest, frmCreditMemo::ColRevenue), "XR");
    EXPECT_EQ(w.grdExams.ColWidth(frmCreditMemo::ColMark), 0);
    // No memo exists yet for this receipt, so there is nothing to reprint.
    EXPECT_FALSE(w.cmdReprint.Visible());

    // A double click marks the row and a second one unmarks it.
    mark(w, "XR003");
    EXPECT_EQ(w.grdExams.TextMatrix(rowOf(w, "XR003"), 0), "*");
    // CellBackColor reads the cell mark() left current, which is the slip column of that row.
    EXPECT_EQ(w.grdExams.CellBackColor(), 0x80C0FFu);
    mark(w, "XR003");
    EXPECT_EQ(w.grdExams.TextMatrix(rowOf(w, "XR003"), 0), "");
}

TEST_F(frmCreditMemoTest, AReceiptWithoutExamsShowsNoPatient)
{
    search("OR-100310");
    // A receipt with no exams clears the patient fields left by the previous search, while Save
    // stays enabled.
    frmCreditMemo& w = search("OR-999999");
    EXPECT_TRUE(w.cmdSave.Enabled());
    EXPECT_EQ(w.grdExams.Rows(), 1);
    EXPECT_EQ(w.txtHospNo.Text() + w.txtAdmNo.Text() + w.txtSname.Text(), "");
    // Nothing to issue.
    host.expectMsgBox("Please mark the examination you want to cancel.");
    click(w.cmdSave);
    // The refusal wrote no advise row.
    EXPECT_EQ(count("BILLING..tbCashCreditAdvise"), 0);
}

TEST_F(frmCreditMemoTest, IssuingTheMarkedExamShowsItsRefundSlipAndTheReprintShowsItAgain)
{
    frmCreditMemo& w = search("OR-100310");
    // Nothing marked: refused, nothing drawn.
    host.expectMsgBox("Please mark the examination you want to cancel.");
    click(w.cmdSave);
    // The refused save drew no memo number, so the counter still stands at 1.
    EXPECT_EQ(count("BILLING..tbAssessmentNum", "CMAdvisenum = 1"), 1);

    mark(w, "XR001");
    QString slip;
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Credit Memo");
        slip = slipText(viewer);
        click(viewer.cmdClose);
    });
    click(w.cmdSave);
    // Issuing a memo closes the window.
    EXPECT_FALSE(w.isLoaded());
    for (const char* text : {"CHEST PA", "XR1", "OR-100310", "Castro, Miguel Ong"})
        EXPECT_TRUE(slip.contains(text)) << text << "\n" << slip.toStdString();
    // The unmarked exam is left off the refund slip.
    EXPECT_FALSE(slip.contains("SKULL APL"));
    EXPECT_EQ(count("BILLING..tbCashCreditAdvise", "AdviseNo = 'XR1' AND ItemID = 'XR001'"), 1);

    // The credited exam is no longer offered; the receipt's memo can be shown again.
    frmCreditMemo& again = search("OR-100310");
    // Only the uncredited exam remains, and the reprint button now appears because the receipt has
    // a memo.
    EXPECT_EQ(again.grdExams.Rows(), 2);
    ASSERT_TRUE(again.cmdReprint.Visible());
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        slip = slipText(viewer);
        click(viewer.cmdClose);
    });
    click(again.cmdReprint);
    // Unlike issuing, a reprint keeps the window open.
    EXPECT_TRUE(again.isLoaded());
    EXPECT_TRUE(slip.contains("XR1")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("CHEST PA")) << slip.toStdString();
}

TEST_F(frmCreditMemoTest, AnItemCreditedBeforeRefusesTheMemo)
{
    // An advise already on record for XR003 under the same receipt.
    conn().execute("INSERT INTO BILLING..tbCashCreditAdvise (ORNumber, ItemID, AdviseNo) "
                   "VALUES ('OR-100310', 'XR003', 'XR0')");
    frmCreditMemo& w = search("OR-100310");
    // The credited item is marked, but the row the grid rests on is another one.
    mark(w, "XR003");
    mark(w, "XR001");
    host.expectMsgBox("Credit Memo for Item XR003 already issued!")
        .title("Duplicate ORNum")
        .icon(MsgIcon::Information);
    click(w.cmdSave);
    // The refusal disables Save, keeps the window, writes no advise and draws no memo number.
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(count("BILLING..tbCashCreditAdvise"), 1);
    EXPECT_EQ(count("BILLING..tbAssessmentNum", "CMAdvisenum = 1"), 1);
}

} // namespace
