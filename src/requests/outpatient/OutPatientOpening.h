#pragma once

namespace components {
class OutpatientLookup;
}
namespace platform::ui {
class Form;
}

namespace requests::outpatient {

class frmOutPatient;

// Fills the request window with the picked out-patient: the visit, the person, the account,
// the civil status and the film file number, read from the database.
void fillOutPatientRequest(frmOutPatient& w, const components::OutpatientLookup& p);

// The main window's out-patient command: the person picks an out-patient from the out-patient
// list; a closed account ("Closed Bill") and, with the feature on, a personal account are
// refused; otherwise the request window is filled with the patient and shown modally over
// `owner`. A failure is shown as the look-up component's error and leaves the window unshown.
void OpenOutPatientRequest(platform::ui::Form* owner);

} // namespace requests::outpatient
