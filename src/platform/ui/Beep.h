#pragma once

#include <functional>

namespace platform::ui {

// The old Beep: the workstation's warning sound, for a key or an entry refused without a box.
void Beep();
// Installs what Beep does in place of the sound (a test counts the beeps); an empty function
// restores the sound. Returns what was installed before.
std::function<void()> setBeepSound(std::function<void()> sound);

} // namespace platform::ui
