#pragma once

#include "frmWardItemEntry.h"

namespace ward {

// "CSS Request Entry": supplies requested from central supply.
class frmCSEntry : public frmWardItemEntry {
public:
    frmCSEntry() : frmWardItemEntry(WardItemKind::Supply) {}
};

} // namespace ward
