#pragma once

#include <platform/ui/ControlArray.h>

namespace platform::ui {
class TextBox;
}

namespace requests::common {

// An e-mail address box of a request window left with Return or Tab: an address that is not
// valid is told ("Invalid Email address") and the box emptied. Whether the address was kept.
bool emailBoxAccepted(platform::ui::TextBox& box);

// The "OK" of a request window's e-mail frame: each address box holding an address that is not
// valid is told ("Invalid Email Address"), emptied and given the focus; the empty ones are left.
void checkEmailBoxes(platform::ui::ControlArray<platform::ui::TextBox>& boxes);

} // namespace requests::common
