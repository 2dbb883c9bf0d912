#include "WardSlots.h"

#include <shared/Program.h>

namespace department {

WardSlots& wardSlots()
{
    // The WardSlots kept in the program's state.
    return shared::prog().state<WardSlots>();
}

} // namespace department
