#include "OutPatientWindowFixture.h"

#include <department/DepartmentButtons.h>
#include <department/RadioSetup.h>
#include <fund/frmPDAF.h>

using namespace requests::outpatient;
using requests::outpatient::tests::frmOutPatientTest;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The out-patient window at a site that charges its patients' fund (the demo's switch is on).
class frmOutPatientFundTest : public frmOutPatientTest {
protected:
    // Spends what is left of Patricia's X-ray fund.
    void spendTheFund()
    {
        conn().execute("INSERT INTO BILLING..tbCompanyPayment (IdNum, HospNum, Amount, RefNum, "
                       "DrCr, RevenueID, RequestNum, ItemID) VALUES "
                       "('OP000204B', 'H000006', 650, 'C7X', 'C', 'XR', 'PA0001', 'XR002'), "
                       "('OP000204B', 'H000006', 600, 'C7X', 'C', 'XR', 'PA0002', 'XR002')");
    }
    static QStringList figures(const fund::frmPDAF& f)
    {
        return {f.txtHospBill.Text(), f.txtTotalCDF.Text(), f.txtCDFBalance.Text(),
                f.txtNetHospBill.Text()};
    }
};

TEST_F(frmOutPatientFundTest, AFundPatientIsChargedAndSeesHerFundOnceTheSaveLanded)
{
    frmOutPatient& w = openFundPatient();
    EXPECT_TRUE(w.cmdCDF.Visible());
    EXPECT_TRUE(w.cmdSave.Visible());
    setDoctor(w);
    examLine(w, "XR003");
    host.expectModal<fund::frmPDAF>([this](fund::frmPDAF& f) {
        EXPECT_EQ(f.Caption(), "O`Brien, Patricia [ H000006 ]");
        // The skull series (450.00) is charged and paid from the registered account's fund.
        EXPECT_EQ(figures(f), QStringList({"800", "1600", "800", "0"}));
        EXPECT_EQ(
            count("BILLING..tbCompanyPayment",
                  "RefNum = ? AND ItemID = 'XR003' AND Amount = 450 AND RequestNum = 'PA0001'",
                  {slip(slipBefore)}),
            1);
        click(f.cmdClose);
    });
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmOutPatientFundTest, WhatTheFundDoesNotCoverIsToldAfterTheSave)
{
    frmOutPatient& w = openFundPatient();
    setDoctor(w);
    examLine(w, "XR003");
    w.grdTable.setTextMatrix(1, frmOutPatient::colAmount, "1500.00");
    host.expectMsgBox("The patient's fund (CDF) did not cover 250.00 of the charges: that amount "
                      "stays on the patient's bill.");
    host.expectModal<fund::frmPDAF>([](fund::frmPDAF& f) { click(f.cmdClose); });
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmOutPatientFundTest, WithoutFundBalanceThePatientCannotBeChargedHere)
{
    spendTheFund();
    frmOutPatient& w = openFundPatient();
    // The opening load says nothing; the save buttons are gone.
    EXPECT_FALSE(w.cmdSave.Visible());
    EXPECT_FALSE(w.cmdPrint.Visible());
    EXPECT_TRUE(w.cmdCDF.Visible());

    // A patient without a fund company keeps them, without the fund button.
    w.Unload();
    frmOutPatient& other = open();
    EXPECT_TRUE(other.cmdSave.Visible());
    EXPECT_FALSE(other.cmdCDF.Visible());
    EXPECT_FALSE(other.frdepartment.Visible());
}

TEST_F(frmOutPatientFundTest, TheFundButtonShowsThePatientsFigures)
{
    frmOutPatient& w = openFundPatient();
    host.expectModal<fund::frmPDAF>([](fund::frmPDAF& f) {
        EXPECT_EQ(f.Caption(), "Viewing");
        EXPECT_EQ(figures(f), QStringList({"350", "1600", "1250", "0"}));
        click(f.cmdClose);
    });
    click(w.cmdCDF);
}

TEST_F(frmOutPatientFundTest, TheAccountButtonChoosesTheCompanyWithoutChangingTheSlipsCompany)
{
    frmOutPatient& w = open();
    w.Account = "WALK-IN";
    w.txtAccountNum.setText("ZZZ");
    click(w.cmdAccount); // no company: nothing changes, nothing is said
    EXPECT_EQ(w.txtAccountNum.Text(), "ZZZ");
    EXPECT_EQ(w.txtAccount.Text(), "");

    w.txtAccountNum.setText("C-0001");
    click(w.cmdAccount);
    EXPECT_EQ(w.txtAccount.Text(), "DEMO TRADING CORPORATION");
    EXPECT_EQ(w.txtAccountNum.Text(), "C-0001");
    EXPECT_EQ(w.Account, "WALK-IN");
}

TEST_F(frmOutPatientFundTest, UnderUnifiedSectionsTheDepartmentsAreOfferedAndTheReloadWarns)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    department::SelectRevenue("XR");
    spendTheFund();
    // The department of the current one is chosen by code: the window loads again for it, and
    // that reload tells why the patient cannot be charged.
    host.expectMsgBox("Cannot post charges, CDF Balance is 0.00 or Cost Center is not applicable "
                      "for the Fund.Contact Credit and Collection for Information")
        .title("Deduvuroz");
    frmOutPatient& w = openFundPatient();
    EXPECT_EQ(w.optDepartment(1).Caption(), "CT");
    EXPECT_EQ(w.optDepartment(1).ToolTipText(), "C.T. SCAN SECTION");
    EXPECT_EQ(w.optDepartment(2).Caption(), "XR");
    EXPECT_TRUE(w.optDepartment(2).Value());
    EXPECT_TRUE(w.optDepartment(2).Visible());
    EXPECT_FALSE(w.optDepartment(department::kDepartmentButtons).Visible());
    EXPECT_EQ(w.Caption(), "X-RAY SECTION REQUESTS STATUS");
    EXPECT_FALSE(w.cmdSave.Visible());
    EXPECT_FALSE(w.frdepartment.Visible());
}

} // namespace
