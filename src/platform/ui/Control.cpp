/*
 * Provides the base of every control. Place says where a new control goes: its form, its
 * container, and the parent widget. Control takes ownership of its widget, parents it there, and
 * registers with the form. A Filter routes the widget's events into handleEvent, which turns keys,
 * focus and mouse input into form calls and control events. The control keeps its properties
 * itself (a rectangle in twips, colours, font, visibility, enabled) and pushes them onto the
 * widget. Every property accessor calls touch first. saveState and restoreState carry the shared
 * properties for derived controls to extend.
 */
#include "Control.h"

#include "Accessibility.h"

#include "Form.h"
#include "Keys.h"

#include <platform/runtime/SoftAssert.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform::ui {

// With no form, the widget is null as well.
Place::Place(Form* form) : m_form(form), m_widget(form ? form->clientArea() : nullptr) {}

// The form is the container's Parent and the widget is the container's child area. A container
// that gives no child area falls back to the form's client area.
Place::Place(Control* container)
    : m_form(container ? container->Parent() : nullptr), m_container(container),
      m_widget(container ? container->childArea() : nullptr)
{
    RIS_ASSERT(m_widget, m_widget = m_form ? m_form->clientArea() : nullptr);
}

// Uses the given area exactly, with no fallback.
Place::Place(Control* container, QWidget* area)
    : m_form(container ? container->Parent() : nullptr), m_container(container), m_widget(area)
{
}

// Passes the events of the control's widgets to the control; cut off when the control goes.
class Control::Filter : public QObject {
public:
    // The filter holds a plain pointer, which ~Control sets to null. After that, events pass
    // through unfiltered.
    explicit Filter(Control* control) : m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return m_control && m_control->handleEvent(watched, event);
    }
    Control* m_control;
};

// Without a form the constructor returns early: the widget is neither parented nor filtered, and
// the control is not added to the form.
Control::Control(Place place, QWidget* widget, TwipsRect rect)
    : m_form(place.form()), m_container(place.container()), m_widget(widget), m_rect(rect)
{
    ownEvents(Click, DblClick, Change, GotFocus, LostFocus, Validate, KeyDown, KeyPress, KeyUp,
              MouseDown, MouseMove, MouseUp);
    RIS_ASSERT(m_form, return );
    if (m_widget) {
        if (m_widget->parentWidget() != place.widget())
            m_widget->setParent(place.widget());
        m_filter = std::make_unique<Filter>(this);
        m_widget->installEventFilter(m_filter.get());
        // Mouse tracking lets MouseMove fire with no button held.
        m_widget->setMouseTracking(true);
        // Geometry first, because applyGeometry decides m_outOfSight through applySight. The next
        // line then shows the widget only if it is not clipped away.
        applyGeometry();
        m_widget->setVisible(!m_outOfSight);
    }
    m_form->addControl(this);
}

// The order matters. The filter is cut first, so events raised while the widget dies cannot reach
// this half-destroyed control. Then the form drops the control, and only then is the widget
// deleted.
Control::~Control()
{
    if (m_filter)
        m_filter->m_control = nullptr;
    if (m_form)
        m_form->removeControl(this);
    if (m_widget) {
        // Handlers of derived controls are gone by now: nothing may reach them. The widget's
        // destroyed() still goes out (Qt unblocks it), so the accessibility cache forgets it.
        m_widget->blockSignals(true);
        delete m_widget.data();
    }
}

// Every property getter and setter calls this first. It only forwards to the form and does nothing
// when there is no form.
void Control::touch() const
{
    if (m_form)
        m_form->touch();
}

void Control::setWindowDefault(bool on)
{
    if (m_form)
        m_form->setDefaultButton(this, on);
}

void Control::setWindowCancel(bool on)
{
    if (m_form)
        m_form->setCancelButton(this, on);
}

// True while the form is still being constructed. raiseClick and raiseChange check it, so
// properties set during setup raise no Click or Change.
bool Control::settingUp() const
{
    return m_form && m_form->m_state == Form::State::Constructing;
}

void Control::raiseClick()
{
    if (!settingUp())
        Click();
}

void Control::raiseChange()
{
    if (!settingUp())
        Change();
}

bool Control::formLoaded() const
{
    return m_form && m_form->isLoaded();
}

QString Control::Tag() const
{
    touch();
    return m_tag;
}

void Control::setTag(const QString& tag)
{
    touch();
    m_tag = tag;
}

bool Control::Visible() const
{
    touch();
    return m_visible;
}

void Control::setVisible(bool visible)
{
    touch();
    // opening is true only for a hidden-to-shown change. Setting Visible to the value it already
    // has re-names nothing.
    const bool opening = visible && !m_visible;
    const bool changing = visible != m_visible;
    showWidget(visible);
    // A frame or panel that code opens comes in front of what it covers, as an overlay is
    // meant to, whatever was created after it; what is in it is read as it now stands.
    if (opening && m_widget && childArea() && !settingUp()) {
        m_widget->raise();
        nameWindowAnew();
    } else if (changing && m_widget && !settingUp() && showingRenames(*this)) {
        // What shows together is told apart anew.
        nameWindowAnew();
    }
}

void Control::nameWindowAnew()
{
    if (formLoaded() && m_form->window()->isVisible())
        m_form->nameForAccessibility();
}

void Control::nameAnew()
{
    if (formLoaded() && m_form->window()->isVisible())
        m_form->nameForAccessibility(*this);
}

// m_visible keeps what code asked for, so Visible reads back the same value even when the widget
// stays hidden because its containers clip it away.
void Control::showWidget(bool visible)
{
    m_visible = visible;
    if (m_widget)
        m_widget->setVisible(visible && !m_outOfSight);
}

bool Control::liesOutOfSight() const
{
    // A control of no size lies nowhere; only one with an area all of which its containers cut
    // away is out of sight.
    return m_widget && !m_widget->rect().isEmpty() && visibleArea().isEmpty();
}

// Acts only when the out-of-sight state flips. A control that is out of sight is hidden and also
// disabled, so it cannot take focus. Visible and Enabled still read as code set them.
void Control::applySight()
{
    if (!m_widget || !m_form)
        return;
    const bool out = liesOutOfSight();
    if (out != m_outOfSight) {
        m_outOfSight = out;
        m_widget->setVisible(m_visible && !out);
        m_widget->setEnabled(m_enabled && !out);
    }
    // A container then re-checks every control that has it anywhere in its chain of containers, so
    // nested frames are reached at any depth.
    if (!childArea())
        return;
    for (Control* inner : m_form->allControls()) {
        for (const Control* c = inner->m_container; c; c = c->m_container) {
            if (c == this) {
                inner->applySight();
                break;
            }
        }
    }
}

bool Control::Enabled() const
{
    touch();
    return m_enabled;
}

void Control::setEnabled(bool enabled)
{
    touch();
    // The stored value is kept apart from the widget's state, which is also off while out of
    // sight.
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled && !m_outOfSight);
}

int Control::Left() const
{
    touch();
    return m_rect.Left;
}

int Control::Top() const
{
    touch();
    return m_rect.Top;
}

int Control::Width() const
{
    touch();
    return m_rect.Width;
}

int Control::Height() const
{
    touch();
    return m_rect.Height;
}

void Control::setLeft(int twips)
{
    Move(twips);
}

void Control::setTop(int twips)
{
    touch();
    Move(m_rect.Left, twips);
}

void Control::setWidth(int twips)
{
    touch();
    Move(m_rect.Left, m_rect.Top, twips);
}

void Control::setHeight(int twips)
{
    touch();
    Move(m_rect.Left, m_rect.Top, m_rect.Width, twips);
}

// A missing argument keeps the current value. Width and height below 0 become 0, while left and
// top are not clamped. For example, Move(100, {}, -50) keeps Top and sets Width to 0.
void Control::Move(int left, std::optional<int> top, std::optional<int> width,
                   std::optional<int> height)
{
    touch();
    m_rect.Left = left;
    if (top)
        m_rect.Top = *top;
    if (width)
        m_rect.Width = std::max(0, *width);
    if (height)
        m_rect.Height = std::max(0, *height);
    applyGeometry();
}

// Twips are turned into pixels for the widget. Sight is then re-checked, because a move can take a
// control in or out of its containers' area.
void Control::applyGeometry()
{
    if (!m_widget)
        return;
    m_widget->setGeometry(pixelsFromTwips(m_rect.Left), pixelsFromTwips(m_rect.Top),
                          pixelsFromTwips(m_rect.Width), pixelsFromTwips(m_rect.Height));
    applySight();
    // A box moved over another cell of a grid is read by that cell's column.
    if (formLoaded() && m_form->window()->isVisible())
        m_form->nameMovedControl(*this);
}

OleColor Control::BackColor() const
{
    touch();
    return m_backColor;
}

void Control::setBackColor(OleColor color)
{
    touch();
    m_backColor = color;
    applyColors();
}

OleColor Control::ForeColor() const
{
    touch();
    return m_foreColor;
}

void Control::setForeColor(OleColor color)
{
    touch();
    m_foreColor = color;
    applyColors();
}

// Called from derived constructors. Since it runs in their bodies, the virtual applyColors reaches
// the derived version.
void Control::setDefaultColors(OleColor back, OleColor fore)
{
    m_backColor = back;
    m_foreColor = fore;
    applyColors();
}

void Control::applyColors()
{
    if (!m_widget)
        return;
    QPalette pal = m_widget->palette();
    const QColor back = toQColor(m_backColor);
    const QColor fore = toQColor(m_foreColor);
    // setColor with no colour group sets the background in every group, disabled included.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, back);
    // A disabled control's texts stay greyed, as the old toolkit shows them, whatever its
    // ForeColor: a person sees which commands are off.
    const QPalette standard = QApplication::palette();
    // ForeColor goes only into the active and inactive groups; the disabled group keeps the
    // application's grey.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, fore);
        pal.setColor(QPalette::Inactive, role, fore);
        pal.setColor(QPalette::Disabled, role, standard.color(QPalette::Disabled, role));
    }
    m_widget->setPalette(pal);
}

ui::Font Control::Font() const
{
    touch();
    return m_font;
}

void Control::setFont(const ui::Font& font)
{
    touch();
    m_font = font;
    applyFont();
}

void Control::applyFont()
{
    if (m_widget)
        m_widget->setFont(toQFont(m_font));
}

QString Control::FontName() const
{
    return Font().Name;
}

void Control::setFontName(const QString& name)
{
    // Each single-field font setter copies the whole font, changes one field and sets it back, so
    // applyFont always sends the full font.
    ui::Font f = Font();
    f.Name = name;
    setFont(f);
}

double Control::FontSize() const
{
    return Font().Size;
}

void Control::setFontSize(double points)
{
    ui::Font f = Font();
    f.Size = points;
    setFont(f);
}

bool Control::FontBold() const
{
    return Font().Bold;
}

void Control::setFontBold(bool bold)
{
    ui::Font f = Font();
    f.Bold = bold;
    setFont(f);
}

bool Control::FontItalic() const
{
    return Font().Italic;
}

void Control::setFontItalic(bool italic)
{
    ui::Font f = Font();
    f.Italic = italic;
    setFont(f);
}

bool Control::FontUnderline() const
{
    return Font().Underline;
}

void Control::setFontUnderline(bool underline)
{
    ui::Font f = Font();
    f.Underline = underline;
    setFont(f);
}

QString Control::ToolTipText() const
{
    touch();
    return m_toolTip;
}

void Control::setToolTipText(const QString& text)
{
    touch();
    m_toolTip = text;
    applyToolTip();
}

void Control::applyToolTip()
{
    if (m_widget)
        m_widget->setToolTip(m_toolTip);
}

int Control::TabIndex() const
{
    touch();
    // 0 when there is no form.
    return m_form ? m_form->tabIndexOf(this) : 0;
}

void Control::setTabIndex(int index)
{
    touch();
    if (m_form)
        m_form->moveInTabOrder(this, index);
}

bool Control::TabStop() const
{
    touch();
    return m_tabStop;
}

void Control::setTabStop(bool stop)
{
    touch();
    m_tabStop = stop;
}

bool Control::CausesValidation() const
{
    touch();
    return m_causesValidation;
}

void Control::setCausesValidation(bool causes)
{
    touch();
    m_causesValidation = causes;
}

bool Control::SetFocus()
{
    touch();
    // False with no form, or when the form's moveFocus refuses.
    return m_form && m_form->moveFocus(this);
}

void Control::ZOrder(int position)
{
    touch();
    if (!m_widget)
        return;
    // 0 brings the widget to the front; any other value sends it to the back.
    if (position == 0)
        m_widget->raise();
    else
        m_widget->lower();
}

void Control::Refresh()
{
    touch();
    if (m_widget)
        m_widget->repaint();
}

bool Control::canTakeFocus() const
{
    return m_widget && m_widget->focusPolicy() != Qt::NoFocus;
}

// Follows the widget's focusProxy chain to its end. That last proxy is returned only if it differs
// from the widget itself; otherwise the list is empty.
QList<QWidget*> Control::keyboardParts() const
{
    QWidget* part = m_widget;
    while (part && part->focusProxy())
        part = part->focusProxy();
    return part && part != m_widget ? QList<QWidget*>{part} : QList<QWidget*>{};
}

bool Control::isReachable() const
{
    if (!m_widget || !m_form || !m_form->window())
        return false;
    // Reachable means shown within the window, enabled, and not wholly clipped by its containers.
    return m_widget->isVisibleTo(m_form->window()) && m_widget->isEnabled() &&
           !visibleArea().isEmpty();
}

QRect Control::visibleArea() const
{
    if (!m_widget || !m_form)
        return {};
    // Clipped by the containers' own widgets: the window's inside, and the pages inside a tab
    // control, have their sizes only once they are on screen, and a window's controls are
    // reachable before that.
    QRect area = m_widget->rect();
    // Walks outward through the containers, stopping at the first whose widget does not hold this
    // one. Each step intersects in this widget's coordinates. Example: a 100x50 widget at (80,10)
    // inside a 120-wide container maps the container to (-80,-10,120,h), so 40 pixels of width
    // remain.
    for (const Control* c = m_container; c; c = c->m_container) {
        const QWidget* outer = c->widget();
        if (!outer || !outer->isAncestorOf(m_widget))
            break;
        area &= QRect(m_widget->mapFrom(outer, QPoint(0, 0)), outer->size());
    }
    return area;
}

// Only works once the filter exists, that is, for a control built with a form; a null object is
// ignored.
void Control::watch(QObject* object)
{
    if (m_filter && object)
        object->installEventFilter(m_filter.get());
}

void Control::saveState(QVariantMap& state) const
{
    state[QStringLiteral("Tag")] = m_tag;
    state[QStringLiteral("Visible")] = m_visible;
    state[QStringLiteral("Enabled")] = m_enabled;
    state[QStringLiteral("Left")] = m_rect.Left;
    state[QStringLiteral("Top")] = m_rect.Top;
    state[QStringLiteral("Width")] = m_rect.Width;
    state[QStringLiteral("Height")] = m_rect.Height;
    state[QStringLiteral("BackColor")] = m_backColor;
    state[QStringLiteral("ForeColor")] = m_foreColor;
    state[QStringLiteral("Font")] = toQFont(m_font);
    state[QStringLiteral("ToolTipText")] = m_toolTip;
    state[QStringLiteral("TabStop")] = m_tabStop;
    state[QStringLiteral("CausesValidation")] = m_causesValidation;
}

void Control::restoreState(const QVariantMap& state)
{
    m_tag = state.value(QStringLiteral("Tag")).toString();
    // TabStop, CausesValidation, Enabled and Visible default to true when absent. The other
    // missing values read as 0 or empty.
    m_tabStop = state.value(QStringLiteral("TabStop"), true).toBool();
    m_causesValidation = state.value(QStringLiteral("CausesValidation"), true).toBool();
    m_rect = {state.value(QStringLiteral("Left")).toInt(),
              state.value(QStringLiteral("Top")).toInt(),
              state.value(QStringLiteral("Width")).toInt(),
              state.value(QStringLiteral("Height")).toInt()};
    // Geometry comes before colours and font; applyColors is virtual and so restores the derived
    // control's look.
    applyGeometry();
    m_backColor = state.value(QStringLiteral("BackColor")).value<OleColor>();
    m_foreColor = state.value(QStringLiteral("ForeColor")).value<OleColor>();
    applyColors();
    m_font = fromQFont(state.value(QStringLiteral("Font")).value<QFont>());
    applyFont();
    setToolTipText(state.value(QStringLiteral("ToolTipText")).toString());
    setEnabled(state.value(QStringLiteral("Enabled"), true).toBool());
    // showWidget is used rather than setVisible, so restoring neither raises the widget nor
    // re-names the window.
    showWidget(state.value(QStringLiteral("Visible"), true).toBool());
}

void Control::paste(const QString& text)
{
    touch();
    // Ignored without a form, for a control that takes no paste, or for one a person could not
    // reach. The form then types the text as keys, so key handlers see each one.
    if (!m_form || !takesPaste() || !isReachable())
        return;
    m_form->typePasted(this, pastedKeys(text));
}

// Builds a key press from a character code. 13, 8 and 27 become Return, Backspace and Escape.
// ASCII letters and digits become the capital key: 'a' (97) gives Qt::Key_A with text "a". Space
// becomes Key_Space, and anything else Key_unknown. Codes below 32 carry no text.
void Control::typeCharacter(QObject* target, const QKeyEvent&, int keyAscii)
{
    int key = Qt::Key_unknown;
    switch (keyAscii) {
    case 13:
        key = Qt::Key_Return;
        break;
    case 8:
        key = Qt::Key_Backspace;
        break;
    case 27:
        key = Qt::Key_Escape;
        break;
    default:
        if (keyAscii < 128 && QChar(keyAscii).isLetterOrNumber())
            key = QChar(keyAscii).toUpper().unicode();
        else if (keyAscii == ' ')
            key = Qt::Key_Space;
        break;
    }
    QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier,
                    keyAscii >= 32 ? QString(QChar(keyAscii)) : QString());
    // m_retyping makes handleEvent let this press through to the widget instead of sending it back
    // into the form.
    m_retyping = true;
    QCoreApplication::sendEvent(target, &typed);
    m_retyping = false;
}

namespace {

// Maps a point from an inner widget, such as a combo's line edit, into the control's widget. The
// fractional part is dropped when mapping.
QPointF positionIn(QObject* watched, QWidget* widget, const QMouseEvent& event)
{
    auto* from = qobject_cast<QWidget*>(watched);
    const QPointF local = event.position();
    if (!from || from == widget)
        return local;
    return QPointF(from->mapTo(widget, local.toPoint()));
}

// Qt buttons become bits 1, 2 and 4; left and right together give 3.
int buttonOf(Qt::MouseButtons buttons)
{
    int button = 0;
    if (buttons & Qt::LeftButton)
        button |= 1;
    if (buttons & Qt::RightButton)
        button |= 2;
    if (buttons & Qt::MiddleButton)
        button |= 4;
    return button;
}

} // namespace

// Returning true consumes the event; false lets the widget have it.
bool Control::handleEvent(QObject* watched, QEvent* event)
{
    if (!m_form)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys this control is re-sending, and the key the form is already forwarding, go straight
        // to the widget so it sees each key once.
        if (m_retyping || key == m_form->m_forwardedKey)
            return false;
        // The form handles the key first.
        const bool handled = event->type() == QEvent::KeyPress
                                 ? m_form->handleKeyPress(this, watched, key)
                                 : m_form->handleKeyRelease(this, key);
        if (!handled && event->type() == QEvent::KeyPress && key->matches(QKeySequence::Paste) &&
            takesPaste()) {
            // The widget's own paste would put the text in past the key filter.
            if (const QClipboard* clipboard = QGuiApplication::clipboard())
                paste(clipboard->text());
        } else if (!handled && m_widget) {
            // The widget does its own work with the key; whatever Qt then passes up to the
            // containers and the window is not theirs to handle again.
            const QKeyEvent* outer = m_form->m_forwardedKey;
            // The key being forwarded is saved and restored, so a forward nested inside another
            // leaves the outer one in place afterwards.
            m_form->m_forwardedKey = key;
            m_retyping = true;
            QCoreApplication::sendEvent(watched, key);
            m_retyping = false;
            if (m_form)
                m_form->m_forwardedKey = outer;
        }
        // Consumed in every case, since either the form handled the key or the widget has already
        // been sent it.
        key->accept();
        return true;
    }
    case QEvent::FocusIn:
        // Reports the arrival to the form without consuming it, so the widget still takes the
        // focus.
        m_form->focusArrived(this);
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press on a control that is not active first tries to move focus there. If the form
        // refuses, the press is swallowed: no MouseDown, and the widget gets nothing.
        if (m_form->ActiveControl() != this && canTakeFocus() && !m_form->moveFocus(this))
            return true;
        const QPointF at = positionIn(watched, m_widget, *mouse);
        // Remembered so that a release clicks only after a press on this control.
        m_pressed = true;
        MouseDown(buttonOf(mouse->button()), shiftFromQt(mouse->modifiers()),
                  twipsFromPixels(at.x()), twipsFromPixels(at.y()));
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = positionIn(watched, m_widget, *mouse);
        const bool wasPressed = m_pressed;
        m_pressed = false;
        MouseUp(buttonOf(mouse->button()), shiftFromQt(mouse->modifiers()), twipsFromPixels(at.x()),
                twipsFromPixels(at.y()));
        // Only for controls that click on release: a left release inside the widget after a press
        // here raises Click directly.
        if (m_clickOnRelease && wasPressed && mouse->button() == Qt::LeftButton && m_widget &&
            m_widget->rect().contains(at.toPoint()))
            Click();
        return false;
    }
    case QEvent::MouseButtonDblClick:
        DblClick();
        return false;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = positionIn(watched, m_widget, *mouse);
        // Uses the buttons held during the move, not the one button that changed.
        MouseMove(buttonOf(mouse->buttons()), shiftFromQt(mouse->modifiers()),
                  twipsFromPixels(at.x()), twipsFromPixels(at.y()));
        return false;
    }
    default:
        return false;
    }
}

} // namespace platform::ui
