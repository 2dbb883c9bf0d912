#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

// Reading RTF into a QTextDocument: what the program stores (results, templates, printed
// pieces, logos) and what word processors write. A bad or cut-off text never fails: the reader
// keeps what it could read.
namespace platform::richtext {

struct ReadOptions {
    // The text is in the stored form of the hospital databases, in which every apostrophe was
    // written as a grave accent, escapes included ("\`e9" for "\'e9"). Only the caller knows.
    bool storedForm = false;
};

// Replaces the whole content of doc with the RTF text (a text that is not RTF at all is taken
// as plain text, as the old control did).
void readRtf(QTextDocument& doc, const QString& rtf, ReadOptions options = {});

// Inserts the RTF text at the cursor, replacing its selection; the cursor ends after it.
void insertRtf(QTextCursor& cursor, const QString& rtf, ReadOptions options = {});

// The same text with every grave accent turned back into an apostrophe.
QString fromStoredForm(const QString& stored);

} // namespace platform::richtext
