/*
 * Draws the two decoration controls, Shape's rectangle and Line's segment. Each control's widget
 * is a private Painter QWidget that lets the mouse pass through, never takes focus, keeps the
 * drawing properties as plain fields and repaints from them. The property accessors reach those
 * fields through painter() and call update() so a change shows at once. Line also keeps its
 * endpoints in twips; place() sizes its widget to the padded bounding box of the segment and turns
 * the endpoints into pixels inside that box. saveState and restoreState copy the same fields under
 * the property names.
 */
#include "Shape.h"

#include "AccessibleWidgets.h"

#include <QPainter>
#include <QWidget>

namespace platform::ui {

class Shape::Painter : public QWidget {
public:
    explicit Painter(QWidget* parent) : QWidget(parent)
    {
        // Mouse events go to whatever lies beneath, so a shape never takes clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    OleColor fillColor = vbBlack;
    int fillStyle = 1;
    OleColor borderColor = vbWindowText;
    int borderStyle = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Only FillStyle 0 paints the inside; every other value leaves it open.
        if (fillStyle == 0)
            p.fillRect(rect(), toQColor(fillColor));
        if (borderStyle != 0) {
            p.setPen(toQColor(borderColor));
            // With a one-pixel pen, drawRect of the full rect would put the right and bottom edges
            // one pixel outside the widget; the shrink keeps all four edges visible.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

Shape::Shape(Place place, TwipsRect rect) : Control(place, new Painter(place.widget()), rect)
{
    markDecoration(widget());
}

Shape::Painter* Shape::painter() const
{
    // The constructor always hands Control a Painter, so this cast holds for every Shape.
    return static_cast<Painter*>(widget());
}

OleColor Shape::FillColor() const
{
    touch();
    return painter()->fillColor;
}

void Shape::setFillColor(OleColor color)
{
    touch();
    painter()->fillColor = color;
    painter()->update();
}

int Shape::FillStyle() const
{
    touch();
    return painter()->fillStyle;
}

void Shape::setFillStyle(int style)
{
    touch();
    painter()->fillStyle = style;
    painter()->update();
}

OleColor Shape::BorderColor() const
{
    touch();
    return painter()->borderColor;
}

void Shape::setBorderColor(OleColor color)
{
    touch();
    painter()->borderColor = color;
    painter()->update();
}

int Shape::BorderStyle() const
{
    touch();
    return painter()->borderStyle;
}

void Shape::setBorderStyle(int style)
{
    touch();
    painter()->borderStyle = style;
    painter()->update();
}

void Shape::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("FillColor")] = painter()->fillColor;
    state[QStringLiteral("FillStyle")] = painter()->fillStyle;
    state[QStringLiteral("BorderColor")] = painter()->borderColor;
    state[QStringLiteral("BorderStyle")] = painter()->borderStyle;
}

void Shape::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    painter()->fillColor = state.value(QStringLiteral("FillColor")).value<OleColor>();
    painter()->fillStyle = state.value(QStringLiteral("FillStyle")).toInt();
    painter()->borderColor = state.value(QStringLiteral("BorderColor")).value<OleColor>();
    painter()->borderStyle = state.value(QStringLiteral("BorderStyle")).toInt();
    // A single repaint after all four fields are set, not one per property.
    painter()->update();
}

class Line::Painter : public QWidget {
public:
    explicit Painter(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    QPoint from, to;
    OleColor color = vbWindowText;
    int style = 1;
    int width = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Style 0 draws nothing; the clamp below maps values above 5 onto DashDotDotLine and
        // negative ones onto NoPen, so the table index stays in range.
        if (style == 0)
            return;
        static const Qt::PenStyle styles[] = {Qt::NoPen,   Qt::SolidLine,   Qt::DashLine,
                                              Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
        QPainter p(this);
        p.setPen(QPen(toQColor(color), width, styles[std::clamp(style, 0, 5)]));
        p.drawLine(from, to);
    }
};

// Control gets an empty rect here; place() below computes the real geometry from the endpoints.
Line::Line(Place place, int x1, int y1, int x2, int y2)
    : Control(place, new Painter(place.widget()), {}), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
{
    markDecoration(widget());
    // this-> is needed because the parameter named place hides the member function.
    this->place();
}

Line::Painter* Line::painter() const
{
    return static_cast<Painter*>(widget());
}

void Line::place()
{
    // The widget covers the line's bounding box, widened by the pen.
    const int pad = kTwipsPerPixel * std::max(1, painter()->width);
    const int left = std::min(m_x1, m_x2) - pad;
    const int top = std::min(m_y1, m_y2) - pad;
    Control::Move(left, top, std::abs(m_x2 - m_x1) + 2 * pad, std::abs(m_y2 - m_y1) + 2 * pad);
    painter()->from = QPoint(pixelsFromTwips(m_x1 - left), pixelsFromTwips(m_y1 - top));
    painter()->to = QPoint(pixelsFromTwips(m_x2 - left), pixelsFromTwips(m_y2 - top));
    painter()->update();
}

int Line::X1() const
{
    touch();
    return m_x1;
}

int Line::Y1() const
{
    touch();
    return m_y1;
}

int Line::X2() const
{
    touch();
    return m_x2;
}

int Line::Y2() const
{
    touch();
    return m_y2;
}

void Line::setX1(int twips)
{
    touch();
    m_x1 = twips;
    place();
}

void Line::setY1(int twips)
{
    touch();
    m_y1 = twips;
    place();
}

void Line::setX2(int twips)
{
    touch();
    m_x2 = twips;
    place();
}

void Line::setY2(int twips)
{
    touch();
    m_y2 = twips;
    place();
}

OleColor Line::BorderColor() const
{
    touch();
    return painter()->color;
}

void Line::setBorderColor(OleColor color)
{
    touch();
    painter()->color = color;
    painter()->update();
}

int Line::BorderStyle() const
{
    touch();
    return painter()->style;
}

void Line::setBorderStyle(int style)
{
    touch();
    painter()->style = style;
    painter()->update();
}

int Line::BorderWidth() const
{
    touch();
    return painter()->width;
}

void Line::setBorderWidth(int width)
{
    touch();
    // Widths below 1 become 1; place() runs again because the padding depends on the width.
    painter()->width = std::max(1, width);
    place();
}

void Line::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("X1")] = m_x1;
    state[QStringLiteral("Y1")] = m_y1;
    state[QStringLiteral("X2")] = m_x2;
    state[QStringLiteral("Y2")] = m_y2;
    state[QStringLiteral("BorderColor")] = painter()->color;
    state[QStringLiteral("BorderStyle")] = painter()->style;
    state[QStringLiteral("BorderWidth")] = painter()->width;
}

void Line::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    m_x1 = state.value(QStringLiteral("X1")).toInt();
    m_y1 = state.value(QStringLiteral("Y1")).toInt();
    m_x2 = state.value(QStringLiteral("X2")).toInt();
    m_y2 = state.value(QStringLiteral("Y2")).toInt();
    painter()->color = state.value(QStringLiteral("BorderColor")).value<OleColor>();
    painter()->style = state.value(QStringLiteral("BorderStyle")).toInt();
    painter()->width = state.value(QStringLiteral("BorderWidth")).toInt();
    // Rebuilds the geometry and the pixel endpoints from the restored twips in one step.
    place();
}

} // namespace platform::ui
