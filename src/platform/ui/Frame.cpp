#include "Frame.h"

#include <QGroupBox>

namespace platform::ui {

Frame::Frame(Place place, const QString& caption, TwipsRect rect)
    : Control(place, new QGroupBox(caption, place.widget()), rect)
{
    setClickOnMouseRelease(true);
    box()->setFocusPolicy(Qt::NoFocus);
    setDefaultColors(vbButtonFace, vbButtonText);
}

QGroupBox* Frame::box() const
{
    return static_cast<QGroupBox*>(widget());
}

QWidget* Frame::childArea() const
{
    return widget();
}

QString Frame::Caption() const
{
    touch();
    return box()->title();
}

void Frame::setCaption(const QString& caption)
{
    touch();
    box()->setTitle(caption);
}

void Frame::applyColors()
{
    Control::applyColors();
    box()->setAutoFillBackground(true);
}

void Frame::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Caption")] = box()->title();
}

void Frame::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    box()->setTitle(state.value(QStringLiteral("Caption")).toString());
}

} // namespace platform::ui
