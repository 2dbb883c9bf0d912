#include "WardWindows.h"

#include "frmNursingRequest.h"

#include <department/WardSlots.h>
#include <platform/ui/WindowClasses.h>

namespace ward {

void installWardRequestWindows()
{
    department::wardSlots().showNursingRequests = [] {
        platform::ui::form<frmNursingRequest>().Show(platform::ui::vbModal);
    };
}

} // namespace ward
