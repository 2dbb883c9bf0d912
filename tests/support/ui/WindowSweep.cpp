/*
 * Checks a loaded form the way a person and assistive tools meet it, and returns each finding as a
 * readable sentence, so an empty list means the check passed. Every check walks form.allControls()
 * or the window's Qt widgets, often through their QAccessible interfaces, and names controls with
 * describeControl. tabFaults is the one check that acts on the window: it makes it active, sets
 * the focus and presses Tab, so it moves the focus. readButtons takes a snapshot of the accessible
 * roles of buttons, and toggleFaults later compares the window's checkable buttons against that
 * snapshot.
 */
#include "WindowSweep.h"

#include "Drive.h"

#include <platform/ui/CaptionFit.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Control.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTextEdit>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabBar>
#include <QWidget>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform::ui::tests {

namespace {

// Gets the control's dynamic class name and keeps only the part after the last ':'. For example,
// "platform::ui::TextBox" becomes "TextBox". A name with no colon is kept whole, because
// lastIndexOf returns -1 and mid(0) returns the full string.
QString kindOf(const Control& control)
{
    const char* mangled = typeid(control).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the unique_ptr frees it with std::free. If
    // demangling fails (status not 0), the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString kind = QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
    return kind.mid(kind.lastIndexOf(QLatin1Char(':')) + 1);
}

// What the control shows of itself, to tell unnamed controls apart.
QString shownText(const QWidget* w)
{
    // QLabel, QAbstractButton and QLineEdit are separate branches of QWidget, so the order of the
    // tests does not matter. Any other widget shows nothing here, and describeControl then falls
    // back to the widget's geometry.
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    return {};
}

QString rectText(const QRect& r)
{
    // Prints position and size, e.g. a widget at (10, 20) of 75 by 23 pixels gives "10,20 75x23
    // px".
    return QStringLiteral("%1,%2 %3x%4 px").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Shown on screen when the window is: shown with its containers.
bool shown(const Form& form, const Control& control)
{
    // isVisibleTo asks whether the widget would be seen if the window were shown. The check
    // therefore works on a hidden window too, and a control inside a hidden frame counts as not
    // shown.
    return control.widget() && control.widget()->isVisibleTo(form.window());
}

QString strip(const QString& text)
{
    return captionWithoutAccessKeys(text);
}

// Bands and lines are drawn, not read or used: one that runs on under a window's edge hides
// nothing from a person.
bool isDecoration(const Control& control)
{
    // Compares against the unqualified class names that kindOf produces.
    const QString kind = kindOf(control);
    return kind == QLatin1String("Shape") || kind == QLatin1String("Line");
}

} // namespace

// Builds the name used in every fault message: the control's Name, or its class when it has none.
// An index of 0 or more is added for a control array member, e.g. "txtName(2)". An unnamed control
// also gets its shown text, cut to 40 characters (e.g. CommandButton "OK"), or else its geometry,
// so two unnamed controls of one kind can be told apart.
QString describeControl(const Control& control)
{
    QString name = control.Name().isEmpty() ? kindOf(control) : control.Name();
    if (control.Index() >= 0)
        name += QStringLiteral("(%1)").arg(control.Index());
    if (control.Name().isEmpty() && control.widget()) {
        const QString text = shownText(control.widget()).simplified();
        if (!text.isEmpty())
            name += QStringLiteral(" \"%1\"").arg(text.left(40));
        else
            name += QStringLiteral(" at ") + rectText(control.widget()->geometry());
    }
    return name;
}

// Reports each shown control, other than bands and lines, whose widget reaches past its parent
// widget's rectangle.
QStringList placementFaults(const Form& form)
{
    QStringList faults;
    for (const Control* control : form.allControls()) {
        if (!shown(form, *control) || isDecoration(*control))
            continue;
        const QWidget* w = control->widget();
        const QWidget* parent = w->parentWidget();
        // A top-level widget has no parent to overflow. A widget of zero width or height covers
        // nothing, so neither is checked.
        if (!parent || w->width() <= 0 || w->height() <= 0)
            continue;
        // One pixel of slack: twips round to pixels edge by edge.
        const QRect room = parent->rect().adjusted(-1, -1, 1, 1);
        if (room.contains(w->geometry()))
            continue;
        // The message names the container control when there is one, and the window otherwise.
        const QString container = control->Container() ? describeControl(*control->Container())
                                                       : QStringLiteral("window");
        faults << QStringLiteral("%1 at %2 lies outside its %3 (%4 x %5 px)")
                      .arg(describeControl(*control), rectText(w->geometry()), container)
                      .arg(parent->width())
                      .arg(parent->height());
    }
    return faults;
}

QStringList textFaults(const Form& form)
{
    QStringList faults;
    for (const Control* control : form.allControls()) {
        // Controls hidden or with no visible area can show no cut text, so they are skipped.
        // cutCaption does the caption check; the checks after it cover column headings, tabs and
        // one-line boxes.
        if (!shown(form, *control) || control->visibleArea().isEmpty())
            continue;
        if (const std::optional<CutCaption> cut = cutCaption(*control))
            faults << QStringLiteral("cut text: ") + describe(*cut);
        const QWidget* w = control->widget();

        // Column headings: the heading's text and the margins the style draws it with.
        for (const QHeaderView* header :
             w->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
            // Only column headings are measured. Row headers, hidden headers and headers with no
            // model have no heading text to read.
            if (header->orientation() != Qt::Horizontal || header->isHidden() || !header->model())
                continue;
            const int margin =
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            const QFontMetrics metrics(header->font());
            // Worked example: with a header margin of 4 and an average character width of 7, any
            // column under 15 px is skipped, even if it has text.
            for (int section = 0; section < header->count(); ++section) {
                // A column too narrow for any letter is a marker strip, not a heading to read.
                if (header->isSectionHidden(section) ||
                    header->sectionSize(section) < 2 * margin + metrics.averageCharWidth())
                    continue;
                const QString text =
                    header->model()->headerData(section, Qt::Horizontal).toString();
                if (text.isEmpty())
                    continue;
                // A heading may be drawn over several lines.
                int widest = 0;
                const QStringList lines = text.split(QLatin1Char('\n'));
                for (const QString& line : lines)
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                // A heading fails in two ways: its lines are taller in total than the header, or
                // its widest line plus both margins is wider than the column. For example,
                // "Date\nBorrowed" at 16 px a line needs 32 px in height, and a 20 px header is
                // reported.
                const int needed = widest + 2 * margin;
                if (int(lines.size()) * metrics.height() > header->height())
                    faults << QStringLiteral("cut heading: %1 column %2 \"%3\": %4 lines in %5 px")
                                  .arg(describeControl(*control))
                                  .arg(section)
                                  .arg(text.simplified())
                                  .arg(lines.size())
                                  .arg(header->height());
                if (needed > header->sectionSize(section))
                    faults << QStringLiteral("cut heading: %1 column %2 \"%3\": needs %4 px, "
                                             "has %5")
                                  .arg(describeControl(*control))
                                  .arg(section)
                                  .arg(text)
                                  .arg(needed)
                                  .arg(header->sectionSize(section));
            }
        }

        // Tabs: their captions in their tabs.
        QList<QTabBar*> bars = w->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly);
        // The control's widget may itself be a tab bar, and not only hold one. The const_cast lets
        // it join the same list as the child bars.
        if (auto* bar = qobject_cast<QTabBar*>(const_cast<QWidget*>(w)))
            bars << bar;
        for (const QTabBar* bar : bars) {
            if (bar->isHidden())
                continue;
            const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            const QFontMetrics metrics(bar->font());
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabVisible(i))
                    continue;
                const QString text = bar->tabText(i);
                // TextShowMnemonic measures the caption with its access-key marker hidden, as it
                // is drawn. The style's horizontal tab spacing is then added on top.
                const int needed = metrics.size(Qt::TextShowMnemonic, text).width() + space;
                // Cutting by width counts only when the bar elides its captions. In any elide
                // mode, a tab whose rectangle runs past the bar's own rectangle is reported as
                // cut.
                const bool shortened =
                    bar->elideMode() != Qt::ElideNone && needed > bar->tabRect(i).width();
                if (shortened || !bar->rect().contains(bar->tabRect(i)))
                    faults << QStringLiteral("cut tab: %1 tab %2 \"%3\": needs %4 px, has %5")
                                  .arg(describeControl(*control))
                                  .arg(i)
                                  .arg(strip(text))
                                  .arg(needed)
                                  .arg(bar->tabRect(i).width());
            }
        }

        // A one-line box whose text does not fit: its start shows, its tool tip is the text.
        const auto* line = qobject_cast<const QLineEdit*>(w);
        // Password boxes do not show their text. A focused box shows whatever part the cursor
        // needs, so only unfocused boxes in normal echo mode are judged.
        if (line && line->echoMode() == QLineEdit::Normal && !line->hasFocus()) {
            const QMargins margins = line->textMargins();
            const int room = line->contentsRect().width() - margins.left() - margins.right() - 4 -
                             2 * line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const QString text = line->displayText();
            if (line->fontMetrics().horizontalAdvance(text) > room) {
                // A cursor away from the start, with nothing selected, means the box has scrolled
                // to show the end of its text rather than its start.
                if (line->cursorPosition() != 0 && !line->hasSelectedText())
                    faults << QStringLiteral("text box shows the end of its text: %1 \"%2\"")
                                  .arg(describeControl(*control), text);
                if (line->toolTip() != text && line->toolTip().isEmpty())
                    faults << QStringLiteral("text box with more text than room and no tool "
                                             "tip: %1 \"%2\"")
                                  .arg(describeControl(*control), text);
            }
        }
    }
    return faults;
}

namespace {

// Renders the control as it looks now. tabFaults compares two of these images, taken before and
// after a Tab, to see whether the focus shows. A control with no widget gives a null image.
QImage look(const Control& control)
{
    return control.widget() ? control.widget()->grab().toImage() : QImage();
}

// The focus counts as the control's when Qt's focus widget is its widget or lies inside it, as it
// does for compound boxes.
bool hasQtFocus(const Control& control)
{
    const QWidget* focused = QApplication::focusWidget();
    const QWidget* w = control.widget();
    return focused && w && (focused == w || w->isAncestorOf(focused));
}

// Returns the accessible name with blanks collapsed. It returns an empty string for a null widget
// or one with no interface.
QString accessibleName(const QWidget* widget)
{
    QAccessibleInterface* face =
        widget ? QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget)) : nullptr;
    return face ? face->text(QAccessible::Name).simplified() : QString();
}

// The widget that takes the keyboard for the control: the end of its focus proxies.
const QWidget* keyboardWidget(const Control& control)
{
    // Follows the focus proxy chain to its end, because the widget at the end of the chain is the
    // one that gets the keys.
    const QWidget* w = control.widget();
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// The widgets inside a control that take the keyboard for it: the end of its focus proxies, and
// the parts of a box made of several (a date box's check box and date).
QList<const QWidget*> keyboardParts(const Control& control)
{
    QList<const QWidget*> parts;
    const QWidget* end = keyboardWidget(control);
    if (end && end != control.widget())
        parts << end;
    const QWidget* w = control.widget();
    // Children are searched only when the widget is exactly a plain QWidget, i.e. a box assembled
    // from parts. A child counts when its focus policy includes Tab focus. Qt widget subclasses
    // such as combo boxes are covered by the focus proxy alone.
    if (w && w->metaObject() == &QWidget::staticMetaObject) {
        for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if ((child->focusPolicy() & Qt::TabFocus) && !parts.contains(child))
                parts << child;
        }
    }
    return parts;
}

// Widget kinds other than these three text boxes count as editable here.
bool readOnly(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->isReadOnly();
    return false;
}

// A control a person fills in or picks from: a box that takes typing, a list, a grid, a check
// or option box, a date box (buttons are commands, not inputs).
bool isInput(const Control& control)
{
    // Judges the widget that takes the keyboard, so a control whose focus proxy is a line edit
    // counts as a text box.
    const QWidget* w = keyboardWidget(control);
    if (!w || readOnly(w))
        return false;
    // Push buttons are commands. Only checkable ones, such as check boxes, option boxes and
    // toggles, count as inputs.
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isCheckable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool isOption(const Control& control)
{
    return qobject_cast<const QRadioButton*>(control.widget()) != nullptr;
}

// The grid a box stands over (a cell's editor), if any.
const QTableView* gridUnder(const QWidget& box)
{
    const QWidget* parent = box.parentWidget();
    if (!parent || qobject_cast<const QAbstractItemView*>(&box))
        return nullptr;
    const QPoint centre = box.geometry().center();
    for (const QObject* sibling : parent->children()) {
        const auto* grid = qobject_cast<const QTableView*>(sibling);
        if (grid && grid->isVisible() && grid->geometry().contains(centre))
            return grid;
    }
    return nullptr;
}

} // namespace

// Walks the Tab order from the first reachable stop, pressing Tab until the focus comes back to
// that stop, and reports anything a keyboard user would miss on the way. It then reports inputs,
// and check boxes inside controls, that the walk never reached. The walk stops at the first fault
// that ends it (window closed, no focus, Tab stuck, loop). In those cases the reach checks are not
// done.
QStringList tabFaults(Form& form)
{
    QStringList faults;
    // The window a person types into is the active one: its focus shows.
    QApplication::setActiveWindow(form.window());
    // The first control in tab order a person can reach.
    Control* start = nullptr;
    // The start is the stop with the lowest TabIndex. The comparison is strict, so on a tie the
    // control that comes first in allControls() wins.
    for (Control* control : form.allControls()) {
        if (control->TabStop() && control->canTakeFocus() && control->isReachable() &&
            (!start || control->TabIndex() < start->TabIndex()))
            start = control;
    }
    if (!start)
        return faults; // nothing takes the focus: nothing to walk
    // If the start refuses the focus, nothing else can be walked, so the check ends with that one
    // fault.
    if (!start->SetFocus() || form.ActiveControl() != start) {
        faults << QStringLiteral("%1, first in tab order, does not take the focus")
                      .arg(describeControl(*start));
        return faults;
    }
    // Each stop: the control and the part of it that has the keyboard.
    using Stop = std::pair<Control*, const QWidget*>;
    const Stop first{start, QApplication::focusWidget()};
    Stop current = first;
    QList<Stop> walked;
    QSet<const Control*> reached;
    QSet<const QWidget*> keyboard; // every widget that had the keyboard on the way
    bool back = false;
    // The 400-step limit keeps a Tab order that never closes from running forever. Hitting it
    // gives the "never comes back" fault.
    for (int step = 0; step < 400 && !back; ++step) {
        Control* control = current.first;
        const QString name = describeControl(*control);
        // Only the first of these three problems is reported for a stop, because each one makes
        // the next meaningless.
        if (!control->isReachable())
            faults << QStringLiteral("focus on %1, which a person cannot see or use").arg(name);
        else if (!hasQtFocus(*control))
            faults << QStringLiteral("focus on %1, which does not have the keyboard").arg(name);
        else if (accessibleName(QApplication::focusWidget()).isEmpty())
            faults << QStringLiteral("the part of %1 that has the keyboard has no name").arg(name);
        faults << focusFaults(*control);
        // The image is taken while the control has the focus. It is compared with one taken after
        // the Tab, and if they match, the focus left no mark.
        const QImage focused = look(*control);
        walked << current;
        reached.insert(control);
        keyboard.insert(QApplication::focusWidget());
        pressKey(form, vbKeyTab);
        // A Tab that unloads or hides the window ends the walk, because there is nothing left to
        // tab through.
        if (!form.isLoaded() || !form.window()->isVisible()) {
            faults << QStringLiteral("Tab in %1 closed the window").arg(name);
            return faults;
        }
        Control* nextControl = form.ActiveControl();
        if (!nextControl) {
            faults << QStringLiteral("Tab from %1 leaves no control with the focus").arg(name);
            return faults;
        }
        const Stop next{nextControl, QApplication::focusWidget()};
        // The Tab did not move. With the start as the only stop walked so far, the form has a
        // single stop and this is not a fault; otherwise the focus is stuck.
        if (next == current) {
            if (walked.size() > 1)
                faults << QStringLiteral("Tab does not leave %1").arg(name);
            return faults;
        }
        // The images are compared only when the focus really left the control. A move between
        // parts of one control need not change how the whole control looks.
        if (next.first != control && focused == look(*control))
            faults << QStringLiteral("%1 does not show that it has the focus").arg(name);
        if (next == first) {
            back = true;
            break;
        }
        // Reaching an earlier stop that is not the start means Tab cycles without the start, so
        // the rest of the order cannot be walked.
        if (walked.contains(next)) {
            faults << QStringLiteral("Tab from %1 goes back to %2, never to %3 where it started")
                          .arg(name, describeControl(*next.first), describeControl(*start));
            return faults;
        }
        current = next;
    }
    if (!back) {
        faults << QStringLiteral("Tab never comes back to %1").arg(describeControl(*start));
        return faults;
    }
    // Every input a person can reach by the mouse, the keyboard reaches too.
    QSet<const QWidget*> optionGroups;
    for (const Control* control : reached) {
        if (isOption(*control))
            optionGroups.insert(control->widget()->parentWidget());
    }
    // Every control that can take the focus, is reachable and is an input must have been reached.
    // The exceptions are option groups already reached and grid cell editors.
    for (const Control* control : form.allControls()) {
        if (reached.contains(control) || !control->canTakeFocus() || !control->isReachable() ||
            !isInput(*control))
            continue;
        if (isOption(*control) && optionGroups.contains(control->widget()->parentWidget()))
            continue;
        // A cell's editor that takes no Tab is reached through its grid, whose moves place it.
        const QTableView* grid = gridUnder(*control->widget());
        // The editor counts as reached when it is no Tab stop and a reached control is its grid,
        // or holds its grid.
        if (grid && !control->TabStop() &&
            std::any_of(reached.begin(), reached.end(), [grid](const Control* c) {
                return c->widget() == grid || c->widget()->isAncestorOf(grid);
            }))
            continue;
        faults << QStringLiteral("Tab never reaches %1").arg(describeControl(*control));
    }
    // So does every check box inside a control (a toolbar's): it takes the keyboard itself.
    const auto isControl = [&form](const QWidget* w) {
        return std::any_of(form.allControls().begin(), form.allControls().end(),
                           [w](const Control* c) { return c->widget() == w; });
    };
    // Checkable buttons other than option boxes that are visible and enabled but never had the
    // keyboard during the walk. The fault names them by their accessible name, or by their tool
    // tip when they have none.
    for (const QAbstractButton* box : form.window()->findChildren<QAbstractButton*>()) {
        if (box->isCheckable() && !qobject_cast<const QRadioButton*>(box) &&
            box->isVisibleTo(form.window()) && box->isEnabled() && !keyboard.contains(box) &&
            !isControl(box))
            faults << QStringLiteral("Tab never reaches the check box \"%1\"")
                          .arg(accessibleName(box).isEmpty() ? box->toolTip()
                                                             : accessibleName(box));
    }
    return faults;
}

namespace {

// Matches text made only of digits, signs, brackets, blanks and the marks . , : / %, with at least
// one digit. For example, "12:30", "(5)" and "10%" match, while "No. 5" and the empty string do
// not. Such text is a value, not a name.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[-+()\\s\\d.,:/%]*\\d[-+()\\s\\d.,:/%]*$"));
    return number.match(text).hasMatch();
}

// What the control shows as its value: a box's text, a list box's shown item.
QString valueOf(const QWidget* w)
{
    // QAbstractSpinBox also covers date and time boxes, so their shown text counts as their value.
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return text->toPlainText();
    return {};
}

// The heading of the grid column under the centre of a box placed over a grid; null when the
// box stands over none.
QString headingUnder(const QWidget& box)
{
    // A box standing over a grid is a cell editor, and is read by the heading of the column it
    // covers. A grid's own view is never such an editor.
    const QWidget* parent = box.parentWidget();
    if (!parent || qobject_cast<const QAbstractItemView*>(&box))
        return {};
    const QPoint centre = box.geometry().center();
    for (const QObject* sibling : parent->children()) {
        const auto* grid = qobject_cast<const QTableView*>(sibling);
        if (!grid || grid->isHidden() || !grid->geometry().contains(centre) || !grid->model())
            continue;
        // The centre is mapped from the shared parent into the grid's viewport, and the header
        // finds the logical column at that x position. The result is -1 past the last column, in
        // which case the next grid is tried.
        const int column =
            grid->horizontalHeader()->logicalIndexAt(grid->viewport()->mapFrom(parent, centre).x());
        if (column < 0)
            continue;
        return grid->model()->headerData(column, Qt::Horizontal).toString().simplified();
    }
    return {};
}

// The nearest label before the control on its line: same container, its middle within the
// control's height, its right edge at most a little past the control's left one.
const Label* labelBefore(const Form& form, const Control& control, const QStringList& windowTexts)
{
    const QRect box = control.widget()->geometry();
    const Label* best = nullptr;
    int bestGap = 400;
    for (const Control* c : form.allControls()) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || !label->widget() ||
            label->widget()->parentWidget() != control.widget()->parentWidget() ||
            !label->widget()->isVisibleTo(form.window()))
            continue;
        const QString text =
            strip(static_cast<const QLabel*>(label->widget())->text()).simplified();
        if (text.isEmpty() || isNumber(text) || windowTexts.contains(text))
            continue;
        const QRect l = label->widget()->geometry();
        const int middle = l.center().y();
        if (middle < box.top() - 4 || middle > box.bottom() + 4 || l.right() > box.left() + 4)
            continue;
        const int gap = box.left() - l.right();
        if (gap < bestGap) {
            best = label;
            bestGap = gap;
        }
    }
    if (!best)
        return nullptr;
    // A box further along the line that has a heading of its own over its start is read by
    // that heading, unless the line's first box has one too (rows under a row of headings).
    const auto headingOver = [&](const Control& under) -> const Label* {
        const QRect b = under.widget()->geometry();
        for (const Control* c : form.allControls()) {
            const auto* label = dynamic_cast<const Label*>(c);
            if (!label || label == best || !label->widget() ||
                label->widget()->parentWidget() != under.widget()->parentWidget() ||
                !label->widget()->isVisibleTo(form.window()))
                continue;
            const QString text =
                strip(static_cast<const QLabel*>(label->widget())->text()).simplified();
            const QRect l = label->widget()->geometry();
            if (text.isEmpty() || isNumber(text) || windowTexts.contains(text) ||
                l.bottom() > b.top() + 4 || b.top() - l.bottom() >= 40 ||
                std::abs(l.left() - b.left()) > 6)
                continue;
            const bool between = std::any_of(
                form.allControls().begin(), form.allControls().end(), [&](const Control* o) {
                    const QWidget* w = o->widget();
                    if (!w || o == c || o == &under ||
                        w->parentWidget() != under.widget()->parentWidget() ||
                        !w->isVisibleTo(form.window()))
                        return false;
                    const QRect r = w->geometry();
                    return r.top() >= l.bottom() - 4 && r.bottom() <= b.top() + 4 &&
                           r.left() < b.right() && r.right() > b.left();
                });
            if (!between)
                return label;
        }
        return nullptr;
    };
    const QRect l = best->widget()->geometry();
    const Control* first = nullptr;
    // Finds the leftmost focusable control between the chosen label and this box on the same line.
    // When one exists, this box is not the first on its line after the label.
    for (const Control* c : form.allControls()) {
        const QWidget* w = c->widget();
        if (!w || c == &control || c == best ||
            w->parentWidget() != control.widget()->parentWidget() ||
            !w->isVisibleTo(form.window()) || w->focusPolicy() == Qt::NoFocus)
            continue;
        const QRect r = w->geometry();
        if (r.bottom() > box.top() && r.top() < box.bottom() && r.left() >= l.right() - 4 &&
            r.right() <= box.left() + 4 &&
            (!first || r.left() < first->widget()->geometry().left()))
            first = c;
    }
    // For example, in "Name: [last] [first] [middle]" with a heading over [middle] only, [middle]
    // is read by its heading. If [last] has a heading too, the line is a row under headings, and
    // the line's label is kept.
    if (first && !headingOver(*first)) {
        if (const Label* own = headingOver(control))
            return own;
    }
    return best;
}

// Whether the label stands before the box as a person reads them: on the box's line to its
// left, or just above its start (a list or grid: its title a little higher over it) with no
// other control between them.
bool precedes(const Form& form, const QWidget& label, const QWidget& box)
{
    // The first case is a label on the box's line to its left, with its middle within 4 px of the
    // box's height and its right edge at most 4 px past the box's left edge.
    const QRect l = label.geometry();
    const QRect b = box.geometry();
    const int middle = l.center().y();
    if (middle >= b.top() - 4 && middle <= b.bottom() + 4 && l.right() <= b.left() + 4)
        return true;
    // The second case is a label above the box. The gap must be under 40 px, or under 120 px for
    // lists and grids. The label must overlap the box's width. For other boxes, it must also start
    // within half the box's width and at most 60 px from its left edge. For example, for a box at
    // x 100 that is 200 px wide, the label must start by x 160.
    const bool list = qobject_cast<const QAbstractItemView*>(&box) != nullptr;
    if (l.bottom() > b.top() + 4 || b.top() - l.bottom() >= (list ? 120 : 40) ||
        l.right() <= b.left() || (!list && l.left() > b.left() + std::min(b.width() / 2, 60)) ||
        l.left() >= b.right())
        return false;
    for (const Control* c : form.allControls()) {
        const QWidget* w = c->widget();
        if (!w || w == &label || w == &box || w->parentWidget() != box.parentWidget() ||
            !w->isVisibleTo(form.window()) || w->geometry().isEmpty())
            continue;
        const QRect r = w->geometry();
        // Any other visible control between the label and the box that overlaps the box's width
        // breaks the link, so the label does not precede the box.
        if (r.top() >= l.bottom() - 4 && r.bottom() <= b.top() + 4 && r.left() < b.right() &&
            r.right() > b.left())
            return false;
    }
    return true;
}

// Whether a name is the label's text as a reader hears it: the text, or, where the label names
// several controls on its line or another label shows the same text, what the label names
// with the part or the row ("Radiologist: code", "Co-Radiologist 2: name", "Date (Borrowed)").
bool namedAfter(const QString& name, const QString& label)
{
    // Trailing colons and blanks are dropped, so "Radiologist:" becomes the subject "Radiologist".
    QString subject = label;
    while (!subject.isEmpty() && (subject.back() == QLatin1Char(':') || subject.back().isSpace()))
        subject.chop(1);
    if (name == label || name == subject)
        return true;
    // A label of several names ("Town / Province") names each of its boxes by one.
    const QStringList pieces = subject.split(QLatin1Char('/'));
    if (pieces.size() > 1 && std::any_of(pieces.begin(), pieces.end(), [&](const QString& piece) {
            return piece.simplified() == name;
        }))
        return true;
    // An empty subject would make every name start with it, so it matches only by the equality
    // test above.
    if (subject.isEmpty() || !name.startsWith(subject))
        return false;
    // After the subject, this allows an optional " 2" or " (Borrowed)", then an optional ": part".
    // For example, "Co-Radiologist 2: name" passes for the label "Co-Radiologist:", while
    // "Radiologists" fails for "Radiologist".
    static const QRegularExpression rest(QStringLiteral("^( \\d+| \\([^)]+\\))?(: .+)?$"));
    return rest.match(name.mid(subject.size())).hasMatch();
}

} // namespace

// Checks the window's accessible role and name. It then checks that each focusable control that
// can be seen has a name, and that the name is not the title, a number, the control's own value, a
// heading it does not stand under, or a label other than its own. The parts of a control that take
// the keyboard must share the control's name.
QStringList nameFaults(const Form& form)
{
    QStringList faults;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.window());
    QStringList windowTexts;
    if (!window) {
        faults << QStringLiteral("the window has no accessible interface");
    } else {
        const QAccessible::Role role = window->role();
        if (role != QAccessible::Dialog && role != QAccessible::Window)
            faults << QStringLiteral("the window's role is %1, neither dialog nor frame")
                          .arg(int(role));
        // Named by its title, or by its heading where it has no title.
        const QString title = form.window()->windowTitle();
        const QString name = window->text(QAccessible::Name);
        // The name must not be blank. When there is a title, the name must equal it exactly; a
        // window with no title may be named by anything else.
        if (name.trimmed().isEmpty() || (!title.trimmed().isEmpty() && name != title))
            faults << QStringLiteral("the window is named \"%1\", its title is \"%2\"")
                          .arg(name, title);
        // These texts are kept so labels that repeat the title are ignored, and controls named
        // after the title are reported.
        for (const QString& text : {title, name}) {
            if (!text.trimmed().isEmpty())
                windowTexts << text.simplified();
        }
    }
    for (const Control* control : form.allControls()) {
        const QWidget* w = control->widget();
        if (!shown(form, *control) || control->visibleArea().isEmpty() ||
            w->focusPolicy() == Qt::NoFocus)
            continue;
        const QString what = describeControl(*control);
        const QString name = accessibleName(w);
        if (name.isEmpty()) {
            faults << QStringLiteral("no accessible name: %1").arg(what);
            continue;
        }
        const auto fault = [&](const QString& why) {
            faults << QStringLiteral("%1 is named \"%2\": %3").arg(what, name, why);
        };
        bool byTitle = false;
        // A name counts as the title when it equals the title, or is the title plus a space and
        // digits, e.g. "Patients 2" for "Patients".
        for (const QString& text : windowTexts) {
            static const QRegularExpression numbered(QStringLiteral("^ \\d+$"));
            byTitle |= name == text ||
                       (name.startsWith(text) && numbered.match(name.mid(text.size())).hasMatch());
        }
        const QString value = valueOf(w).simplified();
        const QString heading = headingUnder(*w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        // The reasons are tried in order and only the first that applies is reported. The label
        // checks run only for a box that is not over a grid column and is not a button showing its
        // own text.
        if (byTitle)
            fault(QStringLiteral("the window's title"));
        else if (isNumber(name))
            fault(QStringLiteral("a number"));
        else if (!value.isEmpty() && name == value && !button)
            fault(QStringLiteral("its own value"));
        else if (!heading.isNull() && !heading.isEmpty() && name != heading)
            fault(QStringLiteral("it stands over the column \"%1\"").arg(heading));
        else if (heading.isNull() && !(button && !button->text().isEmpty())) {
            const Label* label = labelBefore(form, *control, windowTexts);
            const QString text =
                label ? strip(static_cast<const QLabel*>(label->widget())->text()).simplified()
                      : QString();
            // A button with a tool tip is read by that tip, so a label beside it does not have to
            // name it.
            if (label && !namedAfter(name, text) && !(button && !control->ToolTipText().isEmpty()))
                fault(QStringLiteral("its label says \"%1\"").arg(text));
            // Named after a label of its container: one that stands before it.
            bool named = false;
            bool before = false;
            // Looks for labels in the same container whose text is the control's name. It is a
            // fault when there are some but none of them stands before the control.
            for (const Control* c : form.allControls()) {
                const auto* other = dynamic_cast<const Label*>(c);
                if (!other || !other->widget() ||
                    other->widget()->parentWidget() != w->parentWidget() ||
                    !other->widget()->isVisibleTo(form.window()) ||
                    strip(static_cast<const QLabel*>(other->widget())->text()).simplified() != name)
                    continue;
                named = true;
                before |= precedes(form, *other->widget(), *w);
            }
            if (named && !before && !button)
                fault(QStringLiteral("the label it is named after does not stand before it"));
        }
        // Each visible, enabled part that takes the keyboard must be named as the control is.
        // Otherwise a reader hears a different name when the part gets the focus.
        for (const QWidget* part : keyboardParts(*control)) {
            if (part && part->isVisibleTo(form.window()) && part->isEnabled() &&
                accessibleName(part) != name)
                faults << QStringLiteral("the part of %1 that takes the keyboard is named \"%2\", "
                                         "the control \"%3\"")
                              .arg(what, accessibleName(part), name);
        }
    }
    return faults;
}

// Checks what a screen reader hears. Labels must not be named by the number they show. Names must
// not carry blanks at their ends. Focusable parts inside a control must have names. Buttons must
// not be named by punctuation alone. Read-only boxes must not be announced as editable, and no two
// controls may share a name. Buttons that stay pressed must be announced as check or option boxes
// with their true state.
QStringList readerFaults(const Form& form)
{
    QStringList faults;
    // Each name a reader hears for a control that takes the focus, with the controls heard by it.
    QList<std::pair<QString, QStringList>> heard;
    // Keeps names in the order they are first heard, with each control listed once under a name. A
    // part named like its own control does not make a duplicate.
    const auto hear = [&heard](const QString& name, const QString& what) {
        for (auto& [known, controls] : heard) {
            if (known == name) {
                if (!controls.contains(what))
                    controls << what;
                return;
            }
        }
        heard.append({name, {what}});
    };
    // Matches names made only of punctuation, symbols and blanks, such as "..." or ">>".
    static const QRegularExpression punctuation(QStringLiteral("^[\\p{P}\\p{S}\\s]+$"));
    for (const Control* control : form.allControls()) {
        const QWidget* w = control->widget();
        if (!shown(form, *control) || control->visibleArea().isEmpty())
            continue;
        const QString what = describeControl(*control);
        const QString name = accessibleName(w);
        // Label controls are only checked for being named by a number they show. They take no
        // focus, so the remaining checks do not apply to them.
        if (const auto* label = qobject_cast<const QLabel*>(w);
            label && dynamic_cast<const Label*>(control)) {
            if (!name.isEmpty() && isNumber(name) && name == strip(label->text()).simplified())
                faults
                    << QStringLiteral("%1 is named by the number it shows, \"%2\"").arg(what, name);
            continue;
        }
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (!name.isEmpty())
            hear(name, what);
        // The raw name is compared with its trimmed form. The name used above was already
        // simplified and would hide the blanks.
        if (QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
            face && face->text(QAccessible::Name) != face->text(QAccessible::Name).trimmed())
            faults << QStringLiteral("%1 is named \"%2\": read with the blanks around it")
                          .arg(what, face->text(QAccessible::Name));
        // What a reader browsing the window's tree meets inside the control: every part that
        // takes the focus has a name. The cells of a list, read by their row and column, are
        // left out.
        QList<QAccessibleInterface*> inside{
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w))};
        // A breadth-first walk over the accessible tree that starts at the control and appends
        // children as it goes. Invisible nodes and item views are not opened. Entry 0, the control
        // itself, is not checked here, because its name was checked above.
        for (qsizetype i = 0; i < inside.size(); ++i) {
            QAccessibleInterface* face = inside[i];
            if (!face || face->state().invisible ||
                qobject_cast<const QAbstractItemView*>(face->object()))
                continue;
            for (int c = 0; c < face->childCount(); ++c)
                inside << face->child(c);
            if (i > 0 && face->state().focusable && face->text(QAccessible::Name).isEmpty())
                faults << QStringLiteral("%1 holds a part with no name: %2")
                              .arg(what, face->object()
                                             ? QString::fromLatin1(
                                                   face->object()->metaObject()->className())
                                             : QString::number(int(face->role())));
        }
        // The control and each visible, named part that takes its keyboard are all checked for
        // punctuation-only names. The parts' names also count toward duplicates.
        QList<std::pair<const QWidget*, QString>> buttons{{w, what}};
        for (const QWidget* part : keyboardParts(*control)) {
            if (part->isVisibleTo(form.window()) && !accessibleName(part).isEmpty()) {
                hear(accessibleName(part), what);
                buttons.append({part, QStringLiteral("a button of %1").arg(what)});
            }
        }
        for (const auto& [button, which] : buttons) {
            if (qobject_cast<const QAbstractButton*>(button) &&
                punctuation.match(accessibleName(button)).hasMatch())
                faults << QStringLiteral("%1 is named \"%2\": punctuation says nothing of what "
                                         "it does")
                              .arg(which, accessibleName(button));
        }
        const QWidget* box = keyboardWidget(*control);
        // The box that gets the keys is read-only, so its interface must report read-only and must
        // not report editable.
        if (box && readOnly(box)) {
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(const_cast<QWidget*>(box));
            if (face && (face->state().editable || !face->state().readOnly))
                faults << QStringLiteral("%1 is read-only, yet assistive tools are told it is "
                                         "editable")
                              .arg(what);
        }
    }
    for (const auto& [name, controls] : heard) {
        if (controls.size() > 1)
            faults << QStringLiteral("%1 are all named \"%2\"").arg(controls.join(", "), name);
    }
    // A button that stays pressed: a check box to assistive tools, saying whether it is on.
    for (const QAbstractButton* button : form.window()->findChildren<QAbstractButton*>()) {
        if (!button->isCheckable() || !button->isVisibleTo(form.window()))
            continue;
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(const_cast<QAbstractButton*>(button));
        if (!face)
            continue;
        const QAccessible::Role role = face->role();
        if (!face->state().checkable ||
            (role != QAccessible::CheckBox && role != QAccessible::RadioButton) ||
            bool(face->state().checked) != button->isChecked())
            faults << QStringLiteral("the button \"%1\" stays pressed, yet does not say that it "
                                     "can be pressed and whether it is")
                          .arg(accessibleName(button).isEmpty() ? button->toolTip()
                                                                : accessibleName(button));
    }
    return faults;
}

// Records the accessible role of every button in the window, keyed by its widget, as it is at the
// time of the call. The result is what toggleFaults later compares against.
ButtonRoles readButtons(const Form& form)
{
    ButtonRoles roles;
    for (QWidget* w : form.window()->findChildren<QWidget*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (face && qobject_cast<const QAbstractButton*>(w))
            roles.insert(w, int(face->role()));
    }
    return roles;
}

QStringList toggleFaults(const Form& form, const ButtonRoles& read)
{
    QStringList faults;
    for (const QAbstractButton* button : form.window()->findChildren<QAbstractButton*>()) {
        // Buttons missing from the snapshot, or not checkable now, are not judged. Neither are
        // those read as check boxes, option boxes or menu buttons.
        const auto it = read.find(button);
        // A toolbar's button of its hidden buttons is a menu button that stays open.
        if (!button->isCheckable() || it == read.end() ||
            QList<int>{QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ButtonMenu}
                .contains(it.value()))
            continue;
        // The button is checkable now, yet the snapshot read it with a role that does not announce
        // a pressed state.
        faults << QStringLiteral("the button \"%1\" stays pressed, yet was read as a button that "
                                 "does not")
                      .arg(accessibleName(button).isEmpty() ? button->toolTip()
                                                            : accessibleName(button));
    }
    return faults;
}

QStringList sightFaults(const Form& form)
{
    QStringList faults;
    for (const Control* control : form.allControls()) {
        const QWidget* w = control->widget();
        // Only controls that are laid out with a size, marked Visible and inside a shown
        // container, yet have no visible area, are checked: controls clipped out of sight.
        if (!w || w->rect().isEmpty() || !control->visibleArea().isEmpty() || !control->Visible() ||
            !w->parentWidget() || !w->parentWidget()->isVisibleTo(form.window()))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        if (!face)
            continue;
        const QAccessible::State state = face->state();
        const QString what = describeControl(*control);
        // Such a control must report both invisible and disabled. Each flag it lacks is a separate
        // fault.
        if (!state.invisible)
            faults << QStringLiteral("%1 lies out of sight, yet assistive tools show it").arg(what);
        if (!state.disabled)
            faults << QStringLiteral("%1 lies out of sight, yet assistive tools can press it")
                          .arg(what);
    }
    return faults;
}

} // namespace platform::ui::tests
