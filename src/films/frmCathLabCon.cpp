/*
 * Sets up the consignment window for the cath-lab list, and gives each new item the employee who
 * acted.
 */
#include "frmCathLabCon.h"

#include <platform/ui/WindowClasses.h>

namespace films {

RIS_WINDOW_CLASS(frmCathLabCon);

frmCathLabCon::frmCathLabCon()
    : ConsignmentWindow({ConsignmentList::CathLab, "Add Consignment Items", "Supplier:", 3, true})
{
}

// The new item's user is the acting employee, unchanged.
QString frmCathLabCon::userOfNewItem(const QString& actingEmployee) const
{
    return actingEmployee;
}

} // namespace films
