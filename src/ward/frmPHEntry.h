#pragma once

#include "frmWardItemEntry.h"

namespace ward {

// "Pharmacy Request Entry": medicines requested from the pharmacy.
class frmPHEntry : public frmWardItemEntry {
public:
    frmPHEntry() : frmWardItemEntry(WardItemKind::Pharmacy) {}
};

} // namespace ward
