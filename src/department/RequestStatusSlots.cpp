/*
 * Gives the program-wide RequestStatusSlots instance that shared::prog() holds.
 */
#include "RequestStatusSlots.h"

#include <shared/Program.h>

namespace department {

RequestStatusSlots& requestStatusSlots()
{
    return shared::prog().state<RequestStatusSlots>();
}

} // namespace department
