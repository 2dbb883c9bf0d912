/*
 * Reads RTF into a QTextDocument, either replacing the whole content (readRtf) or inserting at a
 * cursor (insertRtf). Both paths go through insertParsed. It first turns the stored form back into
 * plain RTF when the options ask for it. Text without the "{\rtf" signature is inserted as plain
 * text. RTF text is parsed by reading::Parser, and reading::Builder lays the result down at the
 * cursor. Only a whole-document read sets the document's default tab distance.
 */
#include "RtfReader.h"

#include "RtfDocumentBuilder.h"

#include <platform/fonts/FontMapping.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace platform::richtext {

namespace {

// Leading whitespace is skipped, so a signature after blank lines still counts. An empty or
// all-space text yields an empty mid() and is taken as plain text.
bool looksLikeRtf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

void insertParsed(QTextCursor& cursor, const QString& rtf, ReadOptions options, bool wholeDocument)
{
    // The document keeps the font names it was written with; the stand-ins draw them.
    fonts::installSubstitutions();
    const QString source = options.storedForm ? fromStoredForm(rtf) : rtf;
    QTextDocument* doc = cursor.document();
    if (!looksLikeRtf(source)) {
        // not RTF: the text itself, each line break a paragraph
        if (wholeDocument) {
            QTextOption option = doc->defaultTextOption();
            // A plain text read still gets tab stops every 720 twips (half an inch).
            option.setTabStopDistance(twipsToPixels(720));
            doc->setDefaultTextOption(option);
        }
        QString plain = source;
        // "\r\n" is collapsed before lone "\r", so a Windows line end becomes one break and not
        // two. For example "a\r\nb\rc" becomes "a\nb\nc", which is three paragraphs.
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(plain);
        return;
    }
    reading::Parser parser(source);
    std::vector<reading::Item> items = parser.parse();
    // Every parsed picture is added as a document resource under its name before the builder runs.
    for (auto& [name, image] : parser.images())
        doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    if (wholeDocument) {
        // default tab stops every \deftab (half an inch unless the text says otherwise), as
        // word processors place them
        QTextOption option = doc->defaultTextOption();
        option.setTabStopDistance(twipsToPixels(parser.defaultTab()));
        doc->setDefaultTextOption(option);
    }
    reading::Builder builder(cursor, parser, !wholeDocument);
    builder.build(items);
}

} // namespace

QString fromStoredForm(const QString& stored)
{
    QString s = stored;
    s.replace(QLatin1Char('`'), QLatin1Char('\''));
    return s;
}

void readRtf(QTextDocument& doc, const QString& rtf, ReadOptions options)
{
    const bool undo = doc.isUndoRedoEnabled();
    // Undo is off during the clear and the load, so the replaced content is not recorded as an
    // undoable step. The caller's setting is put back afterwards.
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    insertParsed(cursor, rtf, options, true);
    doc.setUndoRedoEnabled(undo);
}

void insertRtf(QTextCursor& cursor, const QString& rtf, ReadOptions options)
{
    // The edit block makes removing the selection and inserting the text a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertParsed(cursor, rtf, options, false);
    cursor.endEditBlock();
}

} // namespace platform::richtext
