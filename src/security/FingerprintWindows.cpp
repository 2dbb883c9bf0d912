/*
 * Returns the program-wide FingerprintWindows slot held in the program's state.
 */
#include "FingerprintWindows.h"

#include <shared/Program.h>

namespace security {

FingerprintWindows& fingerprintWindows()
{
    return shared::prog().state<FingerprintWindows>();
}

} // namespace security
