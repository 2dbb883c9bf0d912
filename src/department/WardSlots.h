#pragma once

#include "WindowSlot.h"

#include <QString>

#include <functional>

namespace department {

// The window of pending requests from the nursing stations as other windows open it
// (program-wide state). Installed by the ward-request windows' module; unset, it is not there.
struct WardSlots : WindowSlotHolder<WardSlots> {
    WindowSlot<void()> showNursingRequests{"nursing requests"};
};

WardSlots& wardSlots();

} // namespace department
