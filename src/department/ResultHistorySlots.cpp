#include "CancelResultWindow.h"

#include <shared/Program.h>

namespace department {

CancelResultWindow& cancelResultWindow()
{
    return shared::prog().state<CancelResultWindow>();
}

} // namespace department
