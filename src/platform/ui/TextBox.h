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
// Text set by code shows from its start; a one-line text wider than its box scrolls, and while
// it does the box's tool tip (unless ToolTipText gives one) is the whole text, passwords excepted.
// A paste types its characters through KeyPress; a one-line box types one space for each run of
// tabs and line breaks.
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
    bool takesPaste() const override { return true; }
    QString pastedKeys(const QString& text) const override;
    void typePasted(int keyAscii) override;
    void applyGeometry() override;
    void applyFont() override;
    void onFocus() override;
    void applyToolTip() override;

private:
    class PasteFilter;
    QLineEdit* line() const;
    QPlainTextEdit* plain() const;
    QString rawText() const;
    void putText(const QString& text);
    void limitTyping();
    void insertTyped(const QString& text);
    void editMenu(QWidget* surface, const QPoint& at);

    TextBoxKind m_kind;
    int m_maxLength = 0;
    QString m_passwordChar;
    int m_alignment = 0;
    QString m_lastText;
    PasteFilter* m_pasteFilter = nullptr; // owned by the widget
    bool m_endOnFocus = false;
};

} // namespace platform::ui
