#pragma once

#include "Control.h"
#include "Picture.h"

#include <functional>

class QPainter;

namespace platform::ui {

// A picture box: a container for other controls, a picture shown at its top-left corner, and
// a drawing surface that keeps what was drawn (as the old AutoRedraw) until Cls.
//
//     picPreview.draw([](QPainter& p) { p.drawText(1440, 1440, "Page 1"); });   // twips
class PictureBox : public Control {
public:
    PictureBox(Place place, TwipsRect rect);

    ui::Picture Picture() const;
    void setPicture(const ui::Picture& picture);
    // The picture and everything drawn on it, as one picture (for SavePicture).
    ui::Picture Image() const;
    bool AutoSize() const;
    void setAutoSize(bool autoSize);
    bool AutoRedraw() const;
    void setAutoRedraw(bool autoRedraw);
    int BorderStyle() const; // 0 none, 1 fixed single (the default)
    void setBorderStyle(int style);
    // The inside in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Draws on the surface with a painter whose units are twips.
    void draw(const std::function<void(QPainter&)>& paint);
    // Clears what was drawn (the picture stays).
    void Cls();

    bool canTakeFocus() const override { return false; }
    QWidget* childArea() const override { return widget(); }

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;
    void applyGeometry() override;

private:
    class Surface;
    Surface* surface() const;

    bool m_autoSize = false;
    bool m_autoRedraw = false;
    int m_borderStyle = 1;
};

} // namespace platform::ui
