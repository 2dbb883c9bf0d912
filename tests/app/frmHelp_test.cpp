/*
 * Tests of the help window: the tab it opens on, the keys that close it, the captions of its
 * shortcut lists, and when it takes colours from the stored scheme. Each test gets its window from
 * the fixture's form<frmHelp>(), which starts with nothing left over from another test.
 */
#include <app/frmHelp.h>
#include <department/RadioSetup.h>
#include <platform/settings/Settings.h>
#include <shared/ColorScheme.h>
#include <support/ui/Drive.h>
#include <support/program/WindowFixture.h>
#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::tests;
using app::frmHelp;

namespace {

// A help window with nothing program-wide carried over from another test (set-up record,
// settings store).
class HelpWindowTest : public shared::tests::WindowFixture {};

TEST_F(HelpWindowTest, OpensOnTheTabAskedAndEscapeClosesItFromEither)
{
    // Tab 1 comes first and then tab 0, so the window is shown twice in one test; each pass asks
    // form<frmHelp>() again after the previous pass unloaded it.
    for (int tab : {1, 0}) {
        frmHelp& w = form<frmHelp>();
        w.SSTab1.setTab(tab);
        // The callback runs while Show(vbModal) blocks, so it has to be queued before the Show
        // call below.
        host.expectModal<frmHelp>([tab](frmHelp& help) {
            EXPECT_EQ(help.SSTab1.Tab(), tab);
            EXPECT_EQ(help.SSTab1.TabCaption(0), "Main Screen");
            EXPECT_EQ(help.SSTab1.TabCaption(1), "Result Entry/Retrieval");
            EXPECT_EQ(help.Label6.Caption(), "Result Entry");
            pressKey(help, vbKeyF5);
            EXPECT_TRUE(help.isLoaded()) << "other keys do nothing";
            // Escape is sent to the tab control, not the form, so closing also works when a child
            // control has focus.
            pressKey(help.SSTab1, vbKeyEscape);
            EXPECT_FALSE(help.isLoaded());
        });
        w.Show(vbModal);
    }
}

TEST_F(HelpWindowTest, TheListsReadAsDesigned)
{
    frmHelp& w = form<frmHelp>();
    // There are 24 entries, indices 0 to 23; the sampled rows cover both ends, and index 12
    // repeats the row of index 0.
    EXPECT_EQ(w.lblKey.Count(), 24);
    struct Row {
        int index;
        const char* key;
        const char* description;
    };
    const Row rows[] = {
        {0, "F1", "View Shortcut Keys"},        {2, "F3", "CSS Request Entry"},
        {11, "Ctrl + L", "Patient's Ledger"},   {12, "F1", "View Shortcut Keys"},
        {21, "F11", "To Enlarge Result Entry"}, {23, "Ctrl + V", "Result Verification"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(w.lblKey(r.index).Caption(), r.key);
        EXPECT_EQ(w.lblEquals(r.index).Caption(), "=");
        EXPECT_EQ(w.lblDescription(r.index).Caption(), r.description);
    }
}

TEST_F(HelpWindowTest, TheColourSchemeIsTakenOnlyWhenSwitchedOn)
{
    frmHelp& designed = form<frmHelp>();
    designed.Load();
    EXPECT_EQ(designed.BackColor(), 0xC0FFFFu);
    EXPECT_EQ(designed.Shape2.FillColor(), 0x808080u);
    designed.Unload();

    // With the switch on, only the band colour is stored. Shape2 takes 0x00FF00 for its fill and
    // its border, while the back colour falls back to vbButtonFace.
    department::radioSetup().SetupColorScheme = true;
    shared::scheme::saveColor(shared::scheme::BandColor, 0x00FF00);
    frmHelp& painted = form<frmHelp>();
    painted.Load();
    EXPECT_EQ(painted.BackColor(), vbButtonFace) << "nothing stored: the colour window's default";
    EXPECT_EQ(painted.Shape2.FillColor(), 0x00FF00u);
    EXPECT_EQ(painted.Shape2.BorderColor(), 0x00FF00u);
    EXPECT_EQ(painted.Label6.ForeColor(), vbBlack);
}

} // namespace
