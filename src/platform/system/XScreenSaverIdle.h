#pragma once

#include <optional>

namespace platform::system {

// Milliseconds since the last input on the X display named by DISPLAY, divided into seconds;
// empty without a display, without the screen-saver extension, or in a build without X11.
// Kept apart from Qt code because the X11 headers define macros such as KeyPress and None.
std::optional<double> xScreenSaverIdleSeconds();

} // namespace platform::system
