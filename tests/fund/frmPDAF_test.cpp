/*
 * Checks that frmPDAF, opened in the logged-in department, shows a patient's hospital bill, total
 * fund, fund balance and net bill. Each Show reads the figures again, so a charge added between
 * two openings shows up, and a change of department leaves only zeros.
 */
#include <fund/frmPDAF.h>

#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/ui/WindowClasses.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace fund;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmPDAFTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::ClerkCode, "XR", true);
    }
    static QStringList boxes(const frmPDAF& w)
    {
        return {w.txtHospBill.Text(), w.txtTotalCDF.Text(), w.txtCDFBalance.Text(),
                w.txtNetHospBill.Text()};
    }
};

TEST_F(frmPDAFTest, TheFundWindowReadsThePatientsFiguresInTheCurrentDepartmentAtEachOpening)
{
    frmPDAF& w = form<frmPDAF>();
    w.HospNum = "H000006";
    w.IdNum = "OP000204B";
    w.Show();
    EXPECT_EQ(w.Caption(), "Viewing");
    // 350.00 charged and paid from 1,600.00 allocated for X-ray.
    EXPECT_EQ(boxes(w), QStringList({"350", "1600", "1250", "0"}));
    click(w.cmdClose);
    EXPECT_FALSE(w.isLoaded());

    // An unpaid charge of 452.5 raises the bill to 350 + 452.5 = 802.5; the fund is unchanged, so
    // all of it is the net bill.
    conn().execute("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum, HospNum, RevenueID, "
                   "ItemID, Quantity, Amount) VALUES ('OP000204B', 'C9X', 'H000006', 'XR', "
                   "'XR003', 1, 452.5)");
    w.Show();
    EXPECT_EQ(boxes(w), QStringList({"802.5", "1600", "1250", "452.5"}));
    w.Unload();

    // Another department, or a patient without a fund: nothing but zeros.
    department::SelectRevenue("US");
    w.Show();
    EXPECT_EQ(boxes(w), QStringList({"0", "0", "0", "0"}));
}

} // namespace
