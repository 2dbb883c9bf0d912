/*
 * Wraps a QScrollBar as a Control and turns its signals into Scroll and Change events. A value
 * change while the thumb is held raises Scroll, and any other change raises Change. Releasing the
 * thumb raises one Change if the value differs from the value at press. Min and Max are kept as
 * given and may be reversed; applyRange gives the bar the ordered range and inverts its look and
 * keys when Min exceeds Max. Range updates run with signals blocked, so setMin and setMax report
 * any clamped value themselves.
 */
#include "ScrollBar.h"

#include "FocusFrame.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace platform::ui {

ScrollBar::ScrollBar(Place place, TwipsRect rect, Qt::Orientation orientation)
    : Control(place, new QScrollBar(orientation, place.widget()), rect)
{
    ownEvents(Scroll);
    bar()->setFocusPolicy(Qt::StrongFocus);
    drawFocusFrame(bar());
    applyRange();
    bar()->setSingleStep(1);
    bar()->setPageStep(1);
    // While the thumb is dragged each move is a Scroll; Change comes once it is let go.
    QObject::connect(bar(), &QScrollBar::valueChanged, bar(), [this] {
        // While the thumb is held, no Change is raised; the release handler raises it instead.
        if (!bar()->isSliderDown())
            raiseChange();
        else if (!settingUp())
            Scroll();
    });
    QObject::connect(bar(), &QScrollBar::sliderPressed, bar(),
                     [this] { m_valueAtPress = bar()->value(); });
    QObject::connect(bar(), &QScrollBar::sliderReleased, bar(), [this] {
        if (bar()->value() != m_valueAtPress)
            raiseChange();
    });
}

QScrollBar* ScrollBar::bar() const
{
    return static_cast<QScrollBar*>(widget());
}

void ScrollBar::applyRange()
{
    const QSignalBlocker quiet(bar());
    // Example: Min 100 and Max 0 give the bar the range 0..100 shown inverted, so the top or left
    // end stands for 100, as Min does.
    bar()->setRange(std::min(m_min, m_max), std::max(m_min, m_max));
    bar()->setInvertedAppearance(m_min > m_max);
    bar()->setInvertedControls(m_min > m_max);
}

int ScrollBar::Value() const
{
    touch();
    return bar()->value();
}

void ScrollBar::setValue(int value)
{
    touch();
    bar()->setValue(value);
}

int ScrollBar::Min() const
{
    touch();
    return m_min;
}

void ScrollBar::setMin(int min)
{
    touch();
    m_min = min;
    // QScrollBar clamps the value into the new range without a signal under the blocker. For
    // example, value 50 with a new Max of 20 becomes 20, and Change is raised here.
    const int before = bar()->value();
    applyRange();
    if (bar()->value() != before)
        raiseChange();
}

int ScrollBar::Max() const
{
    touch();
    return m_max;
}

void ScrollBar::setMax(int max)
{
    touch();
    m_max = max;
    const int before = bar()->value();
    applyRange();
    if (bar()->value() != before)
        raiseChange();
}

int ScrollBar::SmallChange() const
{
    touch();
    return bar()->singleStep();
}

void ScrollBar::setSmallChange(int change)
{
    touch();
    // Steps below 1 become 1, so a SmallChange of 0 or less still moves the bar.
    bar()->setSingleStep(std::max(1, change));
}

int ScrollBar::LargeChange() const
{
    touch();
    return bar()->pageStep();
}

void ScrollBar::setLargeChange(int change)
{
    touch();
    bar()->setPageStep(std::max(1, change));
}

void ScrollBar::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Min")] = m_min;
    state[QStringLiteral("Max")] = m_max;
    state[QStringLiteral("Value")] = bar()->value();
    state[QStringLiteral("SmallChange")] = bar()->singleStep();
    state[QStringLiteral("LargeChange")] = bar()->pageStep();
}

void ScrollBar::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    m_min = state.value(QStringLiteral("Min")).toInt();
    m_max = state.value(QStringLiteral("Max")).toInt();
    applyRange();
    // The value and steps are restored without raising Change or Scroll. Steps missing from the
    // map default to 1.
    const QSignalBlocker quiet(bar());
    bar()->setValue(state.value(QStringLiteral("Value")).toInt());
    bar()->setSingleStep(state.value(QStringLiteral("SmallChange"), 1).toInt());
    bar()->setPageStep(state.value(QStringLiteral("LargeChange"), 1).toInt());
}

} // namespace platform::ui
