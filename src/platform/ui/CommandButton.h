#pragma once

#include "Control.h"
#include "Picture.h"

namespace platform::ui {

class ButtonFace;

// A command button (QPushButton). Click runs on a click, on Enter while it has the focus, on
// Space, on Enter anywhere in the window when it is the Default button, on Escape when it is
// the Cancel button, and when code sets Value to true. Style 1 (graphical) shows BackColor and
// Picture, the picture above the caption; style 0 keeps the standard face. The caption wraps
// at spaces over as many lines as the button is high (ButtonFace).
class CommandButton : public Control {
public:
    CommandButton(Place place, const QString& caption, TwipsRect rect);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Default() const;
    void setDefault(bool isDefault);
    bool Cancel() const;
    void setCancel(bool isCancel);
    // Always false when read; true clicks the button.
    bool Value() const;
    void setValue(bool value);
    int Style() const;
    void setStyle(int style);
    ui::Picture Picture() const;
    void setPicture(const ui::Picture& picture);

    std::optional<CaptionArea> captionArea() const override;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;
    void applyColors() override;
    bool pressesOnEnter() const override { return true; }
    void press() override;

private:
    ButtonFace* button() const;
    void showPicture();

    bool m_default = false;
    bool m_cancel = false;
    int m_style = 0;
    ui::Picture m_picture;
};

} // namespace platform::ui
