#pragma once

#include <QString>

#include <functional>

namespace department {

// The window of pending requests from the nursing stations as other windows open it
// (program-wide state). Installed by the ward-request windows' module; unset, it is not there.
struct WardRequestWindows {
    std::function<void()> showNursingRequests;
};

WardRequestWindows& wardRequestWindows();

// The ward request last handed over to a request window (program-wide state): the department
// code of its number. The in-patient exam validation reads it; it keeps its value until the
// next hand-over.
struct WardHandOverState {
    QString HandoverRevenueID;
};

WardHandOverState& wardHandOver();

} // namespace department
