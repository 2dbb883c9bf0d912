#pragma once

#include <QString>

#include <functional>

namespace platform::richtext {
class RichTextBox;
}

namespace results::spelling {

// What the window that runs a word scan does at its steps; an empty member does nothing.
struct WordScanHost {
    std::function<void()> start;
    std::function<void()> end;
    std::function<void()> beforeLookUp;
    std::function<void()> afterLookUp;
    std::function<void(const QString& word)> showWord; // the current word; "" at the end
    std::function<void()> repaint;                     // lets the window repaint and take clicks
    std::function<bool()> stopTicked;                  // the host's "Stop", asked before each word
};

// Walks the box's text word by word (a word is a run of the letters A to Z and a to z), marks
// each word blue on the screen while it is looked up in the dictionary (the document's colours
// stay as they are), and shows frmSpellCheckWord modally for a word the dictionary does not
// hold; a replacement chosen there takes the word's place with the formatting around it. Ends
// at the end of the text, when the host's "Stop" is ticked or when the dialog stopped the check;
// the caret then goes to the start with nothing selected. A database error ends the scan as
// that would, then goes to the caller.
void CheckSpelling(platform::richtext::RichTextBox& box, const WordScanHost& host);

// The end of the word that begins at `position`: the first character that is not an ASCII
// letter, or the end of the text.
int wordEnd(const QString& text, int position);

} // namespace results::spelling
