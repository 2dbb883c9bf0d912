#include "HospitalComponents.h"

#include <shared/Program.h>

namespace app {

HospitalComponents& hospitalComponents()
{
    return shared::prog().state<HospitalComponents>();
}

MainState& mainState()
{
    return shared::prog().state<MainState>();
}

} // namespace app
