#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <shared/LoginSession.h>
#include <support/db/DbTest.h>
#include <support/db/ServerProxy.h>
#include <support/program/ProgramBackendTest.h>
#include <support/ui/Drive.h>
#include <worklist/frmStatusPatientList.h>

#include <QElapsedTimer>
#include <QThread>

using namespace worklist;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The worklist on the database server reached through a network the test can cut.
class WorklistServerAway : public shared::tests::ProgramBackendTest {
protected:
    void TearDown() override
    {
        Forms::reset();
        ProgramBackendTest::TearDown();
    }
    db::tests::ServerProxy network;
};

// The worklist's check for new ward requests runs every second: while the server is away it
// says nothing, and once the server is back it finds what came in meanwhile.
TEST_P(WorklistServerAway, ThePendingCheckSaysNothingWhileTheServerIsAwayAndResumesWhenBack)
{
    conn().Close();
    conn().Open(network.through(databaseInfo()));
    conn().setCommandTimeout(1);
    shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
    department::LoadHospitalInfo(conn());
    department::LoadFeatureSettings();
    department::LoadRevenueList(true);
    department::SelectRevenue("XR");
    db::Connection ward;
    ward.setCatalog(conn().catalog());
    ward.Open(databaseInfo());
    ward.execute("DELETE FROM STATION..tbNurseCommunicationFile");

    frmStatusPatientList& w = form<frmStatusPatientList>();
    w.Show();
    tick(w.Timer1);
    EXPECT_FALSE(w.cmdResultEntryPR.Visible());

    network.goAway();
    for (int i = 0; i < 4; ++i)
        tick(w.Timer1);
    EXPECT_TRUE(host.runTimeErrors().isEmpty());
    EXPECT_TRUE(host.boxes().isEmpty());
    EXPECT_FALSE(w.cmdResultEntryPR.Visible());
    ward.execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                 "RevenueID, RecordStatus) VALUES ('2026000101', 'XR002', 'W0001', 'XR', '')");

    network.comeBack();
    QElapsedTimer waited;
    waited.start();
    while (!w.cmdResultEntryPR.Visible() && waited.elapsed() < 15000) {
        QThread::msleep(250);
        tick(w.Timer1);
    }
    EXPECT_TRUE(w.cmdResultEntryPR.Visible());
    EXPECT_TRUE(host.runTimeErrors().isEmpty());
}

// "Select" while the server is away opens nothing and says so in the words a save uses, never
// as a run-time error.
TEST_P(WorklistServerAway, AClaimTheServerCannotAnswerIsToldAsASaveIs)
{
    conn().Close();
    conn().Open(network.through(databaseInfo()));
    conn().setCommandTimeout(1);
    shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
    department::LoadHospitalInfo(conn());
    department::LoadFeatureSettings();
    department::LoadRevenueList(true);
    department::SelectRevenue("XR");
    department::resultEntrySlots().showResultEntry = [](const department::ResultEntryProperties&) {
        ADD_FAILURE() << "a result window opened";
    };
    frmStatusPatientList& w = form<frmStatusPatientList>();
    w.Show();
    ASSERT_GT(w.grdRequest.Rows(), 1);
    w.grdRequest.setRow(1);
    w.grdRequest.setRowSel(1);
    network.goAway();
    host.expectMsgBox("The database server cannot be reached. Nothing was saved.")
        .icon(MsgIcon::Critical);
    click(w.cmdSelectPatient);
    EXPECT_TRUE(host.runTimeErrors().isEmpty());
    network.comeBack();
}

INSTANTIATE_TEST_SUITE_P(Server, WorklistServerAway, ::testing::Values(db::BackendKind::Postgres),
                         db::tests::backendName);

} // namespace
