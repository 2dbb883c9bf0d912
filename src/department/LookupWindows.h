#pragma once

#include <components/LookupHost.h>

#include <QString>

namespace department {

// The text shown when a patient search needs the out-patient list and none is installed.
QString patientListMissingText();

// The look-up component's host in this program: the pick list frmSearch, the out-patient list
// of patientSlots() and the current department. One for the whole run; it keeps no state.
components::LookupHost& programLookupHost();

} // namespace department
