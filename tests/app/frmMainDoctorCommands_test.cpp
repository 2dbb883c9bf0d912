#include "StartupFixture.h"

#include <security/frmChangeTitle.h>
#include <security/frmRadiologist.h>

#include <gtest/gtest.h>

using namespace app::tests;

namespace {

TEST_F(StartupTest, TheDoctorCommandsOpenTheirWindows)
{
    expectAdmin();
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(w.btnDefault.Enabled());
    click(w.cmdMain(2)); // the maintenance panel holds the tagging button
    host.expectModal<security::frmRadiologist>(
        [](security::frmRadiologist& tagging) { click(tagging.cmdCancel); });
    click(w.btnDefault);

    // The title menu is shown only at one site; where the rights enable it, it opens the window.
    EXPECT_TRUE(w.cmbDp.Enabled());
    host.expectModal<security::frmChangeTitle>(
        [](security::frmChangeTitle& title) { title.Unload(); });
    w.cmbDp.Click();
}

} // namespace
