#pragma once

#include <QFont>
#include <QString>
#include <QTextDocument>

#include <memory>

namespace platform::report {

// A rich-text value (RTF, HTML or plain text) laid out `width` twips wide, in twips, ready for
// drawContents() on a painter that draws in twips. `font` is the font of text that names none.
std::unique_ptr<QTextDocument> richTextDocument(const QString& text, int width, const QFont& font);

} // namespace platform::report
