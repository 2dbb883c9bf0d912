#pragma once

namespace platform::ui {
class Form;
}

namespace requests::cancellation {

// "Request Cancellation" of the main window: finds the request with the request search in
// cancellation mode, refuses a patient whose charges may no longer be cancelled (billed or
// discharged), and shows frmCancellation modally over `owner`. Nothing chosen ends it quietly.
void OpenRequestCancellation(platform::ui::Form* owner);

} // namespace requests::cancellation
