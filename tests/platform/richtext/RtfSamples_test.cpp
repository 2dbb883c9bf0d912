// Samples in the shapes the program stores and word processors write: each reads to the
// checked-in account of its document, and keeps it through writing and reading again.
#include "DocumentDump.h"

#include <platform/richtext/RtfReader.h>
#include <platform/richtext/RtfWriter.h>
#include <platform/richtext/TextPositions.h>

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace platform::richtext;
using namespace platform::richtext::tests;

namespace {

const char* const kSamples[] = {
    "printed_header.rtf", "printed_request.rtf", "printed_footer.rtf",   "draft_notice.rtf",
    "result_table.rtf",   "logo_wmf.rtf",        "logo_object.rtf",      "pictures.rtf",
    "word_document.rtf",  "stored_result.rtf",   "bullets_richedit.rtf",
};

QString plain(const QTextDocument& doc)
{
    return TextPositions(doc).text();
}

} // namespace

TEST(RtfSamples, ReadAsTheReferenceSays)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        readRtf(doc, readData(QString::fromLatin1(name)),
                {QByteArray(name) == "stored_result.rtf"});
        expectMatchesReference(QString::fromLatin1(name) + QStringLiteral(".dump"),
                               dumpDocument(doc));
    }
}

TEST(RtfSamples, WritingAndReadingAgainKeepsEveryFeature)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        readRtf(doc, readData(QString::fromLatin1(name)),
                {QByteArray(name) == "stored_result.rtf"});
        const QString written = writeRtf(doc);
        QTextDocument again;
        readRtf(again, written);
        EXPECT_EQ(dumpDocument(again).toStdString(), dumpDocument(doc).toStdString());
        // and the written form is stable from then on
        EXPECT_EQ(writeRtf(again).toStdString(), written.toStdString());
    }
}

TEST(RtfSamples, PlainTextOfThePrintedPieces)
{
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        // the upper-case \Tab and \B are not control words a reader knows: nothing of them shows
        {"printed_footer.rtf", "PRINT DATE: 01/05/2026 DOC-RAD-001 \r\n"},
        {"draft_notice.rtf",
         "*Unofficial Result: This is a Draft Report and will not be used for diagnostic study. "
         "\r\n"},
        {"printed_request.rtf",
         "HOSP.No.\t: 000123 \t\tDATE REQUESTED \t      : 01/02/2026\r\nACCESSION NO.\t: 456 \t\t"
         "DATE OF PROCEDURE : 01/03/2026\r\nROOM NO.\t: 12 \t\tDATE FINALIZED \t      : "
         "01/04/2026\r\nPATIENT TYPE\t: OUT\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument doc;
        readRtf(doc, readData(QString::fromLatin1(c.file)));
        EXPECT_EQ(plain(doc).toStdString(), c.text);
    }
}

TEST(RtfSamples, StoredFormIsReadOnlyWhenTheCallerSaysSo)
{
    const QString stored = readData(QStringLiteral("stored_result.rtf"));
    QTextDocument asStored;
    readRtf(asStored, stored, {true});
    EXPECT_EQ(plain(asStored), QStringLiteral("The patient's caf\u00e9 \u201cquoted\u201d\r\n"));

    // the same text taken as it stands: "\`" is no escape, and the grave accent stays
    QTextDocument asIs;
    readRtf(asIs, stored);
    EXPECT_EQ(plain(asIs), QStringLiteral("The patient`s cafe9 93quoted94\r\n"));
}
