/*
 * Wraps a QRadioButton as a Control whose Caption and Value read and write the radio button
 * directly, each after calling touch(). Click is raised from the toggled signal only when the
 * button turns on, so both a click and setValue(true) on an unselected button raise it once.
 * Clearing goes through putValue, which lifts auto-exclusivity for a moment so the one checked
 * button of a group can be turned off. restoreState reuses putValue under a signal blocker, so
 * restoring raises no Click.
 */
#include "OptionButton.h"

#include "Constants.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>

namespace platform::ui {

OptionButton::OptionButton(Place place, const QString& caption, TwipsRect rect)
    : Control(place, new QRadioButton(caption, place.widget()), rect)
{
    radio()->setFocusPolicy(Qt::StrongFocus);
    setDefaultColors(vbButtonFace, vbButtonText);
    // The radio is the connection's context object, so Qt drops the connection when the widget is
    // destroyed.
    QObject::connect(radio(), &QRadioButton::toggled, radio(), [this](bool on) {
        if (on)
            raiseClick();
    });
}

QRadioButton* OptionButton::radio() const
{
    return static_cast<QRadioButton*>(widget());
}

std::optional<CaptionArea> OptionButton::captionArea() const
{
    // An option button draws its caption on one line beside the circle.
    QStyleOptionButton option;
    option.initFrom(radio());
    option.text = radio()->text();
    // The current style decides where the contents sit beside the indicator, so the area follows
    // that style's own metrics.
    const QRect area =
        radio()->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio());
    return CaptionArea{radio()->text(), radio()->font(), area,
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
}

QString OptionButton::Caption() const
{
    touch();
    return radio()->text();
}

void OptionButton::setCaption(const QString& caption)
{
    touch();
    radio()->setText(caption);
}

bool OptionButton::Value() const
{
    touch();
    return radio()->isChecked();
}

void OptionButton::setValue(bool value)
{
    touch();
    putValue(value);
}

void OptionButton::putValue(bool value)
{
    if (value) {
        radio()->setChecked(true); // toggled runs Click only on a real change
        return;
    }
    // Qt keeps one button of an exclusive group on; code may clear it.
    radio()->setAutoExclusive(false);
    radio()->setChecked(false);
    radio()->setAutoExclusive(true);
}

void OptionButton::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Caption")] = radio()->text();
    state[QStringLiteral("Value")] = radio()->isChecked();
}

void OptionButton::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    radio()->setText(state.value(QStringLiteral("Caption")).toString());
    const QSignalBlocker quiet(radio());
    putValue(state.value(QStringLiteral("Value")).toBool());
}

} // namespace platform::ui
