#pragma once

#include <QString>

class QTextDocument;

namespace platform::richtext::tests {

// A readable account of a document: every paragraph with its format and its runs with theirs,
// tables with their cells, pictures with their sizes. Two documents that dump alike show alike.
QString dumpDocument(const QTextDocument& doc);

// Compares text with the reference file data/<name>; with RIS_UPDATE_REFERENCES set, writes the
// reference instead. A missing reference fails.
void expectMatchesReference(const QString& name, const QString& text);

QString readData(const QString& name);

} // namespace platform::richtext::tests
