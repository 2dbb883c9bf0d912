/*
 * Returns the AssessmentSlots kept in the program's shared state.
 */
#include "AssessmentSlots.h"

#include <shared/Program.h>

namespace department {

AssessmentSlots& assessmentSlots()
{
    return shared::prog().state<AssessmentSlots>();
}

} // namespace department
