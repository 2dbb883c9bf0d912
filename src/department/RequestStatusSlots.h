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

// The request look-up with its pick list (program-wide state). `validate` finds the request of
// department `revenueId` that `requestNum` designates; when the number finds nothing the person
// searches the department's requests in the request search dialog and picks one. nullopt when
// the dialog is closed without a choice. Installed by the request status subsystem; until it
// is, a window below it finds a request by its number alone.
struct RequestSearchWindow : WindowSlotHolder<RequestSearchWindow> {
    WindowSlot<std::optional<SearchedRequest>(const QString& revenueId, const QString& requestNum)>
        validate{"request search"};
};

RequestSearchWindow& requestSearchWindow();

} // namespace department
