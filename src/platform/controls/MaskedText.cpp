/*
 * Holds a mask as a list of slots that setMask parses once. Each slot is either a literal or a
 * typed position with its kind, its case rule and its current value. Text, ClipText and isEmpty
 * are read off the slots. typeChar, backspace and deleteChar edit them at m_selStart and step over
 * literals. With no slots, everything works on the plain string m_plain, limited by m_maxLength.
 */
#include <platform/controls/MaskedText.h>

#include <platform/runtime/Error.h>

#include <algorithm>

namespace platform::ui {

void MaskedText::setMask(const QString& mask)
{
    m_mask = mask;
    m_slots.clear();
    // The case rule in force; > and < give no slot and apply to every typed position after them
    // until the other one appears.
    int caseChange = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        Slot slot;
        if (c == QLatin1Char('>')) {
            caseChange = 1;
            continue;
        }
        if (c == QLatin1Char('<')) {
            caseChange = -1;
            continue;
        }
        // A backslash at the very end has nothing to escape and becomes a literal backslash
        // itself.
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            slot.literal = mask[++i];
        } else if (QStringLiteral("#9?Aa&C").contains(c)) {
            slot.kind = c;
            slot.caseChange = caseChange;
        } else {
            slot.literal = c;
        }
        m_slots.append(slot);
    }
    m_plain.clear();
    m_selStart = 0;
}

int MaskedText::MaxLength() const
{
    // Counts slots, not mask characters: "\(###)" holds six characters but five slots.
    return m_slots.isEmpty() ? m_maxLength : int(m_slots.size());
}

void MaskedText::setMaxLength(int maxLength)
{
    // With a mask the mask fixes the length, as in the old box.
    if (!m_slots.isEmpty())
        return;
    // A negative limit becomes 0, meaning no limit. A smaller limit cuts the text already held.
    m_maxLength = std::max(0, maxLength);
    if (m_maxLength > 0 && m_plain.size() > m_maxLength)
        m_plain.truncate(m_maxLength);
}

bool MaskedText::optional(const Slot& slot)
{
    // The kinds that accept a blank; a blank typed into them leaves the position empty.
    return slot.kind == QLatin1Char('9') || slot.kind == QLatin1Char('a') ||
           slot.kind == QLatin1Char('C');
}

bool MaskedText::fits(const Slot& slot, QChar c)
{
    switch (slot.kind.unicode()) {
    case '#':
        // isDigit also accepts other scripts' digits, so the code point test keeps only 0 to 9.
        return c.isDigit() && c.unicode() < 128;
    case '9':
        return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char(' ');
    case '?':
        return c.isLetter();
    case 'A':
        return c.isLetterOrNumber();
    case 'a':
        return c.isLetterOrNumber() || c == QLatin1Char(' ');
    case '&':
        return c.isPrint();
    case 'C':
        return c.isPrint();
    default:
        return false;
    }
}

QChar MaskedText::cased(const Slot& slot, QChar c)
{
    if (slot.caseChange > 0)
        return c.toUpper();
    if (slot.caseChange < 0)
        return c.toLower();
    return c;
}

QString MaskedText::Text() const
{
    if (m_slots.isEmpty())
        return m_plain;
    QString text;
    text.reserve(m_slots.size());
    // Each slot gives exactly one character, so Text is always as long as the slot count.
    for (const Slot& slot : m_slots) {
        if (!slot.literal.isNull())
            text.append(slot.literal);
        else if (!slot.value.isNull())
            text.append(slot.value);
        else
            text.append(m_promptInclude ? m_prompt : QLatin1Char(' '));
    }
    return text;
}

void MaskedText::setText(const QString& text)
{
    if (m_slots.isEmpty()) {
        m_plain = m_maxLength > 0 ? text.left(m_maxLength) : text;
        m_selStart = std::min<int>(m_selStart, int(m_plain.size()));
        return;
    }
    // Values are built in a local vector and copied in only after every check passes, so a throw
    // leaves the slots untouched. With mask "##-##", "12-34" is taken, "12/34" throws on the
    // literal, and "1_-__" fills only the first position.
    QVector<QChar> values(m_slots.size());
    if (!text.isEmpty()) {
        if (text.size() != m_slots.size())
            throw Error(InvalidPropertyValue, QStringLiteral("Invalid property value"),
                        QStringLiteral("MaskEdBox.Text"));
        for (qsizetype i = 0; i < m_slots.size(); ++i) {
            const Slot& slot = m_slots[i];
            const QChar c = text[i];
            if (!slot.literal.isNull()) {
                if (c != slot.literal)
                    throw Error(InvalidPropertyValue, QStringLiteral("Invalid property value"),
                                QStringLiteral("MaskEdBox.Text"));
                continue;
            }
            // A blank or the prompt leaves a position empty, even for # where a blank cannot be
            // typed.
            if (c == m_prompt || c == QLatin1Char(' '))
                continue;
            if (!fits(slot, c))
                throw Error(InvalidPropertyValue, QStringLiteral("Invalid property value"),
                            QStringLiteral("MaskEdBox.Text"));
            values[i] = cased(slot, c);
        }
    }
    for (qsizetype i = 0; i < m_slots.size(); ++i)
        m_slots[i].value = values[i];
    m_selStart = 0;
}

QString MaskedText::ClipText() const
{
    if (m_slots.isEmpty())
        return m_plain;
    QString clip;
    // With mask "(###)" holding 1 and 2, Text is "(12_)" and ClipText is "12".
    for (const Slot& slot : m_slots)
        if (slot.literal.isNull() && !slot.value.isNull())
            clip.append(slot.value);
    return clip;
}

bool MaskedText::isEmpty() const
{
    if (m_slots.isEmpty())
        return m_plain.isEmpty();
    for (const Slot& slot : m_slots)
        if (slot.literal.isNull() && !slot.value.isNull() && slot.value != QLatin1Char(' '))
            return false;
    return true;
}

void MaskedText::setSelStart(int position)
{
    const int length = m_slots.isEmpty() ? int(m_plain.size()) : int(m_slots.size());
    m_selStart = std::clamp(position, 0, length);
}

bool MaskedText::typeChar(QChar c)
{
    // Without a mask the character is inserted at the caret unless the limit is reached. With a
    // mask it overwrites a position.
    if (m_slots.isEmpty()) {
        if (m_maxLength > 0 && m_plain.size() >= m_maxLength)
            return false;
        m_plain.insert(m_selStart++, c);
        return true;
    }
    int at = m_selStart;
    // Typing the separator that stands at the caret steps over it.
    if (at < m_slots.size() && !m_slots[at].literal.isNull() && m_slots[at].literal == c) {
        m_selStart = at + 1;
        return true;
    }
    // With mask "##/##" and the caret at 2, typing 5 skips the slash, fills position 3 and leaves
    // the caret at 4.
    while (at < m_slots.size() && !m_slots[at].literal.isNull())
        ++at;
    if (at >= m_slots.size() || !fits(m_slots[at], c))
        return false;
    m_slots[at].value =
        (c == QLatin1Char(' ') && optional(m_slots[at])) ? QChar() : cased(m_slots[at], c);
    m_selStart = at + 1;
    return true;
}

bool MaskedText::backspace()
{
    if (m_slots.isEmpty()) {
        if (m_selStart == 0)
            return false;
        m_plain.remove(--m_selStart, 1);
        return true;
    }
    int at = m_selStart - 1;
    // With mask "##/##" and the caret at 3, the slash is skipped, position 1 is emptied and the
    // caret moves to 1.
    while (at >= 0 && !m_slots[at].literal.isNull())
        --at;
    if (at < 0)
        return false;
    m_slots[at].value = QChar();
    m_selStart = at;
    return true;
}

bool MaskedText::deleteChar()
{
    if (m_slots.isEmpty()) {
        if (m_selStart >= m_plain.size())
            return false;
        m_plain.remove(m_selStart, 1);
        return true;
    }
    // The caret does not move, even when literals are skipped to find the position to empty.
    int at = m_selStart;
    while (at < m_slots.size() && !m_slots[at].literal.isNull())
        ++at;
    if (at >= m_slots.size())
        return false;
    m_slots[at].value = QChar();
    return true;
}

} // namespace platform::ui
