#pragma once

#include "WindowSlot.h"

#include <components/LookupHost.h>

#include <QString>

#include <functional>
#include <optional>

namespace department {

// The windows the look-up component opens in this program (program-wide state).
struct LookupWindows : WindowSlotHolder<LookupWindows> {
    // Shows the out-patient list window modally for a patient search and answers the chosen
    // code (the list's first column), or nullopt when the person closed it without a choice.
    // Installed by the patients' windows; until then a patient search that needs the list tells
    // the person that the list is not available and finds nothing.
    WindowSlot<std::optional<QString>(const components::PatientListRequest&)> showPatientList{
        "patient list"};
};

LookupWindows& lookupWindows();

// The text shown when a patient search needs the out-patient list and none is installed.
QString PatientListMissingText();

// The look-up component's host in this program: the pick list frmSearch, the out-patient list
// of lookupWindows() and the current department. One for the whole run; it keeps no state.
components::LookupHost& programLookupHost();

} // namespace department
