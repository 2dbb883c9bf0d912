#pragma once

namespace platform::system {

// While a guard lives, losing the connection to the X display ends the program at once with exit
// status 1 and one line on standard error. Without it the X libraries call exit() from inside the
// event loop, and the destructors of static objects then run under windows that are still in use
// (and may reach the dead display again), which damages the heap. Nothing can be saved once the
// display is gone: an open transaction is rolled back by the database, as after a power cut.
// Make one in main() after the QApplication, around everything that runs an event loop. Static
// objects first made later than the first event loop are destroyed before the guard acts: keep
// them safe to destroy without a display.
class DisplayLossGuard {
public:
    DisplayLossGuard();
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard&) = delete;
    DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;
};

} // namespace platform::system
