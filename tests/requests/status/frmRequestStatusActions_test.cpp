/*
 * Drives the request status window through its row actions over the demo's X-ray requests: which
 * buttons and menus each row status enables, the charge-slip and request-form printouts, the
 * procedure-time panel in edit and step modes, and what a new search clears. Each test gets the
 * window through listed() or a fresh form and picks rows with select(). It reads results back from
 * the grid, the form's fields or the tables through conn() and count(). Print tests count jobs
 * only when a print queue exists, and skip or stop short otherwise. A free test at the end checks
 * NextRefNum alone.
 */
#include "RequestStatusFixture.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <requests/status/RequestStatusList.h>
#include <requests/status/frmRequestStatus.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>
#include <support/print/PrintQueues.h>
#include <support/program/PrintDialogScript.h>
#include <support/program/WindowFixture.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <platform/report/Report.h>

using namespace requests::status;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The row actions over the demo's X-ray requests of today: 0000001 Dela Cruz and 0000002 Lim
// processed (X), 0000003 Navarro drafted (Y), 0000004 Castro verified (V).
class frmRequestStatusActionsTest : public requests::status::tests::RequestStatusFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first. The site's company and address are then set for every test
        // here, and the printed-paper set is built over the three report files the tests open.
        RequestStatusFixture::SetUp();
        department::siteRecord().SiteCompany = "Demo General Hospital";
        department::siteRecord().SiteAddress = "1 Hospital Road, Demo City";
        papers = std::make_unique<shared::tests::PrintedPapers>(
            RIS_SOURCE_DIR, QStringList{"ChargeSlip_NewFormat.rpt", "RadioConsultationCharged.rpt",
                                        "RadioNurseRequest.rpt"});
    }
    void TearDown() override
    {
        // The papers are released before the base TearDown, the reverse of SetUp's order.
        papers.reset();
        RequestStatusFixture::TearDown();
    }

    // Owns the printed-paper set for one test; it is null outside SetUp and TearDown.
    std::unique_ptr<shared::tests::PrintedPapers> papers;
};

TEST_F(frmRequestStatusActionsTest, TheRowsStatusDecidesItsActions)
{
    // Marks 0000002 cancelled before the window lists it, so the last case sees a cancelled row.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'C' "
                   "WHERE RevenueID = 'XR' AND RequestNum = '0000002'");
    frmRequestStatus& w = listed();
    // Each case gives the request, then whether print, time, and the without-result button and
    // menu are enabled. Processed 0000001 allows all three, drafted 0000003 and verified 0000004
    // allow only print, and cancelled 0000002 allows none.
    const struct {
        const char* request;
        bool print, time, withoutResult;
    } cases[] = {{"0000001", true, true, true},
                 {"0000003", true, false, false},
                 {"0000004", true, false, false},
                 {"0000002", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        select(w, c.request);
        // The caption check proves select() moved the header to that row before the buttons are
        // read.
        EXPECT_EQ(w.lblRequestNum.Caption(), c.request);
        EXPECT_EQ(w.cmdPrint.Enabled(), c.print);
        EXPECT_EQ(w.CmdTime.Enabled(), c.time);
        EXPECT_EQ(w.cmdEditWOResult.Enabled(), c.withoutResult);
        EXPECT_EQ(w.MnuEditWOResult.Enabled(), c.withoutResult);
    }
    select(w, "0000001");
    EXPECT_EQ(w.lblHospnum.Caption(), hospital::demo::DelaCruzHospNum);
    // SelRefNum has to hold the grid's reference number of the current row.
    EXPECT_EQ(w.SelRefNum, w.grdRequest.TextMatrix(w.grdRequest.Row(), colRefNum));
    EXPECT_TRUE(w.lblDoctor.Caption().startsWith("DR. "));
    // A cancelled row prints no slip.
    select(w, "0000002");
    // Calling PrintRowChargeSlip directly goes past the disabled button, so the message shows the
    // method checks the status itself.
    host.expectMsgBox("Can't print cancelled transaction!");
    w.PrintRowChargeSlip();
}

TEST_F(frmRequestStatusActionsTest, TheMenuOffersTheSlipsTheDepartmentPrints)
{
    frmRequestStatus& w = listed();
    // Both values of the switch are tried on the same listed window, so the menus follow the
    // switch at the time of the right-click.
    for (const bool separate : {true, false}) {
        SCOPED_TRACE(separate ? "reader's fees on slips of their own" : "one slip");
        department::radioSetup().SetupSeparateRFCS = separate;
        select(w, "0000001");
        // Passing nullptr means the popup is expected but no item is picked from it.
        host.expectPopup(w.mnuFile, nullptr);
        click(w.grdRequest, vbRightButton);
        // Exactly one of the two slip menus shows: the split one with the switch on, the single
        // one with it off.
        EXPECT_EQ(w.mnuSplitChargeslipPrinting.Visible(), separate);
        EXPECT_EQ(w.mnuChargeslipPrinting.Visible(), !separate);
    }
}

TEST_F(frmRequestStatusActionsTest, ExamsAndItemsPrintTheRowsSlipOnTheQueue)
{
    // With an empty queue there is nowhere to send the job, so nothing could be counted.
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    shared::reportHooks().printer = nullptr; // the workstation's own printer
    // The switch is on, so the popup offers the items slip menu picked below.
    department::radioSetup().SetupSeparateRFCS = true;
    frmRequestStatus& w = listed();
    const int row = select(w, "0000002");
    const QString slip = w.grdRequest.TextMatrix(row, colRefNum);
    const int before = platform::print::tests::jobsSent();
    host.expectPopup(w.mnuFile, &w.mnuItemsChargeslipPrinting);
    // The viewer is modal, so its script is queued before the right-click that opens it. Inside,
    // the print dialog is scripted before cmdPrint.
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Exam Charge Slip");
        shared::tests::expectPrintDialog(host);
        click(viewer.cmdPrint);
        click(viewer.cmdClose);
    });
    click(w.grdRequest, vbRightButton);
    // PrintRefNum must carry the reference number read from the row before the popup.
    EXPECT_EQ(w.PrintRefNum, slip);
    // Exactly one new job must have been sent. Its text must hold the slip title and this row's
    // reference number.
    ASSERT_EQ(platform::print::tests::jobsSent(), before + 1);
    const QString text = platform::print::tests::lastJobText();
    EXPECT_TRUE(text.contains("CHARGE SLIP")) << text.toStdString();
    EXPECT_TRUE(text.contains(slip)) << text.toStdString();
}

TEST_F(frmRequestStatusActionsTest, TheWardsRequestFormOfTheSelectedItem)
{
    department::siteRecord().SiteCode = "QIRO";
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET ImagingReason = 'Fever, rule out "
                   "pneumonia' WHERE RevenueID = 'XR' AND RequestNum = '0000001'");
    frmRequestStatus& w = listed();
    select(w, "0000001");
    // Without a queue the test still checks the viewer's caption and page count, then returns
    // before counting jobs.
    const bool queue = !platform::print::tests::pdfQueue().isEmpty();
    if (queue)
        shared::reportHooks().printer = nullptr; // the workstation's own printer
    const int before = queue ? platform::print::tests::jobsSent() : 0;
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Exam Request Form");
        // The form of one selected item fits on one page.
        EXPECT_EQ(viewer.report()->pageCount(), 1);
        if (queue) {
            shared::tests::expectPrintDialog(host);
            click(viewer.cmdPrint);
        }
        click(viewer.cmdClose);
    });
    click(w.cmdPrint);
    if (!queue)
        return;
    ASSERT_EQ(platform::print::tests::jobsSent(), before + 1);
    const QString text = platform::print::tests::lastJobText();
    EXPECT_TRUE(text.contains("RADIOLOGY REQUEST FORM")) << text.toStdString();
    EXPECT_TRUE(text.contains("Fever, rule out pneumonia")) << text.toStdString();
    // The printed form carries the stored reason and the item code of the chosen row.
    EXPECT_TRUE(text.contains(w.SelItemCode)) << text.toStdString();
}

TEST_F(frmRequestStatusActionsTest, TheProcedureTimesAreEditedTogether)
{
    // With the switch off the panel is in edit mode: pickers and OK, with no start button.
    department::featureSwitches().FeatureOngoingExam = false;
    // The form is shown without a search, so no row is chosen yet.
    frmRequestStatus& w = ui::form<frmRequestStatus>();
    w.Show();
    // With no row chosen, OpenProcedureTime only gives this message and keeps the panel hidden.
    host.expectMsgBox("No Entry");
    w.OpenProcedureTime();
    EXPECT_FALSE(w.frmDatetime.Visible());
    click(w.Command1);
    select(w, "0000001");
    click(w.CmdTime);
    ASSERT_TRUE(w.frmDatetime.Visible());
    EXPECT_FALSE(w.cmdStart.Visible());
    // The panel names the procedure from the item description of the current row.
    EXPECT_EQ(w.txtProc.Text(), w.grdRequest.TextMatrix(w.grdRequest.Row(), colItemDescription));
    // Nothing kept yet: the server's time in all four pickers.
    EXPECT_EQ(w.dtReportDate.Value().toDateTime().date(), QDate(2026, 12, 12));
    EXPECT_EQ(w.dtBeginTime.Value().toDateTime().time().hour(), 9);
    // A begin of 10:15 is later than the end picker's 9:30, so the save is refused and the count
    // below stays 0.
    w.dtBeginTime.setValue(QDateTime(QDate(2026, 12, 12), QTime(10, 15)));
    host.expectMsgBox("The procedure cannot end before it started.");
    click(w.cmdOk);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioDateofProcedureDone", "RequestNum = '0000001'"), 0);
    // 9:05 is before 9:30, so the same OK saves and closes the panel.
    w.dtBeginTime.setValue(QDateTime(QDate(2026, 12, 12), QTime(9, 5)));
    click(w.cmdOk);
    EXPECT_FALSE(w.frmDatetime.Visible());
    const db::Recordset kept =
        conn().query("SELECT StartDate, DateandTime FROM DEDUVUROZ..tbRadioDateofProcedureDone "
                     "WHERE RequestNum = '0000001' AND DeptID = '2'");
    ASSERT_FALSE(kept.Eof());
    // StartDate takes the begin time and DateandTime the end time. The end time is also written to
    // ExamEnd on the request line.
    EXPECT_EQ(kept.dateTime(0), QDateTime(QDate(2026, 12, 12), QTime(9, 5)));
    EXPECT_EQ(kept.dateTime(1), QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    EXPECT_EQ(conn()
                  .query("SELECT ExamEnd FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'XR' AND RequestNum = '0000001'")
                  .dateTime(0),
              QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
}

TEST_F(frmRequestStatusActionsTest, TheExaminationIsStartedAndEndedStepByStep)
{
    department::featureSwitches().FeatureOngoingExam = true;
    frmRequestStatus& w = listed();
    // Each step gives the status shown, then whether start and end are enabled. Each pass presses
    // the enabled button, or Cancel at Done, moving the row from Not Started to Ongoing to Done.
    const struct {
        const char* status;
        bool start, end;
    } steps[] = {{"Not Started", true, false}, {"Ongoing", false, true}, {"Done", false, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.status);
        select(w, "0000001");
        click(w.CmdTime);
        ASSERT_TRUE(w.frmDatetime.Visible());
        EXPECT_EQ(w.txtStatus.Text(), step.status);
        EXPECT_EQ(w.cmdStart.Enabled(), step.start);
        EXPECT_EQ(w.cmdEnd.Enabled(), step.end);
        if (step.start)
            click(w.cmdStart);
        else if (step.end)
            click(w.cmdEnd);
        else
            click(w.cmdCancel);
        EXPECT_FALSE(w.frmDatetime.Visible());
    }
    // The three passes leave a single procedure row with both the start and the end recorded under
    // the same user and an end time set.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioDateofProcedureDone",
                    "RequestNum = '0000001' AND StartedBy = 'CLK001' AND EndedBy = 'CLK001' "
                    "AND DateandTime IS NOT NULL"),
              1);
}

TEST_F(frmRequestStatusActionsTest, ANewListForgetsTheRowChosenInTheLastOne)
{
    frmRequestStatus& w = listed();
    const struct {
        const char* chosen; // the row chosen in the list before
        const char* search;
        bool rows;
    } lists[] = {{"0000001", "LIM", true}, {"0000002", "NOBODY", false}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.search);
        select(w, list.chosen);
        // These asserts prove the header and buttons were filled before the search, so the checks
        // after it show clearing.
        ASSERT_FALSE(w.lblHospnum.Caption().isEmpty());
        ASSERT_TRUE(w.cmdPrint.Enabled());
        ASSERT_TRUE(w.CmdTime.Enabled());
        // The box is emptied first so type() does not add to the last search.
        w.txtSearch.setText(QString());
        type(w.txtSearch, list.search);
        click(w.Command1);
        // Rows() counts the header row, so more than 1 means a request was found.
        EXPECT_EQ(w.grdRequest.Rows() > 1, list.rows);
        // Nothing of the row shown before is left to print or to time.
        for (const Label* label : {&w.lblPatientName, &w.lblHospnum, &w.lblAdmNo, &w.lblRequestNum,
                                   &w.lblProcedure, &w.lblDoctor})
            EXPECT_EQ(label->Caption(), "");
        EXPECT_EQ(w.SelRefNum, "");
        EXPECT_EQ(w.SelItemCode, "");
        EXPECT_FALSE(w.cmdPrint.Enabled());
        EXPECT_FALSE(w.CmdTime.Enabled());
        EXPECT_FALSE(w.mnuDateandTime.Enabled());
        EXPECT_FALSE(w.cmdEditWOResult.Enabled());
    }
    // A row chosen in the new list is the one shown and printed.
    w.txtSearch.setText(QString());
    type(w.txtSearch, "LIM");
    click(w.Command1);
    select(w, "0000002");
    EXPECT_EQ(w.lblHospnum.Caption(), hospital::demo::LimHospNum);
    EXPECT_TRUE(w.cmdPrint.Enabled());
}

TEST_F(frmRequestStatusActionsTest, AnArrowKeyChoosesTheRowTheRequestFormPrints)
{
    frmRequestStatus& w = listed();
    const int clicked = select(w, "0000001");
    // A row must exist below the clicked one for the down key to reach.
    ASSERT_LT(clicked + 1, w.grdRequest.Rows());
    pressKey(w.grdRequest, vbKeyDown);
    const int shown = w.grdRequest.Row();
    // The key moves the current row by one. The header, SelRefNum and SelItemCode must follow it
    // as they would a click.
    ASSERT_EQ(shown, clicked + 1);
    EXPECT_EQ(w.lblRequestNum.Caption(), w.grdRequest.TextMatrix(shown, colRequestNum));
    EXPECT_EQ(w.SelRefNum, w.grdRequest.TextMatrix(shown, colRefNum));
    EXPECT_EQ(w.SelItemCode, w.grdRequest.TextMatrix(shown, colItemCode));
}

TEST_F(frmRequestStatusActionsTest, TheTimeGoesToTheLineItsPanelWasOpenedFor)
{
    for (const bool steps : {false, true}) {
        SCOPED_TRACE(steps ? "step mode" : "edit mode");
        department::featureSwitches().FeatureOngoingExam = steps;
        // The table is emptied each pass so the counts see only this pass's save.
        conn().execute("DELETE FROM DEDUVUROZ..tbRadioDateofProcedureDone");
        frmRequestStatus& w = listed();
        select(w, "0000001");
        click(w.CmdTime);
        ASSERT_TRUE(w.frmDatetime.Visible());
        // The list stays usable behind the panel: another row is chosen before the save.
        select(w, "0000002");
        // Step mode saves with Start, edit mode with OK.
        click(steps ? w.cmdStart : w.cmdOk);
        EXPECT_FALSE(w.frmDatetime.Visible());
        EXPECT_EQ(count("DEDUVUROZ..tbRadioDateofProcedureDone",
                        "RequestNum = '0000001' AND DeptID = '2' AND HospNum = ?",
                        {QString(hospital::demo::DelaCruzHospNum)}),
                  1);
        EXPECT_EQ(count("DEDUVUROZ..tbRadioDateofProcedureDone", "RequestNum = '0000002'"), 0);
        // The window is unloaded so the next pass lists it again under the other mode.
        w.Unload();
    }
}

TEST(NextRefNum, KeepsTheWidthAndRefusesWhatIsNoSlipNumber)
{
    const struct {
        const char* refNum;
        const char* next; // nullptr: none
    } cases[] = {{"C1234X", "C1235X"},  {"C0099X", "C0100X"},
                 {"C9999X", "C10000X"}, {"C99999999999X", "C100000000000X"},
                 {"C1X", "C2X"},        {"CX", nullptr},
                 {"CABCX", nullptr},    {"C12 3X", nullptr}};
    // The digits between the letters are stepped keeping their width: C0099X gives C0100X, and all
    // nines grow one digit, C9999X to C10000X. No digits, letters or an inner space give no
    // result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refNum);
        const std::optional<QString> next = NextRefNum(c.refNum);
        if (c.next) {
            ASSERT_TRUE(next);
            EXPECT_EQ(*next, c.next);
        } else {
            EXPECT_FALSE(next);
        }
    }
}

} // namespace
