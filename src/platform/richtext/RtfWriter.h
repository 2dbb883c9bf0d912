#pragma once

#include <QString>

class QTextDocument;

// Writing a QTextDocument as RTF 1.x that word processors and the other hospital programs
// read: font and colour tables, character and paragraph formats, tab stops, lists, tables,
// pictures, page breaks. Characters of code page 1252 outside ASCII are written as "\'hh"
// (the euro sign as "\'80"), any other as "\uN?".
namespace platform::richtext {

QString writeRtf(const QTextDocument& doc);

// The characters [from, to) of doc (document positions) as a complete RTF document.
QString writeRtf(const QTextDocument& doc, int from, int to);

} // namespace platform::richtext
