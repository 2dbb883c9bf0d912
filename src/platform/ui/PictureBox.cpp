/*
 * Implements PictureBox as a Control over a private Surface widget that holds the assigned
 * picture, a transparent drawing image and the border style. draw paints into the drawing image
 * through a painter scaled from twips to pixels, and Cls clears it. paintEvent layers back colour,
 * picture, drawing and border on each repaint, and Image builds the same layers, without the
 * border, into a new RGB image. The first draw creates the drawing image, and from then on
 * applyGeometry resizes it. AutoSize gives the box the picture's size whenever a picture is set or
 * AutoSize is turned on. AutoRedraw is only kept as a flag and saved with the state.
 */
#include "PictureBox.h"

#include <QPainter>
#include <QWidget>

namespace platform::ui {

// Paints the back colour, the picture and the drawings, in that order.
class PictureBox::Surface : public QWidget {
public:
    using QWidget::QWidget;

    ui::Picture picture;
    QImage drawing;
    int border = 1;

    void fitDrawing()
    {
        // A zero-sized widget still gets a 1×1 image, because a zero-sized QImage is null and
        // applyGeometry would then treat the box as never drawn on.
        const QSize size = this->size().expandedTo(QSize(1, 1));
        if (drawing.size() == size)
            return;
        // Resizing copies the old drawing to the top-left of the new image, so what was drawn
        // stays in place and anything past the new edges is cut off.
        QImage grown(size, QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!drawing.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, drawing);
        }
        drawing = grown;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The back colour is the palette's Window role.
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (!picture.isNull())
            p.drawImage(0, 0, picture.image());
        if (!drawing.isNull())
            p.drawImage(0, 0, drawing);
        // Only style 1 draws a frame, and any other value leaves the edge bare. The rect is shrunk
        // by one because a one-pixel pen's drawRect reaches one pixel past the right and bottom
        // edges.
        if (border == 1) {
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

PictureBox::PictureBox(Place place, TwipsRect rect)
    : Control(place, new Surface(place.widget()), rect)
{
    setClickOnMouseRelease(true);
    surface()->setFocusPolicy(Qt::NoFocus);
    setDefaultColors(vbButtonFace, vbButtonText);
}

PictureBox::Surface* PictureBox::surface() const
{
    return static_cast<Surface*>(widget());
}

void PictureBox::applyGeometry()
{
    Control::applyGeometry();
    // The drawing is made when something is first drawn; from then on it follows the box's size.
    // (Most boxes hold controls or a picture and never draw: a window of them would otherwise
    // fill an image the size of each box whenever it is laid out.)
    if (widget() && !surface()->drawing.isNull())
        surface()->fitDrawing();
}

ui::Picture PictureBox::Picture() const
{
    touch();
    return surface()->picture;
}

void PictureBox::setPicture(const ui::Picture& picture)
{
    touch();
    surface()->picture = picture;
    // The box keeps its Left and Top and takes the picture's Width and Height, which are already
    // in twips.
    if (m_autoSize && !picture.isNull())
        Move(rect().Left, rect().Top, picture.Width(), picture.Height());
    surface()->update();
}

ui::Picture PictureBox::Image() const
{
    touch();
    // The fill makes the result opaque, and the layers follow the same order as paintEvent: back
    // colour, picture, then drawing.
    QImage image(surface()->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(toQColor(BackColor()));
    QPainter p(&image);
    if (!surface()->picture.isNull())
        p.drawImage(0, 0, surface()->picture.image());
    p.drawImage(0, 0, surface()->drawing);
    p.end();
    return ui::Picture(image);
}

bool PictureBox::AutoSize() const
{
    touch();
    return m_autoSize;
}

void PictureBox::setAutoSize(bool autoSize)
{
    touch();
    m_autoSize = autoSize;
    if (autoSize && !surface()->picture.isNull())
        Move(rect().Left, rect().Top, surface()->picture.Width(), surface()->picture.Height());
}

bool PictureBox::AutoRedraw() const
{
    touch();
    return m_autoRedraw;
}

void PictureBox::setAutoRedraw(bool autoRedraw)
{
    touch();
    m_autoRedraw = autoRedraw;
}

int PictureBox::BorderStyle() const
{
    touch();
    return m_borderStyle;
}

void PictureBox::setBorderStyle(int style)
{
    touch();
    m_borderStyle = style;
    surface()->border = style;
    surface()->update();
}

int PictureBox::ScaleWidth() const
{
    touch();
    return twipsFromPixels(surface()->width());
}

int PictureBox::ScaleHeight() const
{
    touch();
    return twipsFromPixels(surface()->height());
}

void PictureBox::draw(const std::function<void(QPainter&)>& paint)
{
    touch();
    surface()->fitDrawing();
    QPainter p(&surface()->drawing);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter's scale lets the callback pass twips. A point given at (1440, 1440) lands at
    // 1440 / kTwipsPerPixel pixels on each axis.
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    p.setPen(toQColor(ForeColor()));
    p.setFont(toQFont(Font()));
    paint(p);
    p.end();
    surface()->update();
}

void PictureBox::Cls()
{
    touch();
    surface()->drawing.fill(Qt::transparent);
    surface()->update();
}

void PictureBox::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Picture")] = surface()->picture.image();
    state[QStringLiteral("AutoSize")] = m_autoSize;
    state[QStringLiteral("AutoRedraw")] = m_autoRedraw;
    state[QStringLiteral("BorderStyle")] = m_borderStyle;
}

void PictureBox::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    surface()->picture = ui::Picture(state.value(QStringLiteral("Picture")).value<QImage>());
    m_autoSize = state.value(QStringLiteral("AutoSize")).toBool();
    m_autoRedraw = state.value(QStringLiteral("AutoRedraw")).toBool();
    // A map without BorderStyle restores the fixed single border.
    m_borderStyle = state.value(QStringLiteral("BorderStyle"), 1).toInt();
    surface()->border = m_borderStyle;
    // The drawing is not saved, so anything drawn is cleared on restore. Restoring a picture does
    // not apply AutoSize.
    surface()->drawing.fill(Qt::transparent);
    surface()->update();
}

} // namespace platform::ui
