/*
 * Registers the inventory component under its class identifier and library name. This program's
 * own `Adjust` only tells the person that the inventory program is unavailable.
 */
#include "InventoryComponent.h"

#include <platform/ui/Host.h>

namespace components {

QString InventoryComponent::classId()
{
    return QStringLiteral("RisInventory.Inventory");
}

QString InventoryComponent::libraryName()
{
    return QStringLiteral("ris-inventory-component");
}

QString inventoryMissingText()
{
    return QStringLiteral("The hospital's inventory program is not available on this workstation.");
}

void InventoryComponent::Adjust()
{
    // The user set through `setconnection` is not used here.
    platform::ui::MsgBox(inventoryMissingText(), platform::ui::vbInformation);
}

} // namespace components
