#include "AccessibleWidgets.h"

#include "AccessibleGuard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QToolBar>
#include <QWidget>

namespace platform::ui {

namespace {

const char kDecoration[] = "risDecoration";

// A band, box or line drawn on the window. Qt's own interface names a widget that has no name
// of its own by the frame it stands in: every colour box of a legend read "Legend".
class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* shape) : QAccessibleWidget(shape, QAccessible::Graphic)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return t == QAccessible::Description ? widget()->accessibleDescription() : QString();
    }
};

// A widget that hands the keyboard to another (the page of a text box hands it to the box, the
// frame of a date box to its date). Qt's own interface says it has the focus whenever the
// other has it, so a reader met two focused objects in one result text; the one that takes the
// keyboard says so alone.
class KeyboardHandedOnAccessible : public QAccessibleWidget {
public:
    KeyboardHandedOnAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
};

} // namespace

namespace {

// The nearest of Qt's own classes the widget is of ("QWidget" for a widget of the program's own
// made straight on QWidget).
QLatin1String nearestQtClass(const QWidget* widget)
{
    const QMetaObject* meta = widget->metaObject();
    while (meta->superClass() && !QLatin1String(meta->className()).startsWith(QLatin1Char('Q')))
        meta = meta->superClass();
    return QLatin1String(meta->className());
}

} // namespace

QAccessibleInterface* particularFace(QWidget* widget)
{
    if (isDecoration(widget))
        return GuardedFace::around(new DecorationAccessible(widget), widget);
    if (widget->focusProxy() && widget->focusProxy() != widget) {
        if (qobject_cast<QToolBar*>(widget))
            return GuardedFace::around(new KeyboardHandedOnAccessible(widget, QAccessible::ToolBar),
                                       widget);
        // Of the classes Qt has no face of its own for: its plain widget face says focused.
        const QLatin1String nearest = nearestQtClass(widget);
        if (nearest == QLatin1String("QWidget") || nearest == QLatin1String("QTabWidget"))
            return GuardedFace::around(new KeyboardHandedOnAccessible(widget, QAccessible::Client),
                                       widget);
    }
    return nullptr;
}

void markDecoration(QWidget* shape)
{
    shape->setProperty(kDecoration, true);
}

bool isDecoration(const QWidget* widget)
{
    return widget->property(kDecoration).toBool();
}

} // namespace platform::ui
