#include "CashRequestWindows.h"

#include <shared/Program.h>

namespace department {

CashRequestWindows& cashRequestWindows()
{
    return shared::prog().state<CashRequestWindows>();
}

} // namespace department
