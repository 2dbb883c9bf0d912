/*
 * Checks the pending-request list window frmNursingRequest on its own. It covers how the grid
 * fills (at once, or by Find after a confirmation), which columns show, how rows are coloured, and
 * what choosing a row displays. It also covers the cancel, credit-memo, print and close commands
 * with the database marks and activity-log lines they leave. open sets PendingRequestAutoLoad
 * before Show, and choose selects a row and clicks it so the detail handler runs. cellColor moves
 * the grid's current cell before reading CellBackColor, because that property reports the current
 * cell. Every message box and modal window is queued on host before the action that raises it.
 */
#include "WardWindowFixture.h"

#include <department/WardSlots.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Colors.h>
#include <shared/frmReport.h>
#include <support/report/OutputFiles.h>
#include <support/ui/ScriptedHost.h>
#include <support/program/PrintDialogScript.h>
#include <ward/WardWindows.h>
#include <ward/frmNursingRequest.h>

using namespace ward;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Caption expected on the question asked before every pending request is loaded.
const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// The pending list of the X-ray section: XR000101 (an admitted patient's chest film),
// XR000102 (his credit memo), XR000103 (an emergency out-patient's STAT chest film), XR000104
// (an out-patient's skull film, its form printed, no reason stated).
class frmNursingRequestTest : public ::ward::tests::WardWindowFixture {
protected:
    frmNursingRequest& open(bool autoLoad = true)
    {
        // With autoLoad false the grid stays empty until Find is used.
        shared::mainState().PendingRequestAutoLoad = autoLoad;
        frmNursingRequest& w = form<frmNursingRequest>();
        w.Show();
        return w;
    }
    void choose(frmNursingRequest& w, const QString& requestNum)
    {
        const int row = rowOf(w.grdRequest, colRequestNum, requestNum);
        ASSERT_GT(row, 0) << requestNum.toStdString();
        w.grdRequest.setRow(row);
        w.grdRequest.setRowSel(row);
        click(w.grdRequest);
    }
    // cellColor leaves the grid's Row and Col on the cell it read, so the current cell has moved
    // after each call.
    OleColor cellColor(FlexGrid& grid, int row, int col)
    {
        grid.setRow(row);
        grid.setCol(col);
        return grid.CellBackColor();
    }
};

TEST_F(frmNursingRequestTest, WithoutAutoLoadTheListFillsOnFindAndAsksBeforeListingEveryone)
{
    // RequestListOpened starts at "0". It stays "0" while the list is empty and becomes "1" only
    // once the full list is loaded.
    shared::mainState().RequestListOpened = "0";
    frmNursingRequest& w = open(false);
    EXPECT_EQ(w.Caption(), "");
    EXPECT_EQ(w.Label6.Caption(), "Pending Requests");
    EXPECT_EQ(column(w.grdRequest, colRequestNum).join(""), "");
    EXPECT_EQ(shared::mainState().RequestListOpened, "0");

    // Answering No loads nothing and puts focus in txtName, ready for a name to narrow the search.
    host.expectMsgBox("You want to load all pending requests?", vbNo)
        .title(kTitle)
        .icon(MsgIcon::Question)
        .buttons(vbYesNo);
    click(w.cmdFind);
    EXPECT_EQ(column(w.grdRequest, colRequestNum).join(""), "");
    EXPECT_EQ(w.ActiveControl(), &w.txtName);

    // Answering Yes loads all four pending requests in request-number order.
    host.expectMsgBox("You want to load all pending requests?", vbYes);
    click(w.cmdFind);
    EXPECT_EQ(column(w.grdRequest, colRequestNum),
              QStringList({"XR000101", "XR000102", "XR000103", "XR000104"}));
    EXPECT_EQ(shared::mainState().RequestListOpened, "1");
    // The item-description heading shows the raw field name.
    EXPECT_EQ(w.grdRequest.TextMatrix(0, colItemDesc), "ItemDesc");
    EXPECT_TRUE(w.grdRequest.Enabled());

    // A name narrows the list without a question; Enter in the box finds too.
    type(w.txtName, "navarro");
    pressKey(w.txtName, vbKeyReturn);
    EXPECT_EQ(column(w.grdRequest, colRequestNum), QStringList({"XR000103"}));
    EXPECT_FALSE(w.cmdStop.Visible());
    EXPECT_TRUE(w.grdRequest.Visible());
}

TEST_F(frmNursingRequestTest, AutoLoadFillsTheListAtOnceWithTheListedColumnsShown)
{
    // Both sites show the same columns, but site QW narrows the request-date column to 1600
    // instead of 2000.
    for (const char* site : {"DEMO", "QW"}) {
        SCOPED_TRACE(site);
        department::siteRecord().SiteCode = site;
        frmNursingRequest& w = open();
        // Five rows: the heading plus the four pending requests.
        EXPECT_EQ(w.grdRequest.Rows(), 5);
        QList<int> shown;
        // A column counts as shown when its width is above zero; hidden columns are given zero
        // width.
        for (int col = 0; col < w.grdRequest.Cols(); ++col) {
            if (w.grdRequest.ColWidth(col) > 0)
                shown << col;
        }
        EXPECT_EQ(shown, QList<int>({0, colLastName, colFirstname, colItemDesc, colRequestDate,
                                     colRequestRemarks, colPriority}));
        EXPECT_EQ(w.grdRequest.ColWidth(colRequestDate), QString(site) == "QW" ? 1600 : 2000);
        EXPECT_EQ(w.grdRequest.ColWidth(colItemDesc), 3000);
        w.Unload();
    }
}

TEST_F(frmNursingRequestTest, RowsAreColouredByStatTheirPrintedFormAndAdmittedPatients)
{
    frmNursingRequest& w = open();
    // The colours are read from the legend labels, and the next three lines pin those labels to
    // their defaults.
    const OleColor stat = w.lblStat.BackColor();
    const OleColor printed = w.lblPrinted.BackColor();
    const OleColor confined = w.lblConfined.BackColor();
    EXPECT_EQ(stat, RGB(255, 192, 192));
    EXPECT_EQ(printed, RGB(192, 255, 192));
    EXPECT_EQ(confined, vbInfoBackground);
    FlexGrid& g = w.grdRequest;

    // Admitted, routine: the data cells in the confined colour, the row header plain.
    const int admitted = rowOf(g, colRequestNum, "XR000101");
    // For an admitted routine request, every data cell takes the confined colour but the row
    // header in column 0 does not.
    EXPECT_NE(cellColor(g, admitted, 0), confined);
    EXPECT_EQ(cellColor(g, admitted, colLastName), confined);
    EXPECT_EQ(cellColor(g, admitted, colRecordStatus), confined);
    // An out-patient's STAT request: the whole row in the STAT colour.
    const int statRow = rowOf(g, colRequestNum, "XR000103");
    // A STAT out-patient row takes the STAT colour in the header and in every data column sampled.
    for (int col : {0, 1, int(colItemDesc), int(colRecordStatus)})
        EXPECT_EQ(cellColor(g, statRow, col), stat) << col;
    // An out-patient's printed form: the row header alone.
    const int done = rowOf(g, colRequestNum, "XR000104");
    // A printed out-patient form colours only the row header. Its data cells take neither the
    // printed nor the confined colour.
    EXPECT_EQ(cellColor(g, done, 0), printed);
    EXPECT_NE(cellColor(g, done, colLastName), printed);
    EXPECT_NE(cellColor(g, done, colLastName), confined);

    // An admitted patient's STAT request: STAT in the row header, confined after it.
    department::SelectRevenue("CT");
    w.Unload();
    frmNursingRequest& ct = open();
    const int both = rowOf(ct.grdRequest, colRequestNum, "CT000101");
    // When STAT and admitted meet, the header takes the STAT colour and the data cells the
    // confined one.
    EXPECT_EQ(cellColor(ct.grdRequest, both, 0), stat);
    EXPECT_EQ(cellColor(ct.grdRequest, both, colItemDesc), confined);

    // The colours follow the legend.
    ct.lblStat.setBackColor(RGB(1, 2, 3));
    ct.ChangeColorPrintedStatus();
    EXPECT_EQ(cellColor(ct.grdRequest, both, 0), RGB(1, 2, 3));
}

TEST_F(frmNursingRequestTest, ChoosingARowShowsItsDetailsAndItsCommands)
{
    frmNursingRequest& w = open();
    choose(w, "XR000103");
    EXPECT_EQ(w.lblPatientName.Caption(), "Navarro, Grace Yap");
    EXPECT_EQ(w.lblAdmNo.Caption(), "OP000202B");
    // The emergency number is shown after a " / " separator. An admitted request with no emergency
    // number leaves the label empty.
    EXPECT_EQ(w.lblERNum.Caption(), " / ER0001");
    EXPECT_EQ(w.lblHospnum.Caption(), "H000004");
    EXPECT_EQ(w.lblProcedure.Caption(), "CHEST PA");
    EXPECT_EQ(w.lblRoom.Caption(), "ER / ER");
    EXPECT_EQ(w.lblRemarks.Caption(), "Shortness of breath");
    EXPECT_EQ(w.lblRequestNum.Caption(), "XR000103");
    EXPECT_EQ(w.lblItemID.Caption(), "XR001");
    EXPECT_EQ(w.lblGender.Caption(), "F");
    EXPECT_EQ(w.lblReasonRequest.Caption(), "Rule out pneumothorax");
    EXPECT_EQ(w.txtPxClassification.Text(), "SERVICE");
    const QDateTime requested =
        conn()
            .query("SELECT RequestDate FROM STATION..tbNurseCommunicationFile "
                   "WHERE RequestNum = 'XR000103'")
            .dateTime(0);
    // The stored request date is shown as MM/dd/yyyy only.
    EXPECT_EQ(w.txtRequestDate.Text(), requested.toString("MM/dd/yyyy"));
    // An ordinary request hides cmdAccept and enables cmdProcess.
    EXPECT_FALSE(w.cmdAccept.Visible());
    EXPECT_TRUE(w.cmdProcess.Enabled());

    // The admitted patient's: his chief complaint and history, no emergency number.
    choose(w, "XR000101");
    EXPECT_EQ(w.lblERNum.Caption(), "");
    EXPECT_EQ(w.lblFileNum.Caption(), "XR-0001");
    EXPECT_EQ(w.lblChiefComplaint.Caption(), "Cough");
    EXPECT_EQ(w.lblBriefHistory.Caption(), "Two weeks of productive cough.");

    // The arrow keys choose the row moved to; a credit memo offers its recognition instead of
    // "&Process".
    focus(w.grdRequest);
    const int memo = rowOf(w.grdRequest, colRequestNum, "XR000102");
    // Down is pressed until RowSel reaches the memo row, at most five times, so a different row
    // order cannot loop forever.
    for (int i = 0; i < 5 && w.grdRequest.RowSel() < memo; ++i)
        pressKey(w.grdRequest, vbKeyDown);
    // Moving with the arrows alone loads the row's details, with no click.
    EXPECT_EQ(w.lblRequestNum.Caption(), "XR000102");
    // On a credit memo cmdAccept shows and cmdProcess is disabled. Leaving the memo row reverses
    // both.
    EXPECT_TRUE(w.cmdAccept.Visible());
    EXPECT_FALSE(w.cmdProcess.Enabled());
    pressKey(w.grdRequest, vbKeyDown);
    EXPECT_EQ(w.lblRequestNum.Caption(), "XR000103");
    EXPECT_FALSE(w.cmdAccept.Visible());
    EXPECT_TRUE(w.cmdProcess.Enabled());
    pressKey(w.grdRequest, vbKeyUp);
    EXPECT_EQ(w.lblRequestNum.Caption(), "XR000102");

    // At site QIRO the admission details are not read.
    department::siteRecord().SiteCode = "QIRO";
    choose(w, "XR000101");
    EXPECT_EQ(w.lblChiefComplaint.Caption(), "");
    EXPECT_EQ(w.lblRequestNum.Caption(), "XR000101");
}

TEST_F(frmNursingRequestTest, ADepartmentWithoutRequestsShowsAnEmptyDisabledList)
{
    // MM has no pending requests: the grid is empty and disabled but stays visible, with cmdStop
    // hidden.
    department::SelectRevenue("MM");
    frmNursingRequest& w = open();
    EXPECT_EQ(column(w.grdRequest, colRequestNum).join(""), "");
    EXPECT_FALSE(w.grdRequest.Enabled());
    EXPECT_TRUE(w.grdRequest.Visible());
    EXPECT_FALSE(w.cmdStop.Visible());
}

TEST_F(frmNursingRequestTest, WithUnifiedSectionsTheDepartmentOptionsSwitchTheDepartment)
{
    // With unified sections on, optDepartment offers a department per option, with the current one
    // selected.
    department::radioSetup().SetupUnifiedSections = true;
    frmNursingRequest& w = open(false);
    // Each of the user's departments, the current one chosen, the window captioned by it.
    EXPECT_EQ(w.optDepartment(1).Caption(), "CT");
    EXPECT_EQ(w.optDepartment(2).Caption(), "XR");
    EXPECT_EQ(w.optDepartment(2).ToolTipText(), "X-RAY SECTION");
    EXPECT_TRUE(w.optDepartment(2).Value());
    // For the seeded user, options 1 to 8 are visible and 9 to 11 stay hidden.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(w.optDepartment(i).Visible()) << i;
    for (int i = 9; i <= 11; ++i)
        EXPECT_FALSE(w.optDepartment(i).Visible()) << i;
    EXPECT_EQ(w.Caption(), "X-RAY SECTION PENDING REQUESTS ");

    // Clicking an option switches the shared department context and recaptions the window. With
    // auto-load off, it also empties the grid until Find is used.
    click(w.optDepartment(1));
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    EXPECT_EQ(w.Caption(), "C.T. SCAN SECTION PENDING REQUESTS ");
    EXPECT_EQ(column(w.grdRequest, colRequestNum).join(""), "");
    host.expectMsgBox("You want to load all pending requests?", vbYes);
    click(w.cmdFind);
    EXPECT_EQ(column(w.grdRequest, colRequestNum), QStringList({"CT000101", "CT000102"}));
    w.Unload();
    // The department stays switched after the window closes.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
}

TEST_F(frmNursingRequestTest, ARefusalAsksAndMarksTheChosenItemRefusedInBothTables)
{
    frmNursingRequest& w = open();
    // Nothing chosen: the question, then the refusal, whatever the answer.
    host.expectMsgBox("Do you want to cancel 'CHEST PA-LATERAL' of patient 'Juan Dela Cruz?'",
                      vbYes)
        .title("Request Form Validation")
        .icon(MsgIcon::Question)
        .defaultButton(2);
    host.expectMsgBox("There is no Found Nurse Request/Reference Number.").icon(MsgIcon::Critical);
    click(w.cmdCancelRequest);

    choose(w, "XR000103");
    // Answering No leaves RecordStatus empty.
    host.expectMsgBox("Do you want to cancel 'CHEST PA' of patient 'Grace Navarro?'", vbNo);
    click(w.cmdCancelRequest);
    EXPECT_EQ(recordStatus("XR000103"), "");

    // Answering Yes marks the request R in the communication file and records the revoking user.
    // It also writes an R line to the log book under the fixture's clerk.
    host.expectMsgBox("Do you want to cancel 'CHEST PA' of patient 'Grace Navarro?'", vbYes);
    host.expectMsgBox("Nurse Request Cancelled.");
    click(w.cmdCancelRequest);
    EXPECT_EQ(recordStatus("XR000103"), "R");
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RequestNum = 'XR000103' AND Revoke_UserID = 'CLK001'"),
              1);
    EXPECT_EQ(count("STATION..tbNurseLogBook",
                    "RequestNum = 'XR000103' AND RecordStatus = 'R' AND ProcessBy = 'CLK001'"),
              1);
    // The list is loaded again without it, and nothing is chosen.
    EXPECT_EQ(column(w.grdRequest, colRequestNum),
              QStringList({"XR000101", "XR000102", "XR000104"}));
    // After the reload no row is chosen, so the request-number label is empty.
    EXPECT_EQ(w.lblRequestNum.Caption(), "");
}

TEST_F(frmNursingRequestTest, ARequestRefusedElsewhereMeanwhileIsToldAndNotRefusedAgain)
{
    frmNursingRequest& w = open();
    choose(w, "XR000101");
    // Another session marks the request X between the choice and the cancel.
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' "
                   "WHERE RequestNum = 'XR000101'");
    host.expectMsgBox("Do you want to cancel 'CHEST PA-LATERAL' of patient 'Juan Dela Cruz?'",
                      vbYes);
    host.expectMsgBox("The request is no longer pending; it was not cancelled.")
        .icon(MsgIcon::Exclamation);
    // The window checks the status again before writing, so it leaves the X in place, warns, and
    // reloads the list without the request.
    click(w.cmdCancelRequest);
    EXPECT_EQ(recordStatus("XR000101"), "X");
    // rowOf returns -1 once the request is gone from the grid.
    EXPECT_EQ(rowOf(w.grdRequest, colRequestNum, "XR000101"), -1);
}

TEST_F(frmNursingRequestTest, RecognisingACreditMemoClosesItAndRunsTheOpeningAgain)
{
    frmNursingRequest& w = open();
    choose(w, "XR000102");
    // Recognising the memo closes it with X and runs the opening again. That is why the activity
    // log holds the open entry twice and the memo leaves the list.
    host.expectMsgBox("Credit memo is successfully recognized!");
    click(w.cmdAccept);
    EXPECT_EQ(recordStatus("XR000102"), "X");
    EXPECT_EQ(column(w.grdRequest, colRequestNum),
              QStringList({"XR000101", "XR000103", "XR000104"}));
    EXPECT_EQ(activityLog(), "Open Pending Request Form; Open Pending Request Form; ");
}

TEST_F(frmNursingRequestTest, TheRequestFormIsMarkedPrintedOnlyOnceItPrinted)
{
    frmNursingRequest& w = open();
    // Print with no request chosen shows the critical message and opens no viewer.
    host.expectMsgBox("There is no found Nurse Request/Reference Number.").icon(MsgIcon::Critical);
    click(w.cmdPrint);

    choose(w, "XR000101");
    // Closed without printing: the request waits unmarked.
    host.expectModal<shared::frmReport>([](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "REQUESTFORM");
        EXPECT_EQ(viewer.NurseRequest, "XR000101");
        click(viewer.cmdClose);
    });
    click(w.cmdPrint);
    EXPECT_EQ(recordStatus("XR000101"), "");

    // The print dialog is queued before the viewer's Print is clicked. An actual print marks the
    // request P.
    host.expectModal<shared::frmReport>([this](shared::frmReport& viewer) {
        shared::tests::expectPrintDialog(host);
        click(viewer.cmdPrint);
        click(viewer.cmdClose);
    });
    click(w.cmdPrint);
    EXPECT_EQ(recordStatus("XR000101"), "P");
    // printed() holds the PDF output, whose text must carry the form's heading, reference,
    // patient, item and remarks.
    const QString page = platform::report::tests::pdfText(printed());
    for (const char* text : {"RADIOLOGY REQUEST FORM (WARD)", "Reference No.: XR000101",
                             "Dela Cruz, Juan Perez", "CHEST PA-LATERAL", "Remarks: Portable"})
        EXPECT_TRUE(page.contains(text)) << text << "\n" << page.toStdString();
    // Each trip to the print command logs a click and an exit, whether or not the form was
    // printed.
    EXPECT_EQ(activityLog(), "Open Pending Request Form; Click Print Request Form; "
                             "Exit Verification of Result; Click Print Request Form; "
                             "Exit Verification of Result; ");

    // A request no longer waiting prints nothing.
    choose(w, "XR000103");
    // The request is marked R behind the window's back, so Print refuses with a message instead of
    // opening the viewer.
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' "
                   "WHERE RequestNum = 'XR000103'");
    host.expectMsgBox("Ward request XR000103 is no longer pending; its request form is not "
                      "printed.");
    click(w.cmdPrint);
}

TEST_F(frmNursingRequestTest, AtSiteQiroTheRequestFormIsTheSitesOwnByNamedParameters)
{
    // At site QIRO a different report is used. Its parameters are matched by name rather than
    // position, so their order does not matter.
    department::siteRecord().SiteCode = "QIRO";
    frmNursingRequest& w = open();
    choose(w, "XR000103");
    host.expectModal<shared::frmReport>([this](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Request Form ");
        const auto& report = *viewer.report();
        for (int i = 0; i < report.parameterCount(); ++i) {
            if (report.parameterField(i).name == "@REQUESTNUM") {
                EXPECT_EQ(report.parameterValue(i).toString(), "XR000103");
            }
            if (report.parameterField(i).name == "HOSPNAME") {
                EXPECT_EQ(report.parameterValue(i).toString(), "Demo General Hospital");
            }
        }
        shared::tests::expectPrintDialog(host);
        click(viewer.cmdPrint);
        click(viewer.cmdClose);
    });
    click(w.cmdPrint);
    // Printing this form also marks the request P.
    EXPECT_EQ(recordStatus("XR000103"), "P");
    EXPECT_TRUE(platform::report::tests::pdfText(printed()).contains("Navarro, Grace Yap"));
}

TEST_F(frmNursingRequestTest, PrintListShowsTheDepartmentsPendingRequests)
{
    frmNursingRequest& w = open();
    host.expectModal<shared::frmReport>([this](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "");
        shared::tests::expectPrintDialog(host);
        click(viewer.cmdPrint);
        click(viewer.cmdClose);
    });
    // cmdPrintPending previews the department's list. The printed text must show the heading,
    // hospital, department, a STAT item marked as such, and a count of four.
    click(w.cmdPrintPending);
    const QString page = platform::report::tests::pdfText(printed());
    for (const char* text : {"PENDING WARD REQUESTS", "Demo General Hospital", "Department: XR",
                             "XR000104", "CHEST PA (STAT)", "Pending requests: 4"})
        EXPECT_TRUE(page.contains(text)) << text << "\n" << page.toStdString();
}

TEST_F(frmNursingRequestTest, ClosingLogsTheTextOnceByTheCloseBoxAndTwiceByTheButton)
{
    frmNursingRequest& w = open();
    // The close box logs one close line.
    closeBox(w);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(activityLog(), "Open Pending Request Form; Close Pending Request Form; ");
    frmNursingRequest& again = open();
    // cmdClose adds two close lines, giving five entries in all after the two openings.
    click(again.cmdClose);
    EXPECT_EQ(activityLog(), "Open Pending Request Form; Close Pending Request Form; "
                             "Open Pending Request Form; Close Pending Request Form; "
                             "Close Pending Request Form; ");
    // Esc in the list closes the window.
    frmNursingRequest& third = open();
    // Esc pressed in the grid unloads the window.
    pressKey(third.grdRequest, vbKeyEscape);
    EXPECT_FALSE(third.isLoaded());
}

TEST_F(frmNursingRequestTest, TheWorklistsNoticeOpensTheListOnceInstalled)
{
    // Once the ward request windows are installed, the ward slot opens frmNursingRequest modally.
    // With auto-load on, it arrives already holding the heading plus four rows.
    installWardRequestWindows();
    shared::mainState().PendingRequestAutoLoad = true;
    host.expectModal<frmNursingRequest>([](frmNursingRequest& w) {
        EXPECT_EQ(w.grdRequest.Rows(), 5);
        click(w.cmdClose);
    });
    department::wardSlots().showNursingRequests();
}

} // namespace
