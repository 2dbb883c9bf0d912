/*
 * Checks how readRtf fills a QTextDocument from RTF source: text and escapes, character and
 * paragraph formats, lists, tables, pictures and default tab stops. Most cases read a string into
 * a fresh document, then inspect either the text from TextPositions, where paragraphs are joined
 * by \r\n, or the formats Qt reports at a cursor or block. Several tests write the document out
 * with writeRtf and read it again, so a format the reader sets must survive that round trip.
 * insertRtf is checked for merging pasted RTF into an existing paragraph, and two tests put time
 * limits on oversized table input.
 */
#include <platform/richtext/RtfFormat.h>
#include <platform/richtext/RtfReader.h>
#include <platform/richtext/RtfWriter.h>
#include <platform/richtext/TextPositions.h>

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <chrono>

using namespace platform::richtext;

namespace {

// Reads into a throwaway document, so no case sees formats or tab settings left by another; the
// default ReadOptions are used unless a case passes its own.
QString plainOf(const QString& rtf, ReadOptions options = {})
{
    QTextDocument doc;
    readRtf(doc, rtf, options);
    return TextPositions(doc).text();
}

} // namespace

TEST(RtfReader, TextAndEscapes)
{
    const struct {
        const char* rtf;
        const char16_t* text;
    } cases[] = {
        {R"({\rtf1 a\par b})", u"a\r\nb"},
        {R"({\rtf1 \'80 \'e9\'E9})", u"\u20ac \u00e9\u00e9"},
        {R"({\rtf1\uc1 \u8364?x})", u"\u20acx"},
        {R"({\rtf1\uc2 \u-3913\'b7\'b7x})", u"\uf0b7x"},
        {R"({\rtf1\uc0 \u233 x})", u"\u00e9x"},
        {R"({\rtf1 {\uc2\u233 ab}c})", u"\u00e9c"},
        {R"({\rtf1 \{braces\} \\ back})", u"{braces} \\ back"},
        {R"({\rtf1 a\tab b\line c})", u"a\tb\vc"},
        {R"({\rtf1 x\~y\_z\-w})", u"x\u00a0y\u2011zw"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         u"\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
        // unknown words, starred and known destinations are skipped; a field shows its result
        {R"({\rtf1 a\unknownword12 b{\*\mystery c}{\stylesheet{\s1 Normal;}}{\info{\title t}}d})",
         u"abd"},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK x}{\fldrslt shown}}})", u"shown"},
        // the malformed upper-case words of the printed pieces print nothing
        {R"({\rtf1 A \Tab\Tab\B code \B0 end})", u"A code end"},
        // hidden text is not text
        {R"({\rtf1 a{\v hidden}b})", u"ab"},
        // line breaks in the RTF source are not text; "\" + line break is a paragraph
        {"{\\rtf1 a\r\nb\\\r\nc}", u"ab\r\nc"},
        // not RTF at all: the text itself
        {"plain\r\ntext", u"plain\r\ntext"},
        // cut off: what was read stays
        {R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 cut off\par and)", u"cut off\r\nand"},
        {R"({\rtf1 \'8)", u""},
        {R"({\rtf1 \)", u""},
        {R"({\rtf1 x}}}}{)", u"x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        // SCOPED_TRACE puts the failing RTF into the message; fromLatin1 is enough because every
        // source string here is ASCII.
        EXPECT_EQ(plainOf(QString::fromLatin1(c.rtf)), QString::fromUtf16(c.text));
    }
}

TEST(RtfReader, StoredFormTurnsGraveAccentsBackEverywhere)
{
    const QString stored = QStringLiteral(R"({\rtf1 It`s \`e9t\`e9 \`80})");
    // With the options given as {true}, a backquote after a backslash is read like \' and a bare
    // backquote in the text becomes an apostrophe, so \`e9 gives é and \`80 gives the euro sign.
    EXPECT_EQ(plainOf(stored, {true}), QStringLiteral("It's \u00e9t\u00e9 \u20ac"));
}

TEST(RtfReader, CharacterFormats)
{
    // Shared header: \deff1 makes Times New Roman the default font, and colour table entry 0 is
    // empty, so \cf1 is red and \highlight2 is blue.
    const QString rtf = QStringLiteral(
        R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman\fcharset0 Times New Roman;}})"
        R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})");
    const struct {
        const char* body;
        std::function<bool(const QTextCharFormat&)> check;
    } cases[] = {
        {R"(x)",
         [](const QTextCharFormat& f) {
             // With no \fs the test expects 12 points.
             return f.fontFamilies().toStringList() == QStringList{"Times New Roman"} &&
                    f.fontPointSize() == 12;
         }},
        {R"(\f0\fs17 x)",
         [](const QTextCharFormat& f) {
             // \fs counts half-points, so \fs17 is 8.5 points and must not be rounded to a whole
             // size.
             return f.fontFamilies().toStringList() == QStringList{"Arial"} &&
                    f.fontPointSize() == 8.5;
         }},
        {R"(\b\i\strike x)",
         [](const QTextCharFormat& f) {
             return f.fontWeight() == QFont::Bold && f.fontItalic() && f.fontStrikeOut();
         }},
        {R"(\b\b0 x)", [](const QTextCharFormat& f) { return f.fontWeight() != QFont::Bold; }},
        {R"(\ul x)",
         [](const QTextCharFormat& f) {
             return f.underlineStyle() == QTextCharFormat::SingleUnderline;
         }},
        {R"(\uldb x)",
         [](const QTextCharFormat& f) {
             // Qt's underline styles have no double line, so the test looks for the RTF word in
             // the UnderlineKind property instead.
             return f.property(prop::UnderlineKind).toString() == "uldb";
         }},
        {R"(\ul\ulnone x)",
         [](const QTextCharFormat& f) {
             return f.underlineStyle() == QTextCharFormat::NoUnderline;
         }},
        {R"(\super x)",
         [](const QTextCharFormat& f) {
             return f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
         }},
        {R"(\sub x)",
         [](const QTextCharFormat& f) {
             return f.verticalAlignment() == QTextCharFormat::AlignSubScript;
         }},
        {R"(\up6 x)",
         [](const QTextCharFormat& f) { return f.intProperty(prop::CharOffset) == 6; }},
        {R"(\dn4 x)",
         [](const QTextCharFormat& f) { return f.intProperty(prop::CharOffset) == -4; }},
        {R"(\cf1\highlight2 x)",
         [](const QTextCharFormat& f) {
             return f.foreground().color() == QColor(255, 0, 0) &&
                    f.background().color() == QColor(0, 0, 255);
         }},
        {R"(\b\f0\cf1\plain x)",
         [](const QTextCharFormat& f) {
             // \plain clears bold and colour, and the font falls back to the \deff1 font, Times
             // New Roman, rather than to none.
             return f.fontWeight() != QFont::Bold && f.foreground().style() == Qt::NoBrush &&
                    f.fontFamilies().toStringList() == QStringList{"Times New Roman"};
         }},
        {R"({\b y}x)", [](const QTextCharFormat& f) { return f.fontWeight() != QFont::Bold; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        QTextDocument doc;
        readRtf(doc, rtf + QString::fromLatin1(c.body) + QLatin1Char('}'));
        // QTextCursor::charFormat reports the format of the character before the cursor, so the
        // cursor is left just after the body's last x, outside the header's groups.
        QTextCursor cur(&doc);
        cur.movePosition(QTextCursor::End);
        cur.movePosition(QTextCursor::PreviousCharacter);
        cur.movePosition(QTextCursor::NextCharacter);
        EXPECT_TRUE(c.check(cur.charFormat()));
    }
}

TEST(RtfReader, AnEmptyParagraphKeepsItsCharacterFormatForWhatIsTypedInIt)
{
    // Arial 10 around an empty paragraph in Courier New 16: text typed into that paragraph
    // takes Courier New 16, also after the text is written and read again.
    const QString head = QStringLiteral(R"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}})");
    // block is the index of the empty paragraph to check; in the last case the closing \par leaves
    // an empty paragraph 1 after "first".
    const struct {
        const char* name;
        const char* body;
        int block;
    } cases[] = {
        {"between two paragraphs", R"(\f0\fs20 first\par\f1\fs32\par\f0\fs20 last)", 1},
        {"first", R"(\f1\fs32\par\f0\fs20 last)", 0},
        {"last, after the last \\par", R"(\f0\fs20 first\par\f1\fs32 )", 1},
        {"inside a group", R"(\f0\fs20 first\par{\f1\fs32\par}\f0\fs20 last)", 1},
        {"after the last \\par of a template", R"(\f1\fs32 first\par)", 1},
    };
    // At the start of an empty block QTextCursor::charFormat gives the block's own character
    // format, which Qt applies to text typed there.
    const auto typedFormat = [](QTextDocument& doc, int block) {
        QTextCursor at(doc.findBlockByNumber(block));
        EXPECT_TRUE(at.block().text().isEmpty());
        return at.charFormat();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument read;
        readRtf(read, head + QString::fromLatin1(c.body) + QLatin1Char('}'));
        QTextDocument again;
        // The written and reread copy must give the empty paragraph the same format, so the writer
        // has to emit it and the reader must not drop it.
        readRtf(again, writeRtf(read));
        for (QTextDocument* doc : {&read, &again}) {
            const QTextCharFormat f = typedFormat(*doc, c.block);
            EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Courier New"});
            EXPECT_EQ(f.fontPointSize(), 16);
        }
    }

    // Inserted at the cursor, the text's last empty paragraph keeps its format too.
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("start"));
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    // The pasted RTF ends with \par, so the cursor is left in a new empty paragraph; the text ends
    // in \r\n and the cursor carries the pasted Courier New 16, not the plain format around it.
    insertRtf(c, head + QStringLiteral(R"(\f1\fs32 pasted\par})"));
    EXPECT_EQ(TextPositions(doc).text(), QStringLiteral("startpasted\r\n"));
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(c.charFormat().fontPointSize(), 16);
}

TEST(RtfReader, ParagraphFormats)
{
    const struct {
        const char* rtf;
        std::function<bool(const QTextBlockFormat&)> check;
    } cases[] = {
        {R"({\rtf1\qc x})", [](auto& f) { return f.alignment() == Qt::AlignHCenter; }},
        {R"({\rtf1\qr x})", [](auto& f) { return f.alignment() == Qt::AlignRight; }},
        {R"({\rtf1\qj x})", [](auto& f) { return f.alignment() == Qt::AlignJustify; }},
        {R"({\rtf1\qc\pard x})", [](auto& f) { return f.alignment() == Qt::AlignLeft; }},
        {R"({\rtf1\li720\ri360\fi-360 x})",
         [](auto& f) {
             // \li, \ri and \fi are in twips; pixelsToTwips converts back so each check is exact
             // in the RTF's own unit, and the negative first-line indent stays negative.
             return pixelsToTwips(f.leftMargin()) == 720 && pixelsToTwips(f.rightMargin()) == 360 &&
                    pixelsToTwips(f.textIndent()) == -360;
         }},
        {R"({\rtf1\sb120\sa200 x})",
         [](auto& f) {
             return pixelsToTwips(f.topMargin()) == 120 && pixelsToTwips(f.bottomMargin()) == 200;
         }},
        {R"({\rtf1\sl276\slmult1 x})",
         [](auto& f) {
             // \slmult1 makes \sl a multiple of single spacing, 240 twips: 276 / 240 = 1.15, kept
             // as 115 percent. With \slmult0 and \sl-300 the test expects a fixed 300-twip height
             // with the sign dropped.
             return f.lineHeightType() == QTextBlockFormat::ProportionalHeight &&
                    f.lineHeight() == 115;
         }},
        {R"({\rtf1\sl-300\slmult0 x})",
         [](auto& f) {
             return f.lineHeightType() == QTextBlockFormat::FixedHeight &&
                    pixelsToTwips(f.lineHeight()) == 300;
         }},
        {R"({\rtf1\tx720\tqr\tldot\tx5000\tqc\tx3000\tqdec\tx4000 x})",
         [](auto& f) {
             // Tab kind and leader words come before the \tx they apply to: \tqr\tldot belong to
             // 5000 and \tqc to 3000. The stops keep source order, 3000 after 5000, and the leader
             // list is indexed like the stops, so entry 1 is dot.
             const auto t = f.tabPositions();
             return t.size() == 4 && t[0].type == QTextOption::LeftTab &&
                    pixelsToTwips(t[0].position) == 720 && t[1].type == QTextOption::RightTab &&
                    t[2].type == QTextOption::CenterTab && t[3].type == QTextOption::DelimiterTab &&
                    f.property(prop::TabLeaders).toStringList().value(1) == "dot";
         }},
        {R"({\rtf1 a\page x})",
         [](auto& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore; }},
        {R"({\rtf1 a\par\pagebb x})",
         [](auto& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        readRtf(doc, QString::fromLatin1(c.rtf));
        EXPECT_TRUE(c.check(doc.lastBlock().blockFormat()));
    }
}

TEST(RtfReader, PageBreakEndsTheParagraphOnce)
{
    // "\par\page" and "\page" alone both give one paragraph on the new page
    EXPECT_EQ(plainOf(QStringLiteral(R"({\rtf1 a\par\page b})")), QStringLiteral("a\r\nb"));
    // \page alone still ends the paragraph, giving the same two paragraphs as \par\page, not one
    // or three.
    EXPECT_EQ(plainOf(QStringLiteral(R"({\rtf1 a\page b})")), QStringLiteral("a\r\nb"));
}

TEST(RtfReader, ListsJoinConsecutiveParagraphs)
{
    QTextDocument doc;
    // The bullet group starts a disc list that b continues; \pard ends it for c, and the
    // \pnlvlbody\pnucrm group starts a separate upper-roman list for d and e.
    readRtf(doc,
            QStringLiteral(
                R"({\rtf1{\*\pn\pnlvlblt}a\par b\par\pard c\par{\*\pn\pnlvlbody\pnucrm}d\par e})"));
    QTextBlock b = doc.begin();
    QTextList* first = b.textList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(b.next().textList(), first);
    EXPECT_EQ(b.next().next().textList(), nullptr);
    QTextList* roman = b.next().next().next().textList();
    ASSERT_NE(roman, nullptr);
    EXPECT_EQ(roman->format().style(), QTextListFormat::ListUpperRoman);
    // e is the second item of the roman list, so its label is II.
    EXPECT_EQ(roman->itemText(doc.lastBlock()), QStringLiteral("II."));
}

TEST(RtfReader, TableRowsCellsAndMerges)
{
    QTextDocument doc;
    // In row 0, \clmgf and \clmrg merge cells 0 and 1 across, and \clvmgf starts a vertical merge
    // in cell 2 that \clvmrg continues in row 1. Cell 2 of row 0 holds two paragraphs, c and c2.
    readRtf(
        doc,
        QStringLiteral(
            R"({\rtf1\trowd\trgaph108\trleft0\clmgf\cellx1000\clmrg\cellx2000\clvmgf\cellx3000)"
            R"(\pard\intbl a\cell\cell c\par c2\cell\row)"
            R"(\trowd\trgaph108\cellx1000\cellx2000\clvmrg\cellx3000\intbl d\cell e\cell\cell\row)"
            R"(\pard after})"));
    auto frames = doc.rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    auto* t = qobject_cast<QTextTable*>(frames.first());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 3);
    EXPECT_EQ(t->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(t->cellAt(0, 2).rowSpan(), 2);
    // the paragraph the document needs before the table counts nothing, as in the old control
    EXPECT_EQ(TextPositions(doc).text(), QStringLiteral("a\r\nc\r\nc2\r\nd\r\ne\r\nafter"));
    // a table first in the text needs a paragraph before it that the RTF did not have: the
    // writer leaves it out again
    EXPECT_TRUE(doc.begin().blockFormat().hasProperty(prop::Implicit));
    EXPECT_TRUE(writeRtf(doc).contains(QLatin1String("\\viewkind4\\uc1\\trowd")));
}

TEST(RtfReader, ShortRowsAndMissingCellDefinitions)
{
    // a row with fewer \cellx than cells, and a second row shorter than the first
    QTextDocument doc;
    // Row 0 defines one cell edge but holds two cells, so the table has to grow to two columns;
    // row 1 fills only one of them.
    readRtf(doc, QStringLiteral(R"({\rtf1\trowd\cellx1000\intbl a\cell b\cell\row)"
                                R"(\trowd\cellx1000\intbl c\cell\row\pard x})"));
    auto* t = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().value(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns(), 2);
    // The widened table, written out, must read back to the same text.
    const QString again = writeRtf(doc);
    QTextDocument reread;
    readRtf(reread, again);
    EXPECT_EQ(TextPositions(reread).text(), TextPositions(doc).text());
}

TEST(RtfReader, PicturesTakeTheirPrintedSize)
{
    // goal size wins; then the metafile's extent in 0.01 mm; then bitmap pixels; scaled by %
    const struct {
        const char* pict;
        int width, height;
    } cases[] = {
        {R"(\wmetafile8\picw2540\pich1270\picwgoal720\pichgoal360 0100)", 720, 360},
        {R"(\wmetafile8\picw2540\pich1270 0100)", 1440, 720},
        {R"(\dibitmap0\picw10\pich20 00)", 150, 300},
        {R"(\pngblip\picw10\pich20\picscalex50\picscaley200 00)", 75, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pict);
        QTextDocument doc;
        readRtf(doc, QStringLiteral("{\\rtf1{\\pict%1}}").arg(QLatin1String(c.pict)));
        QTextCursor cur(&doc);
        // Position 1 is just after the picture's character, so charFormat is the picture's image
        // format.
        cur.setPosition(1);
        const QTextImageFormat f = cur.charFormat().toImageFormat();
        ASSERT_TRUE(f.isValid());
        EXPECT_EQ(pixelsToTwips(f.width()), c.width);
        EXPECT_EQ(pixelsToTwips(f.height()), c.height);
        // the picture is there to draw, whatever its data
        EXPECT_FALSE(
            doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().isNull());
    }
}

TEST(RtfReader, InsertingRtfAtTheCursorJoinsTheParagraph)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("startend"));
    QTextCursor c(&doc);
    // Position 5 splits "startend": the bold text joins start's paragraph and the text after \par
    // joins end's, so the only new paragraph is the one \par makes.
    c.setPosition(5);
    insertRtf(c, QStringLiteral(R"({\rtf1 {\b bold}\par next })"));
    EXPECT_EQ(TextPositions(doc).text(), QStringLiteral("startbold\r\nnext end"));
}

TEST(RtfReader, MetafilePicturesDrawTheBitmapsTheyCarry)
{
    // the logo metafiles hold one bitmap each; a metafile of drawing records only is a box
    const struct {
        const char* file;
        QRgb centre;
    } cases[] = {
        {"logo_wmf.rtf", qRgb(255, 0, 0)},
        {"logo_object.rtf", qRgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(QStringLiteral(RIS_RICHTEXT_DATA "/") + QLatin1String(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        // fromLatin1 turns each byte of the RTF source into one character, leaving escapes for the
        // reader.
        readRtf(doc, QString::fromLatin1(f.readAll()));
        QTextCursor cur(&doc);
        cur.setPosition(1);
        const QImage img = doc.resource(QTextDocument::ImageResource,
                                        QUrl(cur.charFormat().toImageFormat().name()))
                               .value<QImage>();
        ASSERT_FALSE(img.isNull());
        // The centre pixel tells which embedded bitmap was drawn: red for logo_wmf.rtf, green for
        // logo_object.rtf.
        EXPECT_EQ(img.pixel(img.width() / 2, img.height() / 2), c.centre);
    }
    QTextDocument vector;
    // A metafile of drawing records only: the test expects a 300 x 300 twip box drawn white inside
    // with a non-white frame at the corner pixel.
    readRtf(vector, QStringLiteral(R"({\rtf1{\pict\wmetafile8\picwgoal300\pichgoal300 )"
                                   R"(010009000003160000000000050000000000030000000000}})"));
    QTextCursor cur(&vector);
    cur.setPosition(1);
    const QImage box =
        vector.resource(QTextDocument::ImageResource, QUrl(cur.charFormat().toImageFormat().name()))
            .value<QImage>();
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box.pixel(box.width() / 2, box.height() / 2), qRgb(255, 255, 255));
    EXPECT_NE(box.pixel(0, 0), qRgb(255, 255, 255)); // the frame
}

TEST(RtfReader, DefaultTabStopsEveryHalfInchUnlessTheTextSays)
{
    QTextDocument doc;
    // Without \deftab the default stop is 720 twips, half an inch; reading again into the same
    // document must replace it with the 1440 from \deftab1440.
    readRtf(doc, QStringLiteral(R"({\rtf1 a\tab b})"));
    EXPECT_EQ(pixelsToTwips(doc.defaultTextOption().tabStopDistance()), 720);
    readRtf(doc, QStringLiteral(R"({\rtf1\deftab1440 a\tab b})"));
    EXPECT_EQ(pixelsToTwips(doc.defaultTextOption().tabStopDistance()), 1440);
    QTextDocument again;
    // The non-default stop survives only if writeRtf emits it.
    readRtf(again, writeRtf(doc));
    EXPECT_EQ(pixelsToTwips(again.defaultTextOption().tabStopDistance()), 1440);
}

TEST(RtfReader, HugeTableGridsAreSplitInBoundedTime)
{
    // every row with cell edges of its own: one grid would have rows x edges cells
    QString rtf = QStringLiteral("{\\rtf1 ");
    // Each row's edges are shifted by its row number, c*100 + r with r below 100, so no two rows
    // share an edge: a single grid would need 60 rows by 1800 columns, 108000 cells.
    for (int r = 0; r < 60; ++r) {
        rtf += QStringLiteral("\\trowd");
        for (int c = 1; c <= 30; ++c)
            rtf += QStringLiteral("\\cellx%1").arg(c * 100 + r);
        rtf += QStringLiteral("\\intbl ");
        for (int c = 0; c < 30; ++c)
            rtf += QStringLiteral("x\\cell ");
        rtf += QStringLiteral("\\row ");
    }
    // and one row of far too many cells
    rtf += QStringLiteral("\\trowd\\cellx100\\intbl ") + QStringLiteral("y\\cell ").repeated(3000) +
           QStringLiteral("\\row\\pard end}");
    const auto start = std::chrono::steady_clock::now();
    QTextDocument doc;
    readRtf(doc, rtf);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    int cells = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        ASSERT_NE(t, nullptr);
        // Each table stays within 5000 cells plus 256 of slack, and more than one table must
        // result, while every x and y still reaches the text.
        EXPECT_LE(t->rows() * t->columns(), 5000 + 256);
        cells += t->rows() * t->columns();
    }
    EXPECT_GT(doc.rootFrame()->childFrames().size(), 1);
    // no text is lost
    EXPECT_EQ(TextPositions(doc).text().count(QLatin1Char('x')), 60 * 30);
    EXPECT_EQ(TextPositions(doc).text().count(QLatin1Char('y')), 3000);
}
