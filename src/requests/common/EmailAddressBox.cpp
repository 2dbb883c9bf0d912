#include "EmailAddressBox.h"

#include <platform/ui/Host.h>
#include <platform/ui/TextBox.h>
#include <shared/clsFunction.h>

namespace requests {

namespace ui = platform::ui;

bool EmailBoxAccepted(ui::TextBox& box)
{
    if (shared::clsFunction::ValidEmail(box.Text()))
        return true;
    ui::MsgBox(QStringLiteral("Invalid Email address"), ui::vbOKOnly);
    box.setText(QString());
    return false;
}

} // namespace requests
