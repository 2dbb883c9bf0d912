#pragma once

#include "WindowSlot.h"

#include <functional>

namespace department {

// The result form formats window as other windows open it (program-wide state): F10 of the
// user-rights and verify-rights windows shows it modally. Installed by the templates' module at
// start; unset, F10 does nothing.
struct TemplateSlots : WindowSlotHolder<TemplateSlots> {
    WindowSlot<void()> showFormFormats{"form formats"};
};

TemplateSlots& templateSlots();

} // namespace department
