#pragma once

#include "Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace platform::ui {

enum class TextBoxKind { SingleLine, MultiLine };
constexpr TextBoxKind MultiLine = TextBoxKind::MultiLine;

// A text box: one line (QLineEdit) or, made with ui::MultiLine, several (QPlainTextEdit;
// its Text holds CR LF between lines, as the old box does).
// Change runs whenever the text changes, also when code sets Text.
// MaxLength (0 = no limit) limits what a person types; code may set a longer text.
class TextBox : public Control {
public:
    TextBox(Place place, TwipsRect rect, TextBoxKind kind = TextBoxKind::SingleLine);

    QString Text() const;
    void setText(const QString& text);
    int MaxLength() const;
    void setMaxLength(int length);
    bool Locked() const;
    void setLocked(bool locked);
    QString PasswordChar() const;
    void setPasswordChar(const QString& character);
    bool MultiLine() const;
    int Alignment() const;
    void setAlignment(int alignment);

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret).
    void setSelText(const QString& text);

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;
    void typeCharacter(QObject* target, const QKeyEvent& original, int keyAscii) override;

private:
    QLineEdit* line() const;
    QPlainTextEdit* plain() const;
    QString rawText() const;
    void putText(const QString& text);
    void limitTyping();

    TextBoxKind m_kind;
    int m_maxLength = 0;
    QString m_passwordChar;
    int m_alignment = 0;
    QString m_lastText;
};

} // namespace platform::ui
