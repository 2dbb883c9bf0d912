#pragma once

#include "RadioSetup.h"

#include <vector>

namespace department {

// One on/off switch of a department's set-up record: the member it sets, the column of
// DEDUVUROZ..tbRadioSetup it is stored in, and where it goes.
struct SetupFlag {
    bool SetupSwitches::*member;
    const char* column;
    // The 1-based position of its argument in the save (Sp_RadioSetup '2'); 0 when the
    // procedure does not take it.
    int argument;
    // Whether the loaders copy it into the program's switches (the others belong to the set-up
    // window's save and to the pricing).
    bool loaded;
    // Stored as a bit, which the set-up window reads as "True" where the others hold "1".
    bool bit = false;
};

// Every switch in the order the set-up window shows them. SupplyNoPrice and ZeroSupply are one
// setting in two columns: the ZeroSupply row comes later and decides.
const std::vector<SetupFlag>& setupFlags();

// The row of `column`, compared without regard to case; nullptr when no switch is stored there.
const SetupFlag* setupFlagOf(const char* column);

} // namespace department
