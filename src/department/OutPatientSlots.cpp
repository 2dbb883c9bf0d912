/*
 * Hands out the program-wide OutPatientSlots held in the program's state.
 */
#include "OutPatientSlots.h"

#include <shared/Program.h>

namespace department {

OutPatientSlots& outPatientSlots()
{
    return shared::prog().state<OutPatientSlots>();
}

} // namespace department
