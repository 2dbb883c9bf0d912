/*
 * Holds the program-wide result-entry slots and counts open result-entry windows. The count never
 * drops below zero, and closed runs after every unload.
 */
#include "ResultEntrySlots.h"

#include <shared/Program.h>

namespace department {

ResultEntrySlots& resultEntrySlots()
{
    return shared::prog().state<ResultEntrySlots>();
}

void resultEntryLoaded()
{
    ++resultEntrySlots().openWindows;
}

void resultEntryUnloaded()
{
    ResultEntrySlots& windows = resultEntrySlots();
    if (windows.openWindows > 0)
        --windows.openWindows;
    if (windows.closed)
        windows.closed();
}

} // namespace department
