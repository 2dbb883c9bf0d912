#pragma once

#include <QString>

#include <vector>

class QTextBlock;
class QTextDocument;

// Character positions as the old rich text box counts them. Its plain text ends every paragraph
// (and every table cell) with a carriage return and a line feed, so a paragraph break counts two
// characters: the caret just past a break that begins at position p is p + 2. A picture counts
// one character; a line break inside a paragraph (\line) is a vertical tab. The empty paragraph
// that a document needs before a table where the RTF had none counts nothing.
namespace platform::richtext {

class TextPositions {
public:
    explicit TextPositions(const QTextDocument& doc);

    // The plain text, paragraphs separated by "\r\n" (none after the last).
    QString text() const;
    // The length of text().
    int length() const { return m_length; }
    // The position of a document position, and back. A position between the carriage return
    // and the line feed of a break goes to the start of the next paragraph.
    int toControl(int documentPosition) const;
    int toDocument(int controlPosition) const;

private:
    static bool isImplicit(const QTextBlock& block);

    const QTextDocument& m_doc;
    std::vector<int> m_blockDoc;     // document position of each block
    std::vector<int> m_blockControl; // its position as the control counts
    std::vector<int> m_blockText;    // its text length
    int m_length = 0;
};

} // namespace platform::richtext
