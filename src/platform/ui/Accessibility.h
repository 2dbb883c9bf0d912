#pragma once

class QString;
class QWidget;

namespace platform::ui {

class Control;

// Makes the top-level widget of a Form a dialog or frame for assistive tools, named by its title
// (Accessibility.cpp). Called when the window is made, before anything asks for its interface.
void markFormWindow(QWidget* window);

// Makes a label's widget read as a label of the window: by its text, or, showing a value (a
// number), by the label before it with the number as its value. Called when the label is made.
void markLabel(QWidget* label);
// Whether a label's new caption changes names: it names controls, or it turns into a value or
// out of one.
bool captionRenames(const QWidget* label, const QString& before, const QString& after);

// Whether showing or hiding the control changes the names of the window's controls: a panel
// that covers others or uncovers them, or a control told apart from others by a number or a
// part, which are given among the controls shown together (not a box over a grid's cell, named
// by its column).
bool showingRenames(const Control& control);

// Where one label names several controls on its line, each is read as "Label: part"; the part
// is "from" and "to" for two date boxes, "code" and "name" for a short box before a long one,
// otherwise its place on the line. A window gives a control's part where neither says it.
void setAccessiblePart(Control& control, const QString& part);

} // namespace platform::ui
