#pragma once

#include <QString>

namespace platform::ui {

// Tells assistive tools something the person must hear that nothing with the focus says: the
// outcome of a save whose window then closes ("Request saved. Charge slip 0000012."). A screen
// reader speaks it as a notification of the window the person is in once the focus has
// settled: after the focus moves (the saving window closed and another took the keyboard), or
// after a short while when it does not move. The window shows nothing of it.
void announce(const QString& text);

} // namespace platform::ui
