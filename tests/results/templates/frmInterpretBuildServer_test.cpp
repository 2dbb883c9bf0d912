#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <shared/LoginSession.h>
#include <support/db/ServerProxy.h>
#include <support/program/ProgramBackendTest.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>
#include <results/templates/frmInterpretBuild.h>

#include <QElapsedTimer>
#include <QThread>

using namespace results::templates;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The interpretation window of an administrator in the X-ray department, on the database server
// reached through a network the test can cut.
class frmInterpretBuildServerTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().Close();
        conn().Open(network.through(databaseInfo()));
        conn().setCommandTimeout(2);
        shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
        department::LoadHospitalInfo(conn());
        department::LoadFeatureSettings();
        department::LoadRevenueList(true);
        department::SelectRevenue("XR");
        shared::tests::makeLookupComponents(conn());
    }
    void TearDown() override
    {
        Forms::reset();
        shared::tests::releaseLookupComponents();
        ProgramBackendTest::TearDown();
    }

    db::tests::ServerProxy network;
};

// A save while the server is away says so plainly (no statement, no error number) and keeps the
// window with what was typed; nothing of it is written. Once the server is back, the same
// window saves.
TEST_P(frmInterpretBuildServerTest, ASaveWhileTheServerIsAwayKeepsTheWindowAndItsText)
{
    frmInterpretBuild& w = form<frmInterpretBuild>();
    w.Show();
    click(w.cmdNew);
    w.txtCode.setText(QString());
    type(w.txtCode, "SK1");
    type(w.txtDescription, "SKULL, NO FRACTURE");
    type(w.txtInterpretation, "Intact vault");

    network.goAway();
    host.expectMsgBox("The database server cannot be reached. Nothing was saved.")
        .icon(MsgIcon::Critical);
    click(w.cmdSave);
    host.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.EntryMode, "NEW");
    EXPECT_EQ(w.txtCode.Text(), "SK1");
    EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "Intact vault");

    network.comeBack();
    // The program looks for the server again a moment after it was found away.
    QThread::msleep(2100);
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretations", "RevenueID = 'XR' AND Code = 'SK1'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Server, frmInterpretBuildServerTest,
                         ::testing::Values(db::BackendKind::Postgres), db::tests::backendName);

} // namespace
