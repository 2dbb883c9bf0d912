// What assistive tools (and the tests that drive the program as a person does) read of a window:
// the window as a dialog or frame with its title, each box, list and grid named by its label.
#include "Accessibility.h"
#include "Control.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <limits>
#include <mutex>
#include <unordered_map>

namespace platform::ui {

namespace {

// Marks a name this file gave, so that it follows the labels when the window shows again;
// a name the window set itself stays.
const char kDerivedName[] = "risDerivedAccessibleName";
const char kFormWindow[] = "risFormWindow";

// The top-level widget of a Form: a frame (a window of its own) or a dialog (one that has an
// owner or is shown modally), named by its title.
class FormWindowAccessible : public QAccessibleWidget {
public:
    explicit FormWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window)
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

QAccessibleInterface* formWindowFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(kFormWindow).isValid())
        return new FormWindowAccessible(widget);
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

struct Candidate {
    Label* label = nullptr;
    long distance = std::numeric_limits<long>::max();
};

// The label that names a control, as a person reads the window: on the same line just to its
// left, or just above it over its start. Only labels of the same container count, and none that
// names another control already.
Label* buddyOf(const Control& control, const QList<Control*>& controls,
               const QSet<const Label*>& taken = {})
{
    const QRect box = control.widget()->geometry();
    const int slack = 4; // pixels a label may overlap the box or stand off its line
    Candidate best;
    for (Control* c : controls) {
        auto* label = dynamic_cast<Label*>(c);
        // The pages of a tab control share their container: a label on another page than the
        // box is not beside it, whatever its place on its own page.
        if (!label || taken.contains(label) || label->Container() != control.Container() ||
            !label->widget() || label->widget()->isHidden() ||
            label->widget()->parentWidget() != control.widget()->parentWidget())
            continue;
        const auto* qlabel = static_cast<const QLabel*>(label->widget());
        if (qlabel->text().trimmed().isEmpty())
            continue;
        const QRect l = label->widget()->geometry();
        long distance = std::numeric_limits<long>::max();
        const bool sameLine = l.top() < box.bottom() && l.bottom() > box.top() &&
                              l.center().y() >= box.top() - slack &&
                              l.center().y() <= box.bottom() + slack;
        if (sameLine && l.right() <= box.left() + slack && box.left() - l.right() < 200) {
            distance = box.left() - l.right();
        } else if (l.bottom() <= box.top() + slack && box.top() - l.bottom() < 40 &&
                   l.left() >= box.left() - slack * 4 && l.left() < box.right()) {
            // Above counts for less than beside: a row of boxes under a row of headings.
            distance = 2 * (box.top() - l.bottom()) + std::abs(l.left() - box.left()) / 4;
        } else if (l.bottom() <= box.top() + slack && box.top() - l.bottom() < 120 &&
                   l.left() < box.right() && l.right() > box.left()) {
            // A heading further above, over the control: a list under its title.
            distance = 1000 + box.top() - l.bottom();
        }
        if (distance < best.distance)
            best = {label, distance};
    }
    return best.label;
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
        if (!grid || grid == &box || !grid->geometry().contains(centre) || !grid->model())
            continue;
        const QHeaderView* header = grid->horizontalHeader();
        const int column = header->logicalIndexAt(grid->viewport()->mapFrom(parent, centre).x());
        if (column < 0)
            continue;
        return grid->model()->headerData(column, Qt::Horizontal).toString().simplified();
    }
    return {};
}

} // namespace

void markFormWindow(QWidget* window)
{
    static std::once_flag factory;
    std::call_once(factory, [] { QAccessible::installFactory(formWindowFactory); });
    window->setProperty(kFormWindow, QStringLiteral("own"));
}

void Form::nameForAccessibility()
{
    window()->setProperty(kFormWindow, m_owner ? QStringLiteral("owned") : QStringLiteral("own"));
    // A window without a title is named by its heading: the label in the largest type, the
    // highest of them.
    QString heading;
    if (m_caption.trimmed().isEmpty()) {
        const Label* best = nullptr;
        for (const Control* c : m_controls) {
            const auto* label = dynamic_cast<const Label*>(c);
            if (!label || !label->widget() || label->widget()->isHidden() ||
                static_cast<const QLabel*>(label->widget())->text().trimmed().isEmpty())
                continue;
            const QFont font = label->widget()->font();
            const auto weight = [](const QFont& f) {
                return f.pointSizeF() * (f.bold() ? 1.2 : 1);
            };
            if (!best || weight(font) > weight(best->widget()->font()) ||
                (weight(font) == weight(best->widget()->font()) &&
                 label->widget()->mapTo(window(), QPoint()).y() <
                     best->widget()->mapTo(window(), QPoint()).y()))
                best = label;
        }
        if (best)
            heading = static_cast<const QLabel*>(best->widget())->text().simplified();
    }
    if (window()->accessibleName() != heading)
        window()->setAccessibleName(heading);

    const QString windowName = m_caption.trimmed().isEmpty() ? heading : m_caption.trimmed();

    // A frame whose boxes have no labels names them: the first by its caption, the next ones
    // numbered after it.
    std::unordered_map<const Control*, int> unnamedInFrame;
    QSet<const Label*> taken;
    for (Control* control : m_controls) {
        QWidget* w = control->widget();
        if (!w || !wantsName(*control))
            continue;
        const bool derived = w->property(kDerivedName).toBool();
        if (!derived && !w->accessibleName().isEmpty())
            continue;
        if (Label* label = buddyOf(*control, m_controls, taken)) {
            taken.insert(label);
            static_cast<QLabel*>(label->widget())->setBuddy(w);
            // Qt names a box by its buddy's text, whatever the caption becomes; lists and grids
            // take no buddy's name and are named here.
            const QString name = qobject_cast<const QAbstractItemView*>(w)
                                     ? captionWithoutAccessKeys(label->Caption()).trimmed()
                                     : QString();
            if (w->accessibleName() != name)
                w->setAccessibleName(name);
            w->setProperty(kDerivedName, !name.isEmpty());
            continue;
        }
        QString name = control->toolTipValue();
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w); name.isEmpty() && tabs)
            name = captionWithoutAccessKeys(tabs->tabText(tabs->currentIndex()));
        if (name.isEmpty())
            name = headingUnder(*w);
        // A control in a frame without a label of its own is named by the frame: its caption,
        // or, for a frame without one, what names the frame.
        for (const Control* outer = control->Container(); name.isEmpty() && outer;
             outer = outer->Container()) {
            if (const auto* frame = dynamic_cast<const Frame*>(outer))
                name = captionWithoutAccessKeys(frame->Caption()).trimmed();
            if (name.isEmpty() && outer->widget()) {
                if (Label* label = buddyOf(*outer, m_controls))
                    name = label->Caption();
            }
            if (!name.isEmpty()) {
                const int n = ++unnamedInFrame[outer];
                if (n > 1)
                    name += QStringLiteral(" %1").arg(n);
            }
        }
        // Nothing on the window names it: the window's own name, numbered after the first, so
        // that the window's lone box or main list is read as what the window is.
        if (name.isEmpty() && !windowName.isEmpty()) {
            const int n = ++unnamedInFrame[nullptr];
            name = n > 1 ? QStringLiteral("%1 %2").arg(windowName).arg(n) : windowName;
        }
        if (w->accessibleName() != name)
            w->setAccessibleName(name);
        w->setProperty(kDerivedName, true);
    }
}

} // namespace platform::ui
