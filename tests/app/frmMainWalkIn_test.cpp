/*
 * Opens the walk-in master file from the maintenance panel as administrator, searches for "t" and
 * checks the first row found before closing the window.
 */
#include "StartupFixture.h"

#include <patients/frmWalkInUpdate.h>

#include <gtest/gtest.h>

using namespace app::tests;

namespace {

class MainWalkInTest : public StartupTest {};

TEST_F(MainWalkInTest, TheWalkInMasterFileCommandOpensItsWindow)
{
    expectAdmin();
    frmMain& w = start();
    // Calls the click handler directly with the panel index instead of clicking the button.
    w.cmdMain_Click(2); // the maintenance panel
    ASSERT_TRUE(w.cmdWalkInUpdate.Enabled());
    host.expectModal<patients::frmWalkInUpdate>([](patients::frmWalkInUpdate& u) {
        EXPECT_EQ(u.Caption(), "Walk-In Master File");
        type(u.txtSearch, "t");
        pressKey(u.txtSearch, vbKeyReturn);
        // After the search for "t", row 1, column 1 of the grid holds W1.
        EXPECT_EQ(u.grdTable.TextMatrix(1, 1), "W1");
        click(u.cmdClose);
    });
    click(w.cmdWalkInUpdate);
}

} // namespace
