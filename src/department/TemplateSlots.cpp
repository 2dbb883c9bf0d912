#include "FormFormatWindows.h"

#include <shared/Program.h>

namespace department {

FormFormatWindows& formFormatWindows()
{
    return shared::prog().state<FormFormatWindows>();
}

} // namespace department
