/*
 * Hands out the program-wide PatientSlots that hold the patient-list window.
 */
#include "PatientSlots.h"

#include <shared/Program.h>

namespace department {

PatientSlots& patientSlots()
{
    return shared::prog().state<PatientSlots>();
}

} // namespace department
