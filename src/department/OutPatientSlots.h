#pragma once

#include "WindowSlot.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace department {

// The out-patient request window as the cash patient listing hands a paid cash request over to
// it (program-wide state). Installed by the request windows' module; unset, the request window
// is not there and the listing says so.
struct OutPatientSlots : WindowSlotHolder<OutPatientSlots> {
    // Fills the request window with a walk-in of the listing (the row's columns 1 to 12, first
    // to last) and the exams paid under the receipt number; false when the receipt lists no
    // exam (the request window is then not to be shown).
    WindowSlot<bool(const QStringList& walkIn, const QString& receiptNumber)> LoadWalkInCashRequest{
        "cash request: walk-in"};
    // Fills it with the look-up component's out-patient, or admitted patient, record and the
    // exams paid under the receipt number.
    WindowSlot<void(const QString& receiptNumber)> LoadOutPatientCashRequest{
        "cash request: out-patient"};
    WindowSlot<void(const QString& receiptNumber)> LoadInPatientCashRequest{
        "cash request: in-patient"};
    // Shows the request window modally, as filled (or empty).
    WindowSlot<void()> showRequestWindow{"cash request: show"};
};

OutPatientSlots& outPatientSlots();

} // namespace department
