/*
 * Runs a caption control on a QLabel that hides access-key ampersands from view while m_caption
 * keeps the raw caption. Each change to what is shown goes through showCaption, which sets the
 * stripped text and, with AutoSize, resizes the control to the label's natural size. Alignment is
 * stored as an old-toolkit value and converted by qtAlignment. Because its vertical part depends
 * on word wrap, setAlignment, setWordWrap and restoreState each recompute it. captionArea reports
 * where QLabel draws the text, and setCaption chooses which accessibility naming to redo.
 */
#include "Label.h"

#include "Accessibility.h"
#include "Constants.h"

#include <QLabel>

namespace platform::ui {

QString captionWithoutAccessKeys(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    // Walks the caption once. A lone '&' is dropped, and "&&" appends one '&' and skips the
    // second. So "Save && &Exit" shows "Save & Exit", and a trailing '&' disappears.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                shown.append(QLatin1Char('&'));
                ++i;
            }
            continue;
        }
        shown.append(caption.at(i));
    }
    return shown;
}

namespace {

Qt::Alignment qtAlignment(int alignment, bool wordWrap)
{
    // Wrapped text starts at the top, while single-line text is centred vertically. Any value
    // other than vbRightJustify or vbCenter gives left alignment.
    Qt::Alignment vertical = wordWrap ? Qt::AlignTop : Qt::AlignVCenter;
    switch (alignment) {
    case vbRightJustify:
        return Qt::AlignRight | vertical;
    case vbCenter:
        return Qt::AlignHCenter | vertical;
    default:
        return Qt::AlignLeft | vertical;
    }
}

} // namespace

Label::Label(Place place, const QString& caption, TwipsRect rect)
    : Control(place, new QLabel(place.widget()), rect), m_caption(caption), m_designCaption(caption)
{
    setClickOnMouseRelease(true);
    label()->setFocusPolicy(Qt::NoFocus);
    // A caption is text, never markup ("<none>" shows as written).
    label()->setTextFormat(Qt::PlainText);
    // Word wrap starts on. This matches the true passed to qtAlignment here and the WordWrap
    // default in restoreState.
    label()->setWordWrap(true);
    label()->setAlignment(qtAlignment(m_alignment, true));
    markLabel(label());
    setDefaultColors(vbButtonFace, vbButtonText);
    showCaption();
}

// Delegates with an empty caption, so the design caption is empty too and showsDesignCaption holds
// until a caption is set.
Label::Label(Place place, TwipsRect rect) : Label(place, QString(), rect) {}

QLabel* Label::label() const
{
    return static_cast<QLabel*>(widget());
}

void Label::showCaption()
{
    label()->setText(captionWithoutAccessKeys(m_caption));
    // adjustSize lets QLabel choose a size for the text. The control then takes that size in twips
    // and keeps its top-left corner. Without AutoSize the size stays as set.
    if (m_autoSize) {
        label()->adjustSize();
        const TwipsRect r = rect();
        Control::Move(r.Left, r.Top, twipsFromPixels(label()->width()),
                      twipsFromPixels(label()->height()));
    }
}

std::optional<CaptionArea> Label::captionArea() const
{
    // As QLabel draws plain text: inside the frame and margin, indented by half an "x" from a
    // framed side it is aligned to.
    const QLabel* l = label();
    QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // Follows QLabel's own rule: with no explicit indent (negative) and a frame, text is inset on
    // its aligned side by half the width of 'x' minus the margin.
    if (l->indent() < 0 && l->frameWidth() > 0) {
        const int indent =
            QFontMetrics(l->font()).horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
        if (l->alignment() & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        else if (l->alignment() & Qt::AlignRight)
            area.setRight(area.right() - indent);
    }
    // Adding Qt::TextWordWrap to the alignment lets a caller lay out text in this rectangle the
    // way QLabel does.
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return CaptionArea{l->text(), l->font(), area, flags};
}

QString Label::Caption() const
{
    touch();
    return m_caption;
}

void Label::setCaption(const QString& caption)
{
    touch();
    // An unchanged caption returns at once, so no Change is raised and no naming is redone.
    if (caption == m_caption)
        return;
    // The shown text from before the change is kept so captionRenames can compare it with the new
    // shown text.
    const QString before = label()->text();
    m_caption = caption;
    showCaption();
    // What the label names is read by its new caption at once, and the label itself by the
    // caption before it when it now shows a value there.
    if (captionRenames(label(), before, label()->text()))
        nameWindowAnew();
    else
        nameAnew();
    // Change is raised only after the text, size and naming are all updated.
    raiseChange();
}

int Label::Alignment() const
{
    touch();
    return m_alignment;
}

void Label::setAlignment(int alignment)
{
    touch();
    m_alignment = alignment;
    // The vertical part follows the current word-wrap setting.
    label()->setAlignment(qtAlignment(alignment, label()->wordWrap()));
}

bool Label::WordWrap() const
{
    touch();
    return label()->wordWrap();
}

void Label::setWordWrap(bool wrap)
{
    touch();
    label()->setWordWrap(wrap);
    // Turning wrap on or off moves text between top and vertical-centre alignment.
    label()->setAlignment(qtAlignment(m_alignment, wrap));
}

bool Label::AutoSize() const
{
    touch();
    return m_autoSize;
}

void Label::setAutoSize(bool autoSize)
{
    touch();
    m_autoSize = autoSize;
    showCaption();
}

int Label::BackStyle() const
{
    touch();
    return m_backStyle;
}

void Label::setBackStyle(int style)
{
    touch();
    m_backStyle = style;
    applyColors();
}

int Label::BorderStyle() const
{
    touch();
    return m_borderStyle;
}

void Label::setBorderStyle(int style)
{
    touch();
    m_borderStyle = style;
    // Only 1 draws a frame. Any other value leaves none, though m_borderStyle keeps the value
    // given.
    label()->setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Label::applyColors()
{
    Control::applyColors();
    // BackStyle 1 fills the background with the control's colors. Any other value leaves it
    // unfilled, so what lies behind shows through.
    label()->setAutoFillBackground(m_backStyle == 1);
}

void Label::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Caption")] = m_caption;
    state[QStringLiteral("Alignment")] = m_alignment;
    state[QStringLiteral("WordWrap")] = label()->wordWrap();
    state[QStringLiteral("AutoSize")] = m_autoSize;
    state[QStringLiteral("BackStyle")] = m_backStyle;
    state[QStringLiteral("BorderStyle")] = m_borderStyle;
}

void Label::restoreState(const QVariantMap& state)
{
    // The fields are set before Control::restoreState, and showCaption runs last, so the AutoSize
    // sizing comes after the base state is restored.
    m_caption = state.value(QStringLiteral("Caption")).toString();
    m_alignment = state.value(QStringLiteral("Alignment")).toInt();
    label()->setWordWrap(state.value(QStringLiteral("WordWrap"), true).toBool());
    label()->setAlignment(qtAlignment(m_alignment, label()->wordWrap()));
    m_autoSize = state.value(QStringLiteral("AutoSize")).toBool();
    // Missing keys fall back to the constructor's defaults for WordWrap (true) and BackStyle (1).
    // The other keys fall back to zero or false.
    m_backStyle = state.value(QStringLiteral("BackStyle"), 1).toInt();
    setBorderStyle(state.value(QStringLiteral("BorderStyle")).toInt());
    Control::restoreState(state);
    showCaption();
}

} // namespace platform::ui
