/*
 * Tests the formatting toolbar and ruler of ResultTextEditor, hosted in EditorTestWindow beside a
 * rich text box. Buttons are pressed through the toolbar's clickButton or by an accessibility
 * action. Dialog answers are queued on the host before the command runs, and files are written in
 * a temporary directory. The checks cover the selection's format and the buttons' pressed state,
 * what assistive tools read, case and alignment commands, font, colour, file and picture dialogs,
 * and the page indicator driven by pageOfLine and the stored line budget.
 */
#include "EditorTestWindow.h"

#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <results/editor/ResultTextEditor.h>
#include <support/program/WindowFixture.h>
#include <support/ui/AssistiveTool.h>
#include <support/ui/Drive.h>

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using namespace results::editor;
using namespace results::editor::tests;
using namespace platform::ui;
using namespace platform::ui::tests;
namespace richtext = platform::richtext;

namespace {

class ResultTextEditorTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        w = Forms::create<EditorTestWindow>();
        w->Show();
    }
    void TearDown() override
    {
        w.reset();
        WindowFixture::TearDown();
    }

    RichTextBox& text() { return w->txtInterpretation; }
    ResultTextEditor& tools() { return w->Editor; }
    ToolbarButton& button(const QString& key) { return tools().tbrFormatting.Buttons(key); }
    void press(const QString& key) { tools().tbrFormatting.clickButton(button(key)); }
    void select(int start, int length)
    {
        text().setSelStart(start);
        text().setSelLength(length);
    }
    // Counts fragments with an image format across every block, that is, the pictures in the text.
    int pictures()
    {
        int found = 0;
        for (QTextBlock b = text().document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                found += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        return found;
    }
    // Writes a real 40 by 30 PNG so that a dialog answer names a file that can actually be loaded.
    QString picturePath()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = m_files.filePath("scan.png");
        image.save(path);
        return path;
    }

    std::shared_ptr<EditorTestWindow> w;
    // Holds every file a test writes and is removed together with the fixture.
    QTemporaryDir m_files;
};

TEST_F(ResultTextEditorTest, TheToolbarHasItsSixteenButtonsInOrder)
{
    // A subset of the 16 buttons by their position, counted from 1; separators have an empty key
    // and tip.
    const struct {
        int pos;
        const char* key;
        int style;
        const char* tip;
    } rows[] = {{1, "Font", tbrDefault, ""},
                {2, "", tbrSeparator, ""},
                {3, "Bold", tbrDefault, "Bold"},
                {7, "Image", tbrDefault, "Load an Image to Text Area"},
                {10, "Uppercase", tbrDefault, "Upper Case"},
                {12, "AlignLeft", tbrButtonGroup, "Align Left"},
                {13, "AlignCenter", tbrButtonGroup, "Center"},
                {14, "AlignRight", tbrButtonGroup, "Align Right"},
                {15, "Bullets", tbrDefault, "Bullets"},
                {16, "", tbrSeparator, ""}};
    ASSERT_EQ(tools().tbrFormatting.Count(), 16);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pos);
        ToolbarButton& b = tools().tbrFormatting.Buttons(r.pos);
        EXPECT_EQ(b.Key(), r.key);
        EXPECT_EQ(b.Style(), r.style);
        EXPECT_EQ(b.ToolTipText(), r.tip);
    }
    // The Font button's caption is eleven spaces.
    EXPECT_EQ(button("Font").Caption(), QString(11, ' '));
    EXPECT_EQ(tools().asRuler11.RulerMode(), asRuler1::Inch);
}

TEST_F(ResultTextEditorTest, StyleButtonsToggleTheSelectionAndShowTheOutcome)
{
    text().setText("no acute fracture");
    select(3, 5);
    press("Bold");
    EXPECT_EQ(text().SelBold(), true);
    EXPECT_EQ(button("Bold").Value(), tbrPressed);
    press("Bold");
    EXPECT_EQ(text().SelBold(), false);
    EXPECT_EQ(button("Bold").Value(), tbrUnpressed);

    // Partly bold: no single value, nothing changes, the button keeps its look.
    select(3, 5);
    press("Bold");
    select(0, 9);
    press("Bold");
    EXPECT_EQ(text().SelBold(), std::nullopt);
    EXPECT_EQ(button("Bold").Value(), tbrPressed);

    select(0, 2);
    press("Italic");
    press("Underline");
    EXPECT_EQ(text().SelItalic(), true);
    EXPECT_EQ(text().SelUnderline(), true);
}

TEST_F(ResultTextEditorTest, TheFormatButtonsAreReadAsButtonsThatStayPressedFromTheStart)
{
    // As assistive tools read the toolbar before any command: the format buttons say they can
    // be pressed and whether they are; the commands are plain buttons.
    const auto face = [this](const char* key) {
        // Looks the button up among the toolbar's QToolButtons by its accessible name. If none is
        // found, it records a failure and returns a null interface typed to match the other
        // return.
        QToolBar* bar = static_cast<QToolBar*>(tools().tbrFormatting.widget());
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            if (b->accessibleName() == QLatin1String(key))
                return QAccessible::queryAccessibleInterface(b);
        }
        ADD_FAILURE() << "no button " << key;
        return static_cast<QAccessibleInterface*>(nullptr);
    };
    for (const char* key : {"Bold", "Italic", "Underline", "Bullets"}) {
        SCOPED_TRACE(key);
        QAccessibleInterface* f = face(key);
        ASSERT_NE(f, nullptr);
        // Before any command, each format button already reads as a checkable, unchecked check
        // box.
        EXPECT_EQ(f->role(), QAccessible::CheckBox);
        EXPECT_TRUE(f->state().checkable);
        EXPECT_FALSE(f->state().checked);
    }
    for (const char* key : {"Color", "Lower Case"}) {
        SCOPED_TRACE(key);
        QAccessibleInterface* f = face(key);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->role(), QAccessible::Button);
        EXPECT_FALSE(f->state().checkable);
    }
    text().setText("no acute fracture");
    select(0, 2);
    press("Bold");
    press("Bullets");
    EXPECT_TRUE(face("Bold")->state().checked);
    EXPECT_TRUE(face("Bullets")->state().checked);
    EXPECT_FALSE(face("Italic")->state().checked);
}

// An assistive tool's toggle or press on a format button runs its command as a click does: the
// selected word takes the look in the window and in the stored text, and the button shows it.
TEST_F(ResultTextEditorTest, AToolsToggleOnAFormatButtonFormatsTheSelection)
{
    // Finds the button by accessible name and requires the toggle action to be offered. It then
    // runs the requested action, and letPressesThrough lets the queued press take effect before
    // the checks.
    const auto act = [this](const char* key, const QString& action) {
        QToolBar* bar = static_cast<QToolBar*>(tools().tbrFormatting.widget());
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            if (b->accessibleName() != QLatin1String(key))
                continue;
            QAccessibleActionInterface* actions =
                QAccessible::queryAccessibleInterface(b)->actionInterface();
            ASSERT_NE(actions, nullptr);
            EXPECT_TRUE(
                actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            actions->doAction(action);
            letPressesThrough();
            return;
        }
        ADD_FAILURE() << "no button " << key;
    };
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const struct {
        const char* key;
        std::function<std::optional<bool>()> look;
        const char* stored;
    } buttons[] = {{"Bold", [this] { return text().SelBold(); }, "\\\\b"},
                   {"Italic", [this] { return text().SelItalic(); }, "\\\\i"},
                   {"Underline", [this] { return text().SelUnderline(); }, "\\\\ul"},
                   {"Bullets", [this] { return text().SelBullet(); }, "\\\\pnlvlblt"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.key);
        // The RTF control word must end at a word boundary, so "\b" does not match inside a longer
        // word such as "\bullet".
        const QRegularExpression stored(QString(b.stored) + "\\b");
        text().setText("no acute fracture");
        select(3, 5);
        // The plain text must not carry the control word yet, or the later check would prove
        // nothing.
        ASSERT_FALSE(text().TextRTF().contains(stored));
        act(b.key, toggle);
        EXPECT_EQ(b.look(), true);
        EXPECT_EQ(button(b.key).Value(), tbrPressed);
        EXPECT_TRUE(text().TextRTF().contains(stored)) << text().TextRTF().toStdString();
        // The press action switches the same format off again.
        act(b.key, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(b.look(), false);
        EXPECT_EQ(button(b.key).Value(), tbrUnpressed);
    }
}

TEST_F(ResultTextEditorTest, CaseCommandsReplaceTheSelectedTextOnly)
{
    text().setText("Mild Cardiomegaly noted");
    select(5, 12);
    press("Uppercase");
    EXPECT_EQ(text().Text(), "Mild CARDIOMEGALY noted");
    select(0, 4);
    press("Lowercase");
    EXPECT_EQ(text().Text(), "mild CARDIOMEGALY noted");
    // With only a caret and nothing selected, the case commands leave the text as it is.
    text().setSelStart(3); // nothing selected: nothing happens
    press("Uppercase");
    EXPECT_EQ(text().Text(), "mild CARDIOMEGALY noted");
}

TEST_F(ResultTextEditorTest, AlignmentButtonsAlignAndReleaseEachOther)
{
    text().setText("IMPRESSION");
    select(0, 4);
    press("AlignCenter");
    EXPECT_EQ(text().SelAlignment(), richtext::rtfCenter);
    // Calling the alignment method directly sets the buttons as a click does: the newly pressed
    // button releases the one pressed before.
    tools().SelectAlignRight();
    EXPECT_EQ(text().SelAlignment(), richtext::rtfRight);
    EXPECT_EQ(button("AlignRight").Value(), tbrPressed);
    EXPECT_EQ(button("AlignCenter").Value(), tbrUnpressed);
    tools().SelectAlignLeft();
    EXPECT_EQ(text().SelAlignment(), richtext::rtfLeft);
}

TEST_F(ResultTextEditorTest, BulletsToggleAndAMixedSelectionOnlyReleasesTheButton)
{
    // "\r\n" makes two paragraphs, and the caret in the first one is enough to bullet that
    // paragraph.
    text().setText("one\r\ntwo");
    text().setSelStart(0);
    press("Bullets");
    EXPECT_EQ(text().SelBullet(), true);
    EXPECT_EQ(button("Bullets").Value(), tbrPressed);
    // Unlike Bold, a mixed bullet selection releases the button while SelBullet has no single
    // value.
    select(0, 7); // a bulleted and a plain paragraph
    press("Bullets");
    EXPECT_EQ(text().SelBullet(), std::nullopt);
    EXPECT_EQ(button("Bullets").Value(), tbrUnpressed);
}

TEST_F(ResultTextEditorTest, TheFontDialogFormatsTheSelectionAndKeepsTheChoiceInTheRegistry)
{
    text().setText("hepatomegaly");
    select(0, 6);
    // What the host's font dialog answers, including a fractional size and a colour.
    FontDialogAnswer answer;
    answer.font.Name = "Arial";
    answer.font.Size = 10.5;
    answer.font.Bold = true;
    answer.font.Strikethrough = true;
    answer.color = 0x0000FF;
    host.expectFontDialog(answer);
    press("Font");
    EXPECT_EQ(text().SelFontName(), "Arial");
    EXPECT_EQ(text().SelFontSize(), 10.5);
    EXPECT_EQ(text().SelBold(), true);
    EXPECT_EQ(text().SelStrikeThru(), true);
    EXPECT_EQ(text().SelColor(), 0x0000FFu);
    EXPECT_EQ(host.fontDialogs().last().flags, 771);
    // Reads a saved setting back by application name, section and key.
    const auto setting = [](const char* key) {
        return platform::settings::GetSetting("DEDUVUROZ", "ResultEntry_Font_Settings", key);
    };
    EXPECT_EQ(setting("FontName"), "Arial");
    // The fractional size is kept as the text "10.5".
    EXPECT_EQ(setting("FontSize"), "10.5");
}

TEST_F(ResultTextEditorTest, CancellingADialogChangesNothingAndSaysNothing)
{
    text().setText("unchanged");
    select(0, 9);
    // Captured so the end of the test can show that no cancelled dialog touched the text.
    const QString before = text().TextRTF();
    QGuiApplication::clipboard()->setText("kept");
    host.expectFontDialog(std::nullopt);
    press("Font");
    host.expectColorDialog(std::nullopt);
    press("Color");
    host.expectFileDialog(std::nullopt);
    press("Image");
    host.expectFileDialog(std::nullopt);
    tools().mnuSaveas_Click();
    host.expectFileDialog(std::nullopt);
    tools().open_Click();
    host.expectFileDialog(std::nullopt);
    tools().cmdInsertImage_Click();
    EXPECT_EQ(text().TextRTF(), before);
    EXPECT_TRUE(tools().fileName().isEmpty());
    // The clipboard keeps its text, and no message box was shown for any of the six cancellations.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(ResultTextEditorTest, TheColourDialogColoursTheSelection)
{
    text().setText("red flag");
    select(0, 3);
    host.expectColorDialog(0x0000FF);
    press("Color");
    EXPECT_EQ(text().SelColor(), 0x0000FFu);
}

TEST_F(ResultTextEditorTest, SaveAsWritesRichTextForAnRtfNameInAnyCaseAndPlainTextOtherwise)
{
    text().setText("The lungs are clear.");
    select(4, 5);
    press("Bold");
    const struct {
        const char* name;
        bool rich;
    } cases[] = {
        {"result.rtf", true}, {"RESULT.RTF", true}, {"result.txt", false}, {"result.doc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_files.filePath(c.name);
        host.expectFileDialog(path);
        tools().mnuSaveas_Click();
        EXPECT_EQ(host.fileDialogs().last().fileName, "Dela Cruz, Juan X-RAY");
        EXPECT_EQ(host.fileDialogs().last().flags, 2050);
        EXPECT_TRUE(host.fileDialogs().last().save);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        EXPECT_EQ(written.startsWith("{\\rtf"), c.rich);
        if (!c.rich) {
            // Plain text drops the bold and keeps only the characters.
            EXPECT_EQ(written, "The lungs are clear.");
        }
        // The editor remembers the last saved path.
        EXPECT_EQ(tools().fileName(), path);
    }
}

TEST_F(ResultTextEditorTest, OpenReadsAFileAndReportsOneThatCannotBeRead)
{
    const QString path = m_files.filePath("saved.rtf");
    text().setText("FINDINGS");
    select(0, 8);
    press("Bold");
    // Writes the bold text straight to disk so that the Open command has a formatted file to read.
    text().SaveFile(path);
    text().setText("something else");

    host.expectFileDialog(path);
    tools().open_Click();
    EXPECT_EQ(text().Text(), "FINDINGS");
    text().setSelStart(2);
    EXPECT_EQ(text().SelBold(), true);

    const QString missing = m_files.filePath("missing.rtf");
    host.expectFileDialog(missing);
    // A missing file shows this error box with its title and icon, and the text stays as it was.
    host.expectMsgBox("The following error has occurred:\r\nError # 53 - File not found: " +
                      missing)
        .title("Open Error")
        .icon(MsgIcon::Critical);
    tools().open_Click();
    EXPECT_EQ(text().Text(), "FINDINGS");
}

TEST_F(ResultTextEditorTest, ThePictureCommandInsertsAtTheCaretAndLeavesNoFileOrClipboardBehind)
{
    const QString folder = m_files.filePath("program");
    QDir().mkpath(folder);
    const QString previous = platform::system::setProgramFolder(folder);
    text().setText("before after");
    text().setSelStart(7);
    QGuiApplication::clipboard()->setText("kept");
    host.expectFileDialog(picturePath());
    press("Image");
    // The program folder is restored right after the command, before any assertion that could end
    // the test early.
    platform::system::setProgramFolder(previous);
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(host.fileDialogs().last().dialogTitle, "Select Picture");
    // The picture command leaves no file behind in the program folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(ResultTextEditorTest, TheImageButtonPastesThePictureThroughTheClipboard)
{
    text().setText("scan:");
    text().setSelStart(5);
    host.expectFileDialog(picturePath());
    tools().cmdInsertImage_Click();
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(host.fileDialogs().last().dialogTitle, "Insert Picture");
    // Unlike the Image toolbar button, this command leaves the picture on the clipboard and puts
    // the mouse pointer back to default.
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_EQ(host.mousePointers().last(), vbDefault);

    // A cancelled dialog does not insert the picture chosen the time before.
    host.expectFileDialog(std::nullopt);
    tools().cmdInsertImage_Click();
    EXPECT_EQ(pictures(), 1);

    // A missing file shows this box, puts the pointer back to default and adds no picture.
    host.expectFileDialog(m_files.filePath("nothing.bmp"));
    host.expectMsgBox("53 File not found").title("iQ Picture Error!").icon(MsgIcon::Critical);
    tools().cmdInsertImage_Click();
    EXPECT_EQ(host.mousePointers().last(), vbDefault);
    EXPECT_EQ(pictures(), 1);
}

TEST(PageOfLine, PageOneRunsToTheBudgetAndLaterPagesHoldTheBudget)
{
    const struct {
        int line;
        int budget;
        int page;
    } cases[] = {{0, 34, 1},  {34, 34, 1}, {35, 34, 2}, {68, 34, 2},
                 {69, 34, 3}, {36, 36, 1}, {37, 36, 2}, {72, 36, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(pageOfLine(c.line, c.budget), c.page);
    }
}

TEST_F(ResultTextEditorTest, ThePageIndicatorFollowsTheCaretByTheSectionsBudget)
{
    QStringList lines;
    // 80 lines labelled L000 to L079, one per paragraph.
    for (int i = 0; i < 80; ++i)
        lines << QString("L%1").arg(i, 3, 10, QChar('0'));
    text().setText(lines.join("\r\n"));
    // Puts the caret at the start of the line with that label.
    const auto caretOnLine = [&](int line) {
        text().setSelStart(int(text().Text().indexOf(QString("L%1").arg(line, 3, 10, QChar('0')))));
    };
    caretOnLine(35);
    EXPECT_EQ(tools().lblPageNum.Caption(), "2");
    EXPECT_EQ(w->lblLineBreaks.Caption(), "35");
    w->section = "RI";
    caretOnLine(36);
    EXPECT_EQ(tools().lblPageNum.Caption(), "1");

    // A stored budget applies to every section; one that is no usable number gives way to
    // the default instead of stopping every caret move.
    const auto budget = [](const QString& value) {
        platform::settings::SaveSetting("VANTORDEDUVUROZ", "RESULTENTRY", "TOTALLINEBREAKSPERPAGE",
                                        value);
    };
    budget("10");
    caretOnLine(25);
    EXPECT_EQ(tools().lblPageNum.Caption(), "3");
    for (const char* bad : {"0", "abc", "99999"}) {
        SCOPED_TRACE(bad);
        budget(bad);
        w->section = "XR";
        caretOnLine(40);
        EXPECT_EQ(tools().lblPageNum.Caption(), "2");
    }
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(ResultTextEditorTest, MouseAndClicksOverTheTextReachTheRulerAndThePanels)
{
    // A mouse move over the text at x 2880 puts the ruler's marker at the same position and
    // reaches the window's hover handler once.
    text().MouseMove(0, 0, 2880, 100);
    EXPECT_FLOAT_EQ(tools().asRuler11.markerPosition(), 2880);
    EXPECT_EQ(w->hoverHidden, 1);
    // A click on the text reaches the window's handler that closes its panels once.
    click(text());
    EXPECT_EQ(w->panelsClosed, 1);
}

TEST_F(ResultTextEditorTest, ThePageLabelsAnswerADoubleClickWithWhereSettingsAreKept)
{
    // Each page label answers a double-click with its own information box under the same title.
    host.expectMsgBox("Please contact IT Department for template, page, formattin settings.")
        .icon(MsgIcon::Information)
        .title("Raraderizi Vozevuv Uderav");
    doubleClick(tools().Label38);
    host.expectMsgBox("Please contact IT Department for result template settings.")
        .icon(MsgIcon::Information)
        .title("Raraderizi Vozevuv Uderav");
    doubleClick(tools().lblPageNum);
}

TEST_F(ResultTextEditorTest, ButtonsOfOtherToolsReachTheirOwnHandler)
{
    QStringList other;
    // The handler receives the keys of buttons the editor does not handle itself; Bold never
    // reaches it.
    tools().OtherButtonClick = [&](ToolbarButton& b) { other << b.Key(); };
    tools().tbrFormatting.Add("Spell", "ABC");
    press("Spell");
    press("Bold");
    EXPECT_EQ(other, QStringList{"Spell"});
}

} // namespace
