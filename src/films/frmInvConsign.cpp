/*
 * Sets up the consignment window on the general list with its caption and description label, and
 * gives each new item an empty user, whoever adds it.
 */
#include "frmInvConsign.h"

#include <platform/ui/WindowClasses.h>

namespace films {

RIS_WINDOW_CLASS(frmInvConsign);

frmInvConsign::frmInvConsign()
    : ConsignmentWindow(
          {ConsignmentList::General, "Inventory Add Consignment", "Description:", 2, false})
{
}

QString frmInvConsign::userOfNewItem(const QString& /*actingEmployee*/) const
{
    return QString();
}

} // namespace films
