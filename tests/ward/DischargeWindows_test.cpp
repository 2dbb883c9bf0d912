/*
 * Drives the discharge notice list and the clearance window through the ward window fixture. A
 * test opens a window and works it with clicks, typing and key presses. The scripted host answers
 * the message boxes and modal windows that the test announced beforehand. Results are checked in
 * the clearance table, the user update log and the activity log. The selected department decides
 * whether the one demo notice can be cleared: X-ray work is done, while nuclear medicine still has
 * a scan waiting.
 */
#include "WardWindowFixture.h"

#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <platform/report/Report.h>
#include <security/ActingUser.h>
#include <shared/frmReport.h>
#include <support/report/OutputFiles.h>
#include <support/ui/ScriptedHost.h>
#include <support/program/PrintDialogScript.h>
#include <ward/frmClearPatient.h>
#include <ward/frmDischargeNotice.h>

using namespace ward;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's discharge notice: the ICU patient Ramos (2026000102), whose X-ray requests are done
// and whose thyroid scan waits in nuclear medicine.
class DischargeWindowsTest : public ::ward::tests::WardWindowFixture {
protected:
    frmDischargeNotice& openNotices()
    {
        frmDischargeNotice& w = form<frmDischargeNotice>();
        w.Show();
        return w;
    }
    frmClearPatient& openClearance(const QString& idNum)
    {
        frmClearPatient& w = form<frmClearPatient>();
        // The admission number is set before Show, the order each test keeps.
        w.IdNum = idNum;
        w.Show();
        return w;
    }
    int clearances(const QString& where = "1 = 1")
    {
        // Counts clearance rows that match an SQL condition; the default condition matches every
        // row.
        return count("DEDUVUROZ..tbRadioDischargeClearance", where);
    }
};

TEST_F(DischargeWindowsTest, TheNoticesOfTheDepartmentWithTheirClearance)
{
    frmDischargeNotice& w = openNotices();
    ASSERT_EQ(w.lvwRequest.itemCount(), 1);
    // Header indexes include the name column, while SubItems(1) is the column after it, so
    // SubItems(2) sits under header 3, "Adm. #".
    EXPECT_EQ(w.lvwRequest.columnHeaderText(1), "Patient");
    EXPECT_EQ(w.lvwRequest.columnHeaderText(3), "Adm. #");
    EXPECT_EQ(w.lvwRequest.columnHeaderText(5), "Notice Time");
    EXPECT_EQ(w.lvwRequest.columnHeaderWidth(5), 2100);
    ListItem& ramos = w.lvwRequest.ListItems(1);
    EXPECT_EQ(ramos.Text(), "Ramos, Elena Torres");
    EXPECT_EQ(ramos.SubItems(1), "ICU1");
    EXPECT_EQ(ramos.SubItems(2), "2026000102");
    EXPECT_EQ(ramos.SubItems(3), "NUR001");
    EXPECT_FALSE(ramos.SubItems(4).isEmpty());
    // The "open" icon marks a notice that has no clearance yet.
    EXPECT_EQ(ramos.SmallIcon(), "open");

    // Choosing nothing does nothing; Close reports nothing.
    click(w.cmdSelect);
    EXPECT_TRUE(w.isLoaded());
    click(w.cmdClose);
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.IdNum(), "");

    // A cleared patient shows so and may be chosen again.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioDischargeClearance (IdNum, RevenueID, "
                   "ClearDate) VALUES ('2026000102', 'XR', ?)",
                   {QDateTime(QDate(2026, 12, 12), QTime(8, 0))});
    frmDischargeNotice& again = openNotices();
    EXPECT_EQ(again.lvwRequest.ListItems(1).SmallIcon(), "clear");
    again.lvwRequest.setSelectedItem(&again.lvwRequest.ListItems(1));
    click(again.cmdSelect);
    EXPECT_TRUE(again.Valid());
    EXPECT_EQ(again.IdNum(), "2026000102");
    EXPECT_FALSE(again.isLoaded());
}

TEST_F(DischargeWindowsTest, APatientWithSomethingPendingIsRefused)
{
    // Under nuclear medicine the waiting scan counts as pending, so Select shows the refusal.
    // IdNum is filled, but Valid stays false and the window stays open.
    department::SelectRevenue("NU");
    frmDischargeNotice& w = openNotices();
    ASSERT_EQ(w.lvwRequest.itemCount(), 1);
    w.lvwRequest.setSelectedItem(&w.lvwRequest.ListItems(1));
    host.expectMsgBox("Sorry, but you cannot clear patient with pending requests.\r\n"
                      "Please process the request/s first.")
        .icon(MsgIcon::Information)
        .title("With Pending");
    click(w.cmdSelect);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.IdNum(), "2026000102");
    // The close box after a refusal: still no valid choice.
    closeBox(w);
    EXPECT_FALSE(w.Valid());
}

TEST_F(DischargeWindowsTest, AWaitingWardRequestIsPendingToo)
{
    // A ward line with a blank RecordStatus for X-ray is enough on its own to refuse the X-ray
    // clearance.
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID, RecordStatus) VALUES ('2026000102', 'XR001', 'XR000199', 'XR', '')");
    frmDischargeNotice& w = openNotices();
    w.lvwRequest.setSelectedItem(&w.lvwRequest.ListItems(1));
    host.expectMsgBox("Sorry, but you cannot clear patient with pending requests.\r\n"
                      "Please process the request/s first.");
    click(w.cmdSelect);
    EXPECT_FALSE(w.Valid());
}

TEST_F(DischargeWindowsTest, ClearingAPatientStoresWhoClearedHimAndTheRemarks)
{
    frmClearPatient& w = openClearance("2026000102");
    // The caption names the selected department, and the clear-date field shows "For clearing"
    // until a clearance is stored.
    EXPECT_EQ(w.Caption(), "Charges under XRAY department.");
    EXPECT_EQ(w.txtSname.Text(), "Ramos");
    EXPECT_EQ(w.txtFname.Text(), "Elena");
    EXPECT_EQ(w.txtHospNo.Text(), "H000002");
    EXPECT_EQ(w.txtAdmNo.Text(), "2026000102");
    EXPECT_EQ(w.txtRoomNo.Text(), "ICU1");
    EXPECT_EQ(w.txtDoctor.Text(), "Celia Go Aquino");
    EXPECT_EQ(w.txtDischargeNurse.Text(), "NUR001");
    EXPECT_EQ(w.txtRemarks.Text(), "May go home; follow up in two weeks");
    EXPECT_FALSE(w.txtNoticeDate.Text().isEmpty());
    EXPECT_EQ(w.txtClearDate.Text(), "For clearing");
    EXPECT_EQ(w.txtClearedBy.Text(), "(CLK001) Pedro Ramos Santos");
    EXPECT_TRUE(w.cmdSave.Enabled());
    EXPECT_EQ(w.cmdIgnore.Caption(), "&Ignore");

    // The apostrophe is typed as given but stored as a backquote, as the clearance query below
    // shows.
    type(w.txtClearRemarks, "Son's car waits");
    host.expectMsgBox("Patient has been cleared for discharge.").icon(MsgIcon::Information);
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(clearances("IdNum = '2026000102' AND RevenueID = 'XR' AND ClearedBy = 'CLK001' "
                         "AND ClearRemarks = 'Son`s car waits'"),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'CLK001' AND Module = 'XRAY' AND "
                    "Action = 'SAVE CLEARANCE OF PATIENT; IDNUM:2026000102'"),
              1);
    // Opening the window, saving and unloading are each logged, in that order.
    EXPECT_EQ(activityLog(), "Open Clear Patient Form; Click Save discharge clearance of "
                             "H000002; Exit Clear Patient Form; ");

    // Shown again: the stored clearance, read-only.
    frmClearPatient& cleared = openClearance("2026000102");
    // Opened again, the window shows the stored clearance: the clerk's code alone, the apostrophe
    // back in the remarks, the remarks locked, Save disabled and Ignore relabelled Close.
    EXPECT_NE(cleared.txtClearDate.Text(), "For clearing");
    EXPECT_EQ(cleared.txtClearedBy.Text(), "CLK001");
    EXPECT_EQ(cleared.txtClearRemarks.Text(), "Son's car waits");
    EXPECT_TRUE(cleared.txtClearRemarks.Locked());
    EXPECT_FALSE(cleared.cmdSave.Enabled());
    EXPECT_EQ(cleared.cmdIgnore.Caption(), "&Close");
    click(cleared.cmdIgnore);
    EXPECT_FALSE(cleared.isLoaded());
    // After the second opening, two exits follow it in the log.
    EXPECT_TRUE(activityLog().endsWith(
        "Open Clear Patient Form; Exit Clear Patient Form; Exit Clear Patient Form; "));
}

TEST_F(DischargeWindowsTest, APatientWithPendingRequestsIsNotCleared)
{
    // Under nuclear medicine, Save is refused while the window stays open, and neither a clearance
    // nor a log row is written.
    department::SelectRevenue("NU");
    frmClearPatient& w = openClearance("2026000102");
    EXPECT_EQ(w.Caption(), "Charges under NUCLEAR department.");
    host.expectMsgBox("The patient still have pending requests. Please process the requests "
                      "before clearing the patient for discharge.")
        .icon(MsgIcon::Information);
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(clearances(), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE CLEARANCE%'"), 0);
}

TEST_F(DischargeWindowsTest, WithTheActingUsersLogInTheConfirmedEmployeeClears)
{
    // With SetupLoginID on and a second-login component attached to the acting user, Save first
    // asks for a log-in in a modal window.
    department::radioSetup().SetupLoginID = true;
    components::SecondLoginComponent second;
    security::actingUser().SecondLogin = &second;
    frmClearPatient& w = openClearance("2026000102");
    // A refused log-in stores nothing.
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdSave);
    EXPECT_EQ(clearances(), 0);

    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& login) {
        type(login.txtEmployeeCode, "RAD001");
        pressKey(login, vbKeyTab);
        type(login.txtPassword, "radio");
        pressKey(login, vbKeyReturn);
    });
    host.expectMsgBox("Patient has been cleared for discharge.");
    click(w.cmdSave);
    // The clearance and the log row carry the confirmed employee, RAD001, rather than the
    // logged-in clerk.
    EXPECT_EQ(clearances("ClearedBy = 'RAD001'"), 1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'RAD001' AND Action LIKE 'SAVE CLEARANCE%'"),
              1);
    // The component is a local of this test, so the acting user's pointer is cleared before the
    // component goes.
    security::actingUser().SecondLogin = nullptr;
}

TEST_F(DischargeWindowsTest, WithoutANoticeTheFieldsStayEmptyAndNothingIsCleared)
{
    // This admission has no notice, so the fields stay empty. Save stays enabled and answers with
    // a message instead of storing a clearance.
    frmClearPatient& w = openClearance("2026000101");
    EXPECT_EQ(w.txtAdmNo.Text(), "");
    EXPECT_EQ(w.txtClearDate.Text(), "");
    EXPECT_TRUE(w.cmdSave.Enabled());
    host.expectMsgBox("There is no discharge notice of this patient to clear.");
    click(w.cmdSave);
    EXPECT_EQ(clearances(), 0);
}

TEST_F(DischargeWindowsTest, ViewChargesShowsThePatientsLedger)
{
    frmClearPatient& w = openClearance("2026000102");
    // The report viewer runs as a modal window. Its script checks the 14 parameters, among them
    // "I", the admission number and the patient's name at index 5. It then prints through the
    // expected print dialog and closes.
    host.expectModal<shared::frmReport>([this](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Patient Ledger");
        const auto& report = *viewer.report();
        ASSERT_EQ(report.parameterCount(), 14);
        EXPECT_EQ(report.parameterValue(0).toString(), "I");
        EXPECT_EQ(report.parameterValue(1).toString(), "2026000102");
        EXPECT_EQ(report.parameterValue(5).toString(), "Ramos, Elena Torres");
        shared::tests::expectPrintDialog(host);
        click(viewer.cmdPrint);
        click(viewer.cmdClose);
    });
    click(w.cmdView);
    // The printed PDF's text must contain each listed piece, and a failure prints the whole page
    // text.
    const QString page = platform::report::tests::pdfText(printed());
    for (const char* text :
         {"PATIENT LEDGER", "Ramos, Elena Torres", "HMO-0007", "CHEST PA", "Total charges"})
        EXPECT_TRUE(page.contains(text)) << text << "\n" << page.toStdString();
}

} // namespace
