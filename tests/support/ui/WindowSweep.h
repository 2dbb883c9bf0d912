#pragma once

#include <QString>
#include <QStringList>

namespace platform::ui {
class Control;
class Form;
} // namespace platform::ui

// What a person finds wrong with a window on screen, checked the same way on every window. Each
// check takes a loaded window shown at its size and gives one line per fault ("what: detail").
namespace platform::ui::test {

// 1. Every control shown lies inside the area of its container (the window's inside, a frame, a
//    picture box, a tab page): nothing shown is cut off at an edge or out of sight. Bands and
//    lines (Shape, Line), which a person neither reads nor uses, and controls of no size are left
//    out.
QStringList placementFaults(const Form& form);
// 2. Every caption, label, button, frame title, tab and column heading shown shows its whole text
//    in its room; a one-line box whose text is wider than the box shows the text's start and has
//    the whole text as its tool tip.
QStringList textFaults(const Form& form);
// 3. Tab from the control with the focus walks controls that are shown, enabled, have the focus
//    and show it (the control looks different with the focus than without), and comes back to
//    where it started.
QStringList tabFaults(Form& form);
// 4. The window is a dialog or a frame named by its title (by its heading when it has none);
//    every box, list, grid and button shown has a name for assistive tools.
QStringList nameFaults(const Form& form);

// A control in a fault line: its name and index, or its kind.
QString describeControl(const Control& control);

} // namespace platform::ui::test
