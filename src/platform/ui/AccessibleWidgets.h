#pragma once

class QAccessibleInterface;
class QWidget;

namespace platform::ui {

// Faces for assistive tools of the widgets Qt's own faces read otherwise than a person sees
// them: a drawn band, box or line (named by the frame it stands in), a widget that hands the
// keyboard to another (saying it has the focus too).
// Each is guarded as every face is (AccessibleGuard.h). The accessibility factory
// (Accessibility.cpp) asks it; nullptr for any other widget.
QAccessibleInterface* particularFace(QWidget* widget);

// Marks a drawn shape's widget: a graphic, read by the legend entry the window names it by.
void markDecoration(QWidget* shape);
bool isDecoration(const QWidget* widget);

} // namespace platform::ui
