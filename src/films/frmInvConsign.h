#pragma once

#include "ConsignmentWindow.h"

namespace films {

// "Inventory Add Consignment": the general consignment list of the inventory reports (item code
// and description). "ADD ITEM" adds the typed item unless its code is listed already; the typed
// texts stay.
class frmInvConsign : public ConsignmentWindow {
public:
    frmInvConsign();

protected:
    QString userOfNewItem(const QString& actingEmployee) const override;
};

} // namespace films
