#pragma once

class QWidget;

namespace platform::ui {

// The old lists, grids, scroll bars and boxes of several lines showed that they had the focus
// (a frame or a blinking thumb) even with nothing selected in them; the current style shows it
// on the current item only, or not at all. The widget given draws a focus frame inside its own
// frame while it has the focus.
void drawFocusFrame(QWidget* widget);

} // namespace platform::ui
