#pragma once

#include "Control.h"

class QRadioButton;

namespace platform::ui {

// An option button. The buttons of one container (the window, a frame, a picture box) form a
// group: selecting one clears the others. Selecting a button, by a person or by code, raises
// its Click when it was not selected already; re-selecting the selected one raises nothing.
class OptionButton : public Control {
public:
    OptionButton(Place place, const QString& caption, TwipsRect rect);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Value() const;
    void setValue(bool value);

    std::optional<CaptionArea> captionArea() const override;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    QRadioButton* radio() const;
    void putValue(bool value);
};

} // namespace platform::ui
