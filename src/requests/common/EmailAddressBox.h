#pragma once

namespace platform::ui {
class TextBox;
}

namespace requests {

// An e-mail address box of a request window left with Return or Tab: an address that is not
// valid is told ("Invalid Email address") and the box emptied. Whether the address was kept.
bool EmailBoxAccepted(platform::ui::TextBox& box);

} // namespace requests
