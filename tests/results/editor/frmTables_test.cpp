/*
 * Drives the frmTables dialog, which asks for row and column counts, a column width and centring,
 * and exposes the choice through TableRows, TableColumns, TableColumnWidths, TableCentered and
 * TableCancelled after it closes. Each test registers a script with the host before showing the
 * dialog modally, so the script works the controls while the dialog is up and the results are read
 * afterwards. The last test runs insertTableAtCaret, which shows the same dialog and inserts the
 * chosen table into a rich text box.
 */
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Form.h>
#include <results/editor/InsertTableCommand.h>
#include <results/editor/clsRTFtable.h>
#include <results/editor/frmTables.h>

#include <support/ui/WindowTest.h>

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace results::editor;
using namespace platform::ui;
using namespace platform::ui::tests;
using platform::richtext::RichTextBox;

namespace {

class frmTablesTest : public WindowTest {
protected:
    frmTables& dialog() { return form<frmTables>(); }
    // Shows the dialog modally and lets `script` work it.
    void run(std::function<void(frmTables&)> script)
    {
        // The expectation is registered before Show so that it is already waiting when the modal
        // dialog opens.
        host.expectModal<frmTables>(std::move(script));
        dialog().Show(vbModal);
    }
    // Clearing and then typing key by key sends every character through the box's key filter,
    // which setText alone would bypass.
    void retype(TextBox& box, const QString& text)
    {
        focus(box);
        box.setText(QString());
        type(box, text);
    }
};

TEST_F(frmTablesTest, OkWithoutChangesAsksForTwoByTwoCentredColumnsOf3500Twips)
{
    run([](frmTables& d) {
        EXPECT_EQ(d.txtRows.Text(), "2");
        EXPECT_EQ(d.txtCol.Text(), "2");
        // The width box shows 350 while each width comes out as 3500, so the entered value is
        // multiplied by ten.
        EXPECT_EQ(d.txtWidth.Text(), "350");
        EXPECT_EQ(d.chkCenter.Value(), vbChecked);
        EXPECT_EQ(d.Caption(), "Create Table");
        click(d.cmdOkay);
    });
    EXPECT_FALSE(dialog().TableCancelled);
    EXPECT_EQ(dialog().TableRows, 2);
    EXPECT_EQ(dialog().TableColumns, 2);
    EXPECT_TRUE(dialog().TableCentered);
    EXPECT_EQ(dialog().TableColumnWidths, (std::vector<double>{3500, 3500}));
}

TEST_F(frmTablesTest, CancelEscapeAndTheCloseBoxAllCancel)
{
    run([](frmTables& d) { click(d.cmdCancel); });
    EXPECT_TRUE(dialog().TableCancelled);
    run([](frmTables& d) { pressKey(d, vbKeyEscape); });
    EXPECT_TRUE(dialog().TableCancelled);
    run([](frmTables& d) { closeBox(d); });
    EXPECT_TRUE(dialog().TableCancelled);
}

TEST_F(frmTablesTest, CountsAreHeldBetweenOneAndTwentyTwoWhenABoxIsLeft)
{
    const struct {
        const char* typed;
        bool refused;
        int rows;
    } cases[] = {{"0", true, 0},      {"23", true, 0},   {"-1", true, 0},
                 {"21.6", false, 22}, {"2.5", false, 2}, {"22.4", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        run([&](frmTables& d) {
            retype(d.txtRows, c.typed);
            if (c.refused)
                host.expectMsgBox("Number must be between 1 and 22")
                    .title("Table Error")
                    .icon(MsgIcon::Critical);
            pressKey(d.txtRows, vbKeyTab);
            // A refused count is reset to 1 and focus stays in the box, so OK then yields 1 row.
            if (c.refused) {
                EXPECT_EQ(d.txtRows.Text(), "1");
                EXPECT_EQ(d.ActiveControl(), &d.txtRows);
            }
            click(d.cmdOkay);
        });
        EXPECT_EQ(dialog().TableRows, c.refused ? 1 : c.rows);
    }
}

TEST_F(frmTablesTest, EnterOnOkChecksTheCountsTooAndWidthsCoverEveryColumn)
{
    run([this](frmTables& d) {
        retype(d.txtCol, "0");
        host.expectMsgBox("Number must be between 1 and 22").title("Table Error");
        // Enter fires OK without the box being left, so the same check runs on OK; the dialog
        // stays open and the count becomes 1.
        pressKey(d.txtCol, vbKeyReturn); // OK by Enter, the box not left
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.txtCol.Text(), "1");
        d.txtCol.setText("22");
        // A width of 100 becomes 1000 for each of the 22 columns.
        retype(d.txtWidth, "100");
        pressKey(d.txtWidth, vbKeyReturn);
    });
    EXPECT_FALSE(dialog().TableCancelled);
    EXPECT_EQ(dialog().TableColumns, 22);
    EXPECT_EQ(dialog().TableColumnWidths, std::vector<double>(22, 1000));
}

TEST_F(frmTablesTest, OnlyDigitsPointAndMinusCanBeTyped)
{
    run([this](frmTables& d) {
        focus(d.txtWidth);
        d.txtWidth.setText(QString());
        // A letter and a space each bring up the "Numbers only!" message, while digits, the point
        // and the minus sign in "-1.5" are taken as typed.
        for (const char* key : {"a", " "}) {
            host.expectMsgBox("Numbers only!").title("Enter a number").icon(MsgIcon::Information);
            type(d.txtWidth, key);
        }
        type(d.txtWidth, "-1.5");
        EXPECT_EQ(d.txtWidth.Text(), "-1.5");
        click(d.cmdCancel);
    });
}

// The window holds the table object that insertTableAtCaret fills from the dialog, so its settings
// can be checked afterwards.
class InsertWindow : public Form {
public:
    RichTextBox txtInterpretation{this, {0, 0, 9000, 4000}};
    clsRTFtable table;
};

TEST_F(frmTablesTest, TheCommandInsertsTheChosenTableAtTheCaretAndMovesPastItsBreak)
{
    auto w = Forms::create<InsertWindow>();
    w->Show();
    RichTextBox& box = w->txtInterpretation;
    box.setText("FINDINGS: below");
    host.expectModal<frmTables>([](frmTables& d) { click(d.cmdOkay); });
    // Position 9 is just after "FINDINGS:"; after the default 2 by 2 table goes in, the caret ends
    // at 11, two positions further on.
    box.setSelStart(9);
    insertTableAtCaret(box, w->table);
    EXPECT_EQ(box.SelStart(), 11);
    QList<QTextTable*> found;
    for (QTextFrame* f : box.document()->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            found << t;
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->rows(), 2);
    // The dialog's defaults reach the table object: left offset 36 and centring on.
    EXPECT_EQ(w->table.xLeft(), 36);
    EXPECT_TRUE(w->table.isCentered());

    const QString before = box.TextRTF();
    // Cancelling the dialog leaves the box's RTF exactly as it was.
    host.expectModal<frmTables>([](frmTables& d) { click(d.cmdCancel); });
    insertTableAtCaret(box, w->table);
    EXPECT_EQ(box.TextRTF(), before);
}

} // namespace
