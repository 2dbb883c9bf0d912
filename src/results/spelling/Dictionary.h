#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace results::spelling {

// The spelling dictionary build_file..Dictionary: words with their phonetic code (WordSoundex).
// Words are compared as the database compares text (without regard to case). Every word is
// bound, never pasted into a statement. Database errors go to the caller as platform::Error.

// Whether the dictionary holds the word.
bool isInDictionary(db::Connection& conn, const QString& word);
// The words whose code is `soundex`, in the order the table returns them.
QStringList wordsWithSoundex(db::Connection& conn, const QString& soundex);
// Adds the word in lower case with its code unless the dictionary holds it already.
void addDictionaryWord(db::Connection& conn, const QString& word);

// The lines of a word list (code page 1252, one word a line): each trimmed and without
// apostrophes; empty lines stay. Throws platform::Error (file not found) when the list cannot be
// read.
QStringList readWordList(const QString& path);

// Called after each word with the number done so far; answers true to stop after that word.
using WordProgress = std::function<bool(int done)>;

// Replaces every row of the dictionary with the words, one row each (duplicates and empty words
// included), in one transaction: a failure leaves the old dictionary whole. `progress` comes
// before the transaction begins, once for each word made ready; stopping writes the words made
// ready so far. Answers the number of words added.
int recreateDictionary(db::Connection& conn, const QStringList& words,
                       const WordProgress& progress = {});

struct UpdateCounts {
    int existing = 0;
    int added = 0;
    int read = 0;
};

// Adds the words the dictionary does not hold yet (a word listed twice is added once), in one
// transaction: a failure adds nothing. `progress` gets the counts after each word is looked up,
// before the transaction begins; stopping adds the new words found so far. Answers the final
// counts.
UpdateCounts updateDictionary(db::Connection& conn, const QStringList& words,
                              const std::function<bool(const UpdateCounts&)>& progress = {});

} // namespace results::spelling
