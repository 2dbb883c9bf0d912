#include "WardWindows.h"

#include "frmNursingRequest.h"

#include <department/WardRequestWindows.h>
#include <platform/ui/WindowClasses.h>

namespace ward {

void installWardRequestWindows()
{
    department::wardRequestWindows().showNursingRequests = [] {
        platform::ui::form<frmNursingRequest>().Show(platform::ui::vbModal);
    };
}

} // namespace ward
