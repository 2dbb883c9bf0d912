/*
 * Hands out the login-scoped HospitalComponents and MainState that prog() keeps.
 */
#include "HospitalComponents.h"

#include "Program.h"

namespace shared {

HospitalComponents& hospitalComponents()
{
    return shared::prog().loginState<HospitalComponents>();
}

MainState& mainState()
{
    return shared::prog().loginState<MainState>();
}

} // namespace shared
