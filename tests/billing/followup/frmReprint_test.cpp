/*
 * Tests the charge-slip reprint window against demo data: the patient picker fills the admission
 * fields, viewing the charges lists that admission's posted lines, and the chosen line decides
 * what the print and request-form buttons produce. openOn drives the picker modal, and each test
 * then calls cmdViewCharges before choosing a line, because the print buttons act on the selected
 * grid row. Reports are checked through the viewer modal, either by exporting the slip to a PDF
 * and reading its text, or by reading the report's parameter values.
 */
#include <billing/followup/frmReprint.h>

#include "FollowUpWindowFixture.h"

#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientList.h>
#include <platform/report/Report.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/WindowClasses.h>
#include <shared/frmReport.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>

#include <QTemporaryDir>

using namespace billing::followup;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Title that every message box of this window is expected to carry; it is checked in the
// missing-admission test.
const QString kReprintTitle = "Raraderizi Vozevuv Uderav";

// Juan Dela Cruz's earlier admission 2025000117: two X-ray slips, C9117X (chest PA-lateral) and
// C9118X (chest PA), posted by the clerk.
class frmReprintTest : public billing::followup::tests::FollowUpWindowFixture {
protected:
    // Finds the patient through the picker, choosing the admission among all admissions.
    frmReprint& openOn(const QString& idNum)
    {
        // The expectation for the picker modal is registered before the Enter key is pressed,
        // because the key press is what opens the picker.
        frmReprint& w = form<frmReprint>();
        w.Show();
        w.txtSearch.setText("dela");
        host.expectModal<patients::frmPatientList>([&](patients::frmPatientList& p) {
            EXPECT_EQ(p.ListOption, 3);
            EXPECT_EQ(p.SearchString, "dela");
            // Unticking this box widens the search beyond current admissions, so the earlier
            // admission can be found.
            p.chkCurrentt.setValue(0);
            click(p.cmdSearch);
            // Row 0 is the header, so the scan starts at row 1; if no row matches idNum, the
            // picker's row is left as it was.
            for (int row = 1; row < p.flexMSHList.Rows(); ++row)
                if (p.flexMSHList.TextMatrix(row, 0) == idNum)
                    p.flexMSHList.setRow(row);
            click(p.cmdOK);
        });
        pressKey(w.txtSearch, vbKeyReturn);
        return w;
    }
    static void choose(frmReprint& w, int row) { w.grdTable.setRow(row); }
};

TEST_F(frmReprintTest, ThePickedAdmissionsChargesListAndTheirButtonsFollowTheChosenLine)
{
    frmReprint& w = openOn("2025000117");
    EXPECT_EQ(w.txtIDNum.Text(), "2025000117");
    EXPECT_EQ(w.txtHospNum.Text(), "H000001");
    EXPECT_EQ(w.txtLastName.Text(), "Dela Cruz, Juan Perez");
    EXPECT_EQ(w.txtRoom.Text(), "101");
    // Before the charges are viewed, the grid holds only its header row.
    EXPECT_EQ(w.grdTable.Rows(), 1);

    click(w.cmdViewCharges);
    // One header row plus the admission's two slips gives 3 rows.
    ASSERT_EQ(w.grdTable.Rows(), 3);
    const QStringList headers{"REF. #", "DATE", "CODE", "DESCRIPTION", "QTY", "AMOUNT", "ENCODER"};
    // Headers start at column 1, so column col is checked against headers[col - 1].
    for (int col = 1; col <= 7; ++col)
        EXPECT_EQ(w.grdTable.TextMatrix(0, col), headers[col - 1]);
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmReprint::colRefNum), "C9117X");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmReprint::colDate), "01/20/2025 11:05AM");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmReprint::colDescription), "CHEST PA-LATERAL");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmReprint::colQty), "1");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmReprint::colAmount), "500.00");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmReprint::colEncoder), hospital::demo::ClerkCode);
    EXPECT_TRUE(w.cmdPrint.Enabled());

    // Listing selects the first charge line, which is why the print button is already enabled
    // above.
    EXPECT_EQ(w.grdTable.Row(), 1);

    // A line without a slip number cannot be printed.
    w.grdTable.setTextMatrix(2, frmReprint::colRefNum, "");
    // Choosing another row re-evaluates the buttons, so the blanked slip number on row 2 disables
    // both print buttons.
    choose(w, 2);
    EXPECT_FALSE(w.cmdPrint.Enabled());
    EXPECT_FALSE(w.cmdRequestForm.Enabled());
    choose(w, 1);
    EXPECT_TRUE(w.cmdPrint.Enabled());
}

TEST_F(frmReprintTest, TheChosenLinesSlipPrintsAsADuplicateAndItsRequestFormShows)
{
    QTemporaryDir dir;
    frmReprint& w = openOn("2025000117");
    click(w.cmdViewCharges);
    choose(w, 1);
    // The slip is exported into the temporary directory so the PDF is removed when dir goes out of
    // scope.
    const QString slip = dir.filePath("slip.pdf");
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "CHARGESLIP");
        viewer.report()->exportPdf(slip);
        viewer.Unload();
    });
    click(w.cmdPrint);
    const QString text = platform::report::tests::pdfText(slip);
    for (const char* expected : {"CHARGE SLIP (DUPLICATE)", "C9117X", "CHEST PA-LATERAL"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // Only the chosen line's slip is printed, not the other slip of the same admission.
    EXPECT_FALSE(text.contains("C9118X"));

    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Deduvuroz Request Form");
        // Parameter 0 of the request form is the slip number of the chosen line.
        EXPECT_EQ(viewer.report()->parameterValue(0), "C9117X");
        viewer.Unload();
    });
    click(w.cmdRequestForm);
}

// The window stands beside the main window while another window makes the CT department
// current: the copies are still those of the X-ray charges it lists.
TEST_F(frmReprintTest, TheCopiesAreOfTheDepartmentWhoseChargesAreListed)
{
    frmReprint& w = openOn("2025000117");
    click(w.cmdViewCharges);
    choose(w, 1);
    // The current department is changed after the charges are listed, which is the situation under
    // test.
    department::SelectRevenue("CT");
    ASSERT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.report()->parameterValue(0), "C9117X");
        // For the charge slip, parameter 2 carries the department, which stays that of the listed
        // charges and not the current one.
        EXPECT_EQ(viewer.report()->parameterValue(2), "XR");
        viewer.Unload();
    });
    click(w.cmdPrint);
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        // For the request form, the department is parameter 1.
        EXPECT_EQ(viewer.report()->parameterValue(1), "XR");
        viewer.Unload();
    });
    click(w.cmdRequestForm);
}

TEST_F(frmReprintTest, WithoutAnAdmissionNumberNothingIsListedAndAPickerClosedEmptyChangesNothing)
{
    frmReprint& w = form<frmReprint>();
    w.Show();
    // With no admission picked, viewing the charges raises this critical message and leaves the
    // grid at its header row.
    host.expectMsgBox("There was a problem retrieving patient`s admission number.")
        .title(kReprintTitle)
        .icon(MsgIcon::Critical);
    click(w.cmdViewCharges);
    EXPECT_EQ(w.grdTable.Rows(), 1);

    frmReprint& again = openOn("2025000117");
    host.expectModal<patients::frmPatientList>(
        [](patients::frmPatientList& p) { click(p.cmdCancel); });
    // Cancelling the picker opened by cmdSearch must leave the earlier admission's fields
    // unchanged.
    click(again.cmdSearch);
    EXPECT_EQ(again.txtIDNum.Text(), "2025000117");
    EXPECT_EQ(again.txtLastName.Text(), "Dela Cruz, Juan Perez");
}

} // namespace
