#pragma once

#include "Control.h"

#include <QPushButton>

namespace platform::ui {

// The face of the old toolkit's push buttons (command buttons, graphical check boxes): the
// caption word-wraps over as many lines as the button is high and is centred; a button with a
// picture shows the picture above the caption, which sits at the bottom. The picture is made
// smaller when the caption leaves it less room, never the caption.
class ButtonFace : public QPushButton {
public:
    using QPushButton::QPushButton;

    // The area the caption is drawn in (in the button's pixels) and how.
    CaptionArea captionArea() const;

    // The smallest a picture is drawn; a caption must leave this much room above it.
    static constexpr int kMinimumPicture = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QRect caption;
        QRect picture;
        int flags = 0;
    };
    Layout layout(const QRect& contents) const;
    QRect contentsRect() const;
};

} // namespace platform::ui
