// What a reader hears of a window set beside what a person sees in it (WindowSweep.h, check 7).
#include "WindowSweep.h"

#include <platform/ui/Control.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QDateTimeEdit>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace platform::ui::tests {

namespace {

QString faceName(const QWidget* widget)
{
    QAccessibleInterface* face =
        widget ? QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget)) : nullptr;
    return face ? face->text(QAccessible::Name).simplified() : QString();
}

QString labelText(const Label& label)
{
    return captionWithoutAccessKeys(static_cast<const QLabel*>(label.widget())->text())
        .simplified();
}

bool isNumberText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[-+()\\s\\d.,:/%]*\\d[-+()\\s\\d.,:/%]*$"));
    return number.match(text).hasMatch();
}

QString subjectOf(QString text)
{
    while (!text.isEmpty() && (text.back() == QLatin1Char(':') || text.back().isSpace()))
        text.chop(1);
    return text;
}

// The window as a person sees it: which controls show, and what covers what.
class Sight {
public:
    explicit Sight(const Form& form) : m_form(form)
    {
        for (const Control* c : form.allControls()) {
            if (c->widget() &&
                (dynamic_cast<const Frame*>(c) || dynamic_cast<const PictureBox*>(c)))
                m_panels.insert(c->widget(), c);
        }
    }

    // Shown with the window and not under a panel stacked over it that covers it whole.
    bool sees(const Control& control) const
    {
        const QWidget* w = control.widget();
        const QWidget* window = m_form.window();
        if (!w || !w->isVisibleTo(window) || control.visibleArea().isEmpty())
            return false;
        for (const QWidget* level = w; level && level != window; level = level->parentWidget()) {
            const QWidget* parent = level->parentWidget();
            if (!parent)
                break;
            const QObjectList& siblings = parent->children();
            for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(level)) + 1;
                 i < siblings.size(); ++i) {
                const auto* above = qobject_cast<const QWidget*>(siblings[i]);
                if (above && m_panels.contains(above) && above->isVisibleTo(window) &&
                    above->geometry().contains(level->geometry()))
                    return false;
            }
        }
        return true;
    }

private:
    const Form& m_form;
    QHash<const QWidget*, const Control*> m_panels;
};

// Labels standing on a filled band that holds nothing a person uses: the window's titles.
QStringList bandTitles(const Form& form)
{
    QStringList titles;
    for (const Control* c : form.allControls()) {
        const auto* band = dynamic_cast<const Shape*>(c);
        if (!band || !band->widget() || !band->widget()->isVisibleTo(form.window()) ||
            band->FillStyle() != 0)
            continue;
        const QRect area = band->widget()->geometry();
        const QWidget* parent = band->widget()->parentWidget();
        bool holdsInput = false;
        QStringList on;
        for (const Control* o : form.allControls()) {
            const QWidget* w = o->widget();
            if (!w || w->parentWidget() != parent || !w->isVisibleTo(form.window()))
                continue;
            if (w->focusPolicy() != Qt::NoFocus && area.intersects(w->geometry()))
                holdsInput = true;
            if (const auto* label = dynamic_cast<const Label*>(o);
                label && area.adjusted(-2, -2, 2, 2).contains(w->geometry()) &&
                !labelText(*label).isEmpty())
                on << labelText(*label);
        }
        if (!holdsInput)
            titles << on;
    }
    return titles;
}

// The caption a label that shows a value stands after: the label just before it on its line,
// showing what the window was made with.
const Label* captionBefore(const Form& form, const Label& value)
{
    const QRect r = value.widget()->geometry();
    const Label* before = nullptr;
    for (const Control* c : form.allControls()) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || label == &value || !label->widget() ||
            label->widget()->parentWidget() != value.widget()->parentWidget() ||
            !label->widget()->isVisibleTo(form.window()))
            continue;
        const QRect l = label->widget()->geometry();
        const int gap = r.left() - l.right();
        if (gap < -4 || gap > 20 || l.center().y() < r.top() - 4 || l.center().y() > r.bottom() + 4)
            continue;
        if (!before || l.right() > before->widget()->geometry().right())
            before = label;
    }
    return before;
}

} // namespace

QStringList hearingFaults(const Form& form)
{
    QStringList faults;
    const Sight sight(form);
    // Every text the window shows as it stands: a name that is one of them is the window's own.
    QSet<QString> shownTexts;
    for (const Control* c : form.allControls()) {
        const QWidget* w = c->widget();
        if (const auto* label = dynamic_cast<const Label*>(c); label && w)
            shownTexts << labelText(*label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            shownTexts << captionWithoutAccessKeys(button->text()).simplified();
        else if (const auto* frame = dynamic_cast<const Frame*>(c))
            shownTexts << captionWithoutAccessKeys(frame->Caption()).simplified();
    }
    const QStringList titles = bandTitles(form);

    // The names a reader hears for the controls a person sees that take the focus.
    QHash<const Control*, QString> names;
    for (const Control* c : form.allControls()) {
        if (c->widget() && c->widget()->focusPolicy() != Qt::NoFocus && sight.sees(*c))
            names.insert(c, faceName(c->widget()));
    }
    static const QRegularExpression repeated(QStringLiteral("^(.+): \\1( \\d+)?$"));
    static const QRegularExpression numbered(QStringLiteral("^(.+) (\\d+)(: .+)?$"));
    static const QRegularExpression partNumber(QStringLiteral("^(.+): (\\d+)$"));
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const Control& control = *it.key();
        const QString& name = it.value();
        const QString what = describeControl(control);
        const auto fault = [&](const QString& why) {
            faults << QStringLiteral("%1 is named \"%2\": %3").arg(what, name, why);
        };
        if (name.isEmpty() || shownTexts.contains(name))
            continue;
        if (repeated.match(name).hasMatch())
            fault(QStringLiteral("its part repeats what names it"));
        // A number tells apart controls a person sees together: another of the same name shows.
        if (const auto m = numbered.match(name); m.hasMatch() && m.captured(2).toInt() >= 2) {
            const QString base = m.captured(1);
            const bool twin = std::any_of(names.cbegin(), names.cend(), [&](const QString& n) {
                return n != name && (n == base || n.startsWith(base + QLatin1String(":")) ||
                                     n.startsWith(base + QLatin1Char(' ')));
            });
            if (!twin)
                fault(QStringLiteral("numbered among controls a person does not see with it"));
        }
        if (const auto m = partNumber.match(name); m.hasMatch()) {
            const QString base = m.captured(1) + QLatin1String(": ");
            const bool twin = std::any_of(names.cbegin(), names.cend(), [&](const QString& n) {
                return n != name && n.startsWith(base);
            });
            if (!twin)
                fault(QStringLiteral("numbered as a part, alone of its kind"));
        }
        const bool list = qobject_cast<const QAbstractItemView*>(control.widget()) != nullptr;
        if (list &&
            (name.endsWith(QLatin1String(" text")) || name.contains(QLatin1String(": text"))))
            fault(QStringLiteral("a list read as a text"));
        bool framed = false; // named by a frame it stands in, whatever the band says
        for (const Control* outer = control.Container(); outer; outer = outer->Container()) {
            if (const auto* frame = dynamic_cast<const Frame*>(outer)) {
                const QString caption = captionWithoutAccessKeys(frame->Caption()).simplified();
                framed |= !caption.isEmpty() && (name == caption || name.startsWith(caption));
            }
        }
        for (const QString& title : titles) {
            if (!list && !framed && (name == title || name.startsWith(title + QLatin1Char(':'))))
                fault(QStringLiteral("named by the window's title band \"%1\"").arg(title));
        }
        // A picture button says what it does, not the frame it stands in.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control.widget());
            button && button->text().trimmed().isEmpty() && control.ToolTipText().isEmpty()) {
            for (const Control* outer = control.Container(); outer; outer = outer->Container()) {
                if (const auto* frame = dynamic_cast<const Frame*>(outer);
                    frame && captionWithoutAccessKeys(frame->Caption()).simplified() == name)
                    fault(QStringLiteral("the frame it stands in"));
            }
        }
    }

    for (const Control* c : form.allControls()) {
        const QWidget* w = c->widget();
        if (!w || !sight.sees(*c))
            continue;
        const QString what = describeControl(*c);
        // A label that shows what the window put there after a caption is read by the caption.
        if (const auto* value = dynamic_cast<const Label*>(c)) {
            const QString text = labelText(*value);
            const Label* caption = captionBefore(form, *value);
            if (text.isEmpty() || value->showsDesignCaption() || !caption ||
                !caption->showsDesignCaption() || labelText(*caption).isEmpty() ||
                isNumberText(labelText(*caption)) || titles.contains(labelText(*caption)))
                continue;
            if (faceName(w) != subjectOf(labelText(*caption)))
                faults << QStringLiteral("%1 shows \"%2\" after \"%3\", yet is named \"%4\"")
                              .arg(what, text, labelText(*caption), faceName(w));
            continue;
        }
        // A drawn shape is not named by the frame it stands in (each colour box of a legend).
        if (dynamic_cast<const Shape*>(c)) {
            const QString name = faceName(w);
            for (const Control* outer = c->Container(); outer; outer = outer->Container()) {
                if (const auto* frame = dynamic_cast<const Frame*>(outer);
                    frame && !name.isEmpty() &&
                    captionWithoutAccessKeys(frame->Caption()).simplified() == name)
                    faults << QStringLiteral("%1 is named \"%2\", the frame it stands in")
                                  .arg(what, name);
            }
            continue;
        }
        // A date box is read by the date it shows, never as a number.
        for (const QDateTimeEdit* date :
             w->findChildren<QDateTimeEdit*>() +
                 QList<QDateTimeEdit*>{qobject_cast<QDateTimeEdit*>(const_cast<QWidget*>(w))}) {
            if (!date)
                continue;
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(const_cast<QDateTimeEdit*>(date));
            if (face && face->valueInterface())
                faults << QStringLiteral("%1 offers its date \"%2\" as a number")
                              .arg(what, date->text());
        }
        // A grid reads the columns a person sees, each by its heading's words.
        if (const auto* grid = qobject_cast<const QTableView*>(w); grid && grid->model()) {
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(const_cast<QTableView*>(grid));
            QAccessibleTableInterface* table = face ? face->tableInterface() : nullptr;
            if (!table)
                continue;
            int shown = 0;
            for (int col = 0; col < grid->model()->columnCount(); ++col)
                shown += !grid->isColumnHidden(col) && grid->columnWidth(col) > 0;
            if (table->columnCount() != shown)
                faults << QStringLiteral("%1 reads %2 columns, a person sees %3")
                              .arg(what)
                              .arg(table->columnCount())
                              .arg(shown);
            for (int col = 0; col < table->columnCount(); ++col) {
                const QString heading = table->columnDescription(col);
                if (heading.contains(QLatin1Char('\n')) || heading != heading.simplified())
                    faults << QStringLiteral("%1 reads the heading \"%2\" with its line breaks")
                                  .arg(what, heading);
            }
        }
    }
    return faults;
}

// Each control that takes the keyboard, and the parts inside it: one of them says it has the
// focus while it has it, and nothing else inside does.
QStringList focusFaults(const Control& control)
{
    QStringList faults;
    QAccessibleInterface* top =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control.widget()));
    QList<QAccessibleInterface*> inside{top};
    int focused = 0;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        QAccessibleInterface* face = inside[i];
        if (!face)
            continue;
        // Qt's tab bar says its current page's tab has the focus whoever has it; left so.
        if (face->role() != QAccessible::PageTab)
            focused += face->state().focused;
        // A list's cells: its own face tells the one with the focus.
        if (qobject_cast<const QAbstractItemView*>(face->object()))
            continue;
        for (int c = 0; c < face->childCount(); ++c)
            inside << face->child(c);
    }
    if (focused > 1)
        faults << QStringLiteral("%1 holds %2 objects that say they have the focus")
                      .arg(describeControl(control))
                      .arg(focused);
    return faults;
}

} // namespace platform::ui::tests
