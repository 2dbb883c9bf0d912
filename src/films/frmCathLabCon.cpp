#include "frmCathLabCon.h"

#include <platform/ui/WindowClasses.h>
#include <components/UserComponent.h>
#include <shared/Program.h>

namespace films {

RIS_WINDOW_CLASS(frmCathLabCon);

frmCathLabCon::frmCathLabCon()
    : ConsignmentWindow({ConsignmentList::CathLab, "Add Consignment Items", "Supplier:", 3, true})
{
}

QString frmCathLabCon::userOfNewItem() const
{
    return shared::prog().UserComponent().employeecode;
}

} // namespace films
