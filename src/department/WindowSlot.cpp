#include "WindowSlot.h"

namespace department {

namespace {

// Never destroyed: slots of the program's state may go after the other statics at exit.
std::vector<const WindowSlotBase*>& liveSlots()
{
    static auto* live = new std::vector<const WindowSlotBase*>;
    return *live;
}

std::vector<void (*)()>& holders()
{
    static auto* makers = new std::vector<void (*)()>;
    return *makers;
}

} // namespace

WindowSlotBase::WindowSlotBase(const char* name) : m_name(name)
{
    liveSlots().push_back(this);
}

WindowSlotBase::~WindowSlotBase()
{
    std::erase(liveSlots(), this);
}

void listWindowSlotHolder(void (*make)())
{
    holders().push_back(make);
}

std::vector<const WindowSlotBase*> windowSlots()
{
    for (void (*make)() : holders())
        make();
    return liveSlots();
}

} // namespace department
