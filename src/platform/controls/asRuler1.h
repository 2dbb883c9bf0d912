#pragma once

#include <platform/ui/Control.h>
#include <platform/ui/Menu.h>

#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

// A measuring strip drawn in one of four units, along its width (horizontal) or its height
// (vertical), with a marker line that the host moves (MouseMoved). A right click opens the
// strip's own menu of units. Drawing coordinates are the strip's own twips.
class asRuler1 : public Control {
public:
    // Units of RulerMode.
    enum Mode { Centimeter = 0, Inch = 1, Pixel100 = 2, Twip1000 = 3 };

    // One mark of the scale: where it stands along the scale, how long it is, and the unit
    // number written beside a whole-unit mark.
    struct Mark {
        enum Size { Tenth, Half, Whole };
        double at;
        Size size;
        QString label;
    };

    asRuler1(Place place, TwipsRect rect);
    ~asRuler1() override;

    long RulerMode() const;
    void setRulerMode(long mode);
    long Orientation() const;
    void setOrientation(long orientation);
    // BackColor and ForeColor are the surface's colours; setting them does not redraw the
    // scale.

    // Moves the marker to x (twips along the scale).
    void MouseMoved(float& x);

    // The length in twips of one unit of the current mode.
    long unitLength() const { return m_unit; }
    // Where the marker was last drawn; 0 or less: none.
    float markerPosition() const { return m_marker; }
    // The surface as drawn now: scale and marker.
    QImage Image() const;

    // The marks of a scale of `length` twips in units of `unit` twips: from one tenth of a unit
    // on, in groups of ten, a group started while it begins inside the length.
    static std::vector<Mark> scaleMarks(double unit, double length);
    // The unit length of a mode; nothing for a mode outside 0 to 3.
    static std::optional<long> unitOfMode(long mode);

    // The right-click menu and its unit items (index = mode).
    Menu mnuMenu;
    std::array<std::unique_ptr<Menu>, 4> mnuMode;

protected:
    void applyGeometry() override;

private:
    class Surface;
    Surface* surface() const;

    void UserControl_Resize();
    void UserControl_MouseUp(int Button, int Shift, double X, double Y);
    void mnuMenu_Click();
    void mnuMode_Click(int Index);
    void DrawScale();
    void clearSurface();

    long m_unit = 570;
    long m_mode = 0;
    long m_orientation = 0;
    float m_marker = 0;
};

} // namespace platform::ui
