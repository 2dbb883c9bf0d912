#pragma once

namespace ward {

// Installs the pending ward-request list as the window the other windows open
// (department::wardSlots()).
void installWardRequestWindows();

} // namespace ward
