// Compiles only with RIS_SLOT_USE 0, where the slots are referred to, filled and emptied; each
// other use copies a slot and must fail the build (see CMakeLists.txt beside it).
#include <department/WindowSlot.h>

#include <functional>

struct SampleSlots : department::WindowSlotHolder<SampleSlots> {
    department::WindowSlot<void()> show{"copies: show"};
};

void useSlots(SampleSlots& own, SampleSlots& other)
{
#if RIS_SLOT_USE == 0
    const auto& show = own.show;
    if (show)
        show();
    other.show = [] {};
    other.show = nullptr;
    other.show = {};
    other = {};
#elif RIS_SLOT_USE == 1
    auto show = own.show; // the slot copied
    show();
#elif RIS_SLOT_USE == 2
    const std::function<void()> show = own.show; // wrapped: never empty
    show();
#elif RIS_SLOT_USE == 3
    other.show = own.show; // one slot copied into another
#elif RIS_SLOT_USE == 4
    const SampleSlots copy = own; // a structure of slots copied
    (void)copy;
#endif
    (void)own;
    (void)other;
}
