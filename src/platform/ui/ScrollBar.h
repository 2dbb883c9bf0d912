#pragma once

#include "Control.h"

class QScrollBar;

namespace platform::ui {

// A scroll bar, also used as a slider. Value runs from Min to Max (Min may be the larger: the
// bar then runs the other way); the arrows move it by SmallChange, a click beside the thumb by
// LargeChange. Change runs when Value changes by code, by the arrows or by a click, and once
// when a dragged thumb is let go; Scroll runs while the thumb is dragged.
class ScrollBar : public Control {
public:
    ScrollBar(Place place, TwipsRect rect, Qt::Orientation orientation);

    int Value() const;
    void setValue(int value);
    int Min() const;
    void setMin(int min);
    int Max() const;
    void setMax(int max);
    int SmallChange() const;
    void setSmallChange(int change);
    int LargeChange() const;
    void setLargeChange(int change);

    Event<> Scroll;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    QScrollBar* bar() const;
    void applyRange();

    int m_min = 0;
    int m_max = 32767;
    int m_valueAtPress = 0;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Place place, TwipsRect rect) : ScrollBar(place, rect, Qt::Horizontal) {}
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Place place, TwipsRect rect) : ScrollBar(place, rect, Qt::Vertical) {}
};

} // namespace platform::ui
