/*
 * Implements the command button on a ButtonFace widget, turning the widget's clicked signal into
 * Click. Default and Cancel are kept in the object and also registered with the form, which
 * handles Enter and Escape. Style and Picture together decide the face: applyColors and
 * showPicture both read the style, so setStyle re-runs both and setPicture re-runs showPicture.
 */
#include "CommandButton.h"

#include <QApplication>

#include "ButtonFace.h"

namespace platform::ui {

CommandButton::CommandButton(Place place, const QString& caption, TwipsRect rect)
    : Control(place, new ButtonFace(caption, place.widget()), rect)
{
    button()->setFocusPolicy(Qt::StrongFocus);
    // Qt's autoDefault would make a focused button act as the dialog default on its own. Default
    // is handled through the form instead.
    button()->setAutoDefault(false);
    setDefaultColors(vbButtonFace, vbButtonText);
    QObject::connect(button(), &QPushButton::clicked, button(), [this] { raiseClick(); });
}

ButtonFace* CommandButton::button() const
{
    return static_cast<ButtonFace*>(widget());
}

std::optional<CaptionArea> CommandButton::captionArea() const
{
    return button()->captionArea();
}

QString CommandButton::Caption() const
{
    touch();
    return button()->text();
}

void CommandButton::setCaption(const QString& caption)
{
    touch();
    button()->setText(caption);
}

bool CommandButton::Default() const
{
    touch();
    return m_default;
}

void CommandButton::setDefault(bool isDefault)
{
    touch();
    // Sets the form's registration, which handles Enter, and also the QPushButton's own default
    // flag, which shapes how the button is drawn.
    m_default = isDefault;
    setWindowDefault(isDefault);
    button()->setDefault(isDefault);
}

bool CommandButton::Cancel() const
{
    touch();
    return m_cancel;
}

void CommandButton::setCancel(bool isCancel)
{
    touch();
    m_cancel = isCancel;
    setWindowCancel(isCancel);
}

bool CommandButton::Value() const
{
    touch();
    return false;
}

// Setting false does nothing.
void CommandButton::setValue(bool value)
{
    touch();
    if (value)
        raiseClick();
}

int CommandButton::Style() const
{
    touch();
    return m_style;
}

void CommandButton::setStyle(int style)
{
    touch();
    m_style = style;
    applyColors();
    showPicture();
}

ui::Picture CommandButton::Picture() const
{
    touch();
    return m_picture;
}

void CommandButton::setPicture(const ui::Picture& picture)
{
    touch();
    m_picture = picture;
    showPicture();
}

void CommandButton::showPicture()
{
    // Only the graphical style shows a picture.
    const bool shown = m_style == 1 && !m_picture.isNull();
    // The icon is the picture at its own pixel size. An empty QIcon clears any earlier picture.
    button()->setIcon(shown ? QIcon(QPixmap::fromImage(m_picture.image())) : QIcon());
    if (shown)
        button()->setIconSize(m_picture.image().size());
}

void CommandButton::applyColors()
{
    // Style 1 sets the palette through Control and also paints BackColor and ForeColor through a
    // style sheet. System colours are turned into screen colours by toQColor first.
    if (m_style == 1) {
        Control::applyColors();
        button()->setAutoFillBackground(true);
        // Off, the caption is greyed as any disabled control's.
        button()->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; } "
                                               "QPushButton:disabled { color: %3; }")
                                    .arg(toQColor(BackColor()).name(), toQColor(ForeColor()).name(),
                                         QApplication::palette()
                                             .color(QPalette::Disabled, QPalette::ButtonText)
                                             .name()));
    } else {
        // Style 0 drops the sheet and keeps the standard face. BackColor and ForeColor are still
        // stored but not shown.
        button()->setStyleSheet(QString());
    }
}

// The hook used because pressesOnEnter is true; it raises Click as a mouse click would.
void CommandButton::press()
{
    raiseClick();
}

void CommandButton::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Caption")] = button()->text();
    state[QStringLiteral("Default")] = m_default;
    state[QStringLiteral("Cancel")] = m_cancel;
    state[QStringLiteral("Style")] = m_style;
    state[QStringLiteral("Picture")] = m_picture.image();
}

void CommandButton::restoreState(const QVariantMap& state)
{
    // The style must be set before Control::restoreState, which calls applyColors and so reads it.
    m_style = state.value(QStringLiteral("Style")).toInt();
    Control::restoreState(state);
    button()->setText(state.value(QStringLiteral("Caption")).toString());
    // Goes through the setters so the form's registrations match the restored flags; a false value
    // clears the registration.
    setDefault(state.value(QStringLiteral("Default")).toBool());
    setCancel(state.value(QStringLiteral("Cancel")).toBool());
    // Runs after the style is restored, so showPicture decides correctly whether the picture
    // shows.
    setPicture(ui::Picture(state.value(QStringLiteral("Picture")).value<QImage>()));
}

} // namespace platform::ui
