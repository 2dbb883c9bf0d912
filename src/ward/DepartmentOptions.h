#pragma once

#include <platform/ui/ControlArray.h>
#include <platform/ui/OptionButton.h>

// The department options of the ward windows: with the set-up's unified sections the user's
// active departments are offered as option buttons 1 to 11 (index 0 is never used), and choosing
// one makes it the program's current department.
namespace ward {

inline constexpr int kDepartmentOptions = 11;

// Options 1 to 11 in one row from `left`, `top`, each `step` twips from the last, hidden and
// without caption, in the band's grey with white text.
void createDepartmentOptions(platform::ui::ControlArray<platform::ui::OptionButton>& options,
                             platform::ui::Place place, int left, int top, int step);

// Reloads the user's list of active departments and shows one option per department up to the
// first empty entry (caption and tag its RevenueID, tool tip its section name); then chooses the
// option of the current department's group type, which runs its Click. A current department
// listed beyond the options has none: nothing is chosen. Database errors go to the caller.
void offerDepartments(platform::ui::ControlArray<platform::ui::OptionButton>& options);

} // namespace ward
