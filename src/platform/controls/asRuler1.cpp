/*
 * Draws a ruler into an offscreen image that a small widget paints on screen. scaleMarks works out
 * the scale in twips, and DrawScale draws it through a painter scaled from twips to pixels. The
 * marker is a line inverted in the same image, so MouseMoved removes the old one by inverting it
 * again. Changing the mode, the orientation or the size clears the image, forgets the marker and
 * redraws the scale. A right click opens a hidden menu whose four items set the mode.
 */
#include "asRuler1.h"

#include <platform/ui/Form.h>
#include <platform/ui/Twips.h>

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace platform::ui {

// Keeps the drawing of the scale and the marker in one picture, as the old surface kept what
// was drawn on it; the marker is drawn by inverting, so drawing it twice removes it.
class asRuler1::Surface : public QWidget {
public:
    using QWidget::QWidget;

    QImage drawing;

    void fit()
    {
        // At least 1 by 1 pixel, so an empty widget still gets an image to paint into; a new image
        // has undefined pixels until clearSurface fills it.
        const QSize size = this->size().expandedTo(QSize(1, 1));
        if (drawing.size() != size)
            drawing = QImage(size, QImage::Format_RGB32);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, drawing);
    }
};

asRuler1::asRuler1(Place place, TwipsRect rect)
    : Control(place, new Surface(place.widget()), rect),
      mnuMenu(place.form(), QStringLiteral("Kontext"))
{
    const char* const captions[] = {"Centimeter", "Inch", "Pixel * 100", "Twip * 1000"};
    for (int i = 0; i < 4; ++i) {
        mnuMode[i] = std::make_unique<Menu>(&mnuMenu, QLatin1String(captions[i]));
        mnuMode[i]->Click = [this, i] { mnuMode_Click(i); };
    }
    mnuMenu.setVisible(false);
    surface()->setFocusPolicy(Qt::NoFocus);
    setDefaultColors(vbButtonFace, vbButtonText);
    MouseUp = [this](int button, int shift, double x, double y) {
        UserControl_MouseUp(button, shift, x, y);
    };
    surface()->fit();
    clearSurface();
    DrawScale();
}

asRuler1::~asRuler1() = default;

asRuler1::Surface* asRuler1::surface() const
{
    return static_cast<Surface*>(widget());
}

std::optional<long> asRuler1::unitOfMode(long mode)
{
    switch (mode) {
    case Centimeter:
        return 570;
    case Inch:
        return 1440;
    case Pixel100:
        return std::lround(100.0 * kTwipsPerPixel);
    case Twip1000:
        return 1000;
    default:
        return std::nullopt;
    }
}

std::vector<asRuler1::Mark> asRuler1::scaleMarks(double unit, double length)
{
    std::vector<Mark> marks;
    const double step = unit / 10;
    // A unit of 0 or less yields no marks instead of looping forever.
    if (step <= 0)
        return marks;
    double p = step;
    // Example: unit 570 and length 1200 give three groups starting at 57, 627 and 1197; the third
    // starts inside the length, so its marks run on to 1710, and the whole marks at 570, 1140 and
    // 1710 are labelled 1, 2 and 3.
    while (p < length) {
        for (int k = 1; k <= 10; ++k) {
            if (k == 10)
                marks.push_back({p, Mark::Whole, QString::number(std::floor(p / unit + 1e-9))});
            else
                marks.push_back({p, k == 5 ? Mark::Half : Mark::Tenth, {}});
            p += step;
        }
    }
    return marks;
}

long asRuler1::RulerMode() const
{
    touch();
    return m_mode;
}

void asRuler1::setRulerMode(long mode)
{
    touch();
    m_mode = mode;
    // An unknown mode is stored but keeps the previous unit length.
    if (const auto unit = unitOfMode(mode))
        m_unit = *unit;
    clearSurface();
    // The clear wiped the old line, so the marker is forgotten; MouseMoved would otherwise invert
    // it back.
    m_marker = 0;
    DrawScale();
}

long asRuler1::Orientation() const
{
    touch();
    return m_orientation;
}

void asRuler1::setOrientation(long orientation)
{
    touch();
    m_orientation = orientation;
    clearSurface();
    m_marker = 0;
    DrawScale();
}

void asRuler1::clearSurface()
{
    surface()->fit();
    surface()->drawing.fill(toQColor(BackColor()));
    surface()->update();
}

void asRuler1::DrawScale()
{
    const bool horizontal = m_orientation == 0;
    const double width = twipsFromPixels(double(surface()->drawing.width()));
    const double height = twipsFromPixels(double(surface()->drawing.height()));
    const double along = horizontal ? width : height;
    const double across = horizontal ? height : width;

    QPainter p(&surface()->drawing);
    // Drawing is in twips; the 0-width pen stays one pixel wide whatever the scale.
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    p.setPen(QPen(toQColor(ForeColor()), 0));
    p.setFont(toQFont(Font()));
    const auto line = [&](double at, double from, double to) {
        if (horizontal)
            p.drawLine(QPointF(at, from), QPointF(at, to));
        else
            p.drawLine(QPointF(from, at), QPointF(to, at));
    };
    for (const Mark& mark : scaleMarks(double(m_unit), along)) {
        switch (mark.size) {
        case Mark::Whole: {
            line(mark.at, 0, across);
            // The number in the control's own font, its top-left corner at the mark: drawn
            // in pixels, as a font scaled down with the twips would vanish.
            const QPointF corner = horizontal ? QPointF(mark.at, 0) : QPointF(0, mark.at);
            p.save();
            p.resetTransform();
            const QPointF at = corner / kTwipsPerPixel;
            p.setPen(toQColor(ForeColor()));
            p.drawText(at + QPointF(2, QFontMetricsF(p.font()).ascent()), mark.label);
            p.restore();
            break;
        }
        case Mark::Half:
            // Half marks run from the middle to the far edge, tenths cover the last eighth and
            // whole marks the full depth.
            line(mark.at, across / 2, across);
            break;
        case Mark::Tenth:
            line(mark.at, across - across / 8, across);
            break;
        }
    }
    p.end();
    surface()->update();
}

void asRuler1::MouseMoved(float& x)
{
    touch();
    const bool horizontal = m_orientation == 0;
    QImage& drawing = surface()->drawing;
    QPainter p(&drawing);
    // Inverting means that drawing the same line twice restores the pixels beneath it.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    const auto invertLine = [&](float at) {
        const int pixel = int(std::lround(at / kTwipsPerPixel));
        if (horizontal)
            p.drawLine(pixel, 0, pixel, drawing.height() - 1);
        else
            p.drawLine(0, pixel, drawing.width() - 1, pixel);
    };
    invertLine(x);
    // A marker of 0 or less means none is drawn, so there is nothing to erase.
    if (m_marker > 0)
        invertLine(m_marker);
    p.end();
    m_marker = x;
    surface()->update();
}

QImage asRuler1::Image() const
{
    touch();
    return surface()->drawing;
}

void asRuler1::applyGeometry()
{
    Control::applyGeometry();
    if (widget())
        UserControl_Resize();
}

void asRuler1::UserControl_Resize()
{
    clearSurface();
    m_marker = 0;
    DrawScale();
}

void asRuler1::UserControl_MouseUp(int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    if (Button != vbRightButton || !Parent())
        return;
    // Ticks the item of the current mode before the menu opens.
    mnuMenu_Click();
    Parent()->PopupMenu(mnuMenu);
}

void asRuler1::mnuMenu_Click()
{
    for (int i = 0; i < 4; ++i)
        mnuMode[i]->setChecked(i == m_mode);
}

void asRuler1::mnuMode_Click(int Index)
{
    setRulerMode(Index);
}

} // namespace platform::ui
