#pragma once

#include "Control.h"
#include "Picture.h"

namespace platform::ui {

// An image control: shows a picture, either at its own size (the control takes the picture's
// size) or, with Stretch, scaled to the control. Often a picture button through Click.
class Image : public Control {
public:
    Image(Place place, TwipsRect rect);

    ui::Picture Picture() const;
    void setPicture(const ui::Picture& picture);
    bool Stretch() const;
    void setStretch(bool stretch);

    bool canTakeFocus() const override { return false; }

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    class View;
    View* view() const;
    void fit();

    bool m_stretch = false;
};

} // namespace platform::ui
