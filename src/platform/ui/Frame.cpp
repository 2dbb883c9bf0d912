/*
 * A captioned container built on a QGroupBox. Child controls are placed directly in the box, the
 * frame never takes focus, and its caption is the box's title, which is also saved and restored
 * with the control's state. captionArea asks the current style where the title label is drawn.
 */
#include "Frame.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace platform::ui {

Frame::Frame(Place place, const QString& caption, TwipsRect rect)
    : Control(place, new QGroupBox(caption, place.widget()), rect)
{
    // Clicks on the frame are raised when the mouse button is released, not when it is pressed.
    setClickOnMouseRelease(true);
    box()->setFocusPolicy(Qt::NoFocus);
    setDefaultColors(vbButtonFace, vbButtonText);
}

QGroupBox* Frame::box() const
{
    return static_cast<QGroupBox*>(widget());
}

QWidget* Frame::childArea() const
{
    return widget();
}

std::optional<CaptionArea> Frame::captionArea() const
{
    const QGroupBox* b = box();
    // A frame with no title has no caption area.
    if (b->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(b);
    option.text = b->title();
    option.lineWidth = 1;
    option.textAlignment = b->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The area starts at the label's left edge and leaves the same margin on the right. For
    // example, a label at x 8 in a box 200 pixels wide gives an area 184 pixels wide.
    const QRect label =
        b->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, b);
    // The title keeps the same distance from the right edge as from the left one.
    const QRect area(label.left(), label.top(), b->width() - 2 * label.left(), label.height());
    return CaptionArea{b->title(), b->font(), area, int(Qt::AlignLeft | Qt::TextShowMnemonic)};
}

QString Frame::Caption() const
{
    touch();
    return box()->title();
}

void Frame::setCaption(const QString& caption)
{
    touch();
    box()->setTitle(caption);
}

void Frame::applyColors()
{
    Control::applyColors();
    // Called after the base colours are set; filling the background is what makes the back colour
    // paint inside the box.
    box()->setAutoFillBackground(true);
}

void Frame::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Caption")] = box()->title();
}

void Frame::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // A state without a Caption entry clears the title.
    box()->setTitle(state.value(QStringLiteral("Caption")).toString());
}

} // namespace platform::ui
