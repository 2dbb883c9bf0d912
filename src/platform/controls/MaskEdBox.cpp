#include <platform/controls/MaskEdBox.h>

#include <platform/runtime/Format.h>

#include <QKeyEvent>
#include <QLineEdit>

namespace platform::ui {

// The box's widget: keys go to the mask, never straight into the line.
class MaskEdBox::Line : public QLineEdit {
public:
    explicit Line(QWidget* parent) : QLineEdit(parent) {}
    MaskEdBox* m_box = nullptr; // set as soon as the box is built

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (!m_box || !m_box->typeKey(event->key(), event->text()))
            event->ignore();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (m_box) {
            m_box->m_focused = true;
            m_box->show();
        }
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (m_box) {
            m_box->m_focused = false;
            m_box->show();
        }
    }
};

MaskEdBox::MaskEdBox(Place place, TwipsRect rect)
    : Control(place, new Line(place.widget()), rect), m_line(static_cast<Line*>(widget()))
{
    m_line->m_box = this;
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
    m_text.setMask(mask);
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
    if (m_format.isEmpty() || m_text.isEmpty())
        return m_text.Text();
    return runtime::Format(m_text.Text().trimmed(), m_format);
}

bool MaskEdBox::typeKey(int qtKey, const QString& text)
{
    const QString before = m_text.Text();
    bool handled = true;
    switch (qtKey) {
    case Qt::Key_Backspace:
        m_text.backspace();
        break;
    case Qt::Key_Delete:
        m_text.deleteChar();
        break;
    case Qt::Key_Left:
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
        if (text.size() == 1 && text.front().isPrint())
            m_text.typeChar(text.front());
        else
            handled = false;
        break;
    }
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
    m_line->setText(m_focused ? m_text.Text() : FormattedText());
    m_line->setCursorPosition(m_text.SelStart());
}

void MaskEdBox::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Mask")] = m_text.Mask();
    state[QStringLiteral("Text")] = m_text.Text();
}

void MaskEdBox::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    m_text.setMask(state.value(QStringLiteral("Mask")).toString());
    m_text.setText(state.value(QStringLiteral("Text")).toString());
    show();
}

} // namespace platform::ui
