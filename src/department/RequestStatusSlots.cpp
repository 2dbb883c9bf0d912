#include "RequestSearchWindow.h"

#include <shared/Program.h>

namespace department {

RequestSearchWindow& requestSearchWindow()
{
    return shared::prog().state<RequestSearchWindow>();
}

} // namespace department
