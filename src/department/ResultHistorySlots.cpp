/*
 * Gives the program-wide ResultHistorySlots instance that shared::prog() holds.
 */
#include "ResultHistorySlots.h"

#include <shared/Program.h>

namespace department {

ResultHistorySlots& resultHistorySlots()
{
    return shared::prog().state<ResultHistorySlots>();
}

} // namespace department
