#pragma once

class QWidget;

namespace platform::ui {

// Makes the top-level widget of a Form a dialog or frame for assistive tools, named by its title
// (Accessibility.cpp). Called when the window is made, before anything asks for its interface.
void markFormWindow(QWidget* window);

} // namespace platform::ui
