/*
 * Checks control arrays, elements loaded at run time, menus and timers on one window. frmArrays
 * builds every control in its constructor, and each handler appends a line to log. ArraysTest
 * shows the window and then clears log, so each expected list holds only the events the test
 * itself causes. The tests check three things: that array events carry the element's index, that
 * Unload drops run-time elements and resets menus, and that timers tick only while enabled.
 */
#include <platform/runtime/Error.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>
#include <support/ui/WindowTest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmArrays : public ui::Form {
public:
    frmArrays();
    QStringList log;

    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::ControlArray<ui::TextBox> txtEmailAdd{this};
    ui::ControlArray<ui::Label> lblPage{this};
    // tmrIdle runs from the start, while the false argument leaves tmrStartSpell stopped until
    // setEnabled(true); TimersTickOnlyWhileRunning relies on both.
    ui::Timer tmrIdle{this, 1000};
    ui::Timer tmrStartSpell{this, 200, false};
    ui::Menu mnuMenu{this, "Kontext"};
    ui::Menu mnuMode{&mnuMenu, "&Inches"};
    ui::Menu mnuHidden{&mnuMenu, "&Centimetres"};
    ui::Menu mnuHelp{this, "Doctor Title"}; // top-level, no items
};

frmArrays::frmArrays()
{
    // Indexes run 1 to 3, so LBound is 1 and index 0 does not exist; the tops come out as 300, 600
    // and 900.
    for (int i = 1; i <= 3; ++i)
        optDepartment.add(i, this, QStringLiteral("Dept %1").arg(i), {120, 300 * i, 1500, 255});
    optDepartment.Click = [this](int Index) {
        log << QStringLiteral("optDepartment_Click %1").arg(Index);
    };
    txtEmailAdd.add(0, this, {2000, 120, 2000, 315});
    txtEmailAdd.add(1, this, {2000, 540, 2000, 315});
    // Setting KeyAscii to 0 drops the key, so typing "a,b" into element 1 leaves "ab" and raises
    // Change twice, once per kept character; element 0 keeps commas.
    txtEmailAdd.KeyPress = [this](int Index, int& KeyAscii) {
        if (Index == 1 && KeyAscii == ',')
            KeyAscii = 0;
    };
    txtEmailAdd.Change = [this](int Index) {
        log << QStringLiteral("txtEmailAdd_Change %1").arg(Index);
    };
    lblPage.add(0, this, "Page 1", {4200, 120, 1000, 255});
    // The tag set here on element 0 is what Load copies into new elements.
    lblPage(0).setTag("first");
    tmrIdle.Tick = [this] { log << "tmrIdle_Timer"; };
    tmrStartSpell.Tick = [this] {
        tmrStartSpell.setEnabled(false); // one-shot
        log << "tmrStartSpell_Timer";
    };
    // mnuMenu is hidden so it appears only as a popup, and choosing the hidden mnuHidden from it
    // fails with "cannot choose".
    mnuMenu.setVisible(false);
    mnuHidden.setVisible(false);
    mnuMode.Click = [this] { log << "mnuMode_Click"; };
    mnuHelp.Click = [this] { log << "mnuHelp_Click"; };
}

class ArraysTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The log is cleared after Show, so nothing from showing the window reaches a test's
        // expectations.
        w.Show();
        w.log.clear();
    }
    // w stays bound to the instance form<frmArrays>() returns, and tests keep using it after
    // Unload.
    frmArrays& w = form<frmArrays>();
};

TEST_F(ArraysTest, EventsCarryTheIndex)
{
    // setValue(true) raises Click with the index just as a click does, so the log starts with
    // "optDepartment_Click 2".
    w.optDepartment(2).setValue(true);
    click(w.optDepartment(3));
    type(w.txtEmailAdd(1), "a,b");
    EXPECT_EQ(w.txtEmailAdd(1).Text(), "ab");
    EXPECT_EQ(w.log, (QStringList{"optDepartment_Click 2", "optDepartment_Click 3",
                                  "txtEmailAdd_Change 1", "txtEmailAdd_Change 1"}));
    EXPECT_EQ(w.optDepartment.LBound(), 1);
    EXPECT_EQ(w.optDepartment.UBound(), 3);
    EXPECT_EQ(w.optDepartment(2).Index(), 2);
    // Index 0 was never added, so reaching for it throws platform::Error rather than returning an
    // element.
    EXPECT_THROW(w.optDepartment(0), platform::Error);
}

TEST_F(ArraysTest, ElementsLoadedAtRunTimeCopyTheFirstAndGoWithTheWindow)
{
    // The new element copies element 0's caption and tag but starts hidden.
    ui::Label& page2 = w.lblPage.Load(1);
    EXPECT_FALSE(page2.Visible());
    EXPECT_EQ(page2.Caption(), "Page 1");
    EXPECT_EQ(page2.Tag(), "first");
    page2.setCaption("Page 2");
    EXPECT_EQ(w.lblPage.Count(), 2);
    EXPECT_THROW(w.lblPage.Load(1), platform::Error);
    // Element 0 was added in the constructor, so only run-time elements can be unloaded.
    EXPECT_THROW(w.lblPage.Unload(0), platform::Error); // made at design time
    w.lblPage.Unload(1);
    EXPECT_EQ(w.lblPage.Count(), 1);
    w.lblPage.Load(1);
    w.lblPage.Load(2);
    // Two run-time elements are loaded before the window unloads, and none remain when the window
    // is touched again.
    w.Unload();
    EXPECT_EQ(w.lblPage.Count(), 1); // the touch reloads the window with one page
    EXPECT_EQ(w.lblPage(0).Caption(), "Page 1");
}

TEST_F(ArraysTest, PopupMenuRaisesTheChosenItem)
{
    // expectPopup scripts the host's choice: first mnuMode, then nullptr for a dismissed popup
    // that raises nothing.
    host.expectPopup(w.mnuMenu, &w.mnuMode);
    w.PopupMenu(w.mnuMenu);
    host.expectPopup(w.mnuMenu, nullptr);
    w.PopupMenu(w.mnuMenu);
    EXPECT_EQ(w.log, QStringList{"mnuMode_Click"});
    host.expectPopup(w.mnuMenu, &w.mnuHidden);
    EXPECT_NONFATAL_FAILURE(w.PopupMenu(w.mnuMenu), "cannot choose");
}

TEST_F(ArraysTest, MenuItemsWithAndWithoutItemsAndTheirResetOnLoad)
{
    click(w.mnuHelp);
    EXPECT_EQ(w.log, QStringList{"mnuHelp_Click"});
    w.mnuMode.setChecked(true);
    w.mnuHelp.setCaption("Title");
    // Unload undoes run-time menu changes, clearing the check and restoring the constructor's
    // caption.
    w.Unload();
    EXPECT_FALSE(w.mnuMode.Checked());
    EXPECT_EQ(w.mnuHelp.Caption(), "Doctor Title");
}

TEST_F(ArraysTest, TimersTickOnlyWhileRunning)
{
    // tick raises Tick once and records a failure if the timer is stopped.
    tick(w.tmrIdle);
    EXPECT_NONFATAL_FAILURE(tick(w.tmrStartSpell), "not running");
    w.tmrStartSpell.setEnabled(true);
    tick(w.tmrStartSpell);
    // The handler switched itself off after its first tick.
    EXPECT_FALSE(w.tmrStartSpell.Enabled());
    EXPECT_EQ(w.log, (QStringList{"tmrIdle_Timer", "tmrStartSpell_Timer"}));
    w.Unload();
    EXPECT_FALSE(w.tmrIdle.running());
}

TEST_F(ArraysTest, ATimerTicksByItselfThroughTheEventLoop)
{
    // The loop quits on the first real tick after 5 ms; the 2000 ms single shot only ends a loop
    // that would otherwise hang, and the 1500 ms check then fails.
    w.tmrIdle.setInterval(5);
    QEventLoop loop;
    w.tmrIdle.Tick = [&] { loop.quit(); };
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    loop.exec();
    EXPECT_LT(clock.elapsed(), 1500);
}

} // namespace
