/*
 * Returns the program-wide hook set, which is kept in the program's shared state.
 */
#include "RequestWindowHooks.h"

#include <shared/Program.h>

namespace ward {

RequestWindowHooks& requestWindowHooks()
{
    return shared::prog().state<RequestWindowHooks>();
}

} // namespace ward
