/*
 * Tests RichTextBox on a form: positions and selection, selection format properties read and
 * written, RTF round trips, Find, Span and UpTo, line numbers, files, events and key handling, the
 * Locked state, table guide lines, marks, pictures, paste, and how paragraph and list formats
 * carry across Enter and Backspace. The fixture shows the form and sets the box's font, and
 * TearDown resets every form so the next test gets a fresh one. Positions count a paragraph break
 * as two characters, so the box's Text holds "\r\n" between paragraphs. Most checks change the
 * text through the box's setters, then read back through its getters or through RTF parsed with
 * readRtf.
 */
#include <platform/richtext/RichTextBox.h>
#include <platform/richtext/RtfFormat.h>
#include <platform/richtext/RtfReader.h>
#include <platform/richtext/TextPositions.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ui = platform::ui;
using namespace platform::richtext;

namespace {

class frmEditor : public ui::Form {
public:
    frmEditor()
    {
        setCaption("Editor");
        Move(0, 0, 9000, 6000);
        // Events are logged by name in the order they fire, so tests can see whether one fired at
        // all.
        txtInterpretation.Change = [this] { log << "Change"; };
        txtInterpretation.SelChange = [this] { log << "SelChange"; };
        // KeyPress takes the key by reference: writing 'X' back replaces a typed 'x' before it
        // reaches the text.
        txtInterpretation.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii == 'x')
                KeyAscii = 'X';
        };
    }
    RichTextBox txtInterpretation{this, {120, 120, 8000, 5000}};
    QStringList log;
};

class RichTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form comes from ui::form and is not owned by the fixture; ui::Forms::reset in
        // TearDown drops it.
        w = &ui::form<frmEditor>();
        w->Show();
        box().setFont(ui::Font{QStringLiteral("Tahoma"), 12});
    }
    void TearDown() override { ui::Forms::reset(); }
    RichTextBox& box() { return w->txtInterpretation; }
    void select(int start, int length)
    {
        // Start is set first because the length is measured from SelStart.
        box().setSelStart(start);
        box().setSelLength(length);
    }

    ui::tests::ScriptedHost host;
    frmEditor* w = nullptr;
};

const QString kMixed = QStringLiteral(
    R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl ;\red255\green0\blue0;})"
    R"(\pard\f0\fs20 plain {\b\i\ul\strike bold} {\f1\fs28\cf1 big}\par)"
    R"(\pard\qc\li720\fi-360\ri240\tx1440\tx2880 centred{\up6 up}\par)"
    R"(\pard{\*\pn\pnlvlblt}bullet})");

} // namespace

TEST_F(RichTextBoxTest, PositionsCountParagraphBreaksAsTwo)
{
    box().setText(QStringLiteral("ab\r\ncd\r\nef"));
    EXPECT_EQ(box().Text(), QStringLiteral("ab\r\ncd\r\nef"));
    // Start 4 skips "ab\r\n", and length 4 takes "cd" plus its break.
    select(4, 4);
    EXPECT_EQ(box().SelText(), QStringLiteral("cd\r\n"));
    EXPECT_EQ(box().SelStart(), 4);
    EXPECT_EQ(box().SelLength(), 4);
    box().setSelText(QStringLiteral("X"));
    // The removed break joins the paragraphs: "ab\r\nXef" is 7 positions long, so 999 clamps to 7
    // and any length at the end clamps to 0.
    EXPECT_EQ(box().Text(), QStringLiteral("ab\r\nXef"));
    // SelStart past the end goes to the end; SelLength cannot reach past it
    box().setSelStart(999);
    EXPECT_EQ(box().SelStart(), 7);
    box().setSelLength(5);
    EXPECT_EQ(box().SelLength(), 0);
}

TEST_F(RichTextBoxTest, SelectionPropertiesAreNullWhenMixed)
{
    box().setTextRTF(kMixed);
    const struct {
        const char* what;
        int start, length;
        bool boldIsNull;
        std::optional<bool> bold;
    } cases[] = {
        {"plain part", 0, 5, false, false},
        {"bold part", 6, 4, false, true},
        {"plain and bold", 0, 10, true, std::nullopt},
        {"caret in bold", 8, 0, false, true},
    };
    // A caret reports the character before it: position 8 follows the 'o' of "bold". A range over
    // differing runs gives nullopt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.start, c.length);
        EXPECT_EQ(box().SelBold(), c.bold);
        EXPECT_EQ(box().SelItalic(), c.bold);
        EXPECT_EQ(box().SelUnderline(), c.bold);
        EXPECT_EQ(box().SelStrikeThru(), c.bold);
    }
    // 0 to 13 spans runs that differ in font, size and colour.
    select(0, 14); // "plain bold big"
    EXPECT_EQ(box().SelFontName(), std::nullopt);
    EXPECT_EQ(box().SelFontSize(), std::nullopt);
    EXPECT_EQ(box().SelColor(), std::nullopt);
    select(11, 3);
    EXPECT_EQ(box().SelFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(box().SelFontSize(), 14.0);
    EXPECT_EQ(box().SelColor(), ui::vbRed);

    // paragraphs: the first two differ in every paragraph property
    select(0, 20);
    EXPECT_EQ(box().SelAlignment(), std::nullopt);
    EXPECT_EQ(box().SelIndent(), std::nullopt);
    EXPECT_EQ(box().SelTabCount(), std::nullopt);
    select(17, 3);
    EXPECT_EQ(box().SelAlignment(), rtfCenter);
    EXPECT_EQ(box().SelIndent(), 360);
    // \fi-360 reads as a hanging indent of 360, with the 720 indent reduced to 360.
    EXPECT_EQ(box().SelHangingIndent(), 360);
    EXPECT_EQ(box().SelRightIndent(), 240);
    EXPECT_EQ(box().SelTabCount(), 2);
    EXPECT_EQ(box().SelTabs(1), 2880);
    EXPECT_EQ(box().SelBullet(), false);
    box().setSelStart(24); // the caret takes the format of the character before it
    EXPECT_EQ(box().SelCharOffset(), 60);
    // the bullet paragraph and the one before: mixed
    select(20, 12);
    EXPECT_EQ(box().SelBullet(), std::nullopt);
    box().setSelStart(box().Text().size());
    EXPECT_EQ(box().SelBullet(), true);
}

TEST_F(RichTextBoxTest, SettingSelectionPropertiesFormatsTheSelectionAndKeepsItInRtf)
{
    box().setText(QStringLiteral("one two three"));
    select(4, 3);
    box().setSelBold(true);
    box().setSelItalic(true);
    box().setSelUnderline(true);
    box().setSelStrikeThru(true);
    box().setSelFontName(QStringLiteral("Courier New"));
    box().setSelFontSize(16);
    box().setSelColor(ui::RGB(0, 0, 255));
    box().setSelCharOffset(-40);
    box().setSelAlignment(rtfRight);
    box().setSelIndent(720);
    box().setSelHangingIndent(360);
    box().setSelRightIndent(100);
    box().setSelTabCount(2);
    box().setSelTabs(0, 1000);

    // through RTF and back into a new box
    const QString rtf = box().TextRTF();
    box().setTextRTF(rtf);
    select(4, 3);
    EXPECT_EQ(box().SelBold(), true);
    EXPECT_EQ(box().SelItalic(), true);
    EXPECT_EQ(box().SelUnderline(), true);
    EXPECT_EQ(box().SelStrikeThru(), true);
    EXPECT_EQ(box().SelFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(box().SelFontSize(), 16.0);
    EXPECT_EQ(box().SelColor(), ui::RGB(0, 0, 255));
    EXPECT_EQ(box().SelCharOffset(), -40);
    EXPECT_EQ(box().SelAlignment(), rtfRight);
    EXPECT_EQ(box().SelIndent(), 720);
    EXPECT_EQ(box().SelHangingIndent(), 360);
    EXPECT_EQ(box().SelRightIndent(), 100);
    EXPECT_EQ(box().SelTabCount(), 2);
    EXPECT_EQ(box().SelTabs(0), 1000);
    select(0, 3);
    EXPECT_EQ(box().SelBold(), false);
    // Only two tabs exist, so index 5 is out of range and throws.
    EXPECT_THROW(box().SelTabs(5), platform::Error);

    // the bullet goes on and off
    box().setSelBullet(true);
    EXPECT_EQ(box().SelBullet(), true);
    // The bullet must survive a write and read of the RTF as well.
    box().setTextRTF(box().TextRTF());
    EXPECT_EQ(box().SelBullet(), true);
    box().setSelBullet(false);
    EXPECT_EQ(box().SelBullet(), false);
}

TEST_F(RichTextBoxTest, FindWithItsOptions)
{
    // Positions: "Liver" 0, break 13-14, "liver" 19, "normal" 28 ending at 34, and "liver" again
    // at 38 inside "delivery".
    box().setText(QStringLiteral("Liver normal.\r\nThe liver is normal; delivery"));
    const struct {
        const char* text;
        // Matching ignores case unless rtfMatchCase is given, so "liver" from 0 finds "Liver".
        // rtfWholeWord rejects the match inside "delivery". A match must end by the end position:
        // "normal" at 28 ends at 34, past 30 but within 35.
        int start, end, options, found;
    } cases[] = {
        {"liver", 0, -1, 0, 0},
        {"liver", 0, -1, rtfMatchCase, 19},
        {"liver", 1, -1, 0, 19},
        {"liver", 20, -1, 0, 38},
        {"liver", 20, -1, rtfWholeWord, -1},
        {"normal", 0, -1, rtfWholeWord | rtfMatchCase, 6},
        {"normal", 10, 30, 0, -1},
        {"normal", 10, 35, 0, 28},
        {"absent", 0, -1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(box().Find(QString::fromLatin1(c.text), c.start, c.end, c.options), c.found);
    }
    box().setSelStart(0);
    // Without rtfNoHighlight, a match also becomes the selection; with it, the caret stays where
    // it was.
    EXPECT_EQ(box().Find(QStringLiteral("normal"), 10), 28);
    EXPECT_EQ(box().SelStart(), 28);
    EXPECT_EQ(box().SelText(), QStringLiteral("normal"));
    box().setSelStart(0);
    EXPECT_EQ(box().Find(QStringLiteral("normal"), 10, -1, rtfNoHighlight), 28);
    EXPECT_EQ(box().SelStart(), 0);
}

TEST_F(RichTextBoxTest, SpanAndUpTo)
{
    box().setText(QStringLiteral("word1 word2, end"));
    box().setSelStart(6);
    // Here the span runs over characters not in the set, from 6 up to the comma at 11.
    box().Span(QStringLiteral(" ,."), true, true); // to the end of the word
    EXPECT_EQ(box().SelText(), QStringLiteral("word2"));
    box().setSelStart(11);
    // Going back from 11 over letters and digits stops after the space at 5, so the selection is 6
    // to 10.
    box().Span(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"), false);
    EXPECT_EQ(box().SelText(), QStringLiteral("word2"));
    box().setSelStart(0);
    // UpTo moves the caret to the first character of the set, here the comma at 11; with false it
    // searches back, landing at 6 after the space.
    box().UpTo(QStringLiteral(","));
    EXPECT_EQ(box().SelStart(), 11);
    box().UpTo(QStringLiteral(" "), false);
    EXPECT_EQ(box().SelStart(), 6);
    box().setSelStart(0);
    // With the third argument true the set is negated: the caret stops at 1, the first character
    // that is not 'w'.
    box().UpTo(QStringLiteral("w"), true, true);
    EXPECT_EQ(box().SelStart(), 1);
}

TEST_F(RichTextBoxTest, LineOfACharacterCountsWrappedLines)
{
    // A narrow box makes the 200-character paragraph wrap onto several lines.
    box().setWidth(2000);
    QString longLine;
    for (int i = 0; i < 40; ++i)
        longLine += QStringLiteral("word ");
    box().setText(QStringLiteral("first\r\n") + longLine + QStringLiteral("\r\nlast"));
    EXPECT_EQ(box().GetLineFromChar(0), 0);
    EXPECT_EQ(box().GetLineFromChar(7), 1);
    const int lastLine = box().GetLineFromChar(box().Text().size() - 1);
    EXPECT_GT(lastLine, 3); // the long paragraph wrapped
    // Size-1-5 is the '\r' before "last", which still belongs to the long paragraph's final
    // wrapped line, one above "last".
    EXPECT_EQ(box().GetLineFromChar(box().Text().size() - 1 - 5), lastLine - 1);
}

TEST_F(RichTextBoxTest, FilesAsRtfAndAsText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    box().setTextRTF(kMixed);
    const QString rtfPath = dir.filePath(QStringLiteral("result.rtf"));
    const QString txtPath = dir.filePath(QStringLiteral("result.txt"));
    // A text saved over a file others could read is the user's alone afterwards, as is a new one.
    QFile earlier(txtPath);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    // The earlier file is readable by group and others; after SaveFile both files must be 0600.
    ASSERT_TRUE(earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ReadOther));
    box().SaveFile(rtfPath);
    // rtfText saves the plain text; it is read back as Latin-1 and must equal Text.
    box().SaveFile(txtPath, rtfText);
    const QString text = box().Text();
    for (const QString& saved : {rtfPath, txtPath}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(saved).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << saved.toStdString();
    }

    QFile txt(txtPath);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(txt.readAll()), text);

    box().setText(QString());
    box().LoadFile(rtfPath);
    EXPECT_EQ(box().Text(), text);
    select(6, 4);
    EXPECT_EQ(box().SelBold(), true);
    // Loading the RTF brings the bold of "bold" (6 to 9) back; loading the plain text file as text
    // does not.
    box().LoadFile(txtPath, rtfText);
    EXPECT_EQ(box().Text(), text);
    select(6, 4);
    EXPECT_EQ(box().SelBold(), false);

    try {
        box().LoadFile(dir.filePath(QStringLiteral("missing.rtf")));
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        // A missing file maps to the FileNotFound error number, and saving into a missing folder
        // throws too.
        EXPECT_EQ(e.Number(), platform::errnum::FileNotFound);
    }
    EXPECT_THROW(box().SaveFile(dir.filePath(QStringLiteral("no/such/folder.rtf"))),
                 platform::Error);
}

TEST_F(RichTextBoxTest, EventsAndTyping)
{
    box().setText(QStringLiteral("ab"));
    EXPECT_TRUE(w->log.contains(QStringLiteral("Change")));
    w->log.clear();
    box().setSelStart(1);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("SelChange")});
    w->log.clear();
    box().setSelStart(1); // no move, no event
    EXPECT_TRUE(w->log.isEmpty());

    // Typing at 1 inserts between 'a' and 'b'.
    ui::tests::type(box(), QStringLiteral("xy"));
    EXPECT_EQ(box().Text(), QStringLiteral("aXyb")); // KeyPress changed the key
    EXPECT_TRUE(w->log.contains(QStringLiteral("Change")));

    // Once locked, typing leaves the text unchanged.
    box().setLocked(true);
    ui::tests::type(box(), QStringLiteral("zz"));
    EXPECT_EQ(box().Text(), QStringLiteral("aXyb"));
}

TEST_F(RichTextBoxTest, ALockedBoxRefusesEveryChangeWhateverMakesIt)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const struct {
        const char* change;
        std::function<void(RichTextBox&)> make;
    } cases[] = {
        {"SelText", [](RichTextBox& b) { b.setSelText(QStringLiteral("!")); }},
        {"SelRTF", [](RichTextBox& b) { b.setSelRTF(QStringLiteral(R"({\rtf1 {\b new}})")); }},
        {"SelBold", [](RichTextBox& b) { b.setSelBold(true); }},
        {"SelColor", [](RichTextBox& b) { b.setSelColor(255); }},
        {"SelFontSize", [](RichTextBox& b) { b.setSelFontSize(20); }},
        {"SelAlignment", [](RichTextBox& b) { b.setSelAlignment(rtfCenter); }},
        {"SelIndent", [](RichTextBox& b) { b.setSelIndent(720); }},
        {"SelBullet", [](RichTextBox& b) { b.setSelBullet(true); }},
        {"picture", [&](RichTextBox& b) { b.insertPicture(picture); }},
        {"paste",
         [](RichTextBox& b) {
             QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
             b.Paste();
         }},
        {"typing", [](RichTextBox& b) { ui::tests::type(b, QStringLiteral("typed")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts unlocked from kMixed, so one case's change cannot leak into the next.
        box().setLocked(false);
        box().setTextRTF(kMixed);
        box().setLocked(true);
        const QString before = box().TextRTF();
        select(0, 12);
        c.make(box());
        EXPECT_EQ(box().TextRTF(), before);
        // unlocked, the same change goes through
        box().setLocked(false);
        select(0, 12);
        // Doing the same change unlocked must alter the RTF, so a change that does nothing cannot
        // pass the locked check by default.
        c.make(box());
        EXPECT_NE(box().TextRTF(), before);
    }
    // A whole new document still replaces what a locked box shows.
    box().setLocked(true);
    box().setTextRTF(QStringLiteral(R"({\rtf1 shown})"));
    EXPECT_EQ(box().Text(), QStringLiteral("shown"));
}

TEST_F(RichTextBoxTest, ATableWithoutBordersShowsItsCellsOnTheScreenOnly)
{
    // Two rows of two cells, as the table command stores them: no borders.
    const QString table =
        QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 before\par)"
                       R"(\trowd\trgaph108\trleft0\cellx2880\cellx5760\intbl a\cell b\cell\row)"
                       R"(\trowd\trgaph108\trleft0\cellx2880\cellx5760\intbl c\cell d\cell\row)"
                       R"(\pard after\par})");
    // Horizontal light-grey lines at least 60 pixels long: text never makes such a run.
    const auto guidePixels = [](const QImage& img) {
        int lines = 0;
        for (int y = 0; y < img.height(); ++y) {
            int run = 0;
            for (int x = 0; x < img.width(); ++x) {
                run = (img.pixel(x, y) & 0xFFFFFF) == 0xC8C8C8 ? run + 1 : 0;
                if (run == 60)
                    ++lines;
            }
        }
        return lines;
    };
    box().setTextRTF(QStringLiteral(R"({\rtf1 before\par after\par})"));
    // Plain paragraphs draw no guide lines, so any lines found later come from the table.
    EXPECT_EQ(guidePixels(box().widget()->grab().toImage()), 0);
    box().setTextRTF(table);
    const QImage shown = box().widget()->grab().toImage();
    // the top, middle and bottom lines of both columns
    EXPECT_GE(guidePixels(shown), 3);
    const QString rtf = box().TextRTF();
    // The guide lines are screen-only: no border control words are written to RTF.
    EXPECT_FALSE(rtf.contains(QLatin1String("\\brdr"))) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QLatin1String("\\clbrdr"))) << rtf.toStdString();
    // the printed range has no lines either
    QImage page(1200, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        // 96/1440 scales twips to pixels at 96 per inch before FormatRange draws into the page.
        p.scale(96.0 / 1440, 96.0 / 1440);
        box().FormatRange(&p, QRect(0, 0, 17000, 11000), 0, int(box().Text().size()));
        // FormatRange is paired with FormatRangeDone once printing ends.
        box().FormatRangeDone();
    }
    EXPECT_EQ(guidePixels(page), 0);
}

// A mark is drawn on the screen once the window takes its events, in its colour over its range
// only, and leaves the document's own colours as they are; marking several ranges in a row
// draws the last.
TEST_F(RichTextBoxTest, AMarkIsDrawnInItsColourWhenTheWindowTakesItsEvents)
{
    box().setText("mmmmmmmm mmmmmmmm mmmmmmmm");
    const auto bluePixels = [this] {
        // The mark is drawn only after pending events run, so events are processed before each
        // grab.
        QCoreApplication::processEvents();
        const QImage image = box().widget()->grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                    ++blue;
            }
        return blue;
    };
    EXPECT_EQ(bluePixels(), 0);
    // Each call replaces the mark, so only the third range, 18 for 8, remains.
    for (int start : {0, 9, 18})
        box().setMark(start, 8, ui::RGB(0, 0, 255));
    EXPECT_EQ(box().MarkStart(), 18);
    EXPECT_EQ(box().MarkLength(), 8);
    const int one = bluePixels();
    EXPECT_GT(one, 0);
    box().setMark(0, 26, ui::RGB(0, 0, 255));
    // 0 for 26 covers all three words and the spaces, more than twice the pixels of one word.
    EXPECT_GT(bluePixels(), 2 * one);
    box().clearMark();
    EXPECT_EQ(box().MarkStart(), -1);
    EXPECT_EQ(bluePixels(), 0);
    // The mark colour never enters the document, so the RTF colour table gains no blue entry.
    EXPECT_FALSE(box().TextRTF().contains("\\blue255"));
}

TEST_F(RichTextBoxTest, InsertedPictureIsWrittenAndReadBack)
{
    box().setText(QStringLiteral("logo: "));
    box().setSelStart(6);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    box().insertPicture(picture);
    const QString rtf = box().TextRTF();
    EXPECT_TRUE(
        rtf.contains(QLatin1String("{\\pict\\pngblip\\picw40\\pich20\\picwgoal600\\pichgoal300 ")));
    box().setTextRTF(rtf);
    // Six characters of text plus one for the picture.
    EXPECT_EQ(box().Text().size(), 7); // the picture counts one character
}

TEST_F(RichTextBoxTest, DesignContentComesBackAtTheNextLoad)
{
    // what the box held when the window was built is what it holds after Unload and a new load
    box().setTextRTF(QStringLiteral(R"({\rtf1 changed})"));
    // The box was empty when the form was built, so Unload brings back empty text, not "changed".
    w->Unload();
    EXPECT_EQ(box().Text(), QString());
}

TEST_F(RichTextBoxTest, SelRtfReadsAndReplacesTheSelection)
{
    box().setTextRTF(kMixed);
    select(6, 4);
    const QString part = box().SelRTF();
    // SelRTF gives a whole RTF document holding only the selected part.
    EXPECT_TRUE(part.startsWith(QLatin1String("{\\rtf1")));
    QTextDocument doc;
    readRtf(doc, part);
    EXPECT_EQ(TextPositions(doc).text(), QStringLiteral("bold"));

    select(0, 5);
    // The five characters of "plain" are replaced by "new", which keeps its italic.
    box().setSelRTF(QStringLiteral(R"({\rtf1 {\i new}})"));
    EXPECT_TRUE(box().Text().startsWith(QLatin1String("new bold big\r\n")));
    select(0, 3);
    EXPECT_EQ(box().SelItalic(), true);
}

TEST_F(RichTextBoxTest, PasteTakesAClipboardPictureOrText)
{
    box().setText(QStringLiteral("ab"));
    box().setSelStart(1);
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // An image on the clipboard is pasted as a picture taking one position; the caret then stands
    // after it, at 2.
    QGuiApplication::clipboard()->setImage(picture);
    box().Paste();
    EXPECT_EQ(box().Text().size(), 3);
    EXPECT_TRUE(box().TextRTF().contains(QLatin1String("\\pict\\pngblip\\picw16\\pich8")));
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    // Text on the clipboard is pasted as text after the picture: a, picture, "xyz", b is 6
    // positions.
    box().Paste();
    EXPECT_EQ(box().Text().size(), 6);
    EXPECT_TRUE(box().Text().endsWith(QLatin1String("xyzb")));
}

TEST_F(RichTextBoxTest, AParagraphThatLeavesAListTakesBackItsIndentOnScreenAndInTheStoredText)
{
    // Each way a paragraph leaves a bulleted list, from a list made with the bullet command
    // (which remembers the indent before it) and from one read from stored text (the indent of
    // the paragraph before the list). The paragraph "after" stands at `indent` twips, its first
    // line too, with no bullet, and the text written has no list indent for it.
    const QString head = QStringLiteral(R"({\rtf1\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 )");
    // Of three lines, "item" and "after" bulleted; the caret at the start of "after".
    const auto middleItem = [](frmEditor& w) {
        // "item" starts at 8 and "after" at 14; selecting 8 for 8 reaches into "after", so both
        // get bullets.
        w.txtInterpretation.setText("before\r\nitem\r\nafter");
        w.txtInterpretation.setSelStart(8);
        w.txtInterpretation.setSelLength(8);
        w.txtInterpretation.setSelBullet(true);
        w.txtInterpretation.setSelStart(14);
        w.txtInterpretation.setSelLength(0);
    };
    const struct {
        const char* name;
        std::function<void(frmEditor&)> make; // leaves the caret at the paragraph to end
        std::function<void(frmEditor&)> end;
        int indent;
    } cases[] = {
        {"the bullet command off", middleItem,
         [](frmEditor& w) { w.txtInterpretation.setSelBullet(false); }, 0},
        {"Enter on an empty last item",
         [](frmEditor& w) {
             w.txtInterpretation.setText("before\r\nitem");
             w.txtInterpretation.setSelStart(8);
             w.txtInterpretation.setSelBullet(true);
             w.txtInterpretation.setSelStart(12);
             ui::tests::pressKey(w.txtInterpretation, ui::vbKeyReturn);
         },
         [](frmEditor& w) {
             ui::tests::pressKey(w.txtInterpretation, ui::vbKeyReturn);
             ui::tests::type(w.txtInterpretation, "after");
         },
         0},
        {"Backspace at the start of an item", middleItem,
         [](frmEditor& w) { ui::tests::pressKey(w.txtInterpretation, ui::vbKeyBack); }, 0},
        {"an indented paragraph bulleted and back",
         [](frmEditor& w) {
             w.txtInterpretation.setText("before\r\nafter");
             w.txtInterpretation.setSelStart(8);
             w.txtInterpretation.setSelIndent(720);
             w.txtInterpretation.setSelBullet(true);
         },
         [](frmEditor& w) { w.txtInterpretation.setSelBullet(false); }, 720},
        {"Enter on an empty item of a stored list",
         [&head](frmEditor& w) {
             w.txtInterpretation.setTextRTF(
                 head +
                 QStringLiteral(R"(before\par\pard{\*\pn\pnlvlblt}\li360\fi-360 item\par})"));
             // The caret goes to the end of "item", so Enter makes a new, empty item.
             w.txtInterpretation.setSelStart(int(w.txtInterpretation.Text().size()));
         },
         [](frmEditor& w) {
             ui::tests::pressKey(w.txtInterpretation, ui::vbKeyReturn);
             ui::tests::type(w.txtInterpretation, "after");
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(*w);
        // Each case must first have a bulleted paragraph, or the checks that follow would pass
        // without testing anything.
        ASSERT_EQ(box().SelBullet(), true);
        c.end(*w);
        // Whatever path led here, "after" is found by text and the caret put at its start.
        const int after = int(box().Text().indexOf(QLatin1String("after")));
        ASSERT_GE(after, 0);
        box().setSelStart(after);
        EXPECT_EQ(box().SelBullet(), false);
        EXPECT_EQ(box().SelIndent(), c.indent);
        EXPECT_EQ(box().SelHangingIndent(), 0);
        // As stored: read back, the paragraph has the same indents and no list.
        QTextDocument stored;
        readRtf(stored, box().TextRTF());
        const QTextCursor found = stored.find(QStringLiteral("after"));
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found.block().textList(), nullptr);
        // Indents are read back in pixels and converted to twips for the comparison.
        EXPECT_EQ(pixelsToTwips(found.blockFormat().leftMargin()), c.indent);
        EXPECT_EQ(pixelsToTwips(found.blockFormat().textIndent()), 0);
    }
}

TEST_F(RichTextBoxTest, EnterStartsAParagraphInTheFormatItWasSplitFrom)
{
    // The box's own font is Tahoma 12; the texts are in Arial 10 and Courier New 16. What is
    // typed after Enter keeps the format of the paragraph it was split from, in the text as
    // the box writes it.
    const QString head = QStringLiteral(R"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}})");
    const struct {
        const char* name;
        const char* body; // "" starts from the plain text "start" with Arial 10 pasted after it
        int caret;        // -1: the end of the text
        const char* text; // the whole text afterwards
        const char* family;
        double size;
        bool bold;
        bool centred;
    } cases[] = {
        {"below a template that ends with an empty paragraph",
         R"(\f0\fs20 FINDINGS:\par Normal chest.\par)", -1,
         "FINDINGS:\r\nNormal chest.\r\n\r\ntyped", "Arial", 10, false, false},
        {"at the end of a paragraph", R"(\f0\fs20 plain {\f1\fs32\b bold})", -1,
         "plain bold\r\ntyped", "Courier New", 16, true, false},
        {"on an empty centred paragraph between two",
         R"(\f0\fs20 first\par\pard\qc\f1\fs32\par\pard\f0\fs20 last)", 7,
         "first\r\n\r\ntyped\r\nlast", "Courier New", 16, false, true},
        {"below rich text pasted after the text", "", -1, "startpasted\r\n\r\ntyped", "Arial", 10,
         false, false},
        {"on the empty last item of a list, which leaves the list",
         R"(\pard{\*\pn\pnlvlblt}\f1\fs32 item\par)", -1, "item\r\ntyped", "Courier New", 16, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty body takes the paste path: "start" as plain text, then RTF pasted at its end.
        if (*c.body) {
            box().setTextRTF(head + QString::fromLatin1(c.body) + QLatin1Char('}'));
        } else {
            box().setText(QStringLiteral("start"));
            box().setSelStart(5);
            box().setSelRTF(head + QStringLiteral(R"(\f0\fs20 pasted\par})"));
        }
        // Position 7 in the centred case is the empty paragraph after "first" and its break.
        box().setSelStart(c.caret < 0 ? int(box().Text().size()) : c.caret);
        ui::tests::pressKey(box(), ui::vbKeyReturn);
        ui::tests::type(box(), QStringLiteral("typed"));
        EXPECT_EQ(box().Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(box().SelBullet(), false);

        QTextDocument stored;
        readRtf(stored, box().TextRTF());
        const QTextCursor typed = stored.find(QStringLiteral("typed"));
        ASSERT_FALSE(typed.isNull());
        const QTextCharFormat f = typed.charFormat();
        // The whole family list must be the one expected family, not just contain it.
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QString::fromLatin1(c.family)});
        EXPECT_EQ(f.fontPointSize(), c.size);
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold);
        // Alignment is checked in the stored text, so a centred paragraph's split must stay
        // centred once written.
        EXPECT_EQ(bool(typed.blockFormat().alignment() & Qt::AlignHCenter), c.centred);
    }
}
