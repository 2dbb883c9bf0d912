#include "TextPositions.h"

#include "RtfFormat.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace platform::richtext {

TextPositions::TextPositions(const QTextDocument& doc) : m_doc(doc)
{
    const int blocks = doc.blockCount();
    m_blockDoc.reserve(blocks);
    m_blockControl.reserve(blocks);
    m_blockText.reserve(blocks);
    int control = 0;
    int last = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        m_blockDoc.push_back(b.position());
        m_blockControl.push_back(control);
        m_blockText.push_back(b.length() - 1);
        // Example: blocks "ab" and "c" at document positions 0 and 3 get control positions 0 and
        // 4, and m_length is 5, the length of "ab\r\nc". An implicit block keeps the control
        // position of the block after it.
        last = control + b.length() - 1;
        if (!isImplicit(b))
            control += b.length() - 1 + 2;
    }
    m_length = last;
}

bool TextPositions::isImplicit(const QTextBlock& b)
{
    return b.length() == 1 && b.blockFormat().hasProperty(prop::Implicit) && b.next().isValid();
}

QString TextPositions::text() const
{
    QString out;
    out.reserve(m_length);
    bool first = true;
    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
        if (isImplicit(b))
            continue;
        if (!first)
            out += QLatin1String("\r\n");
        first = false;
        QString t = b.text();
        t.replace(QChar::LineSeparator, QLatin1Char('\v'));
        out += t;
    }
    return out;
}

int TextPositions::toControl(int documentPosition) const
{
    if (m_blockDoc.empty())
        return 0;
    const auto it = std::upper_bound(m_blockDoc.begin(), m_blockDoc.end(), documentPosition);
    const size_t i = it == m_blockDoc.begin() ? 0 : size_t(it - m_blockDoc.begin()) - 1;
    // Offsets are clamped to the block's text, so the block's own mark maps to the end of its
    // text.
    const int offset = std::clamp(documentPosition - m_blockDoc[i], 0, m_blockText[i]);
    return std::min(m_blockControl[i] + offset, m_length);
}

int TextPositions::toDocument(int controlPosition) const
{
    if (m_blockDoc.empty())
        return 0;
    controlPosition = std::clamp(controlPosition, 0, m_length);
    // Equal control positions belong to an implicit block and the block after it. upper_bound
    // picks the later one, so such positions go to the real block.
    const auto it = std::upper_bound(m_blockControl.begin(), m_blockControl.end(), controlPosition);
    const size_t i = it == m_blockControl.begin() ? 0 : size_t(it - m_blockControl.begin()) - 1;
    const int offset = controlPosition - m_blockControl[i];
    // In the example, control 2 (before the "\r") gives document position 2, the end of "ab".
    // Control 3 (between "\r" and "\n") exceeds the text length and gives 3, the start of "c".
    if (offset <= m_blockText[i])
        return m_blockDoc[i] + offset;
    return i + 1 < m_blockDoc.size() ? m_blockDoc[i + 1] : m_blockDoc[i] + m_blockText[i];
}

} // namespace platform::richtext
