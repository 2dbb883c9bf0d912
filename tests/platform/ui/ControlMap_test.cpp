/*
 * Checks how a control map of "window.control" or "window.array(index)" keys changes a window's
 * controls, and how names are looked up. frmCommands registers its findable controls with
 * nameControls, and Form_Load counts loads. The tests check four things: that applyControlMap
 * changes only the fields an entry gives and skips other windows' keys, that a bad name is both
 * listed by unknownControls and reported as a nonfatal failure while the rest of the map still
 * applies, and that lookups neither load the window nor miss elements loaded later.
 */
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/ControlMap.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/Timer.h>
#include <support/ui/WindowTest.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmCommands : public ui::Form {
public:
    frmCommands()
    {
        cmdTab.add(0, this, "&Results", {120, 120, 1155, 375});
        cmdTab.add(1, this, "Re&quest", {1320, 120, 1155, 375});
        // Only these names can be found; cmdUnnamed is left out on purpose, so any lookup of it
        // fails.
        nameControls({RIS_NAMED(cmdSave), RIS_NAMED(lblTitle), RIS_NAMED(cmdTab),
                      RIS_NAMED(tmrIdle), RIS_NAMED(mnuFile), RIS_NAMED(mnuPrint)});
    }
    // Counts Form_Load calls so a test can show that lookups leave the window unloaded.
    int loads = 0;

    ui::CommandButton cmdSave{this, "&Save", {120, 600, 1215, 375}};
    ui::CommandButton cmdUnnamed{this, "&Other", {1440, 600, 1215, 375}};
    ui::Label lblTitle{this, "Title", {120, 1080, 2000, 255}};
    ui::ControlArray<ui::CommandButton> cmdTab{this};
    ui::Timer tmrIdle{this, 1000, false};
    ui::Menu mnuFile{this, "&File"};
    ui::Menu mnuPrint{&mnuFile, "&Print"};

protected:
    void Form_Load() override { ++loads; }
};

class ControlMapTest : public WindowTest {};

TEST_F(ControlMapTest, TheMapOfAWindowSetsWhatEachEntrySays)
{
    frmCommands& w = form<frmCommands>();
    // Only the fields an entry sets are changed, so cmdSave keeps its visibility and caption,
    // while an explicit empty Caption does clear cmdTab(1)'s caption.
    const ControlMap map = {
        {"frmCommands.cmdSave", {.Enabled = false}},
        {"frmCommands.lblTitle", {.Visible = false, .Caption = "Manual Posting"}},
        {"frmCommands.cmdTab(1)", {.Enabled = false, .Caption = ""}},
        {"frmCommands.mnuPrint", {.Enabled = false, .Caption = "Print &Again"}},
        {"frmCommands.mnuFile", {.Visible = false}},
        // Other windows' entries are theirs, even where a name is the same.
        {"frmOther.cmdSave", {.Visible = false}},
        {"frmOther.cmdMissing", {.Visible = false}},
    };
    // The window name selects which entries apply, so the frmOther keys, missing control included,
    // are neither applied nor reported.
    applyControlMap(w, "frmCommands", map);

    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_TRUE(w.cmdSave.Visible());
    EXPECT_EQ(w.cmdSave.Caption(), "&Save");
    EXPECT_FALSE(w.lblTitle.Visible());
    EXPECT_EQ(w.lblTitle.Caption(), "Manual Posting");
    EXPECT_TRUE(w.cmdTab(0).Enabled());
    EXPECT_EQ(w.cmdTab(0).Caption(), "&Results");
    EXPECT_FALSE(w.cmdTab(1).Enabled());
    EXPECT_EQ(w.cmdTab(1).Caption(), "");
    EXPECT_FALSE(w.mnuPrint.Enabled());
    EXPECT_EQ(w.mnuPrint.Caption(), "Print &Again");
    EXPECT_FALSE(w.mnuFile.Visible());
    EXPECT_TRUE(unknownControls(w, "frmCommands", map).isEmpty());
}

TEST_F(ControlMapTest, ANameTheWindowDoesNotHaveIsAProgrammingError)
{
    frmCommands& w = form<frmCommands>();
    // The cases cover a misspelling, an index past the loaded elements, an array with no index, an
    // index on a plain control, an index on a menu, an unregistered control, and a field the
    // control lacks.
    const struct {
        const char* key;
        ControlState state;
        const char* problem;
    } kCases[] = {
        {"frmCommands.cmdSav", {.Enabled = false}, "no control named \"cmdSav\""},
        {"frmCommands.cmdTab(2)", {.Enabled = false}, "no control named \"cmdTab(2)\""},
        {"frmCommands.cmdTab", {.Enabled = false}, "no control named \"cmdTab\""},
        {"frmCommands.cmdSave(0)", {.Enabled = false}, "no control named \"cmdSave(0)\""},
        {"frmCommands.mnuPrint(1)", {.Enabled = false}, "no control named \"mnuPrint(1)\""},
        // Named nowhere: only what the window names can be found.
        {"frmCommands.cmdUnnamed", {.Enabled = false}, "no control named \"cmdUnnamed\""},
        {"frmCommands.tmrIdle", {.Caption = "Idle"}, "\"tmrIdle\" has no Caption"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.key);
        // Each bad key is paired with a valid cmdSave entry, and cmdSave is re-enabled before each
        // apply, so the last check shows the rest of the map still took effect.
        const ControlMap map = {{c.key, c.state}, {"frmCommands.cmdSave", {.Enabled = false}}};
        EXPECT_EQ(unknownControls(w, "frmCommands", map), QStringList{c.key});
        w.cmdSave.setEnabled(true);
        EXPECT_NONFATAL_FAILURE(applyControlMap(w, "frmCommands", map), c.problem);
        EXPECT_FALSE(w.cmdSave.Enabled()) << "the rest of the map is applied";
    }
}

TEST_F(ControlMapTest, FindingByNameDoesNotLoadTheWindowAndFindsElementsLoadedLater)
{
    frmCommands& w = form<frmCommands>();
    const ControlMap misspelt = {{"frmCommands.cmdSav", {.Enabled = false}}};
    EXPECT_EQ(findNamed(w, "cmdSave").control, &w.cmdSave);
    EXPECT_EQ(findNamed(w, "mnuPrint").menu, &w.mnuPrint);
    // The result converts to bool, so an unloaded element such as cmdTab(5) reads as false.
    EXPECT_TRUE(findNamed(w, "cmdTab(1)"));
    EXPECT_FALSE(findNamed(w, "cmdTab(5)"));
    EXPECT_EQ(unknownControls(w, "frmCommands", misspelt), QStringList{"frmCommands.cmdSav"});
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.loads, 0);

    // An element loaded at run time is found without registering it again, and its Name is the
    // array's name.
    w.cmdTab.Load(5);
    EXPECT_EQ(findNamed(w, "cmdTab(5)").control, &w.cmdTab(5));
    EXPECT_EQ(w.cmdTab(5).Name(), "cmdTab");
    EXPECT_EQ(w.cmdTab(5).Index(), 5);
}

} // namespace
