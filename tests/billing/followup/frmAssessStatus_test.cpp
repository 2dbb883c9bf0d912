/*
 * Exercises the assessment status window: listing a section's assessments, choosing a line,
 * revoking it, reprinting its slip and printing the day's list. Each result is checked against
 * both the grid and the database. The helpers search by setting the last-name box and pressing
 * Enter, find rows by cell text, and choose a row by setting it and then clicking the grid, which
 * the window takes as the person's choice. Revoke and reprint act only on a chosen line, and a new
 * search clears the choice. Every expected message or modal is queued on the host before the click
 * that raises it, in the order the window shows them.
 */
#include <billing/followup/frmAssessStatus.h>

#include "FollowUpWindowFixture.h"

#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <security/ActingUser.h>

#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <platform/report/Report.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/WindowClasses.h>
#include <shared/frmReport.h>
#include <support/report/OutputFiles.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <QTemporaryDir>

using namespace billing::followup;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The title the window gives its refusal messages, compared verbatim.
const QString kStatusTitle = "Raraderizi Vozevuv Uderav";

// The X-ray section's assessments of 12/12/2026 in the demo and the fixture: Castro's paid skull
// film (A-100202), O'Brien's unpaid chest film (A-100203), Navarro's revoked one (A-100206), Lim's
// paid exam with its unpaid reader's fee (A-100207) and Torres's paid walk-in exams (A-100201).
class frmAssessStatusTest : public billing::followup::tests::FollowUpWindowFixture {
protected:
    frmAssessStatus& open()
    {
        frmAssessStatus& w = form<frmAssessStatus>();
        w.Show();
        return w;
    }
    static void search(frmAssessStatus& w, const QString& text)
    {
        w.txtLastname.setText(text);
        pressKey(w.txtLastname, vbKeyReturn);
    }
    // The first data row whose column holds the text.
    static int rowOf(const frmAssessStatus& w, int col, const QString& text)
    {
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            if (w.grdTable.TextMatrix(row, col) == text)
                return row;
        ADD_FAILURE() << "no row " << text.toStdString();
        return 1;
    }
    // The row of one line of an assessment.
    static int rowOfLine(const frmAssessStatus& w, const QString& refNum, const QString& itemId)
    {
        // One assessment can span several lines, such as an exam and its reader's fee, so the item
        // code is needed to pick one line.
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            if (w.grdTable.TextMatrix(row, frmAssessStatus::colAssessNum) == refNum &&
                w.grdTable.TextMatrix(row, frmAssessStatus::colCode) == itemId)
                return row;
        ADD_FAILURE() << "no line " << refNum.toStdString() << " " << itemId.toStdString();
        return 1;
    }
    // The person clicks the line (the click lands below the few lines listed).
    static void choose(frmAssessStatus& w, int row)
    {
        // Setting the row and then clicking works only because the click falls below the listed
        // lines and keeps the row as set; with more than four data rows it could land on a line.
        ASSERT_LE(w.grdTable.Rows(), 5);
        w.grdTable.setRow(row);
        click(w.grdTable);
        // Confirms the click did not move the current row.
        ASSERT_EQ(w.grdTable.Row(), row);
    }
    static QColor textColor(frmAssessStatus& w, int row, int col)
    {
        // CellForeColor reads the current cell, so row and column are set first, which moves the
        // grid's cursor as a side effect.
        w.grdTable.setRow(row);
        w.grdTable.setCol(col);
        return toQColor(w.grdTable.CellForeColor());
    }
    QString statusOf(const QString& refNum)
    {
        // COALESCE turns a null status into an empty string, so an untouched assessment reads ""
        // and a revoked one reads "R"; when there are several lines, the first by assessnum is
        // read.
        return conn()
            .query("SELECT COALESCE(RecordStatus, '') FROM BILLING..tbCashAssessment "
                   "WHERE refnum = ? ORDER BY assessnum",
                   {refNum})
            .text(0);
    }
};

TEST_F(frmAssessStatusTest, EnterListsTodaysLinesWithTheirStatusAndTheRevokedInRed)
{
    frmAssessStatus& w = open();
    // Nothing is listed until the first search, and with no lines Revoke stays disabled.
    EXPECT_EQ(w.grdTable.Rows(), 1);
    EXPECT_FALSE(w.cmdRevoke.Enabled());
    EXPECT_TRUE(w.optDepartment(1).Visible());
    // An empty search lists the day's lines and enables both actions.
    search(w, "");
    EXPECT_TRUE(w.cmdRevoke.Enabled());
    EXPECT_TRUE(w.cmdReprint.Enabled());
    EXPECT_EQ(w.grdTable.TextMatrix(0, frmAssessStatus::colAssessNum), "Assess #");
    const struct {
        const char* refNum;
        const char* status;
        const char* amount;
    } cases[] = {{"A-100202", "OR-100202", "450.00"},
                 {"A-100203", "12/12/2026", "350.00"},
                 {"A-100206", "REVOKED", "350.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refNum);
        const int row = rowOf(w, frmAssessStatus::colAssessNum, c.refNum);
        EXPECT_EQ(w.grdTable.TextMatrix(row, frmAssessStatus::colStatus), c.status);
        EXPECT_EQ(w.grdTable.TextMatrix(row, frmAssessStatus::colAmount), c.amount);
        // Only the revoked line must be red, in every column from 1 up to colCount; the other
        // lines must not be red in any of them.
        const bool red = QString(c.status) == "REVOKED";
        for (int col = 1; col < frmAssessStatus::colCount; ++col)
            EXPECT_EQ(textColor(w, row, col) == QColor(255, 0, 0), red) << col;
    }
    EXPECT_EQ(w.grdTable.TextMatrix(rowOf(w, frmAssessStatus::colAssessNum, "A-100203"),
                                    frmAssessStatus::colPatientName),
              "O'BRIEN, PATRICIA LEE");
    // The transaction number column carries data but is hidden by zero width.
    EXPECT_EQ(w.grdTable.ColWidth(frmAssessStatus::colTransNum), 0);
    EXPECT_EQ(w.grdTable.ColWidth(frmAssessStatus::colPatientName), 4000);
}

TEST_F(frmAssessStatusTest, NothingIsRevokedOrPrintedWithoutALineChosen)
{
    frmAssessStatus& w = open();
    search(w, "O'Brien");
    ASSERT_EQ(w.grdTable.Rows(), 2);
    // A search leaves the grid on row 1 without counting it as chosen; only a click chooses.
    EXPECT_FALSE(w.lineChosen());
    // Both buttons give the same refusal, each queued just before its own click.
    for (CommandButton* button : {&w.cmdRevoke, &w.cmdReprint}) {
        host.expectMsgBox("Please choose an assessment from the list first.").title(kStatusTitle);
        click(*button);
    }
    // The refused revoke wrote no status.
    EXPECT_EQ(statusOf("A-100203"), "");
    // A new search leaves nothing chosen either.
    choose(w, 1);
    EXPECT_TRUE(w.lineChosen());
    search(w, "O'Brien");
    EXPECT_FALSE(w.lineChosen());
}

TEST_F(frmAssessStatusTest, TheChosenUnpaidAssessmentIsRevokedAuditedAndShownRed)
{
    frmAssessStatus& w = open();
    search(w, "O'Brien");
    // The search yields a single data line, so row 1 is assessment A-100203.
    choose(w, 1);
    // The Yes answer and then the completion notice, in the order the window raises them.
    host.expectMsgBox("Are you sure to revoke assessment?", vbYes);
    host.expectMsgBox("Assessment has been revoked.");
    click(w.cmdRevoke);
    EXPECT_EQ(statusOf("A-100203"), "R");
    // Exactly one audit row, under the logged-in clerk, with an action text made from the
    // reference number.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = ? AND Action = ?",
                    {hospital::demo::ClerkCode, "REVOKE ASSESSMENT; REFNUM:A-100203"}),
              1);
    // The grid is refreshed, and the same line now reads REVOKED in red.
    const int row = rowOf(w, frmAssessStatus::colAssessNum, "A-100203");
    EXPECT_EQ(w.grdTable.TextMatrix(row, frmAssessStatus::colStatus), "REVOKED");
    EXPECT_EQ(textColor(w, row, frmAssessStatus::colPatientName), QColor(255, 0, 0));
}

TEST_F(frmAssessStatusTest, AnAssessmentWithAPaidLineOrAnAnswerOfNoStaysAsItWas)
{
    frmAssessStatus& w = open();
    search(w, "lim");
    // Either line of A-100207: its paid exam refuses the whole assessment.
    for (const char* item : {"D001", "XR002"}) {
        SCOPED_TRACE(item);
        choose(w, rowOfLine(w, "A-100207", item));
        host.expectMsgBox("You cannot revoke this Assessment.").title(kStatusTitle);
        click(w.cmdRevoke);
    }
    search(w, "O'Brien");
    choose(w, 1);
    // Answering No leaves the status empty, and no revoke audit row is written by either path.
    host.expectMsgBox("Are you sure to revoke assessment?", vbNo);
    click(w.cmdRevoke);
    EXPECT_EQ(statusOf("A-100203"), "");
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = 'A-100207' AND RecordStatus = 'R'"), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'REVOKE%'"), 0);
}

TEST_F(frmAssessStatusTest, EarlierAssessmentsNeedASearchText)
{
    frmAssessStatus& w = open();
    search(w, "");
    // The count of the day's rows, which both refusals below must keep.
    const int today = w.grdTable.Rows();
    // Ticking the box with the search box empty is refused, and the list stays as it was.
    host.expectMsgBox("Please enter a search text.").icon(MsgIcon::Information);
    click(w.chkShowPrevious);
    EXPECT_EQ(w.grdTable.Rows(), today);
    // A text of only blanks counts as empty, but this refusal carries a different title and icon
    // than the checkbox's.
    host.expectMsgBox("Please enter a search text.").title("MESSAGE").icon(MsgIcon::Critical);
    search(w, "  ");
    EXPECT_EQ(w.grdTable.Rows(), today);

    // With earlier assessments included, the search spans past days: three lines, among them a
    // revoked one and one paid under another receipt.
    search(w, "castro");
    EXPECT_EQ(w.grdTable.Rows(), 4);
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmAssessStatus::colStatus), "REVOKED");
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmAssessStatus::colStatus), "OR-100150");
    // Switching to a hospital-number search; an old assessment of this patient reads EXPIRED.
    click(w.optHospNum);
    search(w, "H000006");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmAssessStatus::colStatus), "EXPIRED");
    // With nothing found the list is empty and nothing can be acted on.
    search(w, "H999999");
    EXPECT_EQ(w.grdTable.Rows(), 1);
    EXPECT_FALSE(w.cmdRevoke.Enabled());
    EXPECT_FALSE(w.cmdReprint.Enabled());
}

TEST_F(frmAssessStatusTest, TheChosenAssessmentsSlipAndTheDaysListPrint)
{
    // setProgramFolder returns the previous folder, which is restored at the end so that later
    // tests find the folder they expect.
    const QString folder =
        platform::system::setProgramFolder(QStringLiteral(RIS_SOURCE_DIR "/resources"));
    QTemporaryDir dir;
    frmAssessStatus& w = open();
    search(w, "castro");
    choose(w, 1);
    const QString slip = dir.filePath("slip.pdf");
    // The viewer is modal; the handler exports its report to PDF and unloads it so that the click
    // returns.
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Assessment Slip");
        viewer.report()->exportPdf(slip);
        viewer.Unload();
    });
    click(w.cmdReprint);
    const QString slipText = platform::report::tests::pdfText(slip);
    // A reprint is labelled as a duplicate and names the assessment and its exam.
    for (const char* expected : {"CHARGE SLIP (DUPLICATE)", "A-100202", "SKULL APL"})
        EXPECT_TRUE(slipText.contains(expected)) << expected << "\n" << slipText.toStdString();

    const QString list = dir.filePath("list.pdf");
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "LIST OF ASSESSMENTS");
        viewer.report()->exportPdf(list);
        viewer.Unload();
    });
    click(w.MnuPrintList);
    const QString listText = platform::report::tests::pdfText(list);
    // The day's list shows the revoked, paid (with its receipt) and unpaid statuses.
    for (const char* expected : {"LIST OF ASSESSMENTS", "On 12/12/2026", "O'BRIEN, PATRICIA LEE",
                                 "REVOKED", "PAID OR-100202", "UNPAID"})
        EXPECT_TRUE(listText.contains(expected)) << expected << "\n" << listText.toStdString();
    // A-100150 must not appear in the day's list.
    EXPECT_FALSE(listText.contains("A-100150"));
    platform::system::setProgramFolder(folder);
}

TEST_F(frmAssessStatusTest, TheSetUpChoosesTheSiteFormOrTheSlipWithTheCashRequestForm)
{
    const QString folder =
        platform::system::setProgramFolder(QStringLiteral(RIS_SOURCE_DIR "/resources"));
    QTemporaryDir dir;
    frmAssessStatus& w = open();
    search(w, "castro");
    choose(w, 1);

    // The department's cash request form follows the slip.
    department::radioSetup().SetupCashRequestForm = true;
    const QString form = dir.filePath("form.pdf");
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Assessment Slip");
        viewer.Unload();
    });
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Deduvuroz Request Form");
        viewer.report()->exportPdf(form);
        viewer.Unload();
    });
    click(w.cmdReprint);
    const QString text = platform::report::tests::pdfText(form);
    for (const char* expected : {"RADIOLOGY REQUEST FORM (CASH)", "A-100202", "SKULL APL"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // This reprint path writes no reprint audit row.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'REPRINT%'"), 0);

    // The site's own forms: the reprint is audited under the logged-in user.
    department::radioSetup().SetupClientForm = true;
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "CHARGESLIP");
        viewer.Unload();
    });
    click(w.cmdReprint);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = ? AND Action = ?",
                    {hospital::demo::ClerkCode, "REPRINT ASSESSMENT SLIP; REFNUM:A-100202"}),
              1);
    platform::system::setProgramFolder(folder);
}

TEST_F(frmAssessStatusTest, WithTheActingUsersLogInTheConfirmedEmployeeRevokes)
{
    // The second-login component is attached to the acting user for this test and detached at the
    // end, so other tests are not asked to log in.
    components::SecondLoginComponent second;
    security::actingUser().SecondLogin = &second;
    frmAssessStatus& w = open();
    // After the opening, which reads the department's set-up again.
    department::radioSetup().SetupLoginID = true;
    search(w, "O'Brien");
    choose(w, 1);
    // A refused log-in stops the revoke before anything is read or written.
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdRevoke);
    EXPECT_EQ(statusOf("A-100203"), "");

    // A valid second log-in, after which the revoke proceeds through its usual confirmation.
    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& login) {
        type(login.txtEmployeeCode, "RAD001");
        pressKey(login, vbKeyTab);
        type(login.txtPassword, "radio");
        pressKey(login, vbKeyReturn);
    });
    host.expectMsgBox("Are you sure to revoke assessment?", vbYes);
    host.expectMsgBox("Assessment has been revoked.");
    click(w.cmdRevoke);
    EXPECT_EQ(statusOf("A-100203"), "R");
    // The audit row names the confirmed employee RAD001, not the logged-in clerk.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = 'RAD001' AND Action = ?",
                    {"REVOKE ASSESSMENT; REFNUM:A-100203"}),
              1);
    security::actingUser().SecondLogin = nullptr;
}

} // namespace
