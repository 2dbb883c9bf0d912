/*
 * Drives the slip verification window and the doctor professional-fee window against the demo's
 * X-ray slip XR000190, and checks what their grids show. Before each test, the fixture logs into
 * the XR department and writes the demo credit memo and fee rows. verify() shows the window only
 * if it is not loaded, replaces the number and presses Enter, so repeated calls search again on
 * the same window. Row 0 of each grid is the header, so a grid holding no data reports one row.
 */
#include <billing/followup/frmDoctorPF.h>
#include <billing/followup/frmVerifySlip.h>

#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <platform/ui/WindowClasses.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace billing::followup;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's X-ray slip XR000190: Kevin Lim's chest PA (350) and the fee of Dr. Maria Reyes
// (D001, 500), paid under OR-100320.
class SlipWindowsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "XR", true);
        // Without these rows, slip XR000190 and its fee would not exist and every lookup below
        // would find nothing.
        hospital::writeDemoCreditMemoAndFees(conn());
    }
    static QStringList column(FlexGrid& grid, int col)
    {
        QStringList cells;
        // Starting at 1 skips the header, so a grid of 3 rows yields 2 cells.
        for (int r = 1; r < grid.Rows(); ++r)
            cells << grid.TextMatrix(r, col);
        return cells;
    }
    frmVerifySlip& verify(const QString& number)
    {
        frmVerifySlip& w = form<frmVerifySlip>();
        if (!w.isLoaded())
            w.Show();
        // Cleared first so the typed number replaces the previous one instead of being appended to
        // it.
        w.txtRefNum.setText(QString());
        type(w.txtRefNum, number);
        pressKey(w.txtRefNum, vbKeyReturn);
        return w;
    }
};

TEST_F(SlipWindowsTest, VerificationListsTheChargesOfTheSlip)
{
    frmVerifySlip& w = verify("XR000190");
    // The header plus the slip's two charges: the exam and the doctor's fee.
    EXPECT_EQ(w.grdSlip.Rows(), 3);
    EXPECT_EQ(column(w.grdSlip, 1), QStringList({"XR001", "D001"}));
    EXPECT_EQ(column(w.grdSlip, 3), QStringList({"CHEST PA", "PROFESSIONAL FEE"}));
    EXPECT_EQ(w.grdSlip.ColWidth(3), 3000);

    // Blanks are sent as typed; a slip the database does not hold empties the grid.
    const char* unknown[] = {" XR000190", "XR'0190"};
    for (const char* number : unknown) {
        SCOPED_TRACE(number);
        // The message is queued before verify() so the host can answer it when Enter raises it; %1
        // is the number exactly as typed, blank included.
        host.expectMsgBox(QStringLiteral("Charge Slip # %1 does not exists.").arg(number))
            .icon(MsgIcon::Exclamation);
        verify(number);
        EXPECT_EQ(w.grdSlip.Rows(), 1);
    }

    // An empty number is not looked up; Reset clears the number and the grid.
    verify("XR000190");
    click(w.cmdReset);
    EXPECT_EQ(w.txtRefNum.Text(), "");
    EXPECT_EQ(w.grdSlip.Rows(), 1);
    // Searching with the number now empty must leave only the header row.
    click(w.cmdSearch);
    EXPECT_EQ(w.grdSlip.Rows(), 1);
}

TEST_F(SlipWindowsTest, ADepartmentChosenInTheVerificationStaysCurrent)
{
    // With unified sections on, the option buttons offer other sections; the visible one tagged CT
    // is looked up by tag rather than by a fixed index.
    department::radioSetup().SetupUnifiedSections = true;
    frmVerifySlip& w = form<frmVerifySlip>();
    w.Show();
    int ct = 0;
    for (int i : w.optDepartment.indexes())
        if (w.optDepartment(i).Visible() && w.optDepartment(i).Tag() == "CT")
            ct = i;
    // ct stays 0 when no visible CT option exists, which stops the test before the click.
    ASSERT_GT(ct, 0);
    click(w.optDepartment(ct));
    click(w.cmdClose);
    // The choice outlives the closed window, because the shared department context now holds CT.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
}

TEST_F(SlipWindowsTest, DoctorPFListsTheFeesOfTheSlip)
{
    frmDoctorPF& w = form<frmDoctorPF>();
    w.Show();
    EXPECT_EQ(w.Caption(), "Doctor Professional Fee");
    // An empty number changes nothing.
    const int rows = w.grdDetails.Rows();
    click(w.cmdFind);
    EXPECT_EQ(w.grdDetails.Rows(), rows);

    w.txtChargeSlip.setText("XR000190");
    click(w.cmdFind);
    // The header plus one fee line.
    ASSERT_EQ(w.grdDetails.Rows(), 2);
    EXPECT_EQ(w.grdDetails.Cols(), 12);
    EXPECT_EQ(w.grdDetails.TextMatrix(1, 4), "XR001");
    EXPECT_EQ(w.grdDetails.TextMatrix(1, 5), "CHEST PA");
    EXPECT_EQ(w.grdDetails.TextMatrix(1, 8), "Maria Reyes");
    EXPECT_EQ(w.grdDetails.TextMatrix(1, 9), "500");
    EXPECT_EQ(w.grdDetails.TextMatrix(1, 10), "OR-100320");
    // These columns are hidden by zero width; streaming the index makes a failure name the column.
    for (int hidden : {6, 7, 11})
        EXPECT_EQ(w.grdDetails.ColWidth(hidden), 0) << hidden;

    // A slip without fees empties the grid.
    w.txtChargeSlip.setText("OR-100310");
    click(w.cmdFind);
    EXPECT_EQ(w.grdDetails.Rows(), 1);
}

} // namespace
