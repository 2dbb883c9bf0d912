/*
 * Puts a hook into the department template slots that opens the result form formats window
 * modally.
 */
#include "TemplateWindows.h"

#include "frmBuildFormFormats.h"

#include <department/TemplateSlots.h>

namespace results::templates {

void installTemplateWindows()
{
    department::templateSlots().showFormFormats = [] {
        platform::ui::form<frmBuildFormFormats>().Show(platform::ui::vbModal);
    };
}

} // namespace results::templates
