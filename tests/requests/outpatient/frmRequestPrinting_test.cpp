/*
 * Tests the window that lists and prints waiting out-patient request forms of the X-ray
 * department: its list, printed-row colouring, search, failed reads and printing. The fixture logs
 * the clerk into XR and points the program folder at an empty temporary folder, so no report
 * template is found until installTemplate copies one in. TearDown puts the earlier folder back.
 * The helpers read the grid's visible rows and cell colours, and count the requests the database
 * marks as printed.
 */
#include <requests/outpatient/frmRequestPrinting.h>

#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/WindowClasses.h>
#include <shared/frmReport.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace requests::outpatient;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The X-ray department's out-patient request forms in the demo: Lim's (OP000201B) and
// O`Brien's (OP000204B) waiting, Castro's (OP000203B) printed already.
class frmRequestPrintingTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Logging in with XR picks the department whose requests the window lists.
        logInToDepartment(hospital::demo::ClerkCode, "XR", true);
        m_previousFolder = platform::system::setProgramFolder(m_folder.path());
    }
    void TearDown() override
    {
        // The earlier folder is restored before the base teardown, so later tests do not look for
        // reports in this temporary folder.
        platform::system::setProgramFolder(m_previousFolder);
        WindowFixture::TearDown();
    }
    void installTemplate()
    {
        QDir(m_folder.path()).mkpath("Reports");
        // A failed copy ends this helper only, as ASSERT does in a void function; the test then
        // goes on without the template.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(RIS_SOURCE_DIR "/resources/Reports/OPDRequestPrinting.rpt"),
                        m_folder.path() + "/Reports/OPDRequestPrinting.rpt"));
    }
    static QStringList visitsShown(const frmRequestPrinting& w)
    {
        QStringList out;
        // Row 0 is the header. A printed request that is not asked for stays in the grid with
        // height 0, so only rows of nonzero height count as shown.
        for (int row = 1; row < w.grdRequest.Rows(); ++row) {
            if (w.grdRequest.RowHeight(row) != 0)
                out << w.grdRequest.TextMatrix(row, frmRequestPrinting::colIdNum);
        }
        return out;
    }
    static OleColor backColor(frmRequestPrinting& w, int row, int col)
    {
        // CellBackColor reads the current cell, so the helper moves the cursor there and leaves it
        // on that cell.
        w.grdRequest.setRow(row);
        w.grdRequest.setCol(col);
        return w.grdRequest.CellBackColor();
    }
    int printedRows(const char* idNum)
    {
        return count("PATIENT_DATA..tbOPDCommunicationFile", "IdNum = ? AND Printed = 'Y'",
                     {idNum});
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
};

TEST_F(frmRequestPrintingTest, PrintedRequestsAreListedInOrangeOnlyWhenAskedFor)
{
    frmRequestPrinting& w = form<frmRequestPrinting>();
    w.Show();
    // Four rows are the header plus three requests. Row 2 (Castro's printed one) is hidden yet
    // still coloured.
    ASSERT_EQ(w.grdRequest.Rows(), 4);
    EXPECT_EQ(w.grdRequest.TextMatrix(0, frmRequestPrinting::colIdNum), "Adm. No. ");
    EXPECT_EQ(w.grdRequest.TextMatrix(1, frmRequestPrinting::colPatientName), "Lim, Kevin Sy");
    EXPECT_EQ(w.grdRequest.TextMatrix(1, frmRequestPrinting::colExamName), "CHEST PA-LATERAL");
    EXPECT_EQ(w.grdRequest.TextMatrix(1, frmRequestPrinting::colRequestNum), "0000002");
    EXPECT_EQ(visitsShown(w), QStringList({"OP000201B", "OP000204B"}));
    EXPECT_EQ(backColor(w, 2, frmRequestPrinting::colExamName), frmRequestPrinting::PrintedColor);
    EXPECT_NE(backColor(w, 1, frmRequestPrinting::colExamName), frmRequestPrinting::PrintedColor);

    click(w.chkShow);
    EXPECT_TRUE(w.ShowPrinted);
    EXPECT_EQ(visitsShown(w), QStringList({"OP000201B", "OP000203B", "OP000204B"}));
    EXPECT_EQ(backColor(w, 2, frmRequestPrinting::colHospNum), frmRequestPrinting::PrintedColor);
    click(w.cmdClose);
    // Closing resets ShowPrinted, so the next opening hides printed requests again.
    EXPECT_FALSE(w.ShowPrinted);
}

TEST_F(frmRequestPrintingTest, EachKeystrokeSearchesTheChosenCategory)
{
    frmRequestPrinting& w = form<frmRequestPrinting>();
    w.Show();
    EXPECT_EQ(w.cboSearch.Text(), "1 - Last Name");
    type(w.txtSearch, "ca");
    // "ca" matches Castro alone: one data row under the header.
    ASSERT_EQ(w.grdRequest.Rows(), 2);
    // A search lists printed requests too, without colour.
    EXPECT_EQ(w.grdRequest.TextMatrix(1, frmRequestPrinting::colIdNum), "OP000203B");
    EXPECT_NE(backColor(w, 1, frmRequestPrinting::colIdNum), frmRequestPrinting::PrintedColor);

    choose(w.cboSearch, 2);
    w.txtSearch.setText(QString());
    type(w.txtSearch, "H00000");
    // Every demo hospital number starts with "H00000", so all three requests are listed.
    EXPECT_EQ(w.grdRequest.Rows(), 4);

    // An apostrophe is no part of a search: nothing matches "O B".
    choose(w.cboSearch, 0);
    w.txtSearch.setText(QString());
    type(w.txtSearch, "O'B");
    // The typed apostrophe becomes a space before the search runs.
    EXPECT_EQ(w.txtSearch.Text(), "O B");
    EXPECT_EQ(w.grdRequest.Rows(), 2);
    EXPECT_EQ(w.grdRequest.TextMatrix(1, frmRequestPrinting::colIdNum), "");
}

TEST_F(frmRequestPrintingTest, AListThatCannotBeReadLeavesNoHourglassAndAGridThatPaints)
{
    conn().execute("DROP TABLE PATIENT_DATA..tbOPDCommunicationFile");
    long number = 0;
    try {
        // With the table dropped, the list's stored procedure fails. Calling it directly yields
        // the error number the window is expected to report.
        conn().call("DEDUVUROZ", "spRadio_OPDRequestPrinting", {"0", "XR", ""});
    } catch (const platform::Error& e) {
        number = e.Number();
    }
    ASSERT_NE(number, 0);
    frmRequestPrinting& w = form<frmRequestPrinting>();
    host.expectRunTimeError(number);
    w.Show();
    host.verify();
    // After the error, the window must not be left with an hourglass pointer or with grid
    // redrawing switched off.
    EXPECT_EQ(w.MousePointer(), vbDefault);
    EXPECT_TRUE(w.grdRequest.Redraw());

    host.expectRunTimeError(number);
    type(w.txtSearch, "c");
    host.verify();
    EXPECT_TRUE(w.grdRequest.Redraw());
}

TEST_F(frmRequestPrintingTest, ARequestIsMarkedPrintedOnlyWhenItsFormOpened)
{
    frmRequestPrinting& w = form<frmRequestPrinting>();
    w.Show();
    w.grdRequest.setRow(1);
    host.expectMsgBox("OPDRequestPrinting.rpt not exists. Please contact IT Department.")
        .title("Raraderizi Vozevuv Uderav");
    click(w.cmdPrint);
    // With no template, the message is shown and nothing is marked printed.
    EXPECT_EQ(printedRows("OP000201B"), 0);

    installTemplate();
    w.grdRequest.setRow(1);
    host.expectModal<shared::frmReport>([](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Deduvuroz Request Form");
        EXPECT_GE(viewer.report()->pageCount(), 1);
        click(viewer.cmdClose);
    });
    click(w.cmdPrint);
    EXPECT_EQ(printedRows("OP000201B"), 1);
    // Once the form has been viewed, the request is marked, and the refreshed list hides it.
    EXPECT_EQ(visitsShown(w), QStringList({"OP000204B"}));
}

TEST_F(frmRequestPrintingTest, AnEmptyListPrintsNothing)
{
    department::SelectRevenue("US");
    frmRequestPrinting& w = form<frmRequestPrinting>();
    w.Show();
    // The US department has no requests: the header plus one empty row.
    EXPECT_EQ(w.grdRequest.Rows(), 2);
    click(w.cmdPrint); // no request named: no report, no message
}

} // namespace
