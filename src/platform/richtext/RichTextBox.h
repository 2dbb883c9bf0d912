#pragma once

#include "PageFormatter.h"

#include <platform/ui/Control.h>

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace platform::richtext {

// Find options (they add up).
constexpr int rtfWholeWord = 2;
constexpr int rtfMatchCase = 4;
constexpr int rtfNoHighlight = 8;

// File kinds of LoadFile and SaveFile.
constexpr int rtfRTF = 0;
constexpr int rtfText = 1;

// Paragraph alignment of SelAlignment.
constexpr int rtfLeft = 0;
constexpr int rtfRight = 1;
constexpr int rtfCenter = 2;

// The rich text box over QTextEdit, with the old control's members.
//
// Positions (SelStart, SelLength, Find, Span, UpTo, GetLineFromChar, FormatRange) count
// characters of Text as the old control does: every paragraph ends in CR LF, so a paragraph break
// counts two characters, and so does the end of a table cell (see TextPositions).
//
// Selection properties answer std::nullopt (the old Null) when the selection mixes values;
// an empty selection answers the format at the caret. Setting one formats the selection, or
// the text typed next when nothing is selected.
//
// A table stored without borders shows light lines around its cells on the screen, so its cells
// can be seen; the RTF and the printed pages keep it without lines.
//
// Change runs whenever the text changes, by typing or by code (Text, TextRTF, SelText, SelRTF,
// LoadFile). SelChange runs whenever the caret or the selection moves, and after every change.
class RichTextBox : public ui::Control {
public:
    RichTextBox(ui::Place place, ui::TwipsRect rect);
    ~RichTextBox() override;

    // The whole text as RTF; setting it replaces everything (a text that is not RTF is taken as
    // plain text). The caret goes to the start.
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);
    // The selection as RTF; setting it replaces the selection with the RTF's content.
    QString SelRTF() const;
    void setSelRTF(const QString& rtf);
    // The plain text (paragraphs separated by CR LF); setting it replaces everything with
    // unformatted text in the box's font.
    QString Text() const;
    void setText(const QString& text);

    int SelStart() const;
    void setSelStart(int start); // also empties the selection, as the old control does
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);

    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    std::optional<ui::OleColor> SelColor() const;
    void setSelColor(ui::OleColor color);
    // Raised (+) or lowered (-) baseline, in twips.
    std::optional<int> SelCharOffset() const;
    void setSelCharOffset(int twips);

    std::optional<int> SelAlignment() const; // rtfLeft, rtfRight, rtfCenter
    void setSelAlignment(int alignment);
    // Indents in twips: SelIndent is where the first line begins, SelHangingIndent how far the
    // other lines are from it, SelRightIndent the distance from the right edge.
    std::optional<int> SelIndent() const;
    void setSelIndent(int twips);
    std::optional<int> SelHangingIndent() const;
    void setSelHangingIndent(int twips);
    std::optional<int> SelRightIndent() const;
    void setSelRightIndent(int twips);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    // Tab stops of the selected paragraphs, in twips.
    std::optional<int> SelTabCount() const;
    void setSelTabCount(int count);
    std::optional<int> SelTabs(int index) const;
    void setSelTabs(int index, int twips);

    // A locked box refuses every change of its text, by the person or by code: typing, pasting,
    // SelText, SelRTF, the Sel* formats, bullets and pictures leave it as it is. Only a whole new
    // document (Text, TextRTF, LoadFile) replaces what it shows.
    bool Locked() const;
    void setLocked(bool locked);

    // A mark over a range of Text in a colour of its own, drawn on the screen only: the
    // document, its colours and the selection stay as they are. One mark at a time; an edit of
    // the text does not move it. MarkStart is -1 when there is none. The mark is drawn when the
    // window next takes its events: marking many ranges in a row draws only the last.
    void setMark(int start, int length, ui::OleColor color);
    void clearMark();
    int MarkStart() const { return m_markStart; }
    int MarkLength() const { return m_markLength; }

    // Searches Text for `text` from `start` up to `end` (-1: the end) with rtfWholeWord,
    // rtfMatchCase, rtfNoHighlight; answers the position found, or -1. Unless rtfNoHighlight,
    // the text found is selected.
    int Find(const QString& text, int start = -1, int end = -1, int options = 0);
    // Extends the selection from the caret over the characters of `characters` (with negate,
    // over those not in it), forwards or backwards.
    void Span(const QString& characters, bool forward = true, bool negate = false);
    // Moves the caret up to the first character in `characters` (with negate, not in it).
    void UpTo(const QString& characters, bool forward = true, bool negate = false);
    // The line (from 0, counting wrapped lines) in which the character at position stands.
    int GetLineFromChar(int position) const;

    // LoadFile: rtfRTF reads the file as RTF, rtfText as plain text (code page 1252).
    // SaveFile: writes the whole text as RTF or as plain text (code page 1252, CR LF), into a
    // file the user's alone (0600; one he owns is made so).
    // A file that cannot be read or written raises error 75 (path/file access) or 53.
    void LoadFile(const QString& path, int type = rtfRTF);
    void SaveFile(const QString& path, int type = rtfRTF) const;

    // Puts the picture at the caret, replacing the selection, at its own size on a 96-per-inch
    // screen (the old OLEObjects.Add of a picture file, or a pasted picture).
    void insertPicture(const QImage& picture);
    // Inserts the clipboard's content at the caret (the old paste message): a picture as a
    // picture, anything else as plain text. Also what a person's paste does.
    void Paste();

    // The old format range: see PageFormatter::formatRange. FormatRangeDone frees its layout.
    int FormatRange(QPainter* painter, const QRect& areaTwips, int first, int last = -1);
    void FormatRangeDone();

    ui::Event<> SelChange;

    // The document behind the box (for printing and tests).
    QTextDocument* document() const;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;
    void applyFont() override;
    void typeCharacter(QObject* target, const QKeyEvent& original, int keyAscii) override;

private:
    QTextEdit* edit() const;
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    template <class T, class Get> std::optional<T> charValue(Get get) const;
    template <class T, class Get> std::optional<T> blockValue(Get get) const;
    void mergeChar(const QTextCharFormat& format);
    template <class Fn> void changeBlocks(Fn change);
    void selectionMoved();

    PageFormatter m_formatter;
    int m_lastStart = -1;
    int m_lastLength = -1;
    int m_markStart = -1;
    int m_markLength = 0;
    ui::OleColor m_markColor = 0;
    bool m_markDrawPending = false;
    void drawMarkLater();
    void drawMark();
};

} // namespace platform::richtext
