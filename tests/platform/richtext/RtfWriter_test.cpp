/*
 * Checks the RTF writer against the reader and against the mapping between control and document
 * positions. Text written by writeRtf is searched for its escapes and then read back by readRtf,
 * which must give the same plain text. The header is compared with an exact prefix, and a table is
 * spliced in where a marker character's escape stands. TextPositions must count each paragraph
 * break as the two characters CR LF, so positions convert both ways between the control's text and
 * the QTextDocument.
 */
#include <platform/richtext/RtfFormat.h>
#include <platform/richtext/RtfReader.h>
#include <platform/richtext/RtfWriter.h>
#include <platform/richtext/TextPositions.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace platform::richtext;

namespace {

// The body of the written RTF after its header, up to the closing brace.
QString writtenBody(const QString& plain)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(plain);
    const QString rtf = writeRtf(doc);
    const qsizetype start = rtf.indexOf(QLatin1String("\\viewkind4\\uc1"));
    return rtf.mid(start + 14, rtf.lastIndexOf(QLatin1Char('}')) - start - 14);
}

} // namespace

TEST(RtfWriter, EscapesCharacters)
{
    const struct {
        const char16_t* text;
        const char* contains;
    } cases[] = {
        {u"\u20ac", R"(\'80)"},                                 // the table marker character
        {u"caf\u00e9", R"(caf\'e9)"}, {u"\u0142", R"(\u322?)"}, // outside the code page
        {u"\ufb01", R"(\u-1279?)"},                             // past 32767: a negative number
        {u"{a}\\", R"(\{a\}\\)"},     {u"a\tb", R"(a\tab b)"},
        {u"a\u2028b", R"(a\line b)"}, {u"a\u00a0b", R"(a\~b)"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(writtenBody(text).contains(QLatin1String(c.contains)))
            << writtenBody(text).toStdString();
        // and it reads back to the same text
        QTextDocument written;
        QTextCursor(&written).insertText(text);
        QTextDocument doc;
        // Reading the writer's own output must give back the same plain text, so each escape is
        // checked in both directions.
        readRtf(doc, writeRtf(written));
        EXPECT_EQ(doc.toPlainText(), written.toPlainText());
    }
}

TEST(RtfWriter, HeaderThatWordProcessorsOpen)
{
    QTextDocument doc;
    QTextOption halfInchTabs;
    halfInchTabs.setTabStopDistance(48);
    doc.setDefaultTextOption(halfInchTabs);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setForeground(QColor(102, 102, 102));
    QTextCursor(&doc).insertText(QStringLiteral("x"), f);
    const QString rtf = writeRtf(doc);
    EXPECT_TRUE(rtf.startsWith(QLatin1String(
        R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fnil\fcharset0 Arial;}})")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String(R"({\colortbl ;\red102\green102\blue102;})")));
    EXPECT_TRUE(rtf.endsWith(QLatin1Char('}')));
    // The document's only text is "x", so no escaped brace can unbalance this count of groups
    // opened and closed.
    EXPECT_EQ(rtf.count(QLatin1Char('{')), rtf.count(QLatin1Char('}')));
}

// The result editor inserts a table by typing character 128 at the caret, replacing its escape
// in the document's RTF by the table's RTF and reading the whole text back.
TEST(RtfWriter, TableThroughTheMarkerCharacter)
{
    QTextDocument doc;
    readRtf(doc, QStringLiteral(R"({\rtf1{\fonttbl{\f0 Tahoma;}}\f0 FINDINGS rest})"));
    TextPositions before(doc);
    const int caret = 8; // after "FINDINGS"
    QTextCursor c(&doc);
    c.setPosition(before.toDocument(caret));
    // In code page 1252 the euro sign is byte 0x80, so it is written as \'80, and the assertion
    // below makes sure exactly one such escape is there to replace.
    c.insertText(QString(QChar(0x20ac)));

    QString rtf = writeRtf(doc);
    ASSERT_EQ(rtf.count(QLatin1String("\\'80")), 1);
    // The row's left edge is at 36 twips and the first cell ends at 3536, so the first column is
    // 3500 twips wide, which is the width checked at the end.
    const QString table = QStringLiteral(
        "\\par \\trowd\\trqc\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard"
        "\\intbl \\cell \\cell\\row\r\n\\intbl \\cell \\cell\\row\r\n\\pard\r\n\\par\r\n");
    rtf.replace(QLatin1String("\\'80"), table);
    readRtf(doc, rtf);

    const TextPositions after(doc);
    EXPECT_EQ(after.text(), QStringLiteral("FINDINGS\r\n\r\n\r\n\r\n\r\n\r\n rest"));
    // two characters past the old caret is the first cell
    QTextCursor inCell(&doc);
    // caret + 2 steps over the CR LF that now follows "FINDINGS" and lands on the start of the
    // first cell.
    inCell.setPosition(after.toDocument(caret + 2));
    ASSERT_NE(inCell.currentTable(), nullptr);
    EXPECT_EQ(inCell.currentTable()->cellAt(inCell).row(), 0);
    EXPECT_EQ(inCell.currentTable()->cellAt(inCell).column(), 0);
    EXPECT_EQ(pixelsToTwips(inCell.currentTable()->format().columnWidthConstraints()[0].rawValue()),
              3500);
}

TEST(TextPositions, ParagraphBreaksCountTwo)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("ab"));
    QTextTable* t = c.insertTable(1, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("c"));
    t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("d"));
    c.setPosition(t->lastPosition() + 1);
    c.insertText(QStringLiteral("e"));
    const TextPositions pos(doc);
    // a, b, CR, LF, c, CR, LF, d, CR, LF, e make 11 characters: one break before the table and one
    // after each cell.
    EXPECT_EQ(pos.text(), QStringLiteral("ab\r\nc\r\nd\r\ne"));
    EXPECT_EQ(pos.length(), 11);
    for (int p = 0; p <= pos.length(); ++p) {
        SCOPED_TRACE(p);
        const QChar at = p < pos.length() ? pos.text().at(p) : QChar();
        // Position p on the LF lies inside a break that has no document position of its own, so it
        // maps forward to the start of the next paragraph.
        if (at == u'\n') {
            // between CR and LF: the start of the next paragraph
            EXPECT_EQ(pos.toControl(pos.toDocument(p)), p + 1);
        } else {
            EXPECT_EQ(pos.toControl(pos.toDocument(p)), p);
        }
    }
    // Out-of-range positions are clamped: anything below zero maps to the document's start, and
    // anything past the end maps to the text's length.
    EXPECT_EQ(pos.toDocument(-5), 0);
    EXPECT_EQ(pos.toControl(pos.toDocument(999)), pos.length());
}
