#include <department/WindowSlot.h>

#include <shared/Program.h>

#include <gtest/gtest.h>

using namespace department;

namespace {

// A structure of slots as the department's *Slots.h declare them; nothing uses it before the
// first test does.
struct SampleWindows : WindowSlotHolder<SampleWindows> {
    WindowSlot<int(int)> twice{"sample: twice"};
    WindowSlot<void()> show{"sample: show"};
};

SampleWindows& sampleWindows()
{
    return shared::prog().state<SampleWindows>();
}

// How many slots of the list bear `name`, and how many of those are filled.
struct Listed {
    int count = 0;
    int filled = 0;
};
Listed listed(const char* name)
{
    Listed found;
    for (const WindowSlotBase* slot : windowSlots()) {
        if (QByteArray(slot->name()) != name)
            continue;
        ++found.count;
        found.filled += slot->filled() ? 1 : 0;
    }
    return found;
}

class WindowSlotTest : public testing::Test {
protected:
    void SetUp() override { shared::resetProgram(); }
    void TearDown() override { shared::resetProgram(); }
};

TEST_F(WindowSlotTest, TheListHoldsEverySlotOfAStructureNothingHasUsedYetEmpty)
{
    EXPECT_EQ(listed("sample: twice").count, 1);
    EXPECT_EQ(listed("sample: twice").filled, 0);
    EXPECT_EQ(listed("sample: show").count, 1);
    EXPECT_FALSE(sampleWindows().twice);
}

TEST_F(WindowSlotTest, AFilledSlotReadsFilledAndCallsWhatFilledIt)
{
    sampleWindows().twice = [](int n) { return 2 * n; };
    EXPECT_EQ(sampleWindows().twice(21), 42);
    EXPECT_EQ(listed("sample: twice").filled, 1);
    EXPECT_EQ(listed("sample: show").filled, 0);
    sampleWindows().twice = nullptr;
    EXPECT_EQ(listed("sample: twice").filled, 0);
}

TEST_F(WindowSlotTest, AnotherStructuresSlotsLeaveTheListWhenTheyGo)
{
    sampleWindows().show = [] {};
    {
        SampleWindows other;
        EXPECT_EQ(listed("sample: show").count, 2);
        EXPECT_EQ(listed("sample: show").filled, 1);
    }
    EXPECT_EQ(listed("sample: show").count, 1);
    // Emptied by assignment, as tests do: the temporary goes, the program's own stay listed.
    sampleWindows() = {};
    EXPECT_EQ(listed("sample: show").count, 1);
    EXPECT_EQ(listed("sample: show").filled, 0);
    // A fresh program's structure is made anew, empty; the old one's went with it.
    sampleWindows().show = [] {};
    shared::resetProgram();
    EXPECT_EQ(listed("sample: show").count, 1);
    EXPECT_EQ(listed("sample: show").filled, 0);
}

} // namespace
