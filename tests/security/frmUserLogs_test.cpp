/*
 * Drives the user-log viewer, with a fixture that logs in the demo administrator in CT, sets the
 * site name and address, copies the report template into a temporary program folder and routes all
 * printing to a PDF file in that folder. TearDown restores the previous program folder and clears
 * the printer hook before the base fixture tears down. Tests check that the list filters as the
 * search text is typed, show the details of a chosen log-in, switch the module and department
 * options, refuse a bad date range, and print with the expected report parameters. Two tests check
 * the department option buttons, including their layout once the list of departments runs past
 * ten.
 */
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/print/Printer.h>
#include <platform/report/Report.h>
#include <platform/system/ProgramFolder.h>
#include <security/frmUserLogs.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>
#include <support/program/WindowFixture.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The log viewer of the demo administrator in the C.T. scan department on 12/12/2026. The
// demo's log-ins over the week before: the clerk CLK001 5 and 1 days ago (and once in the
// communication module 1 day ago), the administrator 6 and 2 days ago, the radiologist today.
// The program folder holds the shipped template; printing goes to a PDF file.
class frmUserLogsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        department::SelectRevenue("CT");
        department::siteRecord().SiteCompany = "Demo General Hospital";
        department::siteRecord().SiteAddress = "1 Health Avenue";
        // The template goes into Reports under the temporary folder, which becomes the program
        // folder; setProgramFolder returns the old folder, kept for TearDown.
        QDir(m_folder.path()).mkpath("Reports");
        QFile::copy(QStringLiteral(RIS_SOURCE_DIR "/resources/Reports/listuserlogs.rpt"),
                    m_folder.path() + "/Reports/listuserlogs.rpt");
        m_previousFolder = platform::system::setProgramFolder(m_folder.path());
        // Each call builds a new PDF printer writing to pdf(); the unique_ptr hands ownership of
        // it to the caller.
        shared::reportHooks().printer = [this] {
            auto printer =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            printer->setOutputFileName(pdf());
            return printer;
        };
    }
    void TearDown() override
    {
        // Undoes both overrides from SetUp, so later tests see the real folder and no printer
        // hook.
        platform::system::setProgramFolder(m_previousFolder);
        shared::reportHooks().printer = nullptr;
        WindowFixture::TearDown();
    }
    // Tests remove this file before printing so that its size or content proves this print wrote
    // it.
    QString pdf() const { return m_folder.path() + "/printed.pdf"; }
    frmUserLogs& open()
    {
        frmUserLogs& w = form<frmUserLogs>();
        w.Show();
        return w;
    }
    // The week before the server date.
    static void lastWeek(frmUserLogs& w)
    {
        // Set directly rather than typed, so no key filter applies to the dates.
        w.txtStartDate.setText("12/05/2026");
        w.txtEndDate.setText("12/12/2026");
    }
    static QStringList column(const frmUserLogs& w, int col)
    {
        QStringList out;
        // Starts at row 1 because row 0 holds the column headers.
        for (int row = 1; row < w.gridLog.Rows(); ++row)
            out << w.gridLog.TextMatrix(row, col);
        return out;
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir m_folder;
    QString m_previousFolder;
};

TEST_F(frmUserLogsTest, TheListFollowsTheTextAsItIsTyped)
{
    frmUserLogs& w = open();
    EXPECT_EQ(w.txtStartDate.Text(), "12/12/2026");
    EXPECT_EQ(w.txtEndDate.Text(), "12/12/2026");
    EXPECT_FALSE(w.frPrint.Visible());
    lastWeek(w);
    type(w.txtSearch, "c");
    // Capitals; the resident (Cruz) and the clerk, of this department only.
    EXPECT_EQ(w.txtSearch.Text(), "C");
    EXPECT_EQ(column(w, 1), QStringList({"RES001", "CLK001", "CLK001"})); // newest first
    type(w.txtSearch, "lk");
    EXPECT_EQ(column(w, 1), QStringList({"CLK001", "CLK001"}));
    EXPECT_EQ(w.gridLog.Row(), 1);
    EXPECT_EQ(w.gridLog.TextMatrix(0, 2), "User ID");
    // Columns 0, 4 and 5 have zero width, so they are hidden from view.
    const int widths[] = {0, 1500, 4000, 4500, 0, 0};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(w.gridLog.ColWidth(col), widths[col]) << col;

    // Keys the box refuses: a comma first, characters outside its set.
    w.txtSearch.setText("");
    type(w.txtSearch, ",;*");
    EXPECT_EQ(w.txtSearch.Text(), "");
    // The apostrophe is dropped and the rest shown in capitals; no log-in matches, so only the
    // header row stays.
    type(w.txtSearch, "o'neil");
    EXPECT_EQ(w.txtSearch.Text(), "ONEIL");
    EXPECT_EQ(w.gridLog.Rows(), 1);
}

TEST_F(frmUserLogsTest, EscapeInTheSearchBoxLocatesTheRowAndLeavesTheWindowOpen)
{
    frmUserLogs& w = open();
    lastWeek(w);
    type(w.txtSearch, "clk");
    // Moves the selection to the last row, so the jump back to row 1 on Escape can be seen.
    w.gridLog.setRow(w.gridLog.Rows() - 1);
    pressKey(w.txtSearch, vbKeyEscape);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.gridLog.Row(), 1);
    EXPECT_EQ(w.txtSearch.Text(), "CLK");
}

TEST_F(frmUserLogsTest, TheModuleOptionsAndTheDetailsOfALogIn)
{
    frmUserLogs& w = open();
    lastWeek(w);
    type(w.txtSearch, "CLK");
    ASSERT_EQ(w.gridLog.Rows(), 3);
    // Row 1 is the newest of the clerk's log-ins, that of 12/11 per the grid's newest-first order.
    w.gridLog.setRow(1);
    click(w.gridLog);
    EXPECT_EQ(w.txtUserID.Text(), "CLK001");
    EXPECT_EQ(w.txtName.Text(), "Santos, Pedro Ramos");
    EXPECT_EQ(w.txtLogin.Text(), "12/11/2026 7:00:00 AM");
    EXPECT_EQ(w.txtLogout.Text(), "12/11/2026 4:00:00 PM");
    EXPECT_EQ(w.txtActivities.Text(), "LogIn:");
    click(w.cmdClear);
    EXPECT_EQ(w.txtName.Text(), "");

    // The communication module lists the clerk's one log-in there, whose log-in time shows empty.
    click(w.optCommu);
    ASSERT_EQ(w.gridLog.Rows(), 2);
    click(w.gridLog);
    EXPECT_EQ(w.txtName.Text(), "Santos, Pedro Ramos");
    EXPECT_EQ(w.txtLogin.Text(), "");
    EXPECT_EQ(w.txtActivities.Text(), "Communication log-in");

    // All departments add a row: header plus three log-ins.
    click(w.optAllDept);
    EXPECT_EQ(w.gridLog.Rows(), 4);

    // A log-in gone since the list was read shows nothing.
    conn().execute("DELETE FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE EmployeeID = 'CLK001'");
    w.gridLog.setRow(2);
    // The row still shows in the list, but its details are read again and come back empty.
    click(w.gridLog);
    EXPECT_EQ(w.txtUserID.Text(), "");
    EXPECT_EQ(w.txtActivities.Text(), "");
}

TEST_F(frmUserLogsTest, AMalformedDateSearchesNothing)
{
    frmUserLogs& w = open();
    lastWeek(w);
    type(w.txtSearch, "CLK");
    // Month 13 and day 45 make the range invalid, so the search is refused and the list is cleared
    // down to its header.
    w.txtStartDate.setText("13/45/2026");
    host.expectMsgBox("Please enter a valid date range.").title("Message");
    click(w.cmdSearch);
    EXPECT_EQ(w.gridLog.Rows(), 1);
}

TEST_F(frmUserLogsTest, TheLogPrintsAndShowsWithItsParameters)
{
    frmUserLogs& w = open();
    lastWeek(w);
    type(w.txtSearch, "ADMIN");
    click(w.cmdPrint);
    EXPECT_TRUE(w.frPrint.Visible());

    // Each case is a print option with the report parameters it must pass; parameter 0 differs per
    // option.
    const struct {
        OptionButton* option;
        QVariantList parameters;
    } cases[] = {
        {&w.optAll, {"3", "ADMIN", "", "", "", "", "Demo General Hospital", "1 Health Avenue"}},
        // The viewer closed, the window came back with today's dates.
        {&w.optUser,
         {"1", "ADMIN", "12/12/2026", "12/12/2026", "", "", "Demo General Hospital",
          "1 Health Avenue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option->Caption().toStdString());
        // Removed first, so a non-empty file afterwards comes from this case's print.
        QFile::remove(pdf());
        click(w.cmdPrint);
        click(*c.option);
        // Registered before cmdPrint1, which opens the viewer as a modal; the handler checks the
        // caption, every parameter and the page count, then closes the viewer.
        host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
            EXPECT_EQ(viewer.Caption(), "User Logs");
            platform::report::Report& report = *viewer.report();
            for (int i = 0; i < c.parameters.size(); ++i)
                EXPECT_EQ(report.parameterValue(i).toString(), c.parameters.at(i).toString()) << i;
            EXPECT_EQ(report.pageCount(), 1);
            click(viewer.cmdClose);
        });
        click(w.cmdPrint1);
        EXPECT_GT(QFileInfo(pdf()).size(), 0);
        // Printing hides the print frame again, so the next case's cmdPrint shows it anew.
        EXPECT_FALSE(w.frPrint.Visible());
    }
}

TEST_F(frmUserLogsTest, PrintSelectedUserLogPrintsTheLogInShownAndOnlyThatOne)
{
    frmUserLogs& w = open();
    lastWeek(w);
    type(w.txtSearch, "CLK");
    ASSERT_EQ(w.gridLog.Rows(), 3);

    // Nothing chosen yet: nothing to print.
    click(w.cmdPrint);
    click(w.optSelect);
    host.expectMsgBox("Choose a log-in in the list first: the one shown below is printed.")
        .title("Message");
    click(w.cmdPrint1);
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    w.gridLog.setRow(1);
    click(w.gridLog);
    ASSERT_EQ(w.txtLogin.Text(), "12/11/2026 7:00:00 AM");
    // Column 7 holds the log-in number that the selected print passes as its second parameter.
    const QString logIn = w.gridLog.TextMatrix(1, 7);
    click(w.cmdPrint);
    click(w.optSelect);
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "User Logs");
        platform::report::Report& report = *viewer.report();
        EXPECT_EQ(report.parameterValue(0).toString(), "4");
        EXPECT_EQ(report.parameterValue(1).toString(), logIn);
        click(viewer.cmdClose);
    });
    click(w.cmdPrint1);
    // The PDF's text with whitespace collapsed, so the searches below do not depend on line
    // breaks.
    const QString text = platform::report::tests::pdfText(pdf()).simplified();
    EXPECT_TRUE(text.contains("Log-in number " + logIn)) << text.toStdString();
    EXPECT_TRUE(text.contains("12/11/2026 07:00 AM")) << text.toStdString();
    // The clerk's other log-in of the week is not on it.
    EXPECT_FALSE(text.contains("12/07/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total log-ins: 1")) << text.toStdString();

    // Clearing the details leaves nothing chosen again.
    click(w.cmdClear);
    click(w.cmdPrint);
    click(w.optSelect);
    host.expectMsgBox("Choose a log-in in the list first: the one shown below is printed.");
    click(w.cmdPrint1);
}

TEST_F(frmUserLogsTest, PrintingWithDatesNeedsAUserAndAMissingTemplateIsTold)
{
    frmUserLogs& w = open();
    // The user option needs a user id, and none was typed.
    click(w.cmdPrint);
    click(w.optUser);
    host.expectMsgBox("Cannot Print Your Request because the User ID is blank.").title("Message");
    click(w.cmdPrint1);
    EXPECT_FALSE(w.frPrint.Visible());
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    // Removing the template makes the next print report it missing by file name and write no PDF.
    QFile::remove(m_folder.path() + "/Reports/listuserlogs.rpt");
    click(w.cmdPrint);
    click(w.optAll);
    host.expectMsgBox("listuserlogs.rpt not exists. Please contact IT Department.");
    click(w.cmdPrint1);
    EXPECT_FALSE(w.frPrint.Visible());
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(frmUserLogsTest, WithUnifiedSectionsADepartmentOptionSwitchesTheProgramsDepartment)
{
    // Unified sections make the window show one option button per department.
    department::radioSetup().SetupUnifiedSections = true;
    frmUserLogs& w = open();
    EXPECT_TRUE(w.optDepartment(1).Visible());
    EXPECT_EQ(w.optDepartment(1).Caption(), "CT");
    EXPECT_TRUE(w.optDepartment(1).Value());
    EXPECT_EQ(w.optDepartment(2).Caption(), "XR");
    EXPECT_EQ(w.optDepartment(2).ToolTipText(), "X-RAY SECTION");
    // Only as many buttons as there are departments are visible.
    EXPECT_FALSE(w.optDepartment(9).Visible());
    click(w.optDepartment(2));
    // Clicking an option switches both the current department id and its form in the program.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "XR");
    EXPECT_EQ(department::departmentContext().CurrentRevenueForm, "XRAY");
}

TEST_F(frmUserLogsTest, TheEleventhDepartmentHasItsButtonInASecondRow)
{
    // Each inserted department takes the next Gtype value: 30, 31 and 32.
    int gtype = 30;
    for (const char* id : {"P5", "P6", "P7"})
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues "
                       "(RevenueID, Form, Gtype, SectionName, DeptNum, Active) "
                       "VALUES (?, 'PET', ?, 'PET-CT ANNEX', 'IMG', '1')",
                       {id, gtype++});
    department::SelectRevenue("P7"); // the eleventh of the list
    department::radioSetup().SetupUnifiedSections = true;
    // Its button is chosen as the window opens, which tells that it has no set-up record.
    host.expectMsgBox(department::noSetupRecordText("P7"));
    frmUserLogs& w = open();
    // The first ten buttons are shown and none is chosen, since the current department is the
    // eleventh.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(w.optDepartment(i).Visible()) << i;
        EXPECT_FALSE(w.optDepartment(i).Value()) << i;
    }
    ASSERT_TRUE(w.optDepartment(11).Visible());
    EXPECT_EQ(w.optDepartment(11).Caption(), "P7");
    EXPECT_TRUE(w.optDepartment(11).Value());
    EXPECT_FALSE(w.optDepartment(12).Visible());
    // The eleventh button sits lower than the first, in a second row.
    EXPECT_GT(w.optDepartment(11).Top(), w.optDepartment(1).Top());
    // The frame holds the second row and what was under it moves down.
    EXPECT_GE(w.fraModule.Height(), w.optDepartment(11).Top() + w.optDepartment(11).Height());
    // The list label is moved below the enlarged frame.
    EXPECT_GE(w.lblList.Top(), w.fraModule.Top() + w.fraModule.Height());
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "P7");
}

} // namespace
