// What assistive tools (and the tests that drive the program as a person does) read of a window:
// the window as a dialog or frame with its title, each box, list and grid named by what names it
// on screen, combo boxes named like any box and valued by what they show.
#include "Accessibility.h"
#include "AccessibleGuard.h"
#include "Control.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

namespace platform::ui {

namespace {

// Marks a name this file gave, so that it follows the window as it changes; a name the window
// set itself stays.
const char kDerivedName[] = "risDerivedAccessibleName";
const char kFormWindow[] = "risFormWindow";

// The top-level widget of a Form: a frame (a window of its own) or a dialog (one that has an
// owner or is shown modally), named by its title.
class FormWindowAccessible : public GuardedWindowFace {
public:
    explicit FormWindowAccessible(QWidget* window) : GuardedWindowFace(window, QAccessible::Window)
    {
    }
    QAccessible::Role role() const override
    {
        const QWidget* w = widget();
        const bool dialog = w->windowModality() != Qt::NonModal || w->windowType() == Qt::Dialog ||
                            w->windowType() == Qt::Tool ||
                            w->property(kFormWindow).toString() == QLatin1String("owned");
        return dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

// A combo box: named as any box is (by its label), its value the text it shows. Qt's own
// interface gives the shown text as the name on Linux, so a box read "MALE", not "Sex".
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QWidget* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit() ? edit()->text() : combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return edit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && edit())
            return QAccessible::queryAccessibleInterface(edit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (edit() && child->object() == edit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (edit() && QRect(edit()->mapToGlobal(QPoint(0, 0)), edit()->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QLineEdit* edit() const { return combo()->isEditable() ? combo()->lineEdit() : nullptr; }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (QAccessibleInterface* guarded = guardedFace(object))
        return guarded;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (widget->isWindow() && widget->property(kFormWindow).isValid())
        return new FormWindowAccessible(widget);
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxAccessible(widget);
    return nullptr;
}

// Controls a person fills in or picks from; buttons count when they show no text.
bool wantsName(const Control& control)
{
    const QWidget* w = control.widget();
    if (!w || w->focusPolicy() == Qt::NoFocus)
        return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().trimmed().isEmpty();
    return true;
}

bool isButton(const Control& control)
{
    return qobject_cast<const QAbstractButton*>(control.widget()) != nullptr;
}

QString shownText(const Label& label)
{
    return captionWithoutAccessKeys(static_cast<const QLabel*>(label.widget())->text())
        .simplified();
}

// A text that is a number, an amount, a date or a time: a value shown, not what names a box.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[-+()\\s\\d.,:/%]*\\d[-+()\\s\\d.,:/%]*$"));
    return number.match(text).hasMatch();
}

// Where a name of a control comes from, and the label when one names it.
struct Naming {
    QString name;
    Label* label = nullptr;
};

class Namer {
public:
    Namer(const QList<Control*>& controls, const QString& windowName, const QString& heading)
        : m_controls(controls)
    {
        for (const QString& text : {windowName, heading}) {
            if (!text.trimmed().isEmpty())
                m_windowTexts << text.simplified();
        }
    }

    Naming nameOf(const Control& control) const;

private:
    // Whether the label's text may name a control: shown, saying something, and neither a value
    // nor the window's title or heading.
    bool naming(const Label& label) const
    {
        if (!label.widget() || label.widget()->isHidden() || label.outOfSight())
            return false;
        const QString text = shownText(label);
        return !text.isEmpty() && !isNumber(text) && !m_windowTexts.contains(text);
    }
    Label* labelBefore(const Control& control, bool headings) const;
    // Whether another shown control stands between the label's rectangle and the box's, in
    // their parent's pixels (a toolbar between a label and the text under it).
    bool somethingBetween(const Control& control, const Label& label) const;
    QString frameName(const Control& control) const;

    const QList<Control*>& m_controls;
    QStringList m_windowTexts;
};

// The label that names a control, as a person reads the window: on its line, the nearest label
// to its left (a label names the boxes after it on its line: a doctor's code and name), or just
// above it over its start with nothing between (a row of boxes under a row of headings); for a
// list or grid also a title further above it. Only labels of the same container count.
Label* Namer::labelBefore(const Control& control, bool headings) const
{
    const QRect box = control.widget()->geometry();
    const int slack = 4; // pixels a label may overlap the box or stand off its line
    struct Candidate {
        Label* label;
        long distance;
    };
    std::vector<Candidate> candidates;
    for (Control* c : m_controls) {
        auto* label = dynamic_cast<Label*>(c);
        // The pages of a tab control share their container: a label on another page than the
        // box is not beside it, whatever its place on its own page.
        if (!label || label->Container() != control.Container() || !label->widget() ||
            label->widget()->parentWidget() != control.widget()->parentWidget() || !naming(*label))
            continue;
        const QRect l = label->widget()->geometry();
        long distance = std::numeric_limits<long>::max();
        const bool sameLine = l.top() < box.bottom() && l.bottom() > box.top() &&
                              l.center().y() >= box.top() - slack &&
                              l.center().y() <= box.bottom() + slack;
        if (sameLine && l.right() <= box.left() + slack && box.left() - l.right() < 400) {
            // On the line before the box: before any label above it.
            distance = box.left() - l.right() - 100000;
        } else if (l.bottom() <= box.top() + slack && box.top() - l.bottom() < 40 &&
                   l.left() <= box.left() + std::min(box.width() / 2, 60) &&
                   l.right() > box.left() &&
                   (l.left() >= box.left() - slack * 4 || l.right() <= box.right() + slack * 4)) {
            // Over the box's start, beginning where it begins or ending within it: not a
            // heading across the window.
            // Above counts for less than beside: a row of boxes under a row of headings.
            distance = 2 * (box.top() - l.bottom()) + std::abs(l.left() - box.left()) / 4;
        } else if (headings && l.bottom() <= box.top() + slack && box.top() - l.bottom() < 120 &&
                   l.left() < box.right() && l.right() > box.left()) {
            // A heading further above, over the control: a list under its title.
            distance = 1000 + box.top() - l.bottom();
        }
        if (distance != std::numeric_limits<long>::max())
            candidates.push_back({label, distance});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& c : candidates) {
        if (!somethingBetween(control, *c.label))
            return c.label;
    }
    return nullptr;
}

bool Namer::somethingBetween(const Control& control, const Label& label) const
{
    const QRect box = control.widget()->geometry();
    const QRect l = label.widget()->geometry();
    // Beside: boxes between a label and the box after them on the line are named by it too.
    if (l.bottom() > box.top())
        return false;
    const QRect gap(QPoint(std::min(l.left(), box.left()), l.bottom() + 1),
                    QPoint(std::max(l.right(), box.right()), box.top() - 1));
    if (gap.height() <= 0)
        return false;
    for (const Control* c : m_controls) {
        const QWidget* w = c->widget();
        if (c == &control || c == &label || !w ||
            w->parentWidget() != control.widget()->parentWidget())
            continue;
        if (w->isHidden() || c->outOfSight() || w->geometry().isEmpty())
            continue;
        // Between: within the gap from top to bottom (a box beside the label is not).
        const QRect r = w->geometry();
        if (r.top() >= gap.top() - 4 && r.bottom() <= gap.bottom() + 4 && r.left() < box.right() &&
            r.right() > box.left())
            return true;
    }
    return false;
}

// The frame a control stands in: its caption, or for a container without one, what names it.
QString Namer::frameName(const Control& control) const
{
    for (const Control* outer = control.Container(); outer; outer = outer->Container()) {
        QString name;
        if (const auto* frame = dynamic_cast<const Frame*>(outer))
            name = captionWithoutAccessKeys(frame->Caption()).simplified();
        if (name.isEmpty() && outer->widget() && outer->widget()->parentWidget()) {
            if (Label* label = labelBefore(*outer, true))
                name = shownText(*label);
        }
        if (!name.isEmpty() && !m_windowTexts.contains(name))
            return name;
    }
    return {};
}

// A box placed over a grid's cell to edit it is named by the heading of the cell's column.
QString headingUnder(const QWidget& box)
{
    const QWidget* parent = box.parentWidget();
    if (!parent || qobject_cast<const QAbstractItemView*>(&box))
        return {};
    const QPoint centre = box.geometry().center();
    for (const QObject* sibling : parent->children()) {
        const auto* grid = qobject_cast<const QTableView*>(sibling);
        if (!grid || grid == &box || grid->isHidden() || !grid->geometry().contains(centre) ||
            !grid->model())
            continue;
        const QHeaderView* header = grid->horizontalHeader();
        const int column = header->logicalIndexAt(grid->viewport()->mapFrom(parent, centre).x());
        if (column < 0)
            continue;
        return grid->model()->headerData(column, Qt::Horizontal).toString().simplified();
    }
    return {};
}

// In order: the heading of the grid cell the control stands over; for a picture button, its
// tool tip; the label before it; its tool tip; the tab shown (a tab control); the frame it
// stands in. Never the window's title, a number or the control's value: a control that nothing
// names has no name.
Naming Namer::nameOf(const Control& control) const
{
    const QWidget* w = control.widget();
    if (QString heading = headingUnder(*w); !heading.isEmpty() && !isNumber(heading))
        return {heading};
    const QString tip = control.ToolTipText().simplified();
    if (isButton(control) && !tip.isEmpty())
        return {tip};
    if (Label* label = labelBefore(control, qobject_cast<const QAbstractItemView*>(w)))
        return {shownText(*label), label};
    if (!tip.isEmpty())
        return {tip};
    if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
        return {captionWithoutAccessKeys(tabs->tabText(tabs->currentIndex())).simplified()};
    return {frameName(control)};
}

// The widgets inside a control that take the keyboard for it (the edit of a date box) are read
// when they have the focus: they carry the control's name.
void nameParts(Control& control, const QString& name)
{
    for (QWidget* part : control.keyboardParts()) {
        if (part && part != control.widget() && part->accessibleName() != name)
            part->setAccessibleName(name);
    }
}

void applyName(Control& control, const Naming& naming, const QList<Control*>& controls)
{
    QWidget* w = control.widget();
    // A label names its first box as its buddy, so that a new caption names the box at once;
    // Qt takes no buddy's name for lists and grids, nor for a second box the label names.
    QLabel* buddyOf = nullptr;
    for (Control* c : controls) {
        if (auto* label = dynamic_cast<Label*>(c)) {
            auto* q = static_cast<QLabel*>(label->widget());
            if (q && q->buddy() == w)
                buddyOf = q;
        }
    }
    QLabel* chosen = naming.label ? static_cast<QLabel*>(naming.label->widget()) : nullptr;
    if (buddyOf && buddyOf != chosen)
        buddyOf->setBuddy(nullptr);
    const bool dynamic = chosen && !qobject_cast<const QAbstractItemView*>(w) &&
                         (chosen->buddy() == nullptr || chosen->buddy() == w);
    if (dynamic)
        chosen->setBuddy(w);
    const QString name = dynamic ? QString() : naming.name;
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
    w->setProperty(kDerivedName, true);
    nameParts(control, naming.name);
}

} // namespace

void markFormWindow(QWidget* window)
{
    static std::once_flag factory;
    std::call_once(factory, [] {
        QAccessible::installFactory(accessibleFactory);
        watchUsability();
    });
    window->setProperty(kFormWindow, QStringLiteral("own"));
}

QString Form::accessibleHeading() const
{
    // A window without a title is named by its heading: the label in the largest type, the
    // highest of them.
    if (!m_caption.trimmed().isEmpty())
        return {};
    const auto weight = [](const QFont& f) { return f.pointSizeF() * (f.bold() ? 1.2 : 1); };
    const Label* best = nullptr;
    for (const Control* c : m_controls) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || !label->widget() || label->widget()->isHidden() ||
            static_cast<const QLabel*>(label->widget())->text().trimmed().isEmpty())
            continue;
        const QFont font = label->widget()->font();
        if (!best || weight(font) > weight(best->widget()->font()) ||
            (weight(font) == weight(best->widget()->font()) &&
             label->widget()->mapTo(window(), QPoint()).y() <
                 best->widget()->mapTo(window(), QPoint()).y()))
            best = label;
    }
    return best ? static_cast<const QLabel*>(best->widget())->text().simplified() : QString();
}

void Form::nameForAccessibility()
{
    window()->setProperty(kFormWindow, m_owner ? QStringLiteral("owned") : QStringLiteral("own"));
    const QString heading = accessibleHeading();
    if (window()->accessibleName() != heading)
        window()->setAccessibleName(heading);
    for (Control* control : m_controls)
        nameForAccessibility(*control);
}

void Form::nameForAccessibility(Control& control)
{
    QWidget* w = control.widget();
    if (!w || !wantsName(control))
        return;
    const bool derived = w->property(kDerivedName).toBool();
    if (!derived && !w->accessibleName().isEmpty()) {
        nameParts(control, w->accessibleName());
        return;
    }
    const QString heading = window()->accessibleName();
    const Namer namer(m_controls, m_caption, heading);
    applyName(control, namer.nameOf(control), m_controls);
}

} // namespace platform::ui
