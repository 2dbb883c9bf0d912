#include "WardWindowFixture.h"

#include <department/WardRequestWindows.h>
#include <platform/runtime/Error.h>
#include <support/ui/ScriptedHost.h>
#include <ward/RequestWindowHooks.h>
#include <ward/frmNursingRequest.h>

using namespace ward;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

// The hand-over from the X-ray section's pending list to the request windows, which are
// recording stand-ins here.
class HandOverWindowTest : public ::ward::testing::WardWindowFixture {
protected:
    void installWindows()
    {
        RequestWindowHooks& hooks = requestWindowHooks();
        hooks.fillInPatientRequest = [this](const HandOver& h) { fill("in", h); };
        hooks.fillOutPatientRequest = [this](const HandOver& h) { fill("out", h); };
        hooks.showInPatientRequest = [this] { show("in"); };
        hooks.showOutPatientRequest = [this] { show("out"); };
    }
    void fill(const QString& window, const HandOver& h)
    {
        if (failFill)
            throw platform::Error(platform::errnum::InvalidProcedureCall, "The window failed.",
                                  "fill");
        events << "fill " + window;
        handed = h;
        revenueAtFill = department::wardHandOver().HandoverRevenueID;
    }
    void show(const QString& window)
    {
        events << "show " + window;
        listLoadedAtShow = form<frmNursingRequest>().isLoaded();
    }
    frmNursingRequest& open()
    {
        shared::mainState().PendingRequestAutoLoad = true;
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

    QStringList events;
    HandOver handed;
    QString revenueAtFill;
    bool listLoadedAtShow = true;
    bool failFill = false;
};

TEST_F(HandOverWindowTest, ADoubleClickHandsAnAdmittedPatientsRequestToTheInPatientWindow)
{
    installWindows();
    department::wardHandOver().HandoverRevenueID = "CT";
    frmNursingRequest& w = open();
    choose(w, "XR000101");
    doubleClick(w.grdRequest);
    EXPECT_EQ(events, QStringList({"fill in", "show in"}));
    EXPECT_EQ(revenueAtFill, "XR");
    EXPECT_EQ(handed.IdNum, "2026000101");
    EXPECT_EQ(handed.ItemID, "XR002");
    EXPECT_EQ(handed.RoomClassID, "A");
    EXPECT_EQ(handed.txtSname, "Dela Cruz");
    // The list closed before the request window showed, and does not come back.
    EXPECT_FALSE(listLoadedAtShow);
    EXPECT_FALSE(w.isLoaded());
    // The hand-over writes nothing: the ward request still waits.
    EXPECT_EQ(recordStatus("XR000101"), "");
}

TEST_F(HandOverWindowTest, ProcessAndEnterHandAnOutPatientsRequestToTheOutPatientWindow)
{
    installWindows();
    frmNursingRequest& w = open();
    choose(w, "XR000103");
    click(w.cmdProcess);
    EXPECT_EQ(events, QStringList({"fill out", "show out"}));
    EXPECT_EQ(handed.HospNum, "H000004");
    EXPECT_EQ(handed.txtRoomNo, "OPD");

    events.clear();
    frmNursingRequest& again = open();
    choose(again, "XR000104");
    pressKey(again.grdRequest, vbKeyReturn);
    EXPECT_EQ(events, QStringList({"fill out", "show out"}));
    EXPECT_EQ(handed.IdNum, "OP000201B");
}

TEST_F(HandOverWindowTest, NothingIsHandedOverWithoutAChosenRequest)
{
    installWindows();
    frmNursingRequest& w = open();
    // The heading row: nothing at all.
    w.grdRequest.setRow(0);
    w.grdRequest.setRowSel(0);
    click(w.cmdProcess);
    // A row the list rests on but nobody chose: no reference number.
    w.grdRequest.setRow(1);
    w.grdRequest.setRowSel(1);
    host.expectMsgBox("Reference number is missing.").icon(MsgIcon::Critical);
    click(w.cmdProcess);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(HandOverWindowTest, AWindowThatIsNotThereIsToldAndNothingChanges)
{
    department::wardHandOver().HandoverRevenueID = "CT";
    frmNursingRequest& w = open();
    choose(w, "XR000101");
    host.expectMsgBox("The in-patient request window is not available.")
        .icon(MsgIcon::Information)
        .title("Raraderizi Vozevuv Uderav");
    doubleClick(w.grdRequest);
    choose(w, "XR000103");
    host.expectMsgBox("The out-patient request window is not available.");
    click(w.cmdProcess);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.lblRequestNum.Caption(), "XR000103");
    EXPECT_EQ(department::wardHandOver().HandoverRevenueID, "CT");
}

TEST_F(HandOverWindowTest, AFailingFillIsToldAndTheListStaysOpen)
{
    installWindows();
    failFill = true;
    frmNursingRequest& w = open();
    choose(w, "XR000101");
    host.expectMsgBox("The window failed.");
    doubleClick(w.grdRequest);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(HandOverWindowTest, WithoutAStatedReasonTheMessagePanelHoldsTheListUntilOk)
{
    installWindows();
    department::featureSwitches().FeatureRequireChiefComplaint = true;
    frmNursingRequest& w = open();
    choose(w, "XR000104");
    click(w.cmdProcess);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(w.fraMsg.Visible());
    EXPECT_EQ(w.ActiveControl(), &w.cmdOk);
    EXPECT_FALSE(w.grdRequest.Enabled());
    EXPECT_FALSE(w.cmdProcess.Enabled());
    EXPECT_FALSE(w.cmdCancelRequest.Enabled());
    click(w.cmdOk);
    EXPECT_FALSE(w.fraMsg.Visible());
    EXPECT_TRUE(w.grdRequest.Enabled());
    EXPECT_TRUE(w.cmdProcess.Enabled());
    EXPECT_TRUE(w.cmdCancelRequest.Enabled());
    // A request with a reason goes through.
    choose(w, "XR000103");
    click(w.cmdProcess);
    EXPECT_EQ(events, QStringList({"fill out", "show out"}));
}

TEST_F(HandOverWindowTest, TheCashBasisCheckStopsTheHandOverOfARestrictedItem)
{
    installWindows();
    department::featureSwitches().FeatureCashBasisCheck = "1";
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = 0");
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Unrestricted = '0'");
    frmNursingRequest& w = open();
    choose(w, "XR000101");
    host.expectMsgBox("Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please "
                      "proceed to Cash Assessment entry. ")
        .icon(MsgIcon::Exclamation)
        .title("Raraderizi Vozevuv Uderav");
    doubleClick(w.grdRequest);
    // Nothing was written into any window, and the list stays.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(HandOverWindowTest, ACreditMemoIsHandedOverByADoubleClickThoughProcessIsOff)
{
    installWindows();
    frmNursingRequest& w = open();
    choose(w, "XR000102");
    EXPECT_FALSE(w.cmdProcess.Enabled());
    doubleClick(w.grdRequest);
    EXPECT_EQ(events, QStringList({"fill in", "show in"}));
    EXPECT_EQ(handed.ItemID, "00");
}

} // namespace
