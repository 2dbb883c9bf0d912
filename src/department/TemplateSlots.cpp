#include "TemplateSlots.h"

#include <shared/Program.h>

namespace department {

TemplateSlots& templateSlots()
{
    // The TemplateSlots kept in the program's state.
    return shared::prog().state<TemplateSlots>();
}

} // namespace department
