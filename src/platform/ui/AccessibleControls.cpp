// What assistive tools read and do with each kind of widget: the face of its kind, made once for
// the widget's life and kept inside what a person could do now by its guarded face.
#include "AccessibleControls.h"
#include "AccessibleReadOnlyText.h"

#include "AccessibleGuard.h"
#include "Label.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QDial>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLCDNumber>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <map>

namespace platform::ui {

namespace {

// Passes a new face and its gate to GuardedFace::around and returns what that gives back. Here the
// gate is the widget itself, except for a menu opened from an item (gated by that item), a tab
// (gated by its bar) and a menu item (gated by its action).
template <class Face, class Object> QAccessibleInterface* guard(Face* face, Object* gate)
{
    return GuardedFace::around(face, gate);
}

// A widget of no kind of its own: a window, a frame, a panel, a picture.
class WidgetAccessible : public QAccessibleWidget {
public:
    explicit WidgetAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    // The order of the tests matters. A message box is a dialog and a window, so it is tested
    // first or it would read as Dialog. Any other window reads as Dialog or Window whatever its
    // class. A splitter, stacked widget and scroll area are all frames, so they are tested before
    // the frame case, which would otherwise read them as Border.
    QAccessible::Role role() const override
    {
        const QWidget* w = widget();
        if (qobject_cast<const QMessageBox*>(w))
            return QAccessible::AlertMessage;
        if (w->isWindow())
            return qobject_cast<const QDialog*>(w) ? QAccessible::Dialog : QAccessible::Window;
        if (qobject_cast<const QToolBar*>(w))
            return QAccessible::ToolBar;
        if (qobject_cast<const QDialogButtonBox*>(w))
            return QAccessible::Grouping;
        if (qobject_cast<const QSizeGrip*>(w) || qobject_cast<const QSplitterHandle*>(w))
            return QAccessible::Grip;
        if (qobject_cast<const QSplitter*>(w))
            return QAccessible::Splitter;
        if (qobject_cast<const QStackedWidget*>(w))
            return QAccessible::LayeredPane;
        if (qobject_cast<const QAbstractScrollArea*>(w))
            return QAccessible::Client;
        if (qobject_cast<const QFrame*>(w) || qobject_cast<const QRubberBand*>(w))
            return QAccessible::Border;
        return QAccessible::Client;
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // A tool bar that nothing else names is named by its window title, which it carries even
        // when it is not a window.
        if (t == QAccessible::Name && text.isEmpty() && qobject_cast<const QToolBar*>(widget()))
            text = widget()->windowTitle();
        return text;
    }
};

// A label, a number display, a status bar or a tool tip: what it says.
class DisplayAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit DisplayAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        // A label shown as a tool tip window reads as a tool tip. A label holding a picture reads
        // as a graphic. Any other label reads as static text.
        if (const auto* label = qobject_cast<const QLabel*>(widget())) {
            if (label->windowType() == Qt::ToolTip)
                return QAccessible::ToolTip;
            if (!label->pixmap().isNull())
                return QAccessible::Graphic;
            return QAccessible::StaticText;
        }
        if (qobject_cast<const QStatusBar*>(widget()))
            return QAccessible::StatusBar;
        return QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        QString text;
        // The accessible name set on the widget wins. After that, a label gives its caption and a
        // number display gives its number. A status bar gives its current message.
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (!text.isEmpty())
                return text;
            if (const auto* label = qobject_cast<const QLabel*>(widget())) {
                text = label->text();
                // A rich-text caption is reduced to the text a person sees: "<b>Total</b>" is read
                // as "Total".
                if (label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                    QTextDocument document;
                    document.setHtml(text);
                    text = document.toPlainText();
                }
                // A label marks an access key with & only when it has a buddy, so only then are
                // the marks taken out. Without a buddy the & is shown as it is, and it stays.
                if (label->buddy())
                    text = captionWithoutAccessKeys(text);
            } else if (const auto* number = qobject_cast<const QLCDNumber*>(widget())) {
                // value() is a double and is printed in its shortest form: 42.0 is read as "42"
                // and 3.5 as "3.5".
                text = number->digitCount() ? QString::number(number->value())
                                            : QString::number(number->intValue());
            } else if (const auto* bar = qobject_cast<const QStatusBar*>(widget())) {
                // This returns at once, so a status bar with no message gets an empty name instead
                // of the widget's own name at the end.
                return bar->currentMessage();
            }
        }
        // Other kinds of text, and a name left empty above, come from the base widget face.
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        const auto* label = qobject_cast<const QLabel*>(widget());
        // A label with a buddy adds that buddy as the control it labels, so the link can also be
        // followed from the label's side.
        if ((match & QAccessible::Labelled) && label && label->buddy())
            found.append(
                {QAccessible::queryAccessibleInterface(label->buddy()), QAccessible::Labelled});
        return found;
    }
    // Every display hands out the image interface. For anything but a label, the size is empty and
    // the position is the origin.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A picture is described by the widget's tool tip.
    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override
    {
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label ? label->pixmap().size() : QSize();
    }
    // This is the label's own top-left corner on the screen, not the corner of the picture inside
    // it. A label with no picture gives the origin.
    QPoint imagePosition() const override
    {
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label && !label->pixmap().isNull() ? label->mapToGlobal(QPoint()) : QPoint();
    }
};

// A push button, check box, option button or tool button. Pressed or toggled by a tool, it is
// clicked as a person clicks it, so that the command behind it runs: a button that stays
// pressed (Bold) is toggled by its click, never by flipping its look alone. The click comes a
// moment later, as a tool's call returns before a window the command opens waits for a person.
class ButtonAccessible : public QAccessibleWidget {
public:
    // Button is only the starting role; role() below works out the role from the button's kind.
    explicit ButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = captionWithoutAccessKeys(button()->text());
        } else if (t == QAccessible::Accelerator) {
            // A default push button reads Enter as its key, because a dialog presses its default
            // button on Enter. Otherwise the key comes from the caption: "&Save" gives the
            // mnemonic Alt+S in the platform's notation.
            const auto* push = qobject_cast<const QPushButton*>(widget());
            if (push && push->isDefault())
                text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            if (text.isEmpty())
                text = accessKeyOf(button()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }
    QAccessible::Role role() const override
    {
        // A tool button with no menu reads as a check box when it toggles (Bold) and as a button
        // otherwise. With a menu, a delayed popup reads as a drop-down, since a click runs it and
        // a hold opens the menu. Any other popup mode reads as a menu button.
        if (const QToolButton* tool = toolButton()) {
            if (!tool->menu())
                return tool->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
            return tool->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown
                                                                  : QAccessible::ButtonMenu;
        }
        const auto* push = qobject_cast<const QPushButton*>(widget());
        if (push && push->menu())
            return QAccessible::ButtonMenu;
        // An auto-exclusive checkable button, such as an option button in a group, reads as a
        // radio button. Any other checkable button reads as a check box.
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        // The mixed state is set only for a tri-state check box that is partly checked. For a tool
        // button, the popup flag is taken again from the tool button's own menu.
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        state.checkable = b->isCheckable();
        state.checked = b->isChecked();
        const auto* box = qobject_cast<const QCheckBox*>(b);
        state.checkStateMixed = box && box->checkState() == Qt::PartiallyChecked;
        state.pressed = b->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(b)) {
            state.defaultButton = push->isDefault();
            state.hasPopup = push->menu() != nullptr;
        }
        if (const QToolButton* tool = toolButton()) {
            state.hotTracked = tool->autoRaise();
            state.hasPopup = tool->menu() != nullptr;
        }
        return state;
    }
    // Only a tool button split into a body and an arrow (MenuButtonPopup) gives its menu as its
    // one child, at index 0. Every other button has no children.
    int childCount() const override { return splitMenu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && splitMenu() ? QAccessible::queryAccessibleInterface(splitMenu())
                                         : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && splitMenu() && child->object() == splitMenu() ? 0 : -1;
    }
    // A disabled button offers only the base actions. A menu button offers only show-menu. A
    // drop-down tool button offers show-menu plus press, or toggle when it is checkable. A plain
    // button offers press or toggle. A tool button that opens its menu at once (InstantPopup)
    // offers no press, because its click only opens the menu.
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            const bool menu =
                role() == QAccessible::ButtonMenu || role() == QAccessible::ButtonDropDown;
            if (menu)
                names << showMenuAction();
            const QToolButton* tool = toolButton();
            if (!menu || (tool && tool->popupMode() != QToolButton::InstantPopup))
                names << (button()->isCheckable() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }
    // Every action is ignored while the button is disabled. For a push button with a menu, press
    // shows the menu directly, since that is all its click would do.
    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        QAbstractButton* b = button();
        if (action == showMenuAction()) {
            if (auto* push = qobject_cast<QPushButton*>(b); push && push->menu())
                push->showMenu();
            else if (QToolButton* tool = toolButton(); tool && tool->menu())
                tool->showMenu();
        } else if (action == pressAction() || action == toggleAction()) {
            if (auto* push = qobject_cast<QPushButton*>(b); push && push->menu())
                push->showMenu();
            else
                b->animateClick();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
    // Press and toggle are bound to the button's shortcut, in the platform's notation. Other
    // actions have no keys.
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() || action == toggleAction())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    // widgetFace makes this face only for a QAbstractButton, so the static cast holds.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QToolButton* toolButton() const { return qobject_cast<QToolButton*>(widget()); }
    // Only for the split popup mode is the menu a separate target; for other modes this is null.
    QMenu* splitMenu() const
    {
        const QToolButton* tool = toolButton();
        return tool && tool->popupMode() == QToolButton::MenuButtonPopup ? tool->menu() : nullptr;
    }
};

// A frame with a title, which may carry a check box of its own.
class GroupBoxAccessible : public QAccessibleWidget {
public:
    explicit GroupBoxAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    // Without an explicit name, the frame is named by its title, with access-key marks taken out.
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            text = captionWithoutAccessKeys(box()->title());
        return text;
    }
    QAccessible::Role role() const override
    {
        // A checkable frame reads as a check box, toggled by the check box in its title.
        return box()->isCheckable() ? QAccessible::CheckBox : QAccessible::Grouping;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = box()->isCheckable();
        state.checked = box()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (box()->isCheckable() && box()->isEnabled())
            names.prepend(toggleAction());
        return names;
    }
    // This flips the checked state directly. QGroupBox then enables or disables the controls
    // inside it along with it.
    void doAction(const QString& action) override
    {
        if (action == toggleAction() && box()->isCheckable() && box()->isEnabled())
            box()->setChecked(!box()->isChecked());
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QGroupBox* box() const { return static_cast<QGroupBox*>(widget()); }
};

// A spin box or date box: its text as it shows it, and its steps up and down.
class SpinBoxAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    // SpinBox is fixed here as the role. The text interface it hands out is its ReadOnlyText part,
    // which reads shownText.
    explicit SpinBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override
    {
        // The value is the text as shown, with prefix and suffix. With prefix "$" and value 5, it
        // is "$5".
        return t == QAccessible::Value ? spin()->text() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Stepping is offered only while the box is enabled and not read-only.
        if (spin()->isEnabled() && !spin()->isReadOnly())
            names << increaseAction() << decreaseAction();
        return names;
    }
    void doAction(const QString& action) override
    {
        // In a disabled or read-only box, every action goes to the base instead of stepping, so
        // increase and decrease change nothing there.
        if (!spin()->isEnabled() || spin()->isReadOnly()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (action == increaseAction())
            spin()->stepUp();
        else if (action == decreaseAction())
            spin()->stepDown();
        else
            QAccessibleWidget::doAction(action);
    }

protected:
    // widgetFace makes this face only for a QAbstractSpinBox, so the static cast holds.
    QAbstractSpinBox* spin() const { return static_cast<QAbstractSpinBox*>(widget()); }

private:
    QString shownText() const override { return spin()->text(); }
};

// A box of a number: also the number, which a tool may set. (A date is no number: a date box
// is read as it shows its date.)
class NumberBoxAccessible : public SpinBoxAccessible, public QAccessibleValueInterface {
public:
    using SpinBoxAccessible::SpinBoxAccessible;

    // Only a number box adds the value interface. Date boxes stop at the text interface of their
    // base.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return SpinBoxAccessible::interface_cast(t);
    }

    // The integer box is tried first. Failing that, widgetFace has made this face only for a
    // QDoubleSpinBox, so decimal() holds.
    QVariant currentValue() const override
    {
        if (const QSpinBox* box = integer())
            return box->value();
        return decimal()->value();
    }
    // A read-only box ignores the call. Otherwise the box clamps the value to its range: with
    // range 0–10, setting 15 gives 10. A variant that does not convert to a number sets 0.
    void setCurrentValue(const QVariant& value) override
    {
        if (spin()->isReadOnly())
            return;
        if (QSpinBox* box = integer())
            box->setValue(value.toInt());
        else
            decimal()->setValue(value.toDouble());
    }
    QVariant maximumValue() const override
    {
        if (const QSpinBox* box = integer())
            return box->maximum();
        return decimal()->maximum();
    }
    QVariant minimumValue() const override
    {
        if (const QSpinBox* box = integer())
            return box->minimum();
        return decimal()->minimum();
    }
    // This is the box's single step: 1 for a default integer box, 0.1 for a decimal box set to
    // step by tenths.
    QVariant minimumStepSize() const override
    {
        if (const QSpinBox* box = integer())
            return box->singleStep();
        return decimal()->singleStep();
    }

private:
    // This is null for a decimal box, which is how the methods above choose between the two kinds.
    QSpinBox* integer() const { return qobject_cast<QSpinBox*>(widget()); }
    QDoubleSpinBox* decimal() const { return static_cast<QDoubleSpinBox*>(widget()); }
};

// A scroll bar, slider, dial or progress bar: its value.
class RangeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit RangeAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    // A progress bar is not a slider, so it is recognized by its own class. Any slider that is not
    // a scroll bar or dial reads as Slider.
    QAccessible::Role role() const override
    {
        if (qobject_cast<const QScrollBar*>(widget()))
            return QAccessible::ScrollBar;
        if (qobject_cast<const QDial*>(widget()))
            return QAccessible::Dial;
        if (qobject_cast<const QProgressBar*>(widget()))
            return QAccessible::ProgressBar;
        return QAccessible::Slider;
    }
    QString text(QAccessible::Text t) const override
    {
        // Both kinds hold int values, so the value text is a whole number: a bar at 37 reads "37".
        if (t == QAccessible::Value)
            return QString::number(currentValue().toInt());
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override
    {
        if (const auto* bar = qobject_cast<const QProgressBar*>(widget()))
            return bar->value();
        return slider()->value();
    }
    // slider() is null for a progress bar, so setting its value is ignored. A slider clamps the
    // value to its own range.
    void setCurrentValue(const QVariant& value) override
    {
        // A progress bar shows how far work went; nobody sets it.
        if (QAbstractSlider* s = slider())
            s->setValue(value.toInt());
    }
    QVariant maximumValue() const override
    {
        if (const auto* bar = qobject_cast<const QProgressBar*>(widget()))
            return bar->maximum();
        return slider()->maximum();
    }
    QVariant minimumValue() const override
    {
        if (const auto* bar = qobject_cast<const QProgressBar*>(widget()))
            return bar->minimum();
        return slider()->minimum();
    }
    // A progress bar has no step, so it reports 0.
    QVariant minimumStepSize() const override
    {
        const QAbstractSlider* s = slider();
        return s ? s->singleStep() : 0;
    }

private:
    // This is null for a progress bar.
    QAbstractSlider* slider() const { return qobject_cast<QAbstractSlider*>(widget()); }
};

// One tab of a tab bar: its caption, and a press that turns to it.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A tab has no QObject of its own; it is known only by its bar and its position. If tabs are
    // moved or removed, the face refers to whichever tab now sits at that position.
    TabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}
    ~TabAccessible() override = default;

    // The face is invalid once the bar is gone or the position is past the last tab: on a bar of 3
    // tabs, index 3 is invalid.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    // With no object, TabBarAccessible::indexOfChild tells a tab apart from a scroll button, which
    // has one.
    QObject* object() const override { return nullptr; }
    // This is the native window of the bar's top-level widget. It may be null before that window
    // is shown.
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The name is the tab's accessible name, else its caption without access-key marks.
    // Description and help come from the tab's tool tip and What's This text.
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? captionWithoutAccessKeys(m_bar->tabText(m_index)) : name;
        }
        case QAccessible::Accelerator:
            return accessKeyOf(m_bar->tabText(m_index));
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        case QAccessible::Help:
            return m_bar->tabWhatsThis(m_index);
        default:
            return {};
        }
    }
    // Tabs are renamed only through the bar, so setting text does nothing.
    void setText(QAccessible::Text, const QString&) override {}
    // The tab's place on the bar is mapped to screen coordinates. A hidden bar or a stale tab
    // gives an empty rectangle.
    QRect rect() const override
    {
        if (!isValid() || !m_bar->isVisible())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    // Only the current tab is selected, and it is focused only while the bar itself has focus. A
    // tab is focusable whenever the bar can take focus.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        state.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        state.selectable = true;
        state.selected = m_bar->currentIndex() == m_index;
        state.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        state.focused = state.selected && m_bar->hasFocus();
        return state;
    }
    // Only the action interface is given; a tab has no text or value interface.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Pressing a disabled or hidden tab does nothing. Otherwise it turns the bar to that tab, and
    // the bar reports the change as a person's click would.
    void doAction(const QString& action) override
    {
        if (isValid() && action == pressAction() && m_bar->isTabEnabled(m_index) &&
            m_bar->isTabVisible(m_index))
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The pointer becomes null when the bar is deleted, so a face that outlives its bar reads as
    // invalid instead of touching freed memory.
    QPointer<QTabBar> m_bar;
    int m_index;
};

// A tab bar: its tabs, then its scroll buttons; named by the tab that is turned to.
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::PageTabList)
    {
    }
    // The tab faces were registered with QAccessible by id, so they are deleted here along with
    // the bar's face.
    ~TabBarAccessible() override
    {
        for (const auto& [index, id] : m_tabs)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Tabs come first, then scroll buttons: 4 tabs and 2 scroll buttons make 6 children, with 0–3
    // the tabs and 4–5 the buttons.
    int childCount() const override { return bar()->count() + int(scrollButtons().size()); }
    // A tab's face is made the first time it is asked for, registered, and remembered by index.
    // Later calls give back the same face, so a tool sees one object per tab.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < bar()->count()) {
            if (const auto it = m_tabs.find(index); it != m_tabs.end())
                return QAccessible::accessibleInterface(it->second);
            QAccessibleInterface* tab = guard(new TabAccessible(bar(), index), bar());
            m_tabs[index] = QAccessible::registerAccessibleInterface(tab);
            return tab;
        }
        const QList<QToolButton*> buttons = scrollButtons();
        // The scroll buttons are numbered after the tabs: with 4 tabs, child 5 is button 1. An
        // index past the last button gives null.
        const int button = index - bar()->count();
        return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(button))
                                       : nullptr;
    }
    // A child with an object can only be a scroll button, because tabs have none. Otherwise the
    // remembered tabs are searched, and a remembered tab whose index is now past the last tab
    // gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object()) {
            const int button = int(scrollButtons().indexOf(child->object()));
            return button < 0 ? -1 : bar()->count() + button;
        }
        for (const auto& [index, tab] : m_tabs) {
            if (QAccessible::accessibleInterface(tab) == child)
                return index < bar()->count() ? index : -1;
        }
        return -1;
    }
    // The bar is named by the tab it is turned to. With no tabs, the current index is -1 and the
    // tab text for it is empty.
    QString text(QAccessible::Text t) const override
    {
        const int current = bar()->currentIndex();
        if (t == QAccessible::Name) {
            const QString name = bar()->accessibleTabName(current);
            return name.isEmpty() ? captionWithoutAccessKeys(bar()->tabText(current)) : name;
        }
        if (t == QAccessible::Accelerator)
            return accessKeyOf(bar()->tabText(current));
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
    // The bar's scroll arrows are tool buttons that are its direct children. The list is taken
    // again on each call, because the bar shows or hides them as it is resized.
    QList<QToolButton*> scrollButtons() const
    {
        return bar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    }
    // The faces of the tabs asked for, by tab: made once, kept as long as the bar.
    mutable std::map<int, QAccessible::Id> m_tabs;
};

// A box of several lines (a plain or rich text box): its text, its caret and selection, and
// editing while it takes typing.
class TextEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    // EditableText is fixed here as the role for both plain and rich boxes.
    explicit TextEditAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::EditableText)
    {
    }

    // The value is the whole text as plain text, with formatting dropped.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return document()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    // Setting the value replaces the whole content as plain text, so any formatting is lost. A
    // read-only box ignores it.
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value || readOnly())
            return;
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            rich->setPlainText(text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget()))
            plain->setPlainText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = readOnly();
        state.editable = !readOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    // Editing is handed out only while the box is not read-only. replaceText checks again, since
    // the box may be made read-only after a tool took the interface.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !readOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Reading.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = -1;
        // A box has at most one selection, at index 0. Any other index, or no selection, gives -1
        // for both ends.
        const QTextCursor cursor = textCursor();
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return textCursor().hasSelection() ? 1 : 0; }
    // Adding a selection replaces the one selection there is.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Clearing the selection leaves the caret where the selection ended.
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    // The anchor goes to start and the caret to end, so start 5 and end 2 select backwards with
    // the caret at 2. Both ends are clamped: in "abc", (-5, 10) selects 0–3.
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = textCursor();
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // This is the caret's position in the document, counted in characters from 0.
    int cursorPosition() const override { return textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = textCursor();
        cursor.setPosition(clamped(position));
        setTextCursor(cursor);
    }
    // The selected text separates paragraphs with U+2029 and line breaks with U+2028. Both become
    // "\n", so two paragraphs "ab" and "cd" read "ab\ncd".
    QString text(int start, int end) const override
    {
        QTextCursor cursor(document());
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        QString text = cursor.selectedText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        text.replace(QChar::LineSeparator, u'\n');
        return text;
    }
    // The document counts a closing paragraph separator after the last character, so "abc" counts
    // 4 there and 3 here.
    int characterCount() const override { return document()->characterCount() - 1; }
    // The width is the distance to the next caret position when that position is on the same line:
    // carets at x 10 and 17 give a width of 7. At the end of a line or of the text, the width is
    // 1. Caret rectangles are in viewport coordinates, so they are mapped from the viewport.
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(document());
        cursor.setPosition(clamped(offset));
        const QRect at = cursorRect(cursor);
        int width = 0;
        if (offset < characterCount()) {
            cursor.setPosition(clamped(offset + 1));
            const QRect next = cursorRect(cursor);
            if (next.top() == at.top())
                width = next.left() - at.left();
        }
        const QWidget* area = viewport();
        return QRect(area->mapToGlobal(at.topLeft()), QSize(std::max(width, 1), at.height()));
    }
    // The point is mapped into the viewport. cursorForPosition gives the nearest caret position,
    // so a point outside the text still gives an offset.
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inside = viewport()->mapFromGlobal(point);
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            return rich->cursorForPosition(inside).position();
        return static_cast<QPlainTextEdit*>(widget())->cursorForPosition(inside).position();
    }
    // This selects the range before scrolling the caret into view, so it changes the selection
    // too.
    void scrollToSubstring(int start, int end) override
    {
        setSelection(0, start, end);
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            rich->ensureCursorVisible();
        else
            static_cast<QPlainTextEdit*>(widget())->ensureCursorVisible();
    }
    // The run found is the text fragment holding the offset. An offset at the very end of a block
    // lies in no fragment and gives empty attributes, with start and end both at the offset.
    QString attributes(int offset, int* start, int* end) const override
    {
        // The run of characters of one look around the offset, and that look.
        *start = *end = offset;
        const QTextBlock block = document()->findBlock(clamped(offset));
        if (!block.isValid())
            return {};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.contains(offset))
                continue;
            *start = fragment.position();
            *end = fragment.position() + fragment.length();
            const QTextCharFormat look = fragment.charFormat();
            // Each attribute is written as "name:value" and ended with ';', for example
            // font-family:"Sans";font-size:10pt;font-weight:normal;font-style:normal;text-position:baseline;text-align:left;
            QStringList parts{QStringLiteral("font-family:\"%1\"").arg(look.font().family())};
            // A font sized in pixels has no point size (it reports -1), so the size is left out.
            if (look.font().pointSizeF() > 0)
                parts << QStringLiteral("font-size:%1pt").arg(look.font().pointSizeF());
            parts << QStringLiteral("font-weight:%1")
                         .arg(look.font().bold() ? QStringLiteral("bold")
                                                 : QStringLiteral("normal"));
            parts << QStringLiteral("font-style:%1")
                         .arg(look.font().italic() ? QStringLiteral("italic")
                                                   : QStringLiteral("normal"));
            if (look.font().underline())
                parts << QStringLiteral("text-underline-style:solid");
            if (look.font().strikeOut())
                parts << QStringLiteral("text-line-through-type:single");
            const auto position = look.verticalAlignment();
            parts << QStringLiteral("text-position:%1")
                         .arg(position == QTextCharFormat::AlignSuperScript
                                  ? QStringLiteral("super")
                              : position == QTextCharFormat::AlignSubScript
                                  ? QStringLiteral("sub")
                                  : QStringLiteral("baseline"));
            // A color is given only when the run sets one; otherwise the box's own palette colors
            // it, and no color is written.
            if (look.hasProperty(QTextFormat::ForegroundBrush))
                parts << QStringLiteral("color:rgb(%1,%2,%3)")
                             .arg(look.foreground().color().red())
                             .arg(look.foreground().color().green())
                             .arg(look.foreground().color().blue());
            // Alignment belongs to the paragraph, not the run. Right is tested first, then center,
            // then justify, and anything else, including the default, reads as left.
            const Qt::Alignment align = block.blockFormat().alignment();
            parts << QStringLiteral("text-align:%1")
                         .arg(align & Qt::AlignRight     ? QStringLiteral("right")
                              : align & Qt::AlignHCenter ? QStringLiteral("center")
                              : align & Qt::AlignJustify ? QStringLiteral("justify")
                                                         : QStringLiteral("left"));
            // The joined parts end in a trailing ';', so every entry, the last included, is closed
            // the same way.
            return parts.join(u';') + u';';
        }
        return {};
    }

    // Editing, offered only while the box takes typing.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    // Inserting is replacing an empty range: inserting "x" at 2 in "abc" gives "abxc".
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // A separate cursor edits the document, so the box's own caret is not moved to the edit. The
    // edit still lands in the box's undo history. Swapped ends select the same range.
    void replaceText(int start, int end, const QString& text) override
    {
        if (readOnly())
            return;
        QTextCursor cursor(document());
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

private:
    // widgetFace makes this face only for a QTextEdit or QPlainTextEdit, so the static cast in the
    // second case holds. The same holds for the helpers below.
    QTextDocument* document() const
    {
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            return rich->document();
        return static_cast<QPlainTextEdit*>(widget())->document();
    }
    // This returns a copy of the caret. Changes to it take effect only through setTextCursor.
    QTextCursor textCursor() const
    {
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            return rich->textCursor();
        return static_cast<QPlainTextEdit*>(widget())->textCursor();
    }
    void setTextCursor(const QTextCursor& cursor)
    {
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            rich->setTextCursor(cursor);
        else
            static_cast<QPlainTextEdit*>(widget())->setTextCursor(cursor);
    }
    QRect cursorRect(const QTextCursor& cursor) const
    {
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            return rich->cursorRect(cursor);
        return static_cast<QPlainTextEdit*>(widget())->cursorRect(cursor);
    }
    // Both kinds of box are scroll areas, and their caret rectangles are in viewport coordinates.
    QWidget* viewport() const { return static_cast<QAbstractScrollArea*>(widget())->viewport(); }
    bool readOnly() const
    {
        if (auto* rich = qobject_cast<QTextEdit*>(widget()))
            return rich->isReadOnly();
        return static_cast<QPlainTextEdit*>(widget())->isReadOnly();
    }
    // Positions are kept within the text: with 3 characters, -2 becomes 0 and 9 becomes 3.
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }
};

// A menu bar or menu: its items.
class MenuListAccessible : public QAccessibleWidget {
public:
    // The role is fixed when the face is made: MenuBar for a menu bar, PopupMenu for any menu.
    explicit MenuListAccessible(QWidget* widget)
        : QAccessibleWidget(widget, qobject_cast<QMenuBar*>(widget) ? QAccessible::MenuBar
                                                                    : QAccessible::PopupMenu)
    {
    }

    // When the base name is just the menu's window title (both may be empty), the menu's caption
    // is used instead: a menu titled "&File" is named from "&File" with the mark taken out.
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        const auto* menu = qobject_cast<const QMenu*>(widget());
        if (t == QAccessible::Name && menu && text == menu->windowTitle())
            text = captionWithoutAccessKeys(menu->title());
        return text;
    }
    // Every action of the widget is a child, separators and hidden items included, in the order
    // they were added.
    int childCount() const override { return int(widget()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> items = widget()->actions();
        return index >= 0 && index < items.size()
                   ? QAccessible::queryAccessibleInterface(items.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = child ? qobject_cast<QAction*>(child->object()) : nullptr;
        return item ? int(widget()->actions().indexOf(item)) : -1;
    }
    // The point arrives in screen coordinates and is mapped into the bar or menu. A point on no
    // item gives null.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        QAction* item = nullptr;
        if (const auto* bar = qobject_cast<const QMenuBar*>(widget()))
            item = bar->actionAt(at);
        else if (const auto* menu = qobject_cast<const QMenu*>(widget()))
            item = menu->actionAt(at);
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    // A menu whose item is in no widget, such as a context menu, takes the base widget parent.
    QAccessibleInterface* parent() const override
    {
        // A menu that is open belongs to the item that opened it.
        if (const auto* menu = qobject_cast<const QMenu*>(widget())) {
            const QList<QWidget*> owners = menuItemOwners(*menu->menuAction());
            if (!owners.isEmpty())
                return QAccessible::queryAccessibleInterface(menu->menuAction());
        }
        return QAccessibleWidget::parent();
    }
};

// An item of a menu bar or menu: its caption, and a press that chooses it.
class MenuItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    // The object of this face is the QAction itself.
    explicit MenuItemAccessible(QAction* item) : QAccessibleObject(item) {}
    ~MenuItemAccessible() override = default;

    // An action added to several widgets takes its window from the first widget it was added to.
    QWindow* window() const override
    {
        const QWidget* owner = firstOwner();
        return owner ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(firstOwner());
    }
    // An item that opens a submenu has that menu as its only child.
    int childCount() const override { return item() && item()->menu<QMenu*>() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() == 1
                   ? QAccessible::queryAccessibleInterface(item()->menu<QMenu*>())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && childCount() == 1 && child->object() == item()->menu<QMenu*>() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // A separator has no text. The key is the item's shortcut if it has one, else its access key:
    // "&Open" with Ctrl+O reads Ctrl+O, and without a shortcut it reads Alt+O.
    QString text(QAccessible::Text t) const override
    {
        if (!item() || item()->isSeparator())
            return {};
        if (t == QAccessible::Name)
            return captionWithoutAccessKeys(item()->text());
        if (t == QAccessible::Accelerator) {
            const QKeySequence key = item()->shortcut();
            return key.isEmpty() ? accessKeyOf(item()->text())
                                 : key.toString(QKeySequence::NativeText);
        }
        return {};
    }
    QAccessible::Role role() const override
    {
        return item() && item()->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    // The item is focused when its owning menu or menu bar has it as the active action. An owner
    // of any other kind leaves it unfocused.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!item())
            return state;
        state.invisible = !item()->isVisible();
        state.disabled = item()->isSeparator() || !item()->isEnabled();
        state.checkable = item()->isCheckable();
        state.checked = item()->isChecked();
        state.hasPopup = item()->menu<QMenu*>() != nullptr;
        const QWidget* owner = firstOwner();
        if (const auto* menu = qobject_cast<const QMenu*>(owner))
            state.focused = menu->activeAction() == item();
        else if (const auto* bar = qobject_cast<const QMenuBar*>(owner))
            state.focused = bar->activeAction() == item();
        return state;
    }
    // The item's place is asked of its first owner, in that owner's coordinates. An owner that is
    // neither a menu nor a menu bar, or one that does not hold the item, gives an empty rectangle.
    QRect rect() const override
    {
        const QWidget* owner = firstOwner();
        if (!owner || !owner->isVisible())
            return {};
        QRect at;
        if (const auto* menu = qobject_cast<const QMenu*>(owner))
            at = menu->actionGeometry(item());
        else if (const auto* bar = qobject_cast<const QMenuBar*>(owner))
            at = bar->actionGeometry(item());
        return at.isNull() ? QRect() : QRect(owner->mapToGlobal(at.topLeft()), at.size());
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    // A disabled item or a separator offers nothing. Otherwise an item offers press, adds toggle
    // when it is checkable, and adds show-menu when it opens a submenu.
    QStringList actionNames() const override
    {
        QStringList names;
        if (!item() || item()->isSeparator() || !item()->isEnabled())
            return names;
        names << pressAction();
        if (item()->isCheckable())
            names << toggleAction();
        if (item()->menu<QMenu*>())
            names << showMenuAction();
        return names;
    }
    void doAction(const QString& action) override
    {
        if (!item() || item()->isSeparator() || !item()->isEnabled())
            return;
        if (action == pressAction() || action == toggleAction()) {
            // Chosen a moment later, as a tool's call returns before a window the command
            // opens waits for a person; by then it may no longer be there to choose.
            QMetaObject::invokeMethod(
                item(),
                [item = QPointer<QAction>(item())] {
                    // The item's face is asked again when the call runs, so an item deleted,
                    // disabled, or no longer offering press by then is not triggered. Trigger also
                    // flips a checkable item, so press and toggle end the same way.
                    QAccessibleInterface* face =
                        item ? QAccessible::queryAccessibleInterface(item) : nullptr;
                    QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
                    if (actions && actions->actionNames().contains(pressAction()))
                        item->trigger();
                },
                Qt::QueuedConnection);
        } else if (action == showMenuAction()) {
            // An open submenu is closed. Otherwise the item is made active in its owner, as arrow
            // keys or hovering would make it.
            QWidget* owner = firstOwner();
            QMenu* menu = item()->menu<QMenu*>();
            if (menu && menu->isVisible())
                menu->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(owner))
                bar->setActiveAction(item());
            else if (auto* list = qobject_cast<QMenu*>(owner))
                list->setActiveAction(item());
        }
    }
    // Only press has a key, and only when the item has a shortcut.
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() && item() && !item()->shortcut().isEmpty())
            return {item()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    QAction* item() const { return static_cast<QAction*>(object()); }
    // The first widget the action was added to counts as the item's owner. An action in no widget
    // has none.
    QWidget* firstOwner() const
    {
        const QList<QWidget*> owners = item() ? menuItemOwners(*item()) : QList<QWidget*>();
        return owners.isEmpty() ? nullptr : owners.first();
    }
};

} // namespace

// associatedObjects lists everything the action was added to, in the order it was added. Only
// widgets are kept. An action in no widget gives an empty list.
QList<QWidget*> menuItemOwners(const QAction& action)
{
    QList<QWidget*> owners;
    for (QObject* object : action.associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(object))
            owners.append(widget);
    }
    return owners;
}

// QKeySequence::mnemonic takes the key marked by & in the caption: "&Save" gives Alt+S in the
// platform's notation. A caption with no mark gives an empty string.
QString accessKeyOf(const QString& caption)
{
    return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
}

// The order of the tests matters. Item views go to their own faces before any other case. Integer
// and decimal boxes are tested before all spin boxes, so only they get a value interface, and date
// boxes fall to the plain spin box face. Labels and number displays are caught before the
// fallback, though they are frames too.
QAccessibleInterface* widgetFace(QWidget* widget)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return itemViewFace(view);
    if (qobject_cast<QAbstractButton*>(widget))
        return guard(new ButtonAccessible(widget), widget);
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QLCDNumber*>(widget) ||
        qobject_cast<QStatusBar*>(widget))
        return guard(new DisplayAccessible(widget), widget);
    if (qobject_cast<QGroupBox*>(widget))
        return guard(new GroupBoxAccessible(widget), widget);
    if (qobject_cast<QSpinBox*>(widget) || qobject_cast<QDoubleSpinBox*>(widget))
        return guard(new NumberBoxAccessible(widget), widget);
    if (qobject_cast<QAbstractSpinBox*>(widget))
        return guard(new SpinBoxAccessible(widget), widget);
    if (qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QProgressBar*>(widget))
        return guard(new RangeAccessible(widget), widget);
    if (qobject_cast<QTabBar*>(widget))
        return guard(new TabBarAccessible(widget), widget);
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return guard(new TextEditAccessible(widget), widget);
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        // A menu opened from an item lists its items as far as the item does, open or not: a
        // tool chooses an item as a person does, through the menu.
        QAction* opener = menu->menuAction();
        // The face is of the same kind either way; only its gate differs. A menu whose item is in
        // no widget is gated by the menu itself.
        return menuItemOwners(*opener).isEmpty() ? guard(new MenuListAccessible(widget), widget)
                                                 : guard(new MenuListAccessible(widget), opener);
    }
    if (qobject_cast<QMenuBar*>(widget))
        return guard(new MenuListAccessible(widget), widget);
    // Any other widget gets the general face, which works out a role from its class.
    return guard(new WidgetAccessible(widget), widget);
}

// An item's face is gated by its action, so it lasts only as long as the action does.
QAccessibleInterface* menuItemFace(QAction* action)
{
    return guard(new MenuItemAccessible(action), action);
}

} // namespace platform::ui
