#pragma once

#include "WindowSlot.h"

#include <QString>

#include <functional>
#include <optional>

namespace department {

// One request of a department, as the request look-up gives it.
struct SearchedRequest {
    QString RequestNum, RefNum, HospNum, IdNum, examid, Exam, SectionID, DoctorID, Status;
    QString TransDate; // "MM/dd/yyyy", empty when the request has no date
    QString TransTime; // "hh:mm AM/PM"
};

// The request look-up with its pick list, as the request status subsystem fills it
// (program-wide state). `validateRequest` finds the request of department `revenueId` that
// `requestNum` designates; when the number finds nothing the person searches the department's
// requests in the request search dialog and picks one. nullopt when the dialog is closed without
// a choice. Until it is installed, a window below it finds a request by its number alone.
struct RequestStatusSlots : WindowSlotHolder<RequestStatusSlots> {
    WindowSlot<std::optional<SearchedRequest>(const QString& revenueId, const QString& requestNum)>
        validateRequest{"request search"};
};

RequestStatusSlots& requestStatusSlots();

} // namespace department
