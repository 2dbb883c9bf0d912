/*
 * Puts a mask over a QLineEdit. The Line subclass catches keys, focus changes and mouse releases
 * and hands them to the box. The box keeps the real text, the caret and the mask in a MaskedText,
 * and rewrites the line from it through show. Each setter records Text before it changes
 * MaskedText, then calls changed, which redraws the line and raises Change only when Text differs.
 * m_allSelected marks a Ctrl+A selection that the next key replaces or empties. Focus loss,
 * setText and setMask clear it.
 */
#include <platform/controls/MaskEdBox.h>

#include <platform/runtime/Format.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

namespace platform::ui {

// The box's widget: keys go to the mask, never straight into the line.
class MaskEdBox::Line : public QLineEdit {
public:
    explicit Line(QWidget* parent) : QLineEdit(parent) {}
    MaskEdBox* m_box = nullptr; // set as soon as the box is built

protected:
    // Select-all goes to the box rather than the line. Copy stays with QLineEdit because it leaves
    // the text alone. Other Ctrl and Alt combinations are ignored so that they travel on to the
    // parent. Any other key goes to typeKey, and a key it does not handle is ignored too.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Of the line's own editing keys only those that leave the mask to the box.
        if (event->matches(QKeySequence::SelectAll)) {
            if (m_box)
                m_box->selectAll();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            event->ignore();
            return;
        }
        if (!m_box || !m_box->typeKey(event->key(), event->text()))
            event->ignore();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        // With the focus, show puts the raw Text in the line for editing.
        QLineEdit::focusInEvent(event);
        if (m_box) {
            m_box->m_focused = true;
            m_box->show();
        }
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // Without the focus, show displays FormattedText and the Ctrl+A mark is dropped.
        QLineEdit::focusOutEvent(event);
        if (m_box) {
            m_box->m_focused = false;
            m_box->m_allSelected = false;
            m_box->show();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        // The caret and selection the mouse made are the box's.
        if (m_box) {
            // Only the start of a mouse selection becomes SelStart. A selection as long as the
            // whole text counts as Ctrl+A.
            m_box->m_text.setSelStart(hasSelectedText() ? selectionStart() : cursorPosition());
            m_box->m_allSelected = hasSelectedText() && selectedText().size() == text().size();
        }
    }
};

MaskEdBox::MaskEdBox(Place place, TwipsRect rect)
    : Control(place, new Line(place.widget()), rect), m_line(static_cast<Line*>(widget()))
{
    m_line->m_box = this;
    // The line's own context menu is replaced so that Paste reaches the box and not the line.
    m_line->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_line, &QWidget::customContextMenuRequested, m_line,
                     [this](const QPoint& at) { editMenu(at); });
}

void MaskEdBox::editMenu(const QPoint& at)
{
    auto* menu = new QMenu(m_line);
    // The menu deletes itself once closed, so a menu opened on each request is not left behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("&Copy"), m_line, &QLineEdit::copy);
    copy->setEnabled(m_line->hasSelectedText());
    QAction* pasteAction = menu->addAction(QStringLiteral("&Paste"), m_line, [this] {
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            paste(clipboard->text());
    });
    pasteAction->setEnabled(m_line->isEnabled());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select &All"), m_line, [this] { selectAll(); });
    menu->popup(m_line->mapToGlobal(at));
}

void MaskEdBox::selectAll()
{
    // An empty text sets no mark, so the next key types at position 0 as usual.
    m_allSelected = !m_text.Text().isEmpty();
    m_text.setSelStart(0);
    show();
}

QString MaskEdBox::pastedKeys(const QString& text) const
{
    // Each run of tabs and line breaks becomes one blank, so "12\r\n34" is typed as "12 34".
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

void MaskEdBox::typePasted(int keyAscii)
{
    // Control characters below 32 are dropped. Any other character is passed as Key_unknown with
    // its text, so it reaches typeKey's printable branch.
    if (keyAscii >= 32)
        typeKey(Qt::Key_unknown, QString(QChar(keyAscii)));
}

QString MaskEdBox::Mask() const
{
    touch();
    return m_text.Mask();
}

void MaskEdBox::setMask(const QString& mask)
{
    touch();
    const QString before = m_text.Text();
    // MaskedText::setMask empties every position and puts the caret at 0, so Change runs whenever
    // the text shown before differs from the new mask's empty text.
    m_text.setMask(mask);
    m_allSelected = false;
    changed(before);
}

QString MaskEdBox::Text() const
{
    touch();
    return m_text.Text();
}

void MaskEdBox::setText(const QString& text)
{
    touch();
    const QString before = m_text.Text();
    m_text.setText(text);
    m_allSelected = false;
    changed(before);
}

QString MaskEdBox::ClipText() const
{
    touch();
    return m_text.ClipText();
}

QString MaskEdBox::PromptChar() const
{
    touch();
    return QString(m_text.PromptChar());
}

void MaskEdBox::setPromptChar(const QString& prompt)
{
    touch();
    const QString before = m_text.Text();
    // An empty prompt text makes the prompt a blank; a longer one gives its first character.
    m_text.setPromptChar(prompt.isEmpty() ? QChar(QLatin1Char(' ')) : prompt.front());
    changed(before);
}

bool MaskEdBox::PromptInclude() const
{
    touch();
    return m_text.PromptInclude();
}

void MaskEdBox::setPromptInclude(bool include)
{
    touch();
    const QString before = m_text.Text();
    m_text.setPromptInclude(include);
    changed(before);
}

int MaskEdBox::MaxLength() const
{
    touch();
    return m_text.MaxLength();
}

void MaskEdBox::setMaxLength(int length)
{
    touch();
    const QString before = m_text.Text();
    m_text.setMaxLength(length);
    changed(before);
}

int MaskEdBox::SelStart() const
{
    touch();
    return m_text.SelStart();
}

void MaskEdBox::setSelStart(int start)
{
    touch();
    m_text.setSelStart(start);
    show();
}

QString MaskEdBox::Format() const
{
    touch();
    return m_format;
}

void MaskEdBox::setFormat(const QString& format)
{
    touch();
    m_format = format;
    show();
}

QString MaskEdBox::FormattedText() const
{
    touch();
    // Text is trimmed before it is formatted. With no typed character, Text, literals and prompts
    // included, is returned unformatted.
    if (m_format.isEmpty() || m_text.isEmpty())
        return m_text.Text();
    return runtime::Format(m_text.Text().trimmed(), m_format);
}

// Returns false only for a key that moves nothing, edits nothing and is not a single printable
// character. Line then ignores it.
bool MaskEdBox::typeKey(int qtKey, const QString& text)
{
    const QString before = m_text.Text();
    const bool allSelected = m_allSelected;
    m_allSelected = false;
    bool handled = true;
    switch (qtKey) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (allSelected)
            m_text.setText(QString());
        else if (qtKey == Qt::Key_Backspace)
            m_text.backspace();
        else
            m_text.deleteChar();
        break;
    case Qt::Key_Left:
        // MaskedText clamps the caret, so Left at 0 stays at 0.
        m_text.setSelStart(m_text.SelStart() - 1);
        break;
    case Qt::Key_Right:
        m_text.setSelStart(m_text.SelStart() + 1);
        break;
    case Qt::Key_Home:
        m_text.setSelStart(0);
        break;
    case Qt::Key_End:
        m_text.setSelStart(int(before.size()));
        break;
    default:
        if (text.size() == 1 && text.front().isPrint()) {
            if (!allSelected) {
                m_text.typeChar(text.front());
                break;
            }
            // The selection goes only for a key that takes its place.
            MaskedText replaced = m_text;
            replaced.setText(QString());
            if (replaced.typeChar(text.front()))
                m_text = replaced;
            else
                m_allSelected = true;
        } else {
            handled = false;
            // The mark survives keys such as Shift that type nothing, so pressing a modifier does
            // not lose the selection.
            m_allSelected = allSelected;
        }
        break;
    }
    // changed redraws even after a plain caret move, which is how the line's cursor follows
    // SelStart.
    changed(before);
    return handled;
}

void MaskEdBox::changed(const QString& before)
{
    show();
    if (m_text.Text() != before)
        Change();
}

void MaskEdBox::show()
{
    // Setting the line's text resets its selection, so the selection or caret is put back after
    // it.
    m_line->setText(m_focused ? m_text.Text() : FormattedText());
    if (m_allSelected)
        m_line->selectAll();
    else
        m_line->setCursorPosition(m_text.SelStart());
}

void MaskEdBox::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    // Only the mask and text are kept; prompt, format and the other properties are not.
    state[QStringLiteral("Mask")] = m_text.Mask();
    state[QStringLiteral("Text")] = m_text.Text();
}

void MaskEdBox::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // The mask must be restored before the text, because setMask empties every position. Restoring
    // shows the text without raising Change.
    m_text.setMask(state.value(QStringLiteral("Mask")).toString());
    m_text.setText(state.value(QStringLiteral("Text")).toString());
    show();
}

} // namespace platform::ui
