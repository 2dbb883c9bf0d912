#include "ResultEntryWindows.h"

#include <shared/Program.h>

namespace department {

ResultEntryWindows& resultEntryWindows()
{
    return shared::prog().state<ResultEntryWindows>();
}

void ResultEntryLoaded()
{
    ++resultEntryWindows().openWindows;
}

void ResultEntryUnloaded()
{
    ResultEntryWindows& windows = resultEntryWindows();
    if (windows.openWindows > 0)
        --windows.openWindows;
    if (windows.closed)
        windows.closed();
}

} // namespace department
