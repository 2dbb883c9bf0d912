#include "TemplateWindows.h"

#include "frmBuildFormFormats.h"

#include <department/FormFormatWindows.h>

namespace templates {

void installTemplateWindows()
{
    department::formFormatWindows().showFormFormats = [] {
        platform::ui::form<frmBuildFormFormats>().Show(platform::ui::vbModal);
    };
}

} // namespace templates
