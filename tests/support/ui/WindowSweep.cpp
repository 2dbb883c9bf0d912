#include "WindowSweep.h"

#include "Drive.h"

#include <platform/ui/CaptionFit.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Control.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>

#include <QAbstractButton>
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

namespace platform::ui::test {

namespace {

QString kindOf(const Control& control)
{
    const char* mangled = typeid(control).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString kind = QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
    return kind.mid(kind.lastIndexOf(QLatin1Char(':')) + 1);
}

// What the control shows of itself, to tell unnamed controls apart.
QString shownText(const QWidget* w)
{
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
    return QStringLiteral("%1,%2 %3x%4 px").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Shown on screen when the window is: shown with its containers.
bool shown(const Form& form, const Control& control)
{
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
    const QString kind = kindOf(control);
    return kind == QLatin1String("Shape") || kind == QLatin1String("Line");
}

} // namespace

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

QStringList placementFaults(const Form& form)
{
    QStringList faults;
    for (const Control* control : form.allControls()) {
        if (!shown(form, *control) || isDecoration(*control))
            continue;
        const QWidget* w = control->widget();
        const QWidget* parent = w->parentWidget();
        if (!parent || w->width() <= 0 || w->height() <= 0)
            continue;
        // One pixel of slack: twips round to pixels edge by edge.
        const QRect room = parent->rect().adjusted(-1, -1, 1, 1);
        if (room.contains(w->geometry()))
            continue;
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
        if (!shown(form, *control) || control->visibleArea().isEmpty())
            continue;
        if (const std::optional<CutCaption> cut = cutCaption(*control))
            faults << QStringLiteral("cut text: ") + describe(*cut);
        const QWidget* w = control->widget();

        // Column headings: the heading's text and the margins the style draws it with.
        for (const QHeaderView* header :
             w->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
            if (header->orientation() != Qt::Horizontal || header->isHidden() || !header->model())
                continue;
            const int margin =
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            const QFontMetrics metrics(header->font());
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
                const int needed = metrics.size(Qt::TextShowMnemonic, text).width() + space;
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
        if (line && line->echoMode() == QLineEdit::Normal && !line->hasFocus()) {
            const QMargins margins = line->textMargins();
            const int room = line->contentsRect().width() - margins.left() - margins.right() - 4 -
                             2 * line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const QString text = line->displayText();
            if (line->fontMetrics().horizontalAdvance(text) > room) {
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

QImage look(const Control& control)
{
    return control.widget() ? control.widget()->grab().toImage() : QImage();
}

bool hasQtFocus(const Control& control)
{
    const QWidget* focused = QApplication::focusWidget();
    const QWidget* w = control.widget();
    return focused && w && (focused == w || w->isAncestorOf(focused));
}

} // namespace

QStringList tabFaults(Form& form)
{
    QStringList faults;
    // The window a person types into is the active one: its focus shows.
    QApplication::setActiveWindow(form.window());
    // The first control in tab order a person can reach.
    Control* start = nullptr;
    for (Control* control : form.allControls()) {
        if (control->TabStop() && control->canTakeFocus() && control->isReachable() &&
            (!start || control->TabIndex() < start->TabIndex()))
            start = control;
    }
    if (!start)
        return faults; // nothing takes the focus: nothing to walk
    if (!start->SetFocus() || form.ActiveControl() != start) {
        faults << QStringLiteral("%1, first in tab order, does not take the focus")
                      .arg(describeControl(*start));
        return faults;
    }
    Control* current = start;
    QList<Control*> walked;
    for (int step = 0; step < 400; ++step) {
        const QString name = describeControl(*current);
        if (!current->isReachable())
            faults << QStringLiteral("focus on %1, which a person cannot see or use").arg(name);
        else if (!hasQtFocus(*current))
            faults << QStringLiteral("focus on %1, which does not have the keyboard").arg(name);
        const QImage focused = look(*current);
        walked << current;
        pressKey(form, vbKeyTab);
        if (!form.isLoaded() || !form.window()->isVisible()) {
            faults << QStringLiteral("Tab in %1 closed the window").arg(name);
            return faults;
        }
        Control* next = form.ActiveControl();
        if (!next) {
            faults << QStringLiteral("Tab from %1 leaves no control with the focus").arg(name);
            return faults;
        }
        if (next == current) {
            if (walked.size() > 1)
                faults << QStringLiteral("Tab does not leave %1").arg(name);
            return faults;
        }
        if (focused == look(*current))
            faults << QStringLiteral("%1 does not show that it has the focus").arg(name);
        if (next == start)
            return faults;
        if (walked.contains(next)) {
            faults << QStringLiteral("Tab from %1 goes back to %2, never to %3 where it started")
                          .arg(name, describeControl(*next), describeControl(*start));
            return faults;
        }
        current = next;
    }
    faults << QStringLiteral("Tab never comes back to %1").arg(describeControl(*start));
    return faults;
}

QStringList nameFaults(const Form& form)
{
    QStringList faults;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.window());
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
        if (name.trimmed().isEmpty() || (!title.trimmed().isEmpty() && name != title))
            faults << QStringLiteral("the window is named \"%1\", its title is \"%2\"")
                          .arg(name, title);
    }
    for (const Control* control : form.allControls()) {
        const QWidget* w = control->widget();
        if (!shown(form, *control) || control->visibleArea().isEmpty() ||
            w->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            faults << QStringLiteral("no accessible name: %1").arg(describeControl(*control));
    }
    return faults;
}

} // namespace platform::ui::test
