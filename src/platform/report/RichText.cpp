/*
 * Builds QTextDocuments laid out in twips for report fields, choosing RTF, HTML or plain text from
 * the value itself.
 */
#include "RichText.h"

#include <platform/richtext/RtfReader.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>

namespace platform::report {

namespace {

// A device of 1440 dots per inch: a document laid out for it measures in twips.
QPaintDevice* twipsDevice()
{
    // One shared 1 by 1 image at 1440 dots per inch; 1440 / 0.0254 converts that to dots per
    // meter.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(1440 / 0.0254));
        image.setDotsPerMeterY(qRound(1440 / 0.0254));
        return image;
    }();
    return &device;
}

} // namespace

std::unique_ptr<QTextDocument> richTextDocument(const QString& text, int width, const QFont& font)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(twipsDevice());
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font);
    // RTF is recognised by a leading {\rtf after trimming, and Qt::mightBeRichText() picks HTML.
    // With no document margin, the text width is the full width.
    if (text.trimmed().startsWith(QLatin1String("{\\rtf")))
        richtext::readRtf(*doc, text);
    else if (Qt::mightBeRichText(text))
        doc->setHtml(text);
    else
        doc->setPlainText(text);
    doc->setTextWidth(width);
    return doc;
}

} // namespace platform::report
