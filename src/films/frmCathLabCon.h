#pragma once

#include "ConsignmentWindow.h"

namespace films {

// "Add Consignment Items": the cath-lab consignment list (item code, supplier, and the item's
// name from the inventory master). "ADD ITEM" adds the typed item with the employee who acted
// (the one the second log-in confirmed, else the logged-in user) unless its code is listed
// already, then empties the boxes.
class frmCathLabCon : public ConsignmentWindow {
public:
    frmCathLabCon();

protected:
    QString userOfNewItem(const QString& actingEmployee) const override;
};

} // namespace films
