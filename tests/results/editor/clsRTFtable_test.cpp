/*
 * Checks clsRTFtable, which builds an RTF table from row and column counts, column widths and a
 * centring flag, both as text and by inserting it into a rich text box at its selection. A fixture
 * window holds two boxes: txtInterpretation receives tables, and txtOther reloads a stored copy to
 * prove the round trip. Inserted tables are found as QTextTable frames directly under the
 * document's root frame.
 */
#include <db/Values.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <results/editor/clsRTFtable.h>

#include <support/ui/WindowTest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace results::editor;
using namespace platform::ui;
using platform::richtext::RichTextBox;

namespace {

class TextWindow : public Form {
public:
    RichTextBox txtInterpretation{this, {0, 0, 9000, 4000}};
    RichTextBox txtOther{this, {0, 4000, 9000, 4000}};
};

class clsRTFtableTest : public platform::ui::tests::WindowTest {
protected:
    void SetUp() override
    {
        w = Forms::create<TextWindow>();
        w->Load();
    }
    RichTextBox& box() { return w->txtInterpretation; }
    // Widths are set after both counts because setColumns puts every column back to a width of
    // 1600, while setRows keeps widths and only renews the cells.
    clsRTFtable table(int rows, int columns, int width, bool centred)
    {
        clsRTFtable t;
        t.setColumns(columns);
        t.setRows(rows);
        t.setisCentered(centred);
        for (int c = 1; c <= columns; ++c)
            t.Column(c)->xWidth = width;
        return t;
    }
    QList<QTextTable*> tables()
    {
        QList<QTextTable*> found;
        // Only direct children of the root frame are searched, so a table nested inside another
        // table's cell would not be counted.
        for (QTextFrame* f : box().document()->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f))
                found << t;
        return found;
    }
    std::shared_ptr<TextWindow> w;
};

TEST_F(clsRTFtableTest, TheTableTextIsOneRowDefinitionAndItsRows)
{
    const QString row = " \\cell \\cell\\row\r\n";
    // Cell boundaries are running totals from the left offset of 36: 36 + 3500 = 3536, then 3536 +
    // 3500 = 7036; the centred table differs only by \trqc.
    EXPECT_EQ(table(2, 2, 3500, true).tableText(),
              "\\par \\trowd\\trqc\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard\\intbl" + row +
                  "\\intbl" + row + "\\pard\r\n\\par\r\n");
    EXPECT_EQ(table(2, 2, 3500, false).tableText(),
              "\\par \\trowd\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard\\intbl" + row +
                  "\\intbl" + row + "\\pard\r\n\\par\r\n");
    // With three columns of 1000 the boundaries step 1036, 2036, 3036.
    const QString three = table(1, 3, 1000, true).tableText();
    EXPECT_TRUE(three.contains("\\cellx1036\\cellx2036\\cellx3036\\pard")) << three.toStdString();
    // Widths go in as they are, even where boundaries then fall back.
    clsRTFtable odd = table(1, 2, 500, false);
    // A width of -200 is written as given, so the second boundary is 536 - 200 = 336, left of the
    // first.
    odd.Column(2)->xWidth = -200;
    EXPECT_TRUE(odd.tableText().contains("\\cellx536\\cellx336\\pard"));
}

TEST_F(clsRTFtableTest, CountsRenewTheirObjectsAndCellsWhileWidthsSurviveANewRowCount)
{
    clsRTFtable t = table(2, 2, 3500, false);
    t.Cell(1, 1)->Contents = "kept?";
    // A new row count renews the cells, emptying "kept?", yet column 2 keeps its width of 3500.
    t.setRows(3);
    EXPECT_EQ(t.Column(2)->xWidth, 3500);
    EXPECT_FALSE(t.Cell(1, 1)->Contents.isValid());
    t.Cell(3, 2)->Contents = "x";
    // Setting the same column count of 2 still renews the columns, so widths fall back to 1600 and
    // the cell filled after setRows is emptied too.
    t.setColumns(2);
    EXPECT_EQ(t.Column(1)->xWidth, 1600);
    EXPECT_FALSE(t.Cell(3, 2)->Contents.isValid());

    // With 3 rows and 2 columns, row 0, row 4, column 3 and column index 0 lie outside the 1-based
    // ranges, and each must raise SubscriptOutOfRange.
    const std::function<void()> outside[] = {[&] { t.Cell(0, 1); }, [&] { t.Cell(4, 1); },
                                             [&] { t.Column(3); }, [&] { t.Row(0); },
                                             [&] { t.setColumn(0, {}); }};
    for (const auto& call : outside) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), platform::errnum::SubscriptOutOfRange);
        }
    }
}

TEST_F(clsRTFtableTest, CellContentsAreWrittenAsTextNotAsRtf)
{
    clsRTFtable t = table(1, 2, 2000, false);
    // Backslash and braces are RTF control characters here; they must appear in the cell as
    // literal text.
    t.Cell(1, 1)->Contents = "a\\b {c}";
    t.Cell(1, 2)->Contents = QString::fromUtf8("37\u00B0 C \u2264");
    box().setText("x");
    t.InsertTable(box());
    ASSERT_EQ(tables().size(), 1);
    EXPECT_EQ(tables()[0]->cellAt(0, 0).firstCursorPosition().block().text(), "a\\b {c}");
    EXPECT_EQ(tables()[0]->cellAt(0, 1).firstCursorPosition().block().text(),
              QString::fromUtf8("37\u00B0 C \u2264"));
}

TEST_F(clsRTFtableTest, InsertingPutsTheTableAtTheCaretInPlaceOfTheSelection)
{
    box().setText("FINDINGS: none REMOVE here");
    // Position 15 is the start of "REMOVE", and length 7 takes "REMOVE " with its trailing space,
    // which the table replaces.
    box().setSelStart(15);
    box().setSelLength(7);
    table(2, 3, 1500, true).InsertTable(box());
    ASSERT_EQ(tables().size(), 1);
    EXPECT_EQ(tables()[0]->rows(), 2);
    EXPECT_EQ(tables()[0]->columns(), 3);
    const QString text = box().Text();
    EXPECT_TRUE(text.startsWith("FINDINGS: none ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("here")) << text.toStdString();
    EXPECT_FALSE(text.contains("REMOVE"));
}

TEST_F(clsRTFtableTest, EuroSignsAlreadyInTheTextStayEuroSigns)
{
    const QString euro = QString(QChar(0x20AC));
    box().setText("fee " + euro + "12 | " + euro + "30 later");
    // The caret goes just past the '|', between the two euro signs, so the insertion must leave
    // both the one before and the one after intact.
    box().setSelStart(int(box().Text().indexOf('|')) + 1);
    table(1, 1, 2000, false).InsertTable(box());
    EXPECT_EQ(tables().size(), 1);
    EXPECT_EQ(box().Text().count(euro), 2);
    EXPECT_TRUE(box().Text().startsWith("fee " + euro + "12 |"));
    EXPECT_TRUE(box().Text().endsWith(euro + "30 later"));
}

TEST_F(clsRTFtableTest, ACountOfZeroLeavesTheBoxUntouched)
{
    box().setText("unchanged");
    box().setSelStart(3);
    box().setSelLength(2);
    const QString before = box().TextRTF();
    // Each pair has one zero count; InsertTable must then change neither the box's RTF nor its
    // two-character selection.
    for (const auto& [rows, columns] : {std::pair{0, 2}, std::pair{2, 0}}) {
        clsRTFtable t;
        t.setColumns(columns);
        t.setRows(rows);
        t.InsertTable(box());
        EXPECT_EQ(box().TextRTF(), before);
        EXPECT_EQ(box().SelLength(), 2);
    }
}

TEST_F(clsRTFtableTest, AnInsertedTableComesBackByteForByteFromItsStoredForm)
{
    // The starting RTF holds a backtick and a hexadecimal character escape, both of which must
    // come through storage.
    box().setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Patient`s temp 37\\'b0 "
                     "C.\\par \\b IMPRESSION\\b0 : normal\\par}");
    box().setSelStart(int(box().Text().indexOf("IMPRESSION")));
    table(2, 2, 3500, true).InsertTable(box());
    const QString stored = db::toStored(box().TextRTF());
    // The stored form must hold no apostrophe at all, and storing, reloading into the other box
    // and storing again must give the same string.
    EXPECT_FALSE(stored.contains('\''));
    w->txtOther.setTextRTF(db::fromStored(stored));
    EXPECT_EQ(db::toStored(w->txtOther.TextRTF()), stored);
    EXPECT_TRUE(w->txtOther.Text().contains(QString::fromUtf8("37\u00B0 C")));
}

TEST(ReplaceEuroEscape, CountsOnlyRealEscapes)
{
    // Index 1 picks the second \'80 escape, so only the one before "c" becomes T.
    EXPECT_EQ(replaceEuroEscape("a\\'80b\\'80c", 1, "T"), "a\\'80bTc");
    // Here the first \'80 follows an escaped backslash, so it is plain text and index 0 picks the
    // later real escape.
    EXPECT_EQ(replaceEuroEscape("a\\\\'80b\\'80c", 0, "T"), "a\\\\'80bTc");
    // With no escape present the input comes back unchanged.
    EXPECT_EQ(replaceEuroEscape("none", 0, "T"), "none");
}

} // namespace
