#include "StartupFixture.h"

#include <reports/frmReportBrowser.h>

#include <platform/ui/ControlMap.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace app::tests;

namespace {

// The windows the command map may name.
const QStringList kWindows = {"frmMain", "frmReportBrowser", "frmSpellCheckWord"};

TEST_F(StartupTest, EveryKeyOfTheCommandMapNamesAControlOfItsWindow)
{
    // Every switch that decides whether a key is written at all is set so that it is: manual
    // posting on (right 43's caption), the professional-fee feature off (its menus hidden), the
    // tools features given. The administrator holds every right, on a workstation without an
    // access row (charging and result entry allowed).
    setFeature(6, "1");
    setFeature(39, "0");
    for (int id : {40, 41, 42})
        setFeature(id, "1");
    expectAdmin();
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());

    const department::CommandMap& map = department::commands();
    for (const QString& key : map.keys()) {
        const QString window = key.section('.', 0, 0);
        EXPECT_TRUE(kWindows.contains(window))
            << key.toStdString() << " names a window the program does not have";
    }
    // Keys of each writer: the rights (with the manual-posting caption), the feature switches,
    // the section options.
    for (const char* key : {"frmMain.cmdMain(0)", "frmMain.Label1(11)", "frmMain.mnuTat",
                            "frmMain.DoctorPF", "frmMain.mnuTools", "frmMain.cmdPendingReq",
                            "frmReportBrowser.btnMenu1(4)", "frmSpellCheckWord.cmdAdd"})
        EXPECT_TRUE(map.contains(key)) << key << ": the start-up did not write the whole map";
    EXPECT_EQ(platform::ui::unknownControls(w, "frmMain", map), QStringList{});
    EXPECT_EQ(
        platform::ui::unknownControls(form<reports::frmReportBrowser>(), "frmReportBrowser", map),
        QStringList{});

    // A fresh main window, never loaded, has the same names.
    Forms::reset();
    EXPECT_EQ(platform::ui::unknownControls(form<frmMain>(), "frmMain", map), QStringList{});
    EXPECT_FALSE(form<frmMain>().isLoaded());
}

TEST_F(StartupTest, TheHiddenControlsTheRightsSwitchStayHidden)
{
    expectAdmin();
    frmMain& w = start();
    for (Control* c : QList<Control*>{&w.btnRequestStatus, &w.cmdAppointment}) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_TRUE(c->Enabled());
        EXPECT_FALSE(c->Visible());
    }
    // "Prepaid Requests" shows for the users who have its right.
    EXPECT_TRUE(w.cmdPrepaid.Enabled());
    EXPECT_TRUE(w.cmdPrepaid.Visible());
    // The turnaround-time targets are reached only from their menu item: it shows.
    EXPECT_TRUE(w.mnuTat.Enabled());
    EXPECT_TRUE(w.mnuTat.Visible());
}

TEST_F(StartupTest, TheInpatientCensusIsShownWithinItsPanelAndFollowsRight23)
{
    const struct {
        const char* code;
        const char* password;
        bool enabled;
    } users[] = {{"ADMIN", "admin", true}, {"RAD001", "radio", false}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.code);
        expectLogIn(u.code, u.password);
        frmMain& w = start();
        EXPECT_TRUE(w.cmdCensus.Visible());
        EXPECT_EQ(w.cmdCensus.Enabled(), u.enabled);
        EXPECT_LE(w.cmdCensus.Top() + w.cmdCensus.Height(), w.pctOtherOptions.Height());
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AMisspeltKeyFailsWhenTheMainWindowAppliesTheMap)
{
    expectAdmin();
    frmMain& w = start();
    department::setVisible(department::commands(), "frmMain.cmdPendingReqs", true);
    EXPECT_NONFATAL_FAILURE(w.ApplyCommandMap(), "no control named \"cmdPendingReqs\"");
    EXPECT_EQ(platform::ui::unknownControls(w, "frmMain", department::commands()),
              QStringList{"frmMain.cmdPendingReqs"});
    department::commands().remove("frmMain.cmdPendingReqs");
}

} // namespace
