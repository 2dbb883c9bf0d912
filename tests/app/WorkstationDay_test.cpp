// A shared workstation's day in one process: users log in and off, and each log-in works on its
// own connection and state.
#include "StartupFixture.h"

#include <app/frmStandBy.h>
#include <billing/followup/frmReprint.h>
#include <department/SiteRecord.h>
#include <platform/report/Report.h>
#include <reports/frmDateRange.h>
#include <reports/frmReportBrowser.h>
#include <shared/frmReport.h>
#include <worklist/frmStatusPatientList.h>

namespace app::tests {
namespace {

class WorkstationDayTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The program folder as installed: the report templates and the resources beside it.
        const QString resources = QStringLiteral(RIS_RESOURCES_DIR);
        QFile::link(resources + "/Reports", m_folder.filePath("Reports"));
        QFile::link(resources, m_folder.filePath("resources"));
        platform::system::setProgramFolder(m_folder.path());
    }
    void TearDown() override
    {
        platform::system::setProgramFolder(QString());
        StartupTest::TearDown();
    }

    // The Logbook through the report browser and the date-range window, closed once shown.
    void runLogbook(frmMain& w)
    {
        click(w.cmdMain(3));
        auto& browser = form<reports::frmReportBrowser>();
        click(browser.btnMenu1(0));
        host.expectModal<reports::frmDateRange>([](reports::frmDateRange& d) {
            EXPECT_EQ(d.ReportCode, "RADLOGBOOK");
            click(d.cmdOk);
            click(d.cmdCancel);
        });
        host.expectModal<shared::frmReport>([](shared::frmReport& v) {
            EXPECT_GT(v.report()->pageCount(), 0);
            v.Unload();
        });
        click(browser.cmdRadReport(2));
        if (browser.isLoaded())
            click(browser.cmdClose);
    }

    QTemporaryDir m_folder;
};

TEST_F(WorkstationDayTest, TheLogbookRunsAgainAfterALogOff)
{
    expectAdmin();
    frmMain& w = start();
    runLogbook(w);
    expectAdmin();
    click(w.cmdLogOff);
    ASSERT_FALSE(w.ProgramEnded());
    runLogbook(w);
}

// The ways a log-in ends with windows open: a person's "Log Off", another user's log-in at the
// lock window, and the idle log-off. The next user never sees the windows of the last one.
TEST_F(WorkstationDayTest, TheNextUserNeverWorksInTheLastOnesWindows)
{
    const struct {
        const char* road;
        std::function<void(frmMain&)> logOff;
    } roads[] = {
        {"Log Off",
         [this](frmMain& w) {
             expectLogIn(hospital::demo::ClerkCode, "clerk");
             click(w.cmdLogOff);
         }},
        {"Unlock",
         [this](frmMain& w) {
             host.expectModal<frmStandBy>([this](frmStandBy& lock) {
                 expectLogIn(hospital::demo::ClerkCode, "clerk");
                 click(lock.cmdOk);
             });
             click(w.mnuLock);
         }},
        {"idle",
         [this](frmMain& w) {
             department::siteRecord().IdleLockMinutes = "1";
             setIdle(60);
             expectLogIn(hospital::demo::ClerkCode, "clerk");
             tick(w.tmrIdle);
         }},
    };
    bool first = true;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        restart(first);
        first = false;
        frmMain& w = startAsAdmin();
        click(w.cmdMain(0));
        click(w.mnuRequestForm);
        ASSERT_TRUE(form<worklist::frmStatusPatientList>().Visible());
        ASSERT_TRUE(form<billing::followup::frmReprint>().Visible());

        r.logOff(w);

        ASSERT_FALSE(w.ProgramEnded());
        EXPECT_EQ(prog().UserComponent().employeecode, "CLK001");
        EXPECT_FALSE(form<worklist::frmStatusPatientList>().isLoaded());
        EXPECT_FALSE(form<billing::followup::frmReprint>().isLoaded());
        EXPECT_TRUE(host.boxes().isEmpty());
        EXPECT_TRUE(host.runTimeErrors().isEmpty());
        setIdle(0);
    }
}

// The lock window and the idle log-off keep the windows of a user who logs in again himself:
// out of sight while the log-in dialog is up, as he left them afterwards, on the same log-in.
TEST_F(WorkstationDayTest, TheSameUserFindsHisWindowsAsHeLeftThem)
{
    frmMain& w = startAsAdmin();
    const qlonglong row = shared::loginSession().LogSequence;
    components::UserComponent* user = &prog().UserComponent();
    click(w.cmdMain(0));
    auto& worklist = form<worklist::frmStatusPatientList>();
    worklist.txtSearch.setText("Reyes");

    department::siteRecord().IdleLockMinutes = "1";
    setIdle(60);
    host.expectModal<components::frmUserLogin>([this, &worklist](components::frmUserLogin& d) {
        EXPECT_FALSE(worklist.Visible());
        d.txtDatabase.setText(m_path);
        type(d.txtEmployeeCode, "admin");
        pressKey(d, vbKeyTab);
        type(d.txtPassword, "admin");
        pressKey(d, vbKeyReturn);
    });
    tick(w.tmrIdle);
    setIdle(0);

    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(worklist.Visible());
    EXPECT_EQ(worklist.txtSearch.Text(), "Reyes");
    EXPECT_EQ(&prog().UserComponent(), user);
    // His return is a log-in of its own on the record.
    EXPECT_GT(shared::loginSession().LogSequence, row);
    EXPECT_TRUE(w.tmrIdle.Enabled());
    EXPECT_TRUE(host.boxes().isEmpty());
}

} // namespace
} // namespace app::tests
