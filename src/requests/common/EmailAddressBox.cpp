/*
 * Checks the e-mail boxes of request windows with shared::clsFunction::ValidEmail, telling the
 * user about a rejected address and emptying its box.
 */
#include "EmailAddressBox.h"

#include <platform/ui/Host.h>
#include <platform/ui/TextBox.h>
#include <shared/clsFunction.h>

namespace requests::common {

namespace ui = platform::ui;

bool emailBoxAccepted(ui::TextBox& box)
{
    if (shared::clsFunction::ValidEmail(box.Text()))
        return true;
    ui::MsgBox(QStringLiteral("Invalid Email address"), ui::vbOKOnly);
    box.setText(QString());
    return false;
}

void checkEmailBoxes(ui::ControlArray<ui::TextBox>& boxes)
{
    for (ui::TextBox* box : boxes.elements()) {
        // An empty box passes. Each invalid box is handled in turn, so the last one handled keeps
        // the focus.
        if (box->Text().isEmpty() || shared::clsFunction::ValidEmail(box->Text()))
            continue;
        ui::MsgBox(QStringLiteral("Invalid Email Address"), ui::vbOKOnly);
        box->setText(QString());
        box->SetFocus();
    }
}

} // namespace requests::common
