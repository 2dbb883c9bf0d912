#pragma once

#include <QChar>
#include <QString>
#include <QVector>

namespace platform::ui {

// The text of a masked edit box, without a widget: the mask's positions, what is typed into
// them, the caret (SelStart), and the Text and ClipText views of it.
//
// Mask characters: # digit; 9 digit or blank; ? letter; A letter or digit; a letter, digit or
// blank; & any character; C any character or blank; > upper-cases and < lower-cases what
// follows; \ makes the next character literal. Every other character is a literal shown as is.
// An empty mask makes a plain text box limited to MaxLength characters (0: no limit).
class MaskedText {
public:
    // Error raised when Text is given a value that does not fit the mask.
    static constexpr long InvalidPropertyValue = 380;

    const QString& Mask() const { return m_mask; }
    // Parses the mask and empties every position.
    void setMask(const QString& mask);

    QChar PromptChar() const { return m_prompt; }
    void setPromptChar(QChar prompt) { m_prompt = prompt; }
    bool PromptInclude() const { return m_promptInclude; }
    void setPromptInclude(bool include) { m_promptInclude = include; }

    // With a mask: the mask's length, read-only. Without: the limit of a plain text.
    int MaxLength() const;
    void setMaxLength(int maxLength);

    // Literals and typed characters, empty positions as the prompt character (as blanks when
    // PromptInclude is off).
    QString Text() const;
    // Accepts the empty text (every position emptied) or a text of the mask's length whose
    // literals match and whose other characters fit their positions (the prompt character and
    // a blank empty a position); otherwise throws platform::Error 380 and changes nothing.
    void setText(const QString& text);
    // The typed characters only, without literals and empty positions.
    QString ClipText() const;
    // True when no position holds a typed character.
    bool isEmpty() const;

    int SelStart() const { return m_selStart; }
    void setSelStart(int position);

    // Types one character at the caret: literals in the way are skipped (typing the literal
    // itself steps over it); returns false and changes nothing when the character does not fit.
    bool typeChar(QChar c);
    // Empties the position before the caret and moves the caret there.
    bool backspace();
    // Empties the position at the caret.
    bool deleteChar();

private:
    struct Slot {
        QChar literal;      // null for a position that takes a typed character
        QChar kind;         // the mask character of such a position
        int caseChange = 0; // 1 upper, -1 lower
        QChar value;        // null while empty
    };
    static bool fits(const Slot& slot, QChar c);
    static QChar cased(const Slot& slot, QChar c);
    static bool optional(const Slot& slot);

    QString m_mask;
    QVector<Slot> m_slots;
    QString m_plain; // the text when there is no mask
    QChar m_prompt = QLatin1Char('_');
    bool m_promptInclude = true;
    int m_maxLength = 0;
    int m_selStart = 0;
};

} // namespace platform::ui
