/*
 * CheckBox holds a tristate QCheckBox or a checkable ButtonFace toggle, whose state only the
 * control sets. A person's click, or any state set on the widget from outside, reaches
 * personClicked. personClicked picks the next value through setValue, which clamps and stores it,
 * shows it through showValue and raises Click. showValue sets the widget with its signals blocked
 * and m_showing set, so the widget's own change is not taken as a click.
 */
#include "CheckBox.h"

#include "ButtonFace.h"
#include "Constants.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyleOptionButton>

namespace platform::ui {

namespace {

// A box whose state only the control sets: a person's click is reported and the control
// decides the next value. A tick set from outside the control (an assistive tool's toggle) is
// reported the same way.
class Box : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    std::function<void()> clickedByPerson;
    std::function<void()> setFromOutside;

protected:
    // Replacing the toggle means a click leaves the widget unchanged until the control shows the
    // value it chooses.
    void nextCheckState() override
    {
        if (clickedByPerson)
            clickedByPerson();
    }
    void checkStateSet() override
    {
        // The base handler runs first; the report follows it.
        QCheckBox::checkStateSet();
        if (setFromOutside)
            setFromOutside();
    }
};

class Toggle : public ButtonFace {
public:
    using ButtonFace::ButtonFace;
    std::function<void()> clickedByPerson;
    std::function<void()> setFromOutside;

protected:
    void nextCheckState() override
    {
        if (clickedByPerson)
            clickedByPerson();
    }
    void checkStateSet() override
    {
        ButtonFace::checkStateSet();
        if (setFromOutside)
            setFromOutside();
    }
};

QAbstractButton* makeButton(const QString& caption, QWidget* parent, CheckBoxStyle style)
{
    if (style == CheckBoxStyle::Graphical) {
        auto* toggle = new Toggle(caption, parent);
        toggle->setCheckable(true);
        return toggle;
    }
    auto* box = new Box(caption, parent);
    // Tristate lets vbGrayed show as partly checked; a click never reaches that state, since
    // nextCheckState is replaced.
    box->setTristate(true);
    return box;
}

} // namespace

CheckBox::CheckBox(Place place, const QString& caption, TwipsRect rect, CheckBoxStyle style)
    : Control(place, makeButton(caption, place.widget(), style), rect), m_style(style)
{
    // StrongFocus takes the focus by both tab and click.
    button()->setFocusPolicy(Qt::StrongFocus);
    setDefaultColors(vbButtonFace, vbButtonText);
    // Set from outside, the widget shows a state the control did not choose: it counts as a
    // click, and the control shows the value it chooses.
    const auto fromOutside = [this] {
        // Without this guard, the state showValue sets would count as a click and call setValue
        // again from inside setValue.
        if (!m_showing)
            personClicked();
    };
    if (auto* box = dynamic_cast<Box*>(button())) {
        box->clickedByPerson = [this] { personClicked(); };
        box->setFromOutside = fromOutside;
    } else if (auto* toggle = dynamic_cast<Toggle*>(button())) {
        toggle->clickedByPerson = [this] { personClicked(); };
        toggle->setFromOutside = fromOutside;
    }
}

QAbstractButton* CheckBox::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

std::optional<CaptionArea> CheckBox::captionArea() const
{
    // The graphical style wraps its caption as ButtonFace does.
    if (auto* toggle = dynamic_cast<const Toggle*>(button()))
        return toggle->captionArea();
    // A check box draws its caption on one line beside the box.
    QStyleOptionButton option;
    option.initFrom(button());
    option.text = button()->text();
    const QRect area =
        button()->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button());
    return CaptionArea{button()->text(), button()->font(), area,
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
}

void CheckBox::personClicked()
{
    // Ticked becomes unticked; unticked or greyed becomes ticked.
    setValue(m_value == vbChecked ? vbUnchecked : vbChecked);
}

void CheckBox::showValue()
{
    const QSignalBlocker quiet(button());
    const QScopedValueRollback showing(m_showing, true);
    if (auto* box = dynamic_cast<QCheckBox*>(button())) {
        // Value 0, 1 and 2 map to Unchecked, Checked and PartiallyChecked.
        box->setCheckState(m_value == vbChecked  ? Qt::Checked
                           : m_value == vbGrayed ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
    } else {
        // A toggle has no third state: greyed shows as down, like ticked.
        button()->setChecked(m_value != vbUnchecked);
    }
}

QString CheckBox::Caption() const
{
    touch();
    return button()->text();
}

void CheckBox::setCaption(const QString& caption)
{
    touch();
    button()->setText(caption);
}

int CheckBox::Value() const
{
    touch();
    return m_value;
}

void CheckBox::setValue(int value)
{
    touch();
    // Out-of-range values are pulled in, e.g. 5 becomes greyed and -1 unticked.
    value = std::clamp(value, 0, 2);
    // An unchanged value returns before showValue and raiseClick, so no Click runs.
    if (value == m_value)
        return;
    m_value = value;
    showValue();
    raiseClick();
}

void CheckBox::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Caption")] = button()->text();
    state[QStringLiteral("Value")] = m_value;
}

void CheckBox::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    button()->setText(state.value(QStringLiteral("Caption")).toString());
    // Restoring shows the stored value without raising Click.
    m_value = state.value(QStringLiteral("Value")).toInt();
    showValue();
}

} // namespace platform::ui
