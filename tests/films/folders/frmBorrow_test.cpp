/*
 * Drives the X-ray department's folder lending windows on the film window fixture, on one backend.
 * frmBorrow lends a request's films and takes them back, frmBorrowedFilmStatus lists and shows
 * loans, and two report windows open the borrowed and returned reports. borrowReturn fixes the
 * request hook to a number, queues the window script on host and calls lendFilmFolder, so each
 * script runs inside the window the command opens. outstanding() and audits() then count open
 * loans and audit rows. Every modal window and message box is queued before the click that opens
 * it.
 */
#include "../FilmWindowFixture.h"

#include <department/frmSearch.h>
#include <films/FilmCommands.h>
#include <films/folders/FolderCommands.h>
#include <films/folders/frmBorrow.h>
#include <films/folders/frmBorrowReport.h>
#include <films/folders/frmBorrowedFilmStatus.h>
#include <films/folders/frmReturnReport.h>
#include <department/ReportHooks.h>
#include <platform/system/ProgramFolder.h>
#include <requests/status/RequestStatusWindows.h>
#include <requests/status/frmSearchRequest.h>
#include <platform/report/Report.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>
#include <support/ui/Drive.h>

using namespace films;
using namespace films::folders;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class FolderLendingTest : public FilmWindowFixture {
protected:
    void TearDown() override
    {
        // Cleared before the base teardown, because the hook in filmCommands() outlives the test.
        filmCommands().pickPatientRequest = nullptr;
        FilmWindowFixture::TearDown();
    }
    // "&Borrow/Return" on the request, with `script` run in the window.
    void borrowReturn(const QString& requestNum, std::function<void(frmBorrow&)> script)
    {
        // The lambda keeps its own copy of the number, so it stays valid after this call.
        filmCommands().pickPatientRequest = [requestNum] { return requestNum; };
        host.expectModal<frmBorrow>(std::move(script));
        lendFilmFolder(nullptr);
    }
    int outstanding(const QString& requestNum)
    {
        // A loan counts as open while its ReturnedDate is null.
        return count("DEDUVUROZ..tbRadioBorrowedFilms",
                     "RevenueID = 'XR' AND RequestNum = ? AND ReturnedDate IS NULL", {requestNum});
    }
    int audits(const char* action)
    {
        return count("BUILD_FILE..tbUserUpdateLog", "Action = ?", {action});
    }
    // The status window's rows: request number and status icon key.
    QStringList statusRows(frmBorrowedFilmStatus& w)
    {
        QStringList rows;
        // List items are numbered from 1.
        for (int i = 1; i <= w.lvwBorrowed.itemCount(); ++i)
            rows << w.lvwBorrowed.ListItems(i).Text() + ":" +
                        w.lvwBorrowed.ListItems(i).SmallIcon().toString();
        return rows;
    }
};

TEST_F(FolderLendingTest, AFolderIsLentToADoctorListedAndTakenBack)
{
    borrowReturn("0000003", [this](frmBorrow& w) {
        EXPECT_EQ(w.Caption(), "Borrowed Films");
        EXPECT_EQ(w.lblFileNum.Caption(), "XRAY Num.");
        EXPECT_EQ(w.txtRequestNum.Text(), "0000003");
        EXPECT_EQ(w.txtIDNum.Text(), "OP000202B");
        // 0000003 has no open loan, so the window opens in borrow mode with the return frame off.
        EXPECT_FALSE(w.fraReturn.Enabled());
        EXPECT_EQ(w.txtBorrowedDate.Text(), "12/12/2026");
        // Nobody to lend to yet.
        host.expectMsgBox(NoBorrowerText).icon(MsgIcon::Exclamation);
        click(w.cmdSave);
        // An unknown borrower code is refused when looked up; the box is cleared afterwards, so it
        // plays no part in the save.
        type(w.txtBorrowerCode, "NOSUCH");
        host.expectMsgBox("Invalid Code.").icon(MsgIcon::Exclamation);
        click(w.cmdSearchA);
        w.txtBorrowerCode.setText(QString());
        // F2 lists the doctors; the choice is the borrower.
        host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
            type(pick.txtSearchStr, "Mendoza");
            click(pick.cmdSelect);
        });
        // F2 opens the doctor search queued above; the doctor picked there becomes the borrower.
        pressKey(w.txtBorrowedBy, vbKeyF2);
        EXPECT_TRUE(w.txtBorrowedBy.Text().startsWith("Mendoza, Ramon"));
        type(w.txtLocation, "Ward 3");
        host.expectMsgBox("SAVING BORROWED FILM COMPLETED.").icon(MsgIcon::Information);
        click(w.cmdSave);
    });
    // One open loan for 0000003, and one audit row tagged with its ID number.
    EXPECT_EQ(outstanding("0000003"), 1);
    EXPECT_EQ(audits("SAVE BORROWED FILM; IDNUM:OP000202B"), 1);

    // The window is taken before the script is queued; Show(vbModal) then runs the script.
    frmBorrowedFilmStatus& status = form<frmBorrowedFilmStatus>();
    host.expectModal<frmBorrowedFilmStatus>([this](frmBorrowedFilmStatus& w) {
        // The new loan is unreturned, the demo's 0000004 is overdue and 0000005 is returned, each
        // with its icon key.
        EXPECT_EQ(statusRows(w),
                  (QStringList{"0000003:UnReturned", "0000004:Due", "0000005:Returned"}));
        EXPECT_EQ(w.lvwBorrowed.ListItems(1).SubItems(7), "Ward 3");
        // Combo entry 1 searches by name, and the carriage return starts the search.
        choose(w.cmbSearch, 1);
        type(w.txtSearch, "o`bri\r");
        EXPECT_EQ(statusRows(w), (QStringList{"0000005:Returned"}));
        EXPECT_EQ(w.lvwBorrowed.ListItems(1).SubItems(10), ""); // no user after a search
        click(w.cmdCloseA);
    });
    status.Show(vbModal);

    // Now the loan is open, so the window is in return mode with the borrow frame off and the
    // stored location shown.
    borrowReturn("0000003", [this](frmBorrow& w) {
        EXPECT_FALSE(w.fraBorrow.Enabled());
        EXPECT_EQ(w.txtLocation.Text(), "Ward 3");
        host.expectMsgBox(NoReturnerText).icon(MsgIcon::Exclamation);
        click(w.cmdSave);
        // A code followed by Enter fills in the returner's name from the doctor list.
        type(w.txtReturnedByCode, "D003\r");
        EXPECT_EQ(w.txtReturnedBy.Text(), "DR. Mendoza, Ramon");
        host.expectMsgBox("SAVING RETURNED FILM COMPLETED.");
        click(w.cmdSave);
    });
    // The return closed the loan and added its own audit row.
    EXPECT_EQ(outstanding("0000003"), 0);
    EXPECT_EQ(audits("SAVE RETURNED FILM; IDNUM:OP000202B"), 1);
}

TEST_F(FolderLendingTest, ANumberThatFindsNoRequestOpensTheRequestSearch)
{
    // Makes a number that finds no request open the request search, queued below.
    requests::status::installRequestStatusWindows();
    // Closed without a choice: nothing found, nothing to save.
    host.expectModal<requests::status::frmSearchRequest>(
        [](requests::status::frmSearchRequest& pick) {
            EXPECT_EQ(pick.txtSearch.Text(), "9999999");
            click(pick.cmdClose);
        });
    borrowReturn("9999999", [](frmBorrow& w) {
        // Closing the search without a choice leaves no request, so Save stays off.
        EXPECT_FALSE(w.cmdSave.Enabled());
        EXPECT_EQ(w.txtRequestNum.Text(), "");
        click(w.cmdClose);
    });
    // Still the demo's two XR loans: nothing was saved.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioBorrowedFilms", "RevenueID = 'XR'"), 2);

    // The request picked is the one whose films go back: Castro's, out on loan.
    host.expectModal<requests::status::frmSearchRequest>(
        [](requests::status::frmSearchRequest& pick) {
            // Combo entry 0 searches by name.
            choose(pick.cmbSearch, 0);
            pick.txtSearch.setText(QString());
            type(pick.txtSearch, "castro\r");
            // The header and one match.
            ASSERT_EQ(pick.grdTable.Rows(), 2);
            pick.grdTable.setRow(1);
            // The click handler is called directly so the chosen row is taken before Select.
            pick.grdTable_Click();
            click(pick.cmdSelect);
        });
    borrowReturn("9999999", [this](frmBorrow& w) {
        EXPECT_EQ(w.txtRequestNum.Text(), "0000004");
        EXPECT_EQ(w.txtIDNum.Text(), "OP000203B");
        EXPECT_FALSE(w.fraBorrow.Enabled()); // return mode: its loan was read
        type(w.txtReturnedBy, "Lopez, Ana");
        host.expectMsgBox("SAVING RETURNED FILM COMPLETED.");
        click(w.cmdSave);
    });
    // The picked request's loan is closed, though the window was opened with 9999999.
    EXPECT_EQ(outstanding("0000004"), 0);
}

TEST_F(FolderLendingTest, TheStatusWindowShowsTheLoanDoubleClickedAndNothingOfAnEarlierOne)
{
    host.expectModal<frmBorrowedFilmStatus>([this](frmBorrowedFilmStatus& w) {
        ASSERT_EQ(statusRows(w), (QStringList{"0000004:Due", "0000005:Returned"}));
        w.lvwBorrowed.setSelectedItem(&w.lvwBorrowed.ListItems(1));
        // Loads the selected loan into the detail boxes and the folder grid.
        w.lvwBorrowed.DblClick();
        EXPECT_EQ(w.txtHospNum.Text(), "H000005");
        EXPECT_EQ(w.grdFolder.TextMatrix(1, 1), "0000004");
        // By the time the other loan is double-clicked, its records are gone: the loan read
        // and the folder read return nothing.
        conn().execute("DELETE FROM DEDUVUROZ..tbRadioBorrowedFilms "
                       "WHERE RevenueID = 'XR' AND RequestNum = '0000005'");
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'C' "
                       "WHERE RevenueID = 'XR' AND HospNum = 'H000006'");
        w.lvwBorrowed.setSelectedItem(&w.lvwBorrowed.ListItems(2));
        w.lvwBorrowed.DblClick();
        // All detail boxes end up blank; nothing of the first loan remains.
        for (TextBox* box :
             {&w.txtHospNum, &w.txtPatientName, &w.txtRequestNum, &w.txtProcedure, &w.txtBorrowedBy,
              &w.txtBorrowedDate, &w.txtReturnedBy, &w.txtReturnedDate})
            EXPECT_EQ(box->Text(), "");
        // The file number label is back to its default caption.
        EXPECT_EQ(w.lblFileNumber.Caption(), "FileNumber");
        for (int row = 1; row < w.grdFolder.Rows(); ++row) {
            for (int col = 0; col < w.grdFolder.Cols(); ++col)
                EXPECT_EQ(w.grdFolder.TextMatrix(row, col), "") << row << "," << col;
        }
        click(w.cmdCloseA);
    });
    form<frmBorrowedFilmStatus>().Show(vbModal);
}

TEST_F(FolderLendingTest, ByFolderTheMarkedExamsGoOutTogether)
{
    // Puts 0000001 under the same patient as 0000003, so the folder has two exams.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET HospNum = 'H000004' "
                   "WHERE RevenueID = 'XR' AND RequestNum = '0000001'");
    borrowReturn("0000003", [this](frmBorrow& w) {
        // The header and the folder's two exams.
        ASSERT_EQ(w.grdExams.Rows(), 3);
        click(w.chkAll);
        // Checking All marks both exams with Y in column 6.
        EXPECT_EQ(w.grdExams.TextMatrix(1, 6), "Y");
        EXPECT_EQ(w.grdExams.TextMatrix(2, 6), "Y");
        type(w.txtBorrowedBy, "Lopez, Ana");
        host.expectMsgBox("SAVING BORROWED FILM COMPLETED.");
        click(w.cmdSave);
    });
    // The folder loan opened one loan for each marked exam.
    EXPECT_EQ(outstanding("0000001"), 1);
    EXPECT_EQ(outstanding("0000003"), 1);
    borrowReturn("0000001", [this](frmBorrow& w) {
        // Opened through 0000001, the window finds the folder loan and shows All checked.
        EXPECT_EQ(w.chkAll.Value(), vbChecked);
        type(w.txtReturnedBy, "Lopez, Ana");
        host.expectMsgBox("SAVING RETURNED FILM COMPLETED.");
        click(w.cmdSave);
    });
    // The return made through 0000001 also closed 0000003's loan.
    EXPECT_EQ(outstanding("0000003"), 0);
}

TEST_F(FolderLendingTest, TheLendingReportsOpenInTheOrderChosen)
{
    // The program's folder, whose Reports/ holds the templates.
    platform::system::setProgramFolder(QStringLiteral(RIS_RESOURCES_DIR));
    // Lets View open the report viewer queued below.
    department::installReportHooks();
    host.expectModal<frmBorrowReport>([](frmBorrowReport& w) {
        // The first sort option is on by default; the test picks the fourth.
        EXPECT_TRUE(w.optSort(0).Value());
        click(w.optSort(3));
        click(w.cmdView);
        click(w.cmdClose);
    });
    host.expectModal<shared::frmReport>([](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Borrowed Films Report");
        const auto& report = viewer.report();
        ASSERT_TRUE(report);
        // The department goes first, then the sort choice's values: "D" and "D" for the fourth
        // option.
        EXPECT_EQ(report->parameterValue(0).toString(), "XR");
        EXPECT_EQ(report->parameterValue(1).toString(), "D");
        EXPECT_EQ(report->parameterValue(2).toString(), "D");
        closeBox(viewer);
    });
    form<frmBorrowReport>().Show(vbModal);
    host.expectModal<frmReturnReport>([](frmReturnReport& w) {
        EXPECT_EQ(w.optSort(9).Caption(), "Encoder (Return)");
        click(w.optSort(9));
        click(w.cmdView);
        click(w.cmdClose);
    });
    host.expectModal<shared::frmReport>([](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Returned Films Report");
        const auto& report = viewer.report();
        ASSERT_TRUE(report);
        // The return report takes two parameters, and option 9 ("Encoder (Return)") sends "J".
        EXPECT_EQ(report->parameterCount(), 2);
        EXPECT_EQ(report->parameterValue(1).toString(), "J");
        closeBox(viewer);
    });
    form<frmReturnReport>().Show(vbModal);
    // Cleared so later tests do not read templates from this folder.
    platform::system::setProgramFolder(QString());
}

} // namespace
