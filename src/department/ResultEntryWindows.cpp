/*
 * Gives the program-wide ResultEntryWindows instance that shared::prog() holds.
 */
#include "ResultEntryWindows.h"

#include <shared/Program.h>

namespace department {

ResultEntryWindows& resultEntryWindows()
{
    return shared::prog().state<ResultEntryWindows>();
}

} // namespace department
