#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One daily action of a person at a workstation: a window opened, or a save. `prepare` runs once
// on each database, after the log-in; `run` is the action measured, `close` (may be empty) what
// follows it unmeasured (the window closed again), `bare` (may be empty) the indexed statements
// that read or write the same rows, for the ratio.
struct WindowAction {
    std::string name;
    bool save = false;
    std::function<void()> prepare;
    std::function<void()> run;
    std::function<void()> bare;
    std::function<void()> close;
};

// The actions of the out-patient and in-patient request windows, the worklist (its opening and
// the search by a rare last name over all dates), the result window, the cash assessment and the
// film inventory, on the X-ray department of a database made by `risdb bulk`, the program
// logged in to it.
std::vector<WindowAction> windowActions();

} // namespace bench
