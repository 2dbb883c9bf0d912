#include "AssessmentWindows.h"

#include <shared/Program.h>

namespace department {

AssessmentWindows& assessmentWindows()
{
    return shared::prog().state<AssessmentWindows>();
}

} // namespace department
