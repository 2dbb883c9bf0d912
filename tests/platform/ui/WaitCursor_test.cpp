#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class BusyWindow : public Form {};

TEST(WaitCursor, PutsThePointerBackHoweverTheWorkEnds)
{
    ScriptedHost host;
    const auto failingWork = [] {
        WaitCursor busy;
        EXPECT_EQ(Screen.MousePointer(), vbHourglass);
        throw platform::Error(3021, "Either BOF or EOF is True");
    };
    EXPECT_THROW(failingWork(), platform::Error);
    EXPECT_EQ(Screen.MousePointer(), vbDefault);

    {
        WaitCursor outer;
        {
            WaitCursor inner(vbArrowHourglass);
            EXPECT_EQ(Screen.MousePointer(), vbArrowHourglass);
        }
        // The outer work is still running: its pointer stays.
        EXPECT_EQ(Screen.MousePointer(), vbHourglass);
    }
    EXPECT_EQ(Screen.MousePointer(), vbDefault);

    // Put back early, before a message: the end of the work does not set it again.
    {
        WaitCursor busy;
        busy.restore();
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        Screen.setMousePointer(vbArrowHourglass);
    }
    EXPECT_EQ(Screen.MousePointer(), vbArrowHourglass);
    Screen.setMousePointer(vbDefault);
    EXPECT_EQ(host.mousePointers(),
              (QList<int>{vbHourglass, vbDefault, vbHourglass, vbArrowHourglass, vbHourglass,
                          vbDefault, vbHourglass, vbDefault, vbArrowHourglass, vbDefault}));
}

TEST(WaitCursor, OnAWindowLeavesTheScreenAlone)
{
    ScriptedHost host;
    auto w = Forms::create<BusyWindow>();
    const auto failingWork = [&] {
        WaitCursor busy(*w);
        EXPECT_EQ(w->MousePointer(), vbHourglass);
        throw platform::Error(3021, "Either BOF or EOF is True");
    };
    EXPECT_THROW(failingWork(), platform::Error);
    EXPECT_EQ(w->MousePointer(), vbDefault);
    EXPECT_TRUE(host.mousePointers().isEmpty());

    // The work closed the window (a report shown in its own viewer does): it is not loaded again
    // to put its pointer back, and loads later with its own.
    {
        WaitCursor busy(*w);
        w->Unload();
    }
    EXPECT_FALSE(w->isLoaded());
    w->Load();
    EXPECT_EQ(w->MousePointer(), vbDefault);
    w.reset();
    Forms::reset();
}

} // namespace
