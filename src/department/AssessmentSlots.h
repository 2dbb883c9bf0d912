#pragma once

#include "WindowSlot.h"

#include <QString>

#include <functional>

namespace department {

// A paid assessment brought back into the assessment window: the identifiers of its paid items,
// each after a "|" ("|12|15"), its official receipt number and the text for the window's
// patient box.
struct PaidAssessmentHandOver {
    QString ItemID;
    bool Paid = true;
    QString OrNumber;
    QString PatientText;
};

// The assessment window as the paid-assessment list opens it (program-wide state). Installed by
// the assessment window's module; unset, the assessment window is not there and the list says so.
struct AssessmentSlots : WindowSlotHolder<AssessmentSlots> {
    // Fills the assessment window with the hand-over and shows it modally.
    WindowSlot<void(const PaidAssessmentHandOver&)> showPaidAssessment{
        "assessment: paid assessment"};
};

AssessmentSlots& assessmentSlots();

} // namespace department
