#include "SchedulingWindows.h"

#include <shared/Program.h>

namespace department {

SchedulingWindows& schedulingWindows()
{
    return shared::prog().state<SchedulingWindows>();
}

} // namespace department
