#pragma once

#include "Control.h"

class QGroupBox;

namespace platform::ui {

// A frame (QGroupBox): a captioned container. Controls placed in it (Place(&fraX)) move, hide
// and disable with it; positions inside are twips from its top-left corner.
class Frame : public Control {
public:
    Frame(Place place, const QString& caption, TwipsRect rect);

    QString Caption() const;
    void setCaption(const QString& caption);

    bool canTakeFocus() const override { return false; }
    QWidget* childArea() const override;
    // The title's line, from where the title starts to the frame's right edge.
    std::optional<CaptionArea> captionArea() const override;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;
    void applyColors() override;

private:
    QGroupBox* box() const;
};

} // namespace platform::ui
