/*
 * Implements TextBox over one of two Qt editors, chosen once from the kind: QLineEdit for one
 * line, QPlainTextEdit for several. line() and plain() return whichever editor is in use and null
 * for the other, so most methods branch on line(). Multi-line Text is kept with CR LF while the
 * editor holds LF, so toStored and toShown convert at every crossing, and selection offsets are
 * counted in the stored form. Change is raised from the editor's textChanged signal only when the
 * text differs from m_lastText. A paste from the menu or the middle button goes through paste(),
 * which per the class comment types the text through KeyPress.
 */
#include "TextBox.h"

#include "Constants.h"
#include "FocusFrame.h"
#include "Form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

namespace platform::ui {

namespace {

QWidget* makeEdit(QWidget* parent, TextBoxKind kind)
{
    if (kind == TextBoxKind::MultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        drawFocusFrame(edit);
        // A typed Tab moves the focus instead of inserting a tab character.
        edit->setTabChangesFocus(true);
        return edit;
    }
    return new QLineEdit(parent);
}

QString toStored(const QString& shown)
{
    QString text = shown;
    // Example: "a\nb" (3 characters) becomes "a\r\nb" (4 characters).
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString toShown(const QString& stored)
{
    QString text = stored;
    // CR LF is replaced first and any lone CR after, so "a\r\nb\rc" becomes "a\nb\nc"; the other
    // order would turn each CR LF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// QLineEdit keeps this much room between its frame and its text on each side.
constexpr int kLineTextMargin = 2;

} // namespace

// The middle button pastes the X selection: as typed keys too.
class TextBox::PasteFilter : public QObject {
public:
    explicit PasteFilter(TextBox& box) : m_box(box) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return false;
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard && clipboard->supportsSelection())
            m_box.paste(clipboard->text(QClipboard::Selection));
        // The release is consumed even where there is no selection clipboard, so the editor never
        // runs its own middle-button handling.
        return true;
    }

private:
    TextBox& m_box;
};

TextBox::TextBox(Place place, TwipsRect rect, TextBoxKind kind)
    : Control(place, makeEdit(place.widget(), kind), rect), m_kind(kind)
{
    widget()->setFocusPolicy(Qt::StrongFocus);
    // The edit menu and the mouse act on the line itself, or on the viewport of several lines.
    QWidget* surface = line() ? static_cast<QWidget*>(line()) : plain()->viewport();
    surface->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(surface, &QWidget::customContextMenuRequested, widget(),
                     [this, surface](const QPoint& at) { editMenu(surface, at); });
    m_pasteFilter = new PasteFilter(*this);
    // With the widget as parent, Qt deletes the filter together with the widget.
    m_pasteFilter->setParent(widget());
    surface->installEventFilter(m_pasteFilter);
    setDefaultColors(vbWindowBackground, vbWindowText);
    if (line()) {
        QObject::connect(line(), &QLineEdit::textChanged, line(), [this](const QString& text) {
            // Setting the same text again raises no Change; restoreState presets m_lastText so a
            // restore raises none either.
            if (text == m_lastText)
                return;
            m_lastText = text;
            // Once typing has cut a code-set text down to MaxLength, the typing limit returns.
            limitTyping();
            applyToolTip();
            raiseChange();
        });
    } else {
        QObject::connect(plain(), &QPlainTextEdit::textChanged, plain(), [this] {
            // This is compared in shown form (LF), the same form restoreState stores in
            // m_lastText.
            const QString text = plain()->toPlainText();
            if (text == m_lastText)
                return;
            m_lastText = text;
            raiseChange();
        });
        watch(plain()->viewport());
    }
}

QLineEdit* TextBox::line() const
{
    return m_kind == TextBoxKind::SingleLine ? static_cast<QLineEdit*>(widget()) : nullptr;
}

QPlainTextEdit* TextBox::plain() const
{
    return m_kind == TextBoxKind::MultiLine ? static_cast<QPlainTextEdit*>(widget()) : nullptr;
}

QString TextBox::rawText() const
{
    // Multi-line text goes back to CR LF; one-line text is returned as the editor holds it.
    return line() ? line()->text() : toStored(plain()->toPlainText());
}

void TextBox::putText(const QString& text)
{
    if (line()) {
        // Code may put in more than a person may type.
        if (m_maxLength > 0 && text.size() > m_maxLength)
            line()->setMaxLength(int(text.size()));
        line()->setText(text);
        // As the old box: text set by code shows from its start.
        if (!formLoaded() || Parent()->ActiveControl() != this) {
            line()->setCursorPosition(0);
            // The flag makes onFocus move the caret to the end the next time the box gets the
            // focus.
            m_endOnFocus = true;
        }
    } else {
        plain()->setPlainText(toShown(text));
    }
}

void TextBox::limitTyping()
{
    // Example: MaxLength 5, code sets 8 characters and the editor limit rises to 8; once the text
    // is down to 5 or fewer, the limit drops back to 5.
    if (line() && m_maxLength > 0 && line()->text().size() <= m_maxLength &&
        line()->maxLength() != m_maxLength)
        line()->setMaxLength(m_maxLength);
}

QString TextBox::Text() const
{
    touch();
    return rawText();
}

void TextBox::setText(const QString& text)
{
    touch();
    putText(text);
}

int TextBox::MaxLength() const
{
    touch();
    return m_maxLength;
}

void TextBox::setMaxLength(int length)
{
    touch();
    m_maxLength = std::max(0, length);
    if (line()) {
        // 32767 stands for no limit. The editor limit never drops below the current length,
        // because QLineEdit would cut a longer text.
        const int limit = m_maxLength > 0 ? m_maxLength : 32767;
        line()->setMaxLength(std::max<int>(limit, int(line()->text().size())));
    }
}

bool TextBox::Locked() const
{
    touch();
    return line() ? line()->isReadOnly() : plain()->isReadOnly();
}

void TextBox::setLocked(bool locked)
{
    touch();
    if (line())
        line()->setReadOnly(locked);
    else
        plain()->setReadOnly(locked);
}

QString TextBox::PasswordChar() const
{
    touch();
    return m_passwordChar;
}

void TextBox::setPasswordChar(const QString& character)
{
    touch();
    // Only the first character counts, and an empty string turns masking off. A multi-line box
    // keeps the value but shows no mask.
    m_passwordChar = character.left(1);
    if (!line())
        return;
    if (m_passwordChar.isEmpty()) {
        line()->setEchoMode(QLineEdit::Normal);
        line()->setStyleSheet(QString());
    } else {
        line()->setEchoMode(QLineEdit::Password);
        // The style property takes the mask character as its numeric code point.
        line()->setStyleSheet(QStringLiteral("lineedit-password-character: %1")
                                  .arg(int(m_passwordChar.at(0).unicode())));
    }
    applyToolTip();
}

bool TextBox::MultiLine() const
{
    touch();
    return m_kind == TextBoxKind::MultiLine;
}

int TextBox::Alignment() const
{
    touch();
    return m_alignment;
}

void TextBox::setAlignment(int alignment)
{
    touch();
    m_alignment = alignment;
    Qt::Alignment a = Qt::AlignLeft;
    // Any value other than right or center gives left alignment.
    if (alignment == vbRightJustify)
        a = Qt::AlignRight;
    else if (alignment == vbCenter)
        a = Qt::AlignHCenter;
    if (line())
        line()->setAlignment(a | Qt::AlignVCenter);
    else
        plain()->document()->setDefaultTextOption(QTextOption(a));
}

int TextBox::SelStart() const
{
    touch();
    if (line())
        return line()->hasSelectedText() ? line()->selectionStart() : line()->cursorPosition();
    const QTextCursor c = plain()->textCursor();
    // The shown prefix is converted to CR LF, so each earlier line break counts 2. Example: shown
    // "ab\ncd" with the caret before c (shown offset 3) gives SelStart 4.
    return toStored(plain()->toPlainText().left(c.selectionStart())).size();
}

void TextBox::setSelStart(int start)
{
    touch();
    const int length = int(rawText().size());
    // Out-of-range starts are clamped to the text, not rejected.
    start = std::clamp(start, 0, length);
    if (line()) {
        m_endOnFocus = false;
        line()->setCursorPosition(start);
    } else {
        QTextCursor c = plain()->textCursor();
        // Example: stored "ab\r\ncd" with start 4 gives the prefix "ab\r\n", shown as "ab\n", so
        // the position is 3. Start 3, between CR and LF, also lands on 3.
        c.setPosition(int(toShown(rawText().left(start)).size()));
        plain()->setTextCursor(c);
    }
}

int TextBox::SelLength() const
{
    touch();
    if (line())
        return int(line()->selectedText().size());
    // QTextCursor marks line breaks in selectedText with U+2029; they become LF first and then CR
    // LF, so the length counts in the stored form.
    return int(toStored(plain()->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                                     QLatin1Char('\n')))
                   .size());
}

void TextBox::setSelLength(int length)
{
    touch();
    const int start = SelStart();
    const int total = int(rawText().size());
    // The length is clamped so the selection ends at the end of the text at most.
    length = std::clamp(length, 0, total - start);
    if (line()) {
        m_endOnFocus = false;
        line()->setSelection(start, length);
    } else {
        const QString text = rawText();
        QTextCursor c = plain()->textCursor();
        c.setPosition(int(toShown(text.left(start)).size()));
        // KeepAnchor keeps the start where it is and extends the selection to the end position.
        c.setPosition(int(toShown(text.left(start + length)).size()), QTextCursor::KeepAnchor);
        plain()->setTextCursor(c);
    }
}

QString TextBox::SelText() const
{
    touch();
    if (line())
        return line()->selectedText();
    return toStored(
        plain()->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void TextBox::setSelText(const QString& text)
{
    touch();
    // An explicit insert cancels the jump to the end on the next focus.
    m_endOnFocus = false;
    if (line())
        line()->insert(text);
    else
        plain()->insertPlainText(toShown(text));
}

void TextBox::typeCharacter(QObject* target, const QKeyEvent& original, int keyAscii)
{
    // Printable characters are inserted here unless the box is locked; control characters such as
    // Backspace, and every key in a locked box, go to Control's handling.
    if (keyAscii >= 32 && !(line() ? line()->isReadOnly() : plain()->isReadOnly())) {
        // A character is refused only when the text left after replacing the selection already
        // reaches MaxLength. Example: MaxLength 5, 5 characters with 2 selected leaves 3, so
        // typing is allowed.
        if (line() && m_maxLength > 0 &&
            line()->text().size() - line()->selectedText().size() >= m_maxLength)
            return;
        setSelText(QString(QChar(keyAscii)));
        return;
    }
    Control::typeCharacter(target, original, keyAscii);
}

QString TextBox::pastedKeys(const QString& text) const
{
    if (m_kind == TextBoxKind::SingleLine) {
        // Example: "a\r\n\tb" becomes "a b", one space for the whole run.
        static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]+"));
        return QString(text).replace(breaks, QStringLiteral(" "));
    }
    // A line break is one Enter, whichever way the text wrote it.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace('\n', '\r');
}

void TextBox::typePasted(int keyAscii)
{
    // Control characters are dropped, except that a multi-line box takes tab and turns CR into a
    // newline.
    if (keyAscii >= 32 || (keyAscii == '\t' && plain()))
        insertTyped(QString(QChar(keyAscii)));
    else if (keyAscii == 13 && plain())
        insertTyped(QStringLiteral("\n"));
}

void TextBox::insertTyped(const QString& text)
{
    if (line() ? line()->isReadOnly() : plain()->isReadOnly())
        return;
    // This is the same MaxLength check as for a typed character, so a paste stops at the limit.
    if (line() && m_maxLength > 0 &&
        line()->text().size() - line()->selectedText().size() >= m_maxLength)
        return;
    if (line())
        line()->insert(text);
    else
        plain()->insertPlainText(text);
}

void TextBox::editMenu(QWidget* surface, const QPoint& at)
{
    QMenu* menu =
        line() ? line()->createStandardContextMenu() : plain()->createStandardContextMenu(at);
    // The menu's Paste types the text as a paste by key does.
    if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // The editor's own paste handler is cut off so that only the typed paste runs.
        QObject::disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        QObject::connect(pasteAction, &QAction::triggered, menu, [this] {
            if (const QClipboard* clipboard = QGuiApplication::clipboard())
                paste(clipboard->text());
        });
    }
    // The menu deletes itself once closed, so repeated right-clicks leave no menus behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(surface->mapToGlobal(at));
}

void TextBox::onFocus()
{
    // A text set by code showed from its start; with the focus the caret is at its end.
    if (m_endOnFocus && line())
        line()->setCursorPosition(int(line()->text().size()));
    // Cleared on every focus, so the jump to the end happens at most once per code-set text.
    m_endOnFocus = false;
}

void TextBox::applyGeometry()
{
    Control::applyGeometry();
    applyToolTip();
}

void TextBox::applyFont()
{
    Control::applyFont();
    applyToolTip();
}

void TextBox::applyToolTip()
{
    QString tip = toolTipValue();
    if (tip.isEmpty() && line() && line()->echoMode() == QLineEdit::Normal) {
        const QString text = line()->text();
        // Room for the text is the inner width less QLineEdit's fixed margin on both sides, the
        // text margins and both frame widths. The full text becomes the tip only when its width
        // exceeds this room.
        const int room = line()->contentsRect().width() - 2 * kLineTextMargin -
                         line()->textMargins().left() - line()->textMargins().right() -
                         2 * line()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        if (line()->fontMetrics().horizontalAdvance(text) > room)
            tip = text;
    }
    // Set even when empty, so a tip from a text that no longer overflows is cleared.
    widget()->setToolTip(tip);
}

void TextBox::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Text")] = rawText();
    state[QStringLiteral("MaxLength")] = m_maxLength;
    state[QStringLiteral("Locked")] = line() ? line()->isReadOnly() : plain()->isReadOnly();
    state[QStringLiteral("PasswordChar")] = m_passwordChar;
    state[QStringLiteral("Alignment")] = m_alignment;
}

void TextBox::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // Signals are blocked so a restore raises no Change; m_lastText is then set by hand so the
    // next edit compares against the restored text.
    const QSignalBlocker quiet(widget());
    // Zeroing MaxLength first makes putText leave the editor limit alone; setMaxLength then
    // applies the saved limit.
    m_maxLength = 0;
    putText(state.value(QStringLiteral("Text")).toString());
    m_lastText = line() ? line()->text() : plain()->toPlainText();
    setMaxLength(state.value(QStringLiteral("MaxLength")).toInt());
    setLocked(state.value(QStringLiteral("Locked")).toBool());
    setPasswordChar(state.value(QStringLiteral("PasswordChar")).toString());
    setAlignment(state.value(QStringLiteral("Alignment")).toInt());
}

} // namespace platform::ui
