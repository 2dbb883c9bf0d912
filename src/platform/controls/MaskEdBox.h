#pragma once

#include <platform/controls/MaskedText.h>
#include <platform/ui/Control.h>

namespace platform::ui {

// The masked edit box over MaskedText. Typed characters (after KeyPress, which may change or
// drop them) go into the mask's positions; Backspace and Delete empty positions; the arrows,
// Home and End move the caret. Change runs whenever Text changes, typed or set by code.
//
// Ctrl+A selects the whole text: the next key that fits the mask's first position replaces
// it, Backspace or Delete empty it. A key the mask cannot take is refused and nothing moves. A
// paste types its characters through KeyPress, as typed keys.
//
// Format is a display format of the old Format function ("mm/dd/yyyy", "hh:mm AM/PM"): while
// the box does not have the focus it shows FormattedText; Text stays what was typed.
class MaskEdBox : public Control {
public:
    MaskEdBox(Place place, TwipsRect rect);

    QString Mask() const;
    // Empties the box, as the old box did when its mask changed.
    void setMask(const QString& mask);
    QString Text() const;
    // Throws platform::Error 380 for a text that does not fit the mask.
    void setText(const QString& text);
    QString ClipText() const;
    // One character; an empty text or a longer one takes its first character or a blank.
    QString PromptChar() const;
    void setPromptChar(const QString& prompt);
    bool PromptInclude() const;
    void setPromptInclude(bool include);
    int MaxLength() const;
    void setMaxLength(int length);
    int SelStart() const;
    void setSelStart(int start);
    QString Format() const;
    void setFormat(const QString& format);
    // Text through Format (Text itself when there is no format or it does not apply).
    QString FormattedText() const;

    // For the box's widget: one key as the person typed it.
    bool typeKey(int qtKey, const QString& text);
    // Ctrl+A: the whole text selected.
    void selectAll();

protected:
    bool takesPaste() const override { return true; }
    QString pastedKeys(const QString& text) const override;
    void typePasted(int keyAscii) override;
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    class Line;
    void show();
    void changed(const QString& before);
    void editMenu(const QPoint& at);

    Line* m_line;
    MaskedText m_text;
    QString m_format;
    bool m_focused = false;
    bool m_allSelected = false;
};

} // namespace platform::ui
