#pragma once

#include <department/WindowSlot.h>

#include <functional>

namespace security {

// The fingerprint enrolment window as the rights windows open it (program-wide state): shown
// modally, nothing passed in. Installed at start by the program; unset, nothing opens.
struct FingerprintWindows : department::WindowSlotHolder<FingerprintWindows> {
    department::WindowSlot<void()> showEnrolment{"fingerprint enrolment"};
};

FingerprintWindows& fingerprintWindows();

// Installs the enrolment window of this module into fingerprintWindows(); the program's start
// calls it.
void installFingerprintWindows();

} // namespace security
