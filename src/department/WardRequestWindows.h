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

} // namespace department
