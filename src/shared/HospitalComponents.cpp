#include "HospitalComponents.h"

#include "Program.h"

namespace shared {

HospitalComponents& hospitalComponents()
{
    return shared::prog().state<HospitalComponents>();
}

MainState& mainState()
{
    return shared::prog().state<MainState>();
}

} // namespace shared
