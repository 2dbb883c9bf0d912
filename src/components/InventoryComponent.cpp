#include "InventoryComponent.h"

namespace components {

QString InventoryComponent::classId()
{
    return QStringLiteral("RisInventory.Inventory");
}

QString InventoryComponent::libraryName()
{
    return QStringLiteral("ris-inventory-component");
}

} // namespace components
