#pragma once

#include "HandOver.h"

#include <functional>

namespace ward {

// The request windows as the pending list hands a ward request over to them (program-wide
// state), installed by the module that owns them. Each fill writes a hand-over into its window
// (opening properties first, then the controls, then the window's own ward-request steps) and
// shows nothing; the list then closes and the show hook shows the window modally. A failure
// thrown by a fill leaves the list open. Unset, the window is not there: the list says so and
// hands nothing over.
struct RequestWindowHooks {
    std::function<void(const HandOver&)> fillInPatientRequest;
    std::function<void()> showInPatientRequest;
    std::function<void(const HandOver&)> fillOutPatientRequest;
    std::function<void()> showOutPatientRequest;
};

RequestWindowHooks& requestWindowHooks();

} // namespace ward
