#pragma once

#include <QString>

namespace results::spelling {

// The phonetic code stored with every word of the dictionary. Dictionaries built earlier hold
// codes made by exactly these rules, so they must not change: the first character of the
// upper-cased word as it is, then at most one digit of each group (B F P V "1", C G J K Q S X Z
// "2", D T "3", L "4", M N "5", R "8") at the first later character of that group, every other
// character skipped; cut or padded with spaces to 4 characters ("" gives four spaces).
QString SoundexCode(const QString& word);
// "" for "", else SoundexCode of the word.
QString WordSoundex(const QString& word);

// The Levenshtein distance of two words, characters compared exactly (case counts).
int EditDistance(const QString& first, const QString& second);
int Min3(int a, int b, int c);
// EditDistance, with an empty word giving the other's length.
int WordDistance(const QString& first, const QString& second);

} // namespace results::spelling
