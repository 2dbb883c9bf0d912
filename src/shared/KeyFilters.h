#pragma once

#include <QString>

namespace shared {

// Key filters of the key-press handlers: each takes the typed key's character code and answers
// it, or 0 to swallow the key. They keep no state and show nothing.
//
//     void frmUserLogs::txtName_KeyPress(int& KeyAscii)
//     {
//         KeyAscii = FilterAllowedKey(DigitChars() + LetterChars() + ",.-/ ", KeyAscii);
//         KeyAscii = FilterNameKey(txtName.Text(), KeyAscii);
//     }

// "1234567890" and "ABCDEFGHIJKLMNOPQRSTUVWXYZ", to combine into allowed sets.
QString DigitChars();
QString LetterChars();

// Upper-cases a typed a to z in `key` itself (whatever the outcome), then accepts it when its
// code is one of `allowed` (compared exactly: the set holds capitals) or it is backspace, tab,
// enter or escape.
int FilterAllowedKey(const QString& allowed, int& key);

// Keeps a name search in the shape "last name, first name": refuses a second comma, and a comma
// or a space as the first character (`text`, the box's text before the key, blank when it holds
// only spaces).
int FilterNameKey(const QString& text, int key);

// Accepts the key, as typed, when its character is in `allowed` regardless of case; backspace
// only when `allowBackspace`. No other control key passes.
int FilterKeyAscii(int key, const QString& allowed, bool allowBackspace);

// Cuts `text` down to its first character and says whether that is a letter A to Z (either
// case; accented letters are not). An empty text stays empty and answers false.
bool StartsWithLetter(QString& text);

// The text without leading and trailing spaces, in capitals.
QString TrimUpper(const QString& text);

} // namespace shared
