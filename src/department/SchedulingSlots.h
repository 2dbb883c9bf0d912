#pragma once

#include "WindowSlot.h"

#include <QString>

#include <functional>

namespace department {

// What a request window hands to the scheduling window's "Add New" page: the patient of its
// header and the first exam of its grid.
struct ScheduleEntry {
    QString LastName, FirstName, MiddleName;
    QString HospNum;
    QString IDNum; // visit or admission number
    QString Age;
    QString DoctorID, Doctor;
    QString Address; // house, barangay and town joined by ", "
    QString ExamID, Exam;
    // Pending mode (the in-patient window): one exam for this patient, no list, no department
    // change.
    bool PendingRequest = false;
};

// The scheduling and procedure-document windows as the request windows open them (program-wide
// state). Installed by the scheduling module; unset, they are not there.
struct SchedulingSlots : WindowSlotHolder<SchedulingSlots> {
    // "Schedule Exam": the scheduling window, modally, filled with the entry.
    WindowSlot<void(const ScheduleEntry&)> scheduleExam{"scheduling: exam"};
    // "View/Print SOP": the list of the department's procedure documents, modally.
    WindowSlot<void()> showProcedureDocuments{"scheduling: procedure documents"};
};

SchedulingSlots& schedulingSlots();

} // namespace department
