/*
 * Tests frmRequestMaster, the requests master list, and frmRequestFile, one patient's requests,
 * both alone and chained through the department result picker. start logs the given employee into
 * X-ray and installs the request status windows, which the picker tests open through
 * PickPatientRequest and PickPatientResult. The master list stays empty until Enter in txtSearch.
 * After that, the verified box, the patient-type buttons and the all-doctors box each list again,
 * and clearing the all-doctors box narrows the list to one radiologist's code. listed reads the
 * hospital number column of every data row, skipping the heading at row 0.
 */
#include <db/Connection.h>
#include <db/Transaction.h>
#include <requests/status/RequestSearchLists.h>
#include <department/DepartmentContext.h>
#include <department/PatientResultPicker.h>
#include <hospital/DemoData.h>
#include <requests/status/RequestStatusWindows.h>
#include <requests/status/frmRequestFile.h>
#include <requests/status/frmRequestMaster.h>
#include <requests/status/frmSearchRadTechRMaster.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace requests::status;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The requests master list and the request file over the demo's X-ray requests: verified
// 0000004 (Castro), 0000005 and 0000901 (O`Brien) of radiologist D001, the others without a
// verified result; 0000006 is cancelled.
class frmRequestMasterTest : public shared::tests::WindowFixture {
protected:
    void start(const QString& employee)
    {
        logInToDepartment(employee, "XR");
        // Installed after login so the picker calls below open these forms.
        installRequestStatusWindows();
    }
    // The hospital numbers listed, in order.
    static QStringList listed(const frmRequestMaster& w)
    {
        QStringList codes;
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            codes << w.grdTable.TextMatrix(row, 1);
        return codes;
    }
    static frmRequestMaster& open()
    {
        frmRequestMaster& w = ui::form<frmRequestMaster>();
        w.Show();
        return w;
    }
};

TEST_F(frmRequestMasterTest, NothingIsListedUntilTheFirstSearch)
{
    start(hospital::demo::AdminCode);
    frmRequestMaster& w = open();
    EXPECT_EQ(w.Caption(), "Requests Master File");
    EXPECT_EQ(w.grdTable.Rows(), 1);
    EXPECT_EQ(w.chkAll.Value(), vbChecked);
    EXPECT_TRUE(w.rbInOutpatients.Value());
    EXPECT_FALSE(w.rbCashPatients.Visible());
    EXPECT_FALSE(w.txtRadsCode.Enabled());
    EXPECT_EQ(w.lblLabel.Caption(), "Search by HospNum or  LastName");

    // Enter with an empty search lists every doctor's unverified requests.
    pressKey(w.txtSearch, vbKeyReturn);
    // Every doctor's requests not yet verified, of every patient type.
    EXPECT_EQ(listed(w), QStringList({"H000001", "H000003", "H000004", "H000002"}));
    const int widths[] = {200, 1000, 2000, 2000, 2000, 1200};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(w.grdTable.ColWidth(col), widths[col]) << col;

    // Ticking Verified lists again: Castro (H000005) and O`Brien's two requests (H000006 twice).
    // The second click restores the unverified list.
    click(w.chkVerified);
    EXPECT_EQ(listed(w), QStringList({"H000005", "H000006", "H000006"}));
    click(w.chkVerified);
    click(w.rbInpatients);
    EXPECT_EQ(listed(w), QStringList({"H000001", "H000002"}));
    // The search text is upper-cased and matched as the start of the last name.
    type(w.txtSearch, "dela\r");
    EXPECT_EQ(w.txtSearch.Text(), "DELA");
    EXPECT_EQ(listed(w), QStringList({"H000001"}));
}

TEST_F(frmRequestMasterTest, AnEmptyResultShowsTheHeading)
{
    start(hospital::demo::AdminCode);
    frmRequestMaster& w = open();
    type(w.txtSearch, "NOBODY\r");
    EXPECT_EQ(w.grdTable.Rows(), 1);
    // With no match the heading row keeps its texts, trimmed because cells may carry padding.
    const char* heading[] = {"", "Code", "Lastname", "Firstname", "Middlename", "Request Number"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(w.grdTable.TextMatrix(0, col).trimmed(), heading[col]) << col;
}

TEST_F(frmRequestMasterTest, ABusyDepartmentShowsItsNewestRequestsAndSaysTheListWasCut)
{
    start(hospital::demo::AdminCode);
    // Enough newer requests to fill the list: the demo's own are older than all of them.
    {
        // One transaction for all the inserts. Dates of 2030-01-01 plus i seconds make every new
        // row newer than the demo's. Numbers are zero-padded to four digits, so i = 7 gives N0007
        // and HN0007.
        db::Transaction t(conn());
        for (int i = 0; i < kMasterListMost; ++i)
            conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests "
                           "(RequestNum, RevenueID, ItemID, HospNum, LastName, TransDate) "
                           "VALUES (?, 'XR', 'XR001', ?, 'NEWER', ?)",
                           {QString("N%1").arg(i, 4, 10, QChar('0')),
                            QString("HN%1").arg(i, 4, 10, QChar('0')),
                            QDateTime(QDate(2030, 1, 1), QTime(0, 0)).addSecs(i)});
        t.commit();
    }
    frmRequestMaster& w = open();
    // Registered before Enter, since the cut-list message shows during that search.
    host.expectMsgBox("Only the newest 500 requests are listed. Type a hospital number or the "
                      "beginning of a last name to find an older one.");
    pressKey(w.txtSearch, vbKeyReturn);
    const QStringList shown = listed(w);
    EXPECT_EQ(shown.size(), kMasterListMost);
    EXPECT_FALSE(shown.contains("H000001"));
    // A search finds an older one, without the message.
    type(w.txtSearch, "H000001\r");
    EXPECT_EQ(listed(w), QStringList({"H000001"}));
}

TEST_F(frmRequestMasterTest, ARadiologistSeesHisOwnRequestsWhenAllDoctorsAreNotShown)
{
    start(hospital::demo::RadiologistCode);
    frmRequestMaster& w = open();
    click(w.chkVerified);
    // Clearing All fills the filter with the logged-in radiologist's own code and name, then lists
    // only his verified requests.
    click(w.chkAll);
    EXPECT_EQ(w.txtRadsCode.Text(), "D001");
    EXPECT_EQ(w.txtRadsName.Text(), "Reyes, Maria");
    EXPECT_EQ(listed(w), QStringList({"H000005", "H000006", "H000006"}));
    // Moving 0000005 to D005 takes one of O`Brien's two rows out of D001's list.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RadCode = 'D005' "
                   "WHERE RequestNum = '0000005' AND RevenueID = 'XR'");
    pressKey(w.txtSearch, vbKeyReturn);
    EXPECT_EQ(listed(w), QStringList({"H000005", "H000006"}));

    // Ticking All again empties the filter and lists every doctor's verified requests, D005's
    // included.
    click(w.chkAll);
    EXPECT_EQ(w.txtRadsCode.Text(), "");
    EXPECT_EQ(w.txtRadsName.Text(), "");
    EXPECT_EQ(listed(w), QStringList({"H000005", "H000006", "H000006"}));
}

TEST_F(frmRequestMasterTest, AUserWithoutARadiologistRecordIsToldFromTheSecondTime)
{
    start(hospital::demo::ClerkCode);
    frmRequestMaster& w = open();
    // A clerk has no radiologist record. The first clearing of All fills nothing and shows no
    // message.
    click(w.chkAll); // the first time says nothing
    EXPECT_EQ(w.txtRadsCode.Text(), "");
    click(w.chkAll);
    // Scripted for the third click, which clears All a second time.
    host.expectMsgBox("No Logged In Radiologist detected. Kindly select a Radiologist to "
                      "further filter search")
        .icon(MsgIcon::Information);
    click(w.chkAll);
    w.Unload();

    // A new opening starts silent again.
    frmRequestMaster& again = open();
    // No message is scripted, so the count of clearings starts over with each opening.
    click(again.chkAll);
}

TEST_F(frmRequestMasterTest, TheRadiologistLookUpFillsTheFilterAndListsAgain)
{
    start(hospital::demo::AdminCode);
    frmRequestMaster& w = open();
    click(w.chkVerified);
    click(w.chkAll);
    ASSERT_TRUE(w.txtRadsCode.Enabled());
    // Scripted before the Enter below that opens the look-up with the typed text REY, which finds
    // one doctor.
    host.expectModal<frmSearchRadTechRMaster>([](frmSearchRadTechRMaster& look) {
        EXPECT_EQ(look.txtSearch.Text(), "REY");
        ASSERT_EQ(look.grdSelect.Rows(), 2);
        EXPECT_EQ(look.lblTotal.Caption(), "Total Records Listed :  1");
        EXPECT_EQ(look.grdSelect.TextMatrix(1, 2), "D001");
        click(look.cmdSelect);
    });
    // Each keystroke lists again. REY is no doctor's code, so only the heading remains.
    type(w.txtRadsCode, "REY");
    // Each keystroke lists again; the code typed is no doctor's, so nothing is listed.
    EXPECT_EQ(w.grdTable.Rows(), 1);
    pressKey(w.txtRadsCode, vbKeyReturn);
    EXPECT_EQ(w.txtRadsCode.Text(), "D001");
    EXPECT_TRUE(w.txtRadsName.Text().startsWith("Reyes, Maria"));
    EXPECT_EQ(listed(w), QStringList({"H000005", "H000006", "H000006"}));

    // Deleting the code empties the name without listing.
    w.txtRadsCode.setText("");
    EXPECT_EQ(w.txtRadsName.Text(), "");
    EXPECT_EQ(listed(w), QStringList({"H000005", "H000006", "H000006"}));
}

TEST_F(frmRequestMasterTest, EnterOnARowOfTheRadiologistLookUpTakesIt)
{
    start(hospital::demo::AdminCode);
    frmRequestMaster& w = open();
    click(w.chkVerified);
    click(w.chkAll);
    host.expectModal<frmSearchRadTechRMaster>([](frmSearchRadTechRMaster& look) {
        ASSERT_EQ(look.grdSelect.Rows(), 2);
        // Enter on a row takes it and unloads the look-up.
        pressKey(look.grdSelect, vbKeyReturn);
        EXPECT_FALSE(look.isLoaded());
    });
    type(w.txtRadsCode, "REY");
    pressKey(w.txtRadsCode, vbKeyReturn);
    EXPECT_EQ(w.txtRadsCode.Text(), "D001");
}

TEST_F(frmRequestMasterTest, TheLookUpKeepsTheLastTotalWhenASearchFindsNobody)
{
    start(hospital::demo::AdminCode);
    host.expectModal<frmSearchRadTechRMaster>([](frmSearchRadTechRMaster& look) {
        const QString total = look.lblTotal.Caption();
        EXPECT_NE(total, "Total Records Listed :  0");
        // ZZZ finds nobody. The grid is cut to its heading while the total label keeps its earlier
        // count.
        look.txtSearch.setText("ZZZ");
        click(look.cmdSearch);
        EXPECT_EQ(look.grdSelect.Rows(), 1);
        EXPECT_EQ(look.lblTotal.Caption(), total);
        click(look.cmdClose);
    });
    frmRequestMaster& w = open();
    click(w.cmdSearchRad);
    EXPECT_EQ(w.txtRadsCode.Text(), "");
}

TEST_F(frmRequestMasterTest, SelectHandsBackThePatientAndTheRequest)
{
    start(hospital::demo::AdminCode);
    // A NULL middle name gives "Last, First" with nothing after it.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET MiddleName = NULL "
                   "WHERE HospNum = 'H000004'");
    frmRequestMaster& w = open();
    type(w.txtSearch, "NAV\r");
    ASSERT_EQ(w.grdTable.Rows(), 2);
    // A double-click selects the row and closes the list. The picked patient, request and an empty
    // radiologist code are handed back through public fields.
    doubleClick(w.grdTable);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "H000004");
    EXPECT_EQ(w.RecordName, "Navarro, Grace");
    EXPECT_EQ(w.RequestCode, "0000003");
    EXPECT_EQ(w.RadCode, "");

    // Select with nothing listed chooses nothing.
    frmRequestMaster& again = open();
    EXPECT_FALSE(again.Valid);
    EXPECT_EQ(again.ResultCode, "");
    click(again.cmdSelect);
    EXPECT_TRUE(again.isLoaded());
    EXPECT_FALSE(again.Valid);
    closeBox(again);
    EXPECT_FALSE(again.Valid);
}

TEST_F(frmRequestMasterTest, ARequestIsPickedThroughTheMasterListAndThePatientsFile)
{
    start(hospital::demo::AdminCode);
    // PickPatientRequest opens the master list first, then the file of the patient chosen there.
    // Both modals are queued in that order.
    host.expectModal<frmRequestMaster>([](frmRequestMaster& w) {
        type(w.txtSearch, "RAMOS\r");
        ASSERT_EQ(w.grdTable.Rows(), 2);
        click(w.cmdSelect);
    });
    host.expectModal<frmRequestFile>([](frmRequestFile& f) {
        EXPECT_EQ(f.Caption(), "Requests File");
        EXPECT_EQ(f.lblName.Caption(), "Ramos, Elena Torres");
        // The cancelled request is not on file.
        ASSERT_EQ(f.grdTable.Rows(), 2);
        EXPECT_TRUE(f.cmdSelect.Enabled());
        const int widths[] = {300, 1100, 1500, 1500, 4000};
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(f.grdTable.ColWidth(col), widths[col]) << col;
        // Enter on the request row picks it and ends the chain as Picked with 0000007.
        pressKey(f.grdTable, vbKeyReturn);
    });
    const department::PatientResultPick pick = department::PickPatientRequest();
    EXPECT_EQ(pick.outcome, department::PatientResultPick::Picked);
    EXPECT_EQ(pick.resultCode, "0000007");

    // The list starts from its last search text; a patient without a request here can only be
    // closed.
    conn().execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE HospNum = 'H000002' "
                   "AND RevenueID = 'XR' AND RequestNum = '0000007'");
    host.expectModal<frmRequestMaster>([](frmRequestMaster& w) {
        EXPECT_EQ(w.txtSearch.Text(), "");
        type(w.txtSearch, "DELA\r");
        click(w.cmdSelect);
    });
    host.expectModal<frmRequestFile>([](frmRequestFile& f) {
        ASSERT_EQ(f.grdTable.Rows(), 2);
        click(f.cmdClose);
    });
    EXPECT_EQ(department::PickPatientRequest().outcome, department::PatientResultPick::Cancelled);

    conn().execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE HospNum = 'H000001'");
    host.expectModal<frmRequestMaster>([](frmRequestMaster& w) {
        // Text set without Enter lists nothing, so Select chooses nothing. The close box then
        // gives an empty result code.
        w.txtSearch.setText("H000001");
        click(w.cmdSelect); // nothing listed: nothing chosen
        closeBox(w);
    });
    EXPECT_EQ(department::PickPatientRequest().resultCode, "");
}

TEST_F(frmRequestMasterTest, AFileWithoutRequestsOffersNothingAndItsCloseBoxChoosesNothing)
{
    start(hospital::demo::AdminCode);
    host.expectModal<frmRequestFile>([](frmRequestFile& f) {
        EXPECT_EQ(f.grdTable.Rows(), 1);
        EXPECT_FALSE(f.cmdSelect.Enabled());
        closeBox(f);
    });
    // An unknown patient's file shows only the heading with Select disabled, and its close box
    // returns no value.
    EXPECT_EQ(department::resultPickerWindows().showRequestFile({"H999999", "Nobody"}),
              std::nullopt);
}

TEST_F(frmRequestMasterTest, TheResultPickerShowsTheMasterListWithItsSearchText)
{
    start(hospital::demo::AdminCode);
    // Stubbed to return no choice, so only the master list is scripted here.
    department::resultPickerWindows().showResultsFile = [](const department::ResultsFileRequest&) {
        return std::optional<QString>();
    };
    host.expectModal<frmRequestMaster>([](frmRequestMaster& w) {
        EXPECT_EQ(w.txtSearch.Text(), "CASTRO");
        click(w.cmdClose);
    });
    // The picker opens the master list with its search text, and closing the list cancels the
    // pick.
    EXPECT_EQ(department::PickPatientResult("CASTRO").outcome,
              department::PatientResultPick::Cancelled);
}

} // namespace
