/*
 * Draws a push button in three layers: the style draws only the bevel, layout splits the style's
 * contents rectangle into caption and picture rectangles, and paintEvent draws the picture, the
 * caption and the focus frame over it. captionArea gives the caption's rectangle to fit checks. It
 * does not run layout: it reserves kMinimumPicture plus the gap above the caption rather than the
 * picture's drawn size, so the check asks whether the caption fits beside the smallest picture.
 */
#include "ButtonFace.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace platform::ui {

namespace {

constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
// Between the picture and the caption below it.
constexpr int kGap = 2;

bool hasPicture(const QPushButton& button)
{
    return !button.icon().isNull();
}

} // namespace

QRect ButtonFace::contentsRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

ButtonFace::Layout ButtonFace::layout(const QRect& contents) const
{
    // Without a picture the caption takes the whole contents, centred vertically.
    if (!hasPicture(*this))
        return {contents, {}, kCaptionFlags | Qt::AlignVCenter};
    const QSize wanted = iconSize();
    QRect pictureRoom = contents;
    Layout result{contents, {}, kCaptionFlags | Qt::AlignBottom};
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        // The caption is wrapped in the contents width with an unbounded height, so its height is
        // the number of wrapped lines times the line height.
        const int captionHeight =
            metrics.boundingRect(QRect(0, 0, contents.width(), 0xffff), kCaptionFlags, text())
                .height();
        // Clamped to the top: a caption taller than the contents takes all of it, the picture room
        // gets a negative height and side below is not positive, so no picture is drawn. E.g.
        // contents top 0, bottom 59, caption 30 high: caption top 30, picture room ends at 27.
        result.caption.setTop(std::max(contents.top(), contents.bottom() + 1 - captionHeight));
        pictureRoom.setBottom(result.caption.top() - 1 - kGap);
    }
    // The picture never grows past the icon size nor the room. E.g. icon 32x32, room 40x20: side
    // 20, a 20x20 picture centred in the room.
    const int side =
        std::min({wanted.width(), wanted.height(), pictureRoom.width(), pictureRoom.height()});
    if (side > 0) {
        QSize size = wanted.scaled(side, side, Qt::KeepAspectRatio);
        result.picture = QRect(QPoint(), size);
        result.picture.moveCenter(pictureRoom.center());
    }
    return result;
}

CaptionArea ButtonFace::captionArea() const
{
    const QRect contents = contentsRect();
    CaptionArea area{text(), font(), contents, kCaptionFlags | Qt::AlignVCenter};
    if (hasPicture(*this) && !text().isEmpty()) {
        area.flags = kCaptionFlags | Qt::AlignBottom;
        // The caption starts kMinimumPicture plus kGap below the top, at most at bottom+1 (an
        // empty area). E.g. top 4: caption from 22.
        area.area.setTop(std::min(contents.bottom() + 1, contents.top() + kMinimumPicture + kGap));
    }
    return area;
}

void ButtonFace::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are cleared so the bevel carries neither; the style would otherwise draw its
    // own one-line caption and picture.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    Layout face = layout(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this));
    // A pressed or ticked button shifts its contents by the style's own shift metrics, as the
    // style shifts them on a plain button.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        const int dx = style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        const int dy = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
        face.caption.translate(dx, dy);
        face.picture.translate(dx, dy);
    }
    if (!face.picture.isEmpty()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(face.picture,
                           icon().pixmap(face.picture.size(), devicePixelRatio(), mode));
    }
    if (!text().isEmpty())
        painter.drawItemText(face.caption, face.flags, option.palette, isEnabled(), text(),
                             QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the shared option fields (state, palette, direction) before the focus rectangle
        // is set.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace platform::ui
