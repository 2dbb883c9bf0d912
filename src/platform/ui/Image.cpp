/*
 * Shows a picture in a QWidget that paints it either at its own size from the top-left corner or
 * scaled to fill the widget. The control keeps the stretch flag in m_stretch, but painting reads
 * the View's own picture and stretch fields, so fit() and restoreState copy the flag across.
 * Setting the picture or stretch calls fit(). fit() resizes the control to the picture when not
 * stretching and then schedules a repaint.
 */
#include "Image.h"

#include <QPainter>
#include <QWidget>

namespace platform::ui {

class Image::View : public QWidget {
public:
    using QWidget::QWidget;
    ui::Picture picture;
    bool stretch = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An empty picture paints nothing, so the widget shows only its background.
        if (picture.isNull())
            return;
        QPainter p(this);
        if (stretch) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(rect(), picture.image());
        } else {
            p.drawImage(0, 0, picture.image());
        }
    }
};

Image::Image(Place place, TwipsRect rect) : Control(place, new View(place.widget()), rect)
{
    setClickOnMouseRelease(true);
    view()->setFocusPolicy(Qt::NoFocus);
}

Image::View* Image::view() const
{
    return static_cast<View*>(widget());
}

void Image::fit()
{
    view()->stretch = m_stretch;
    // Without stretch the control takes the picture's Width and Height and keeps its top-left
    // corner. With stretch, or with no picture, the control's size is left as it is.
    if (!m_stretch && !view()->picture.isNull())
        Move(rect().Left, rect().Top, view()->picture.Width(), view()->picture.Height());
    view()->update();
}

ui::Picture Image::Picture() const
{
    touch();
    return view()->picture;
}

void Image::setPicture(const ui::Picture& picture)
{
    touch();
    view()->picture = picture;
    fit();
}

bool Image::Stretch() const
{
    touch();
    return m_stretch;
}

void Image::setStretch(bool stretch)
{
    touch();
    m_stretch = stretch;
    fit();
}

void Image::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Picture")] = view()->picture.image();
    state[QStringLiteral("Stretch")] = m_stretch;
}

void Image::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // The fields are set directly rather than through fit(), so the restored control keeps the
    // size Control::restoreState gave it instead of taking the picture's size.
    view()->picture = ui::Picture(state.value(QStringLiteral("Picture")).value<QImage>());
    m_stretch = state.value(QStringLiteral("Stretch")).toBool();
    view()->stretch = m_stretch;
    view()->update();
}

} // namespace platform::ui
