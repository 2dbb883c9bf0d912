#pragma once

#include "WindowSlot.h"

#include <components/LookupHost.h>

#include <QString>

#include <optional>

namespace department {

// The patients' windows as the look-up component opens them in this program (program-wide
// state).
struct PatientSlots : WindowSlotHolder<PatientSlots> {
    // Shows the out-patient list window modally for a patient search and answers the chosen
    // code (the list's first column), or nullopt when the person closed it without a choice.
    // Installed by the patients' windows; until then a patient search that needs the list tells
    // the person that the list is not available and finds nothing.
    WindowSlot<std::optional<QString>(const components::PatientListRequest&)> showPatientList{
        "patient list"};
};

PatientSlots& patientSlots();

} // namespace department
