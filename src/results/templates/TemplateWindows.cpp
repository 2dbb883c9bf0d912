#include "TemplateWindows.h"

#include "frmBuildFormFormats.h"

#include <department/TemplateSlots.h>

namespace templates {

void installTemplateWindows()
{
    department::templateSlots().showFormFormats = [] {
        platform::ui::form<frmBuildFormFormats>().Show(platform::ui::vbModal);
    };
}

} // namespace templates
