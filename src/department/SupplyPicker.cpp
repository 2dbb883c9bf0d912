/*
 * Shows the program's pick list over the inventory items kept at one stock location, matched by
 * the start of the item name or item number.
 */
#include "SupplyPicker.h"

#include "LookupWindows.h"

#include <components/LookupHost.h>

namespace department {

std::optional<QString> pickSupplyItem(const QString& title, const QString& typed,
                                      const QString& location)
{
    components::PickListRequest request;
    request.SearchCaption = title;
    request.Criteria = typed;
    // The inner join keeps only items that have a row at the bound location, and the list is
    // sorted by item name.
    request.Query.sql = QStringLiteral(
        "SELECT m.ItemName AS Name, m.ItemID AS Code FROM INVENTORY..tbInvMaster m "
        "JOIN INVENTORY..tbinvent i ON i.ItemID = m.ItemID AND i.LocationID = :location "
        "WHERE m.ItemName LIKE ## || '%' OR m.ItemID LIKE ## || '%' ORDER BY m.ItemName");
    request.Query.values = {{QStringLiteral("location"), location}};
    return programLookupHost().showPickList(request);
}

} // namespace department
