#pragma once

#include "Control.h"

namespace platform::ui {

// A rectangle drawn on the window (a band or a box). FillStyle 0 fills it with FillColor,
// 1 (the default) leaves it open; BorderStyle 0 draws no border. It takes no mouse input.
class Shape : public Control {
public:
    Shape(Place place, TwipsRect rect);

    OleColor FillColor() const;
    void setFillColor(OleColor color);
    int FillStyle() const;
    void setFillStyle(int style);
    OleColor BorderColor() const;
    void setBorderColor(OleColor color);
    int BorderStyle() const;
    void setBorderStyle(int style);

    bool canTakeFocus() const override { return false; }

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    class Painter;
    Painter* painter() const;
};

// A straight line from (X1, Y1) to (X2, Y2), twips in its container. BorderStyle 1 solid,
// 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 0 invisible.
class Line : public Control {
public:
    Line(Place place, int x1, int y1, int x2, int y2);

    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;
    void setX1(int twips);
    void setY1(int twips);
    void setX2(int twips);
    void setY2(int twips);
    OleColor BorderColor() const;
    void setBorderColor(OleColor color);
    int BorderStyle() const;
    void setBorderStyle(int style);
    int BorderWidth() const; // pixels
    void setBorderWidth(int width);

    bool canTakeFocus() const override { return false; }

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    class Painter;
    Painter* painter() const;
    void place();

    int m_x1, m_y1, m_x2, m_y2;
};

} // namespace platform::ui
