#include <billing/cashier/frmBackLog.h>

#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace billing::cashier;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The administrator posts the demo's unposted CT charge slip A-100901 after the fact.
class frmBackLogTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "CT");
    }
    int postedUnder(const QString& receipt)
    {
        return count("BILLING..tbCashAssessment", "ORNumber = ? AND Posted = '1'", {receipt});
    }
    // Types the slip into its box and leaves it for the receipt box.
    static void enterSlip(frmBackLog& w, const QString& slip)
    {
        focus(w.txtChargeSlip);
        type(w.txtChargeSlip, slip);
        focus(w.txtORNum);
    }
};

TEST_F(frmBackLogTest, AFoundSlipIsPostedWithItsReceiptAndTheWindowCloses)
{
    host.expectModal<frmBackLog>([this](frmBackLog& w) {
        EXPECT_TRUE(w.Caption().startsWith("Cash Assessment Back Log Entry - "));
        EXPECT_FALSE(w.cmdSave.Enabled());
        enterSlip(w, "A-100901");
        EXPECT_TRUE(w.cmdSave.Enabled());
        EXPECT_EQ(w.grdDetails.TextMatrix(0, 3), "Patient Name");
        EXPECT_EQ(w.grdDetails.TextMatrix(1, 2), "H000004");
        type(w.txtORNum, "OR-7001");
        host.expectMsgBox("Done.").title("Raraderizi Vozevuv Uderav");
        click(w.cmdSave);
        EXPECT_FALSE(w.Visible());
    });
    form<frmBackLog>().Show(vbModal);
    EXPECT_EQ(postedUnder("OR-7001"), 2);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = ? AND Action = 'Back Log entry. Chargeslip : A-100901'",
                    {hospital::demo::AdminCode}),
              1);
}

TEST_F(frmBackLogTest, BlankNumbersAndUnknownSlipsPostNothing)
{
    host.expectModal<frmBackLog>([this](frmBackLog& w) {
        // A blank slip looks nothing up and says nothing.
        enterSlip(w, "   ");
        EXPECT_FALSE(w.cmdSave.Enabled());
        w.txtChargeSlip.setText(QString());
        enterSlip(w, "A-100901");
        ASSERT_TRUE(w.cmdSave.Enabled());
        // A receipt number of blanks is no number.
        type(w.txtORNum, "   ");
        host.expectMsgBox("OR Number is required!").icon(MsgIcon::Information);
        click(w.cmdSave);
        // Another slip that is not found: the earlier one is no longer on show, and Save
        // cannot post the unknown one.
        w.txtChargeSlip.setText(QString());
        host.expectMsgBox("Reference Number A-404 was not found in cash assessment file.");
        enterSlip(w, "A-404");
        EXPECT_FALSE(w.cmdSave.Enabled());
        EXPECT_EQ(w.grdDetails.Rows(), 1);
        // The focus stays in the slip box, and "Cancel" closes without another look-up.
        EXPECT_EQ(w.ActiveControl(), &w.txtChargeSlip);
        click(w.cmdClose);
    });
    form<frmBackLog>().Show(vbModal);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "Posted = '1' AND refnum = 'A-100901'"), 0);
}

TEST_F(frmBackLogTest, ChangingTheSlipAfterItsLookUpTakesSaveAway)
{
    host.expectModal<frmBackLog>([this](frmBackLog& w) {
        enterSlip(w, "A-100901");
        ASSERT_TRUE(w.cmdSave.Enabled());
        focus(w.txtChargeSlip);
        type(w.txtChargeSlip, "9");
        EXPECT_FALSE(w.cmdSave.Enabled());
        click(w.cmdClose);
    });
    form<frmBackLog>().Show(vbModal);
}

TEST_F(frmBackLogTest, AFailedPostingIsShownAndTheWindowStaysOpen)
{
    conn().execute("UPDATE BILLING..tbCashAssessment SET Posted = '1' WHERE refnum = 'A-100901'");
    host.expectModal<frmBackLog>([this](frmBackLog& w) {
        enterSlip(w, "A-100901");
        type(w.txtORNum, "OR-7002");
        host.expectMsgBox("Charge slip A-100901 has no line left to post. Nothing was saved.");
        click(w.cmdSave);
        EXPECT_TRUE(w.Visible());
        click(w.cmdClose);
    });
    form<frmBackLog>().Show(vbModal);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'Back Log entry%'"), 0);
}

} // namespace
