#pragma once

#include "WindowSlot.h"

#include <QString>

#include <functional>

namespace department {

// The verified-result cancellation window as other windows open it (program-wide state).
// Installed by the result-history windows' module at start; unset, nothing opens.
struct ResultHistorySlots : WindowSlotHolder<ResultHistorySlots> {
    // Shows the window modally for the employee who cancels: the one who logged in for it, or
    // the logged-in user (empty: the logged-in user).
    WindowSlot<void(const QString& employee)> showCancelResult{"cancel result: show"};
    // Logs the user off and asks for a new log-in: what follows a cancellation made by another
    // employee than the one logged in. Installed by the main window.
    WindowSlot<void()> logOff{"cancel result: log off"};
};

ResultHistorySlots& resultHistorySlots();

} // namespace department
