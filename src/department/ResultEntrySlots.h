#pragma once

#include "WindowSlot.h"

#include <QString>

#include <functional>

namespace department {

// What a window hands to a new result-entry window before it shows it: the public properties the
// result-entry window's load reads.
struct ResultEntryProperties {
    QString propRequestnum;
    QString propRevenueID;
    QString propGType;
    QString PropHospNum;
    QString PropRequestStatus;
    QString PropProcedureDate;
};

// The result-entry window as other windows open it (program-wide state). Installed by the result
// windows' module at start; every call opens a new modeless window. Unset, nothing opens.
struct ResultEntrySlots : WindowSlotHolder<ResultEntrySlots> {
    WindowSlot<void(const ResultEntryProperties&)> showResultEntry{"result entry: show"};

    // Result-entry windows loaded now. The result-entry window calls resultEntryLoaded() when it
    // loads and resultEntryUnloaded() when it unloads; the main window's pending-request check
    // stays off while any is open and is switched on again by `closed`, which it installs.
    int openWindows = 0;
    WindowSlot<void()> closed{"result entry: closed"};
};

ResultEntrySlots& resultEntrySlots();

// Counts a result-entry window in as it loads.
void resultEntryLoaded();
// Counts it out as it unloads, then runs `closed` (after every close, as the main window wants).
void resultEntryUnloaded();

} // namespace department
