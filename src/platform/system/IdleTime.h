#pragma once

#include <functional>
#include <optional>

namespace platform::system {

// Seconds since the last key, mouse, wheel or touch event reached any object of this program.
// Counting starts when this is first called (it installs an application event filter), so the
// program calls it once at start.
double programIdleSeconds();

// Seconds since the last input anywhere on the display, from the X screen-saver extension; empty
// when the program does not run on X11 or the server lacks the extension.
std::optional<double> displayIdleSeconds();

// The workstation's idle time: the display's where it can be asked, else the program's own.
double idleSeconds();

// Replaces where idleSeconds() gets its answer (tests drive idle locks with it); an empty
// function restores the real one. Returns the previous replacement.
using IdleSource = std::function<double()>;
IdleSource setIdleSource(IdleSource source);

} // namespace platform::system
