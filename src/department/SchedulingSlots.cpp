#include "SchedulingSlots.h"

#include <shared/Program.h>

namespace department {

SchedulingSlots& schedulingSlots()
{
    return shared::prog().state<SchedulingSlots>();
}

} // namespace department
