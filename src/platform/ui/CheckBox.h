#pragma once

#include "Control.h"

class QAbstractButton;

namespace platform::ui {

enum class CheckBoxStyle { Standard, Graphical };

// A check box. Value is vbUnchecked, vbChecked or vbGrayed. Click runs whenever Value really
// changes, by a person's click or by code; setting the value it already has runs nothing.
// A person's click ticks an unticked or greyed box and clears a ticked one. Code may change
// the value of a disabled box. The graphical style is a push button that stays down while
// ticked.
class CheckBox : public Control {
public:
    CheckBox(Place place, const QString& caption, TwipsRect rect,
             CheckBoxStyle style = CheckBoxStyle::Standard);

    QString Caption() const;
    void setCaption(const QString& caption);
    int Value() const;
    void setValue(int value);

    std::optional<CaptionArea> captionArea() const override;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    QAbstractButton* button() const;
    void showValue();
    void personClicked();

    CheckBoxStyle m_style;
    int m_value = 0;
    bool m_showing = false;
};

} // namespace platform::ui
