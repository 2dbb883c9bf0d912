#include "WardRequestWindows.h"

#include <shared/Program.h>

namespace department {

WardRequestWindows& wardRequestWindows()
{
    return shared::prog().state<WardRequestWindows>();
}

} // namespace department
