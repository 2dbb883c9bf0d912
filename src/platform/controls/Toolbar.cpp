/*
 * Builds a toolbar on a QToolBar, where each ToolbarButton wraps one QAction and keeps its own
 * Value, picture, accessible name and keyboard state. Add creates the action and the button, and
 * the action's trigger leads to clickButton, which applies the check and group rules before
 * raising ButtonClick. Group buttons release their neighbours through releaseGroupOf. Enabling,
 * showing or hiding a button recomputes the focus proxy, and the keyboard overrides move the focus
 * among, and press, the buttons that takesKeyboard accepts.
 */
#include <platform/controls/Toolbar.h>

#include <platform/runtime/Error.h>

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolBar>

#include <algorithm>

namespace platform::ui {

ToolbarButton::ToolbarButton(Toolbar& bar, QAction* action, int index, QString key, int style)
    : m_bar(bar), m_action(action), m_index(index), m_key(std::move(key)), m_style(style)
{
}

void ToolbarButton::setCaption(const QString& caption)
{
    m_caption = caption;
    m_action->setText(caption);
    applyName();
}

QWidget* ToolbarButton::widget() const
{
    // Separators get no widget here, so applyName and the keyboard code skip them.
    return m_style == tbrSeparator ? nullptr : m_bar.m_bar->widgetForAction(m_action);
}

bool ToolbarButton::takesKeyboard() const
{
    return m_style != tbrSeparator && m_style != tbrPlaceholder && m_visible && m_enabled &&
           widget();
}

void ToolbarButton::applyName()
{
    QWidget* w = widget();
    if (!w)
        return;
    // A caption of letters names the button as a person reads it ("B"); a sign ("\u2022") or
    // none leaves it to the tool tip.
    static const QRegularExpression sign(QStringLiteral("^[\\p{P}\\p{S}\\s]*$"));
    QString name = m_caption.simplified();
    // An empty caption also matches, so a button without a caption is named by its tool tip, and
    // by its key when the tool tip is empty too.
    if (sign.match(name).hasMatch())
        name = m_toolTip.simplified();
    if (name.isEmpty())
        name = m_key;
    w->setAccessibleName(name);
}

void ToolbarButton::setImage(const QVariant& image)
{
    m_image = image;
    applyImage();
}

void ToolbarButton::applyImage()
{
    ImageList* images = m_bar.imageList();
    // With no image list, no image or a separator, the icon is cleared; a later setImageList
    // reapplies every button's picture.
    if (!images || !m_image.isValid() || m_style == tbrSeparator) {
        m_action->setIcon({});
        return;
    }
    // A text image looks the picture up by key and anything else by number, e.g. "open" versus 3.
    const Picture& picture = m_image.typeId() == QMetaType::QString
                                 ? images->ListImages(m_image.toString())
                                 : images->ListImages(m_image.toInt());
    m_action->setIcon(QIcon(QPixmap::fromImage(picture.image())));
}

void ToolbarButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
    m_bar.updateFocusProxy();
}

void ToolbarButton::setVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
    m_bar.updateFocusProxy();
}

void ToolbarButton::setValue(int value)
{
    // Any value other than tbrPressed counts as unpressed, e.g. 5 stores tbrUnpressed.
    m_value = value == tbrPressed ? tbrPressed : tbrUnpressed;
    if (m_value == tbrPressed && m_style == tbrButtonGroup)
        m_bar.releaseGroupOf(*this);
    // A plain button shows the pressed look that code gives it (a click does not toggle it).
    if (m_style == tbrDefault)
        m_action->setCheckable(true);
    m_action->setChecked(m_value == tbrPressed);
}

void ToolbarButton::setToolTipText(const QString& text)
{
    m_toolTip = text;
    m_action->setToolTip(text);
    applyName();
}

Toolbar::Toolbar(Place place, TwipsRect rect)
    : Control(place, new QToolBar(place.widget()), rect), m_bar(static_cast<QToolBar*>(widget()))
{
    ownEvents(ButtonClick);
    // Captions show below the pictures, and the bar itself is no tab stop: the focus goes to its
    // buttons.
    m_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_bar->setFocusPolicy(Qt::NoFocus);
}

Toolbar::~Toolbar() = default;

void Toolbar::setImageList(ImageList* images)
{
    touch();
    m_images = images;
    for (auto& button : m_buttons)
        button->applyImage();
}

ToolbarButton& Toolbar::Add(const QString& key, const QString& caption, int style,
                            const QVariant& image)
{
    touch();
    // Empty keys never clash, so many buttons may have no key.
    for (const auto& button : m_buttons)
        if (!key.isEmpty() && button->Key() == key)
            throw Error(errnum::KeyNotUnique, QStringLiteral("Key is not unique in collection"),
                        QStringLiteral("Toolbar.Buttons.Add ") + key);
    QAction* action = style == tbrSeparator ? m_bar->addSeparator() : m_bar->addAction(caption);
    // Only check and group buttons toggle on a click; plain ones become checkable only once code
    // sets their Value.
    action->setCheckable(style == tbrCheck || style == tbrButtonGroup);
    auto button = std::unique_ptr<ToolbarButton>(
        new ToolbarButton(*this, action, int(m_buttons.size()) + 1, key, style));
    ToolbarButton& added = *button;
    m_buttons.push_back(std::move(button));
    added.m_caption = caption;
    added.setImage(image);
    if (QWidget* w = added.widget()) {
        w->setFocusPolicy(Qt::TabFocus);
        watch(w);
    }
    added.applyName();
    updateFocusProxy();
    if (style != tbrSeparator && style != tbrPlaceholder)
        QObject::connect(action, &QAction::triggered, m_bar, [this, &added] {
            // Qt toggled a checkable action already; the button's Value decides.
            added.m_action->setChecked(added.m_value == tbrPressed);
            clickButton(added);
        });
    return added;
}

int Toolbar::Count() const
{
    touch();
    return int(m_buttons.size());
}

ToolbarButton& Toolbar::Buttons(int index)
{
    touch();
    if (index < 1 || index > int(m_buttons.size()))
        throw Error(errnum::IndexOutOfBounds, QStringLiteral("Index out of bounds"),
                    QStringLiteral("Toolbar.Buttons(%1)").arg(index));
    return *m_buttons[index - 1];
}

ToolbarButton& Toolbar::Buttons(const QString& key)
{
    touch();
    for (auto& button : m_buttons)
        if (button->Key() == key)
            return *button;
    throw Error(errnum::ElementNotFound, QStringLiteral("Element not found"),
                QStringLiteral("Toolbar.Buttons(\"%1\")").arg(key));
}

void Toolbar::clickButton(ToolbarButton& button)
{
    // Clicks on a disabled button, on a disabled toolbar, on a separator or on a placeholder are
    // dropped without an event.
    if (!button.Enabled() || !Enabled() || button.Style() == tbrSeparator ||
        button.Style() == tbrPlaceholder)
        return;
    if (button.Style() == tbrCheck)
        button.setValue(button.Value() == tbrPressed ? tbrUnpressed : tbrPressed);
    else if (button.Style() == tbrButtonGroup)
        button.setValue(tbrPressed);
    ButtonClick(button);
}

bool Toolbar::canTakeFocus() const
{
    return std::any_of(m_buttons.begin(), m_buttons.end(),
                       [](const auto& button) { return button->takesKeyboard(); });
}

QList<QWidget*> Toolbar::keyboardParts() const
{
    QList<QWidget*> parts;
    for (const auto& button : m_buttons) {
        if (button->takesKeyboard())
            parts << button->widget();
    }
    return parts;
}

void Toolbar::updateFocusProxy()
{
    const QList<QWidget*> parts = keyboardParts();
    // With no button that takes the keyboard, the bar has no proxy.
    m_bar->setFocusProxy(parts.isEmpty() ? nullptr : parts.first());
}

bool Toolbar::focusNextPart(bool forward)
{
    const QList<QWidget*> parts = keyboardParts();
    const qsizetype at = parts.indexOf(QApplication::focusWidget());
    // False means the toolbar did not move the focus: the focus is not on one of its buttons, or
    // the move would pass the first or the last one.
    if (at < 0)
        return false;
    const qsizetype next = forward ? at + 1 : at - 1;
    if (next < 0 || next >= parts.size())
        return false;
    parts[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool Toolbar::pressesOnEnter() const
{
    return keyboardParts().contains(QApplication::focusWidget());
}

void Toolbar::press()
{
    for (auto& button : m_buttons) {
        // Only the focused button that takes the keyboard is clicked; if none has the focus,
        // nothing happens.
        if (button->takesKeyboard() && button->widget() == QApplication::focusWidget()) {
            clickButton(*button);
            return;
        }
    }
}

void Toolbar::releaseGroupOf(ToolbarButton& button)
{
    const int at = button.Index() - 1;
    // release returns false at the first button that is not a group button, which ends the walk in
    // that direction.
    const auto release = [&](int i) {
        ToolbarButton& other = *m_buttons[i];
        if (other.Style() != tbrButtonGroup)
            return false;
        other.m_value = tbrUnpressed;
        other.m_action->setChecked(false);
        return true;
    };
    // Example: with styles group, group, plain, group, group, pressing button 5 releases only
    // button 4; buttons 1 and 2 lie beyond the plain one.
    for (int i = at - 1; i >= 0 && release(i); --i) {
    }
    for (int i = at + 1; i < int(m_buttons.size()) && release(i); ++i) {
    }
}

} // namespace platform::ui
