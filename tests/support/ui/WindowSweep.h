#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform::ui {
class Control;
class Form;
} // namespace platform::ui

// What a person finds wrong with a window on screen, checked the same way on every window. Each
// check takes a loaded window shown at its size and gives one line per fault ("what: detail").
namespace platform::ui::tests {

// 1. Every control shown lies inside the area of its container (the window's inside, a frame, a
//    picture box, a tab page): nothing shown is cut off at an edge or out of sight. Bands and
//    lines (Shape, Line), which a person neither reads nor uses, and controls of no size are left
//    out.
QStringList placementFaults(const Form& form);
// 2. Every caption, label, button, frame title, tab and column heading shown shows its whole text
//    in its room; a one-line box whose text is wider than the box shows the text's start and has
//    the whole text as its tool tip.
QStringList textFaults(const Form& form);
// 3. Tab from the first control in tab order walks controls that are shown, enabled, have the
//    keyboard and show it (each part of a control of several, such as a date box's check box and
//    date), each part named for assistive tools, and comes back to where it started; on the way
//    it reaches every input shown and enabled: boxes that take typing (read-only ones may stay
//    out), lists, grids, check boxes, date boxes, and one option button of each group.
QStringList tabFaults(Form& form);
// 4. The window is a dialog or a frame named by its title (by its heading when it has none);
//    every control shown that takes the focus, and the part of it that takes the keyboard, is
//    named for assistive tools by what names it on screen: a box over a grid's cell by that
//    cell's column heading, a control with a label before it on its line by that label; never
//    by the window's title or heading, by a number, or by its own value.
QStringList nameFaults(const Form& form);
// 5. What a reader hears tells the window's controls apart and says what they are: no two
//    controls shown that take the focus share a name (nor the parts of them that take the
//    keyboard); no control is named with blanks around its name, no button by punctuation alone
//    ("..."), no label by the number it shows; a read-only box is read-only to assistive tools,
//    never editable; a button that stays pressed says it can be pressed and whether it is.
QStringList readerFaults(const Form& form);
// What a reader was told the window's buttons are when it read the window: each one's role.
// Assistive tools keep what they were told, so a button that stays pressed must say so from the
// start, not only once it is first pressed.
using ButtonRoles = QHash<const QWidget*, int>;
ButtonRoles readButtons(const Form& form);
// A button that stays pressed now, yet was read as a plain button.
QStringList toggleFaults(const Form& form, const ButtonRoles& read);
// 6. A control that lies wholly outside the visible area of its containers is not shown to
//    assistive tools and cannot be pressed through them.
QStringList sightFaults(const Form& form);

// 7. What a reader hears is what a person sees: among the controls a person sees together (one
//    under a panel stacked over it is not seen), a name is numbered only where another of its
//    name shows, and its part never repeats what names it; a list is not read as a text; a box
//    is not named by the window's title band; a label showing a value after a caption is named
//    by the caption; a drawn shape or a picture button is not named by its frame; a date box is
//    not offered as a number; a grid reads the columns a person sees, each heading on one line.
QStringList hearingFaults(const Form& form);
// Inside a control that has the keyboard, only one object says it has the focus.
QStringList focusFaults(const Control& control);

// A control in a fault line: its name and index, or its kind.
QString describeControl(const Control& control);

} // namespace platform::ui::tests
