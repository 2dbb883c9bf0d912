/*
 * Tests the full result entry window and its editing tools against the demo database, logged in as
 * the demo radiologist in the CT department. open() asks the department's result entry slots to
 * show a request and takes the entry form loaded last. The tests pass status "X" for the pending
 * request and "" to reopen a saved draft. The tests follow templates, tables, formatting and typed
 * lines through a draft save and a reopening, and read the stored rows back. They also check that
 * another radiologist's verified result resists every tool, and how the keyboard moves between the
 * text, the panels and the shortcut keys.
 */
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/richtext/RtfReader.h>
#include <results/editor/InsertTableCommand.h>
#include <results/editor/frmTables.h>
#include <department/RadioSetup.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <results/templates/frmSearchInterpret.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <functional>

#include <QAccessible>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's CT requests: 0000001 pending (Lim), 0000003 drafted (Navarro); the CT section
// keeps a normal brain template and a coded one.
class ResultWindowToolsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::RadiologistCode, "CT");
        security::LoadUserRights();
        // The entry windows are installed after logging in and loading rights, so showResultEntry
        // can open them.
        installResultEntryWindows();
    }
    frmResultEntry& open(const QString& request, const QString& status)
    {
        department::resultEntrySlots().showResultEntry({request, "CT", "3", "", status, ""});
        // The window just shown is the last one loaded.
        return *Forms::loadedOf<frmResultEntry>().last();
    }
    static int tables(frmResultEntry& w)
    {
        int found = 0;
        // Counts table frames directly under the root frame; a table nested inside another table
        // is not counted.
        for (QTextFrame* f : w.txtInterpretation.document()->rootFrame()->childFrames())
            found += qobject_cast<QTextTable*>(f) ? 1 : 0;
        return found;
    }
};

TEST_F(ResultWindowToolsTest, TheToolsSitOverTheTextAndTheSiteSetUpReachesTheToolbar)
{
    frmResultEntry& w = open("0000001", "X");
    ASSERT_TRUE(w.Opened);
    EXPECT_EQ(w.Editor.tbrFormatting.Count(), 16);
    // The ruler sits above the text box and starts at the same left edge.
    EXPECT_LT(w.Editor.asRuler11.Top(), w.txtInterpretation.Top());
    EXPECT_EQ(w.Editor.asRuler11.Left(), w.txtInterpretation.Left());
    EXPECT_TRUE(w.cmdInsert.Visible());
    EXPECT_TRUE(w.cmdInsertImage.Visible());
    w.Unload();

    // The site code is read when a window opens, so a second window is opened after the first is
    // unloaded.
    department::siteRecord().SiteCode = "QIRO";
    frmResultEntry& qiro = open("0000001", "X");
    for (int pos : {1, 7, 8, 15})
        EXPECT_FALSE(qiro.Editor.tbrFormatting.Buttons(pos).Enabled()) << pos;
    // Under site QIRO, positions 1, 7, 8 and 15 are disabled while Bold at position 3 stays
    // enabled.
    EXPECT_TRUE(qiro.Editor.tbrFormatting.Buttons(3).Enabled());
}

TEST_F(ResultWindowToolsTest, NormalTempPutsTheSectionsOneNormalTemplateIntoTheResult)
{
    frmResultEntry& w = open("0000001", "X");
    click(w.cmdNormalTemp);
    const QString text = w.txtInterpretation.Text();
    EXPECT_TRUE(text.startsWith("CT SCAN OF THE BRAIN, PLAIN:")) << text.toStdString();
    EXPECT_TRUE(text.contains("IMPRESSION: Normal plain CT of the brain.")) << text.toStdString();
    // The section keeps a single normal template, so it goes straight in and the list never opens.
    EXPECT_FALSE(w.Templates.pctInterpretations.Visible());
    // Drafted and opened again, the result reads as the template did.
    click(w.cmdSave);
    ASSERT_FALSE(w.isLoaded());
    frmResultEntry& again = open("0000001", "");
    ASSERT_EQ(again.ResultStatus, "Y");
    EXPECT_EQ(again.txtInterpretation.Text(), text);
}

TEST_F(ResultWindowToolsTest, ALineTypedBelowATemplateIsStoredInTheTemplatesFont)
{
    // The demo's templates and results are Arial 10 and end with an empty paragraph; the
    // result box's own font is another.
    const struct {
        const char* name;
        const char* request;
        std::function<void(frmResultEntry&)> fill;
    } cases[] = {
        {"Normal Temp.", "0000001", [](frmResultEntry& w) { click(w.cmdNormalTemp); }},
        {"a result drafted before", "0000003", [](frmResultEntry&) {}},
        {"Coded Templates, put in at the caret of that draft", "0000001",
         [this](frmResultEntry& w) {
             // The caret goes to the end first so the coded template lands after the drafted text.
             w.txtInterpretation.setSelStart(int(w.txtInterpretation.Text().size()));
             host.expectModal<results::templates::frmSearchInterpret>(
                 [](results::templates::frmSearchInterpret& search) {
                     // Selects the row with code "0002", if the search lists one.
                     for (int row = 1; row < search.grdDispWindow.Rows(); ++row)
                         if (search.grdDispWindow.TextMatrix(row, 2) == "0002")
                             search.grdDispWindow.setRow(row);
                     click(search.cmdSelect);
                 });
             click(w.cmdCoded);
         }},
    };
    int drafts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case types a differently numbered line, so find() locates only this case's line in
        // the stored text.
        const QString line = QStringLiteral("Typed below %1.").arg(++drafts);
        frmResultEntry& w = open(c.request, "");
        // The box's own font is not Arial, so a stored Arial line shows the template's font
        // carried over.
        ASSERT_NE(w.txtInterpretation.Font().Name, "Arial");
        c.fill(w);
        // The new line is typed after the last paragraph, that is, below the filled-in text.
        w.txtInterpretation.setSelStart(int(w.txtInterpretation.Text().size()));
        pressKey(w.txtInterpretation, vbKeyReturn);
        type(w.txtInterpretation, line);
        click(w.cmdSave);
        ASSERT_FALSE(w.isLoaded());

        QTextDocument stored;
        platform::richtext::readRtf(
            stored,
            conn()
                .query("SELECT Interpretation FROM DEDUVUROZ..tbDeduvurozResults "
                       "WHERE RequestNum = ? AND RevenueID = 'CT'",
                       {c.request})
                .text(0),
            {true});
        const QTextCursor typed = stored.find(line);
        ASSERT_FALSE(typed.isNull());
        EXPECT_TRUE(typed.block().previous().text().isEmpty()); // Enter began a paragraph
        EXPECT_EQ(typed.charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
        // The typed line is stored in the templates' size as well as their family.
        EXPECT_EQ(typed.charFormat().fontPointSize(), 10);
    }
}

TEST_F(ResultWindowToolsTest, ATemplateATableAndFormattingComeBackAsSavedWhenTheDraftReopens)
{
    frmResultEntry& w = open("0000001", "X");
    click(w.cmdCodedTemp);
    ASSERT_TRUE(w.Templates.pctInterpretations.Visible());
    // A header row and two coded templates.
    ASSERT_EQ(w.Templates.grdInterpretations.Rows(), 3);
    EXPECT_EQ(w.Templates.grdInterpretations.TextMatrix(1, 2), "0002");
    w.Templates.grdInterpretations.setRow(1);
    w.Templates.grdInterpretations_DblClick();
    const QString text = w.txtInterpretation.Text();
    // the template goes in as stored, its grave accent for an apostrophe included
    EXPECT_TRUE(text.contains("patient`s ventricles")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("15\u00B0"))) << text.toStdString();

    // The caret goes at "IMPRESSION", so the table is inserted before that heading.
    w.txtInterpretation.setSelStart(int(text.indexOf("IMPRESSION")));
    host.expectModal<results::editor::frmTables>(
        [](results::editor::frmTables& d) { click(d.cmdOkay); });
    click(w.cmdInsert);
    EXPECT_EQ(tables(w), 1);
    w.txtInterpretation.setSelStart(0);
    w.txtInterpretation.setSelLength(2);
    // Underlines the first two characters only; the reopened draft is checked on both sides of
    // that edge.
    w.Editor.tbrFormatting.clickButton(w.Editor.tbrFormatting.Buttons("Underline"));
    // Captured before saving, to compare with what the reopened draft shows.
    const QString saved = w.txtInterpretation.TextRTF();

    // Through the draft's save and the window's reopening against the database.
    click(w.cmdSave);
    ASSERT_FALSE(w.isLoaded());
    frmResultEntry& again = open("0000001", "");
    ASSERT_EQ(again.ResultStatus, "Y");
    // Saved, every grave accent stands for an apostrophe and reads back as one.
    QString shown = saved;
    shown.replace(QLatin1Char('`'), QLatin1Char('\''));
    EXPECT_EQ(again.txtInterpretation.TextRTF(), shown);
    // The table survives the round trip through the database.
    EXPECT_EQ(tables(again), 1);
    EXPECT_TRUE(again.txtInterpretation.Text().contains("patient's ventricles"));
    again.txtInterpretation.setSelStart(0);
    again.txtInterpretation.setSelLength(2);
    EXPECT_EQ(again.txtInterpretation.SelUnderline(), true);
    again.txtInterpretation.setSelStart(2);
    again.txtInterpretation.setSelLength(3);
    EXPECT_EQ(again.txtInterpretation.SelUnderline(), false);
}

TEST_F(ResultWindowToolsTest, AResultOfAnotherRadiologistCannotBeChangedByAnyTool)
{
    // Dictation and spell check are switched on so their commands are present and covered by the
    // checks below.
    department::featureSwitches().FeatureUserAsRadiologist = true;
    department::featureSwitches().FeatureSpellCheck = true;
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Dictation = '1' WHERE Department = 'CT'");
    department::radioSetup().SetupDictation = true;
    // Verified by Dr. Villanueva, not by RAD001.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET RadCode = 'D005' "
                   "WHERE RequestNum = '0000004' AND RevenueID = 'CT'");
    frmResultEntry& w = open("0000004", "");
    // The result opens as verified, with the text box locked.
    ASSERT_EQ(w.ResultStatus, "V");
    EXPECT_TRUE(w.txtInterpretation.Locked());
    const QString before = w.txtInterpretation.TextRTF();
    ASSERT_FALSE(w.txtInterpretation.Text().trimmed().isEmpty());

    // Every command that could change or save the result is disabled.
    for (CommandButton* tool : {&w.cmdSave, &w.cmdPrint, &w.cmdSaveVerify, &w.cmdPrintVerify,
                                &w.cmdNormalTemp, &w.cmdCodedTemp, &w.cmdCoded, &w.cmdDictate,
                                &w.Spellcheck, &w.cmdInsert, &w.cmdInsertImage})
        EXPECT_FALSE(tool->Enabled()) << tool->Caption().toStdString();
    EXPECT_FALSE(w.Editor.tbrFormatting.Enabled());
    EXPECT_FALSE(w.mnuOpen.Enabled());
    // Printing the verified result stays offered.
    EXPECT_TRUE(w.cmdDirectPrintVerify.Enabled());

    // Whatever reaches the tools, the text stays as it was verified.
    type(w.txtInterpretation, "changed");
    for (int i = 1; i <= w.Editor.tbrFormatting.Count(); ++i)
        w.Editor.tbrFormatting.clickButton(w.Editor.tbrFormatting.Buttons(i));
    w.txtInterpretation.setSelStart(0);
    w.txtInterpretation.setSelLength(10);
    w.Editor.SelectBold();
    w.Editor.SelectUppercase();
    w.Editor.SelectBullets();
    w.Editor.open_Click();
    w.Editor.cmdInsertImage_Click();
    w.Templates.cmdNormalTemp_Click();
    w.Templates.cmdCodedTemp_Click();
    w.cmdCoded_Click();
    w.Spellcheck_Click();
    results::editor::insertTableAtCaret(w.txtInterpretation, w.RTFTable);
    EXPECT_EQ(w.txtInterpretation.TextRTF(), before);
    EXPECT_FALSE(w.Templates.pctInterpretations.Visible());
    EXPECT_EQ(w.cmdDictate.Caption(), "Dictate");
}

TEST_F(ResultWindowToolsTest, CodedTemplatesFindsACodeAndPutsItsTextAndCodeInTheResult)
{
    frmResultEntry& w = open("0000001", "X");
    ASSERT_TRUE(w.cmdCoded.Enabled());
    w.txtInterpretation.setText("FINDINGS:");
    w.txtInterpretation.setSelStart(9);
    const QString exam = w.RequestExamID;
    // The coded search opens with the window's exam, radiologist ID and a fixed indicator caption.
    host.expectModal<results::templates::frmSearchInterpret>(
        [&](results::templates::frmSearchInterpret& search) {
            EXPECT_EQ(search.lblIndicator.Caption(), "frmRetrieve");
            EXPECT_EQ(search.lblExamID.Caption(), exam);
            EXPECT_EQ(search.txtRadioID.Text(), w.txtRadioID.Text());
            int found = 0;
            for (int row = 1; row < search.grdDispWindow.Rows(); ++row)
                if (search.grdDispWindow.TextMatrix(row, 2) == "0002")
                    found = row;
            // An ASSERT in this lambda only leaves the lambda, so no row is chosen and the check
            // after the click fails.
            ASSERT_GT(found, 0);
            search.grdDispWindow.setRow(found);
            click(search.cmdSelect);
        });
    click(w.cmdCoded);
    const QString text = w.txtInterpretation.Text();
    EXPECT_TRUE(text.startsWith("FINDINGS:")) << text.toStdString();
    EXPECT_TRUE(text.contains("ventricles")) << text.toStdString();
    // Drafted, the result keeps the template's code.
    click(w.cmdSave);
    ASSERT_FALSE(w.isLoaded());
    // The template's code is stored with the draft in its own column.
    EXPECT_EQ(conn()
                  .query("SELECT interpretationcode FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = '0000001' AND RevenueID = 'CT'")
                  .text(0),
              "0002");
    // A search given up changes nothing.
    frmResultEntry& again = open("0000001", "");
    const QString drafted = again.txtInterpretation.TextRTF();
    // Cancelling the search leaves the reopened draft exactly as it was.
    host.expectModal<results::templates::frmSearchInterpret>(
        [](results::templates::frmSearchInterpret& search) { click(search.cmdCancel); });
    click(again.cmdCoded);
    EXPECT_EQ(again.txtInterpretation.TextRTF(), drafted);
}

TEST_F(ResultWindowToolsTest, TheTextHasTheKeyboardAtOnceF10BringsItBackAndEscapeClosesAPanelFirst)
{
    frmResultEntry& w = open("0000001", "X");
    ASSERT_TRUE(w.Opened);
    // Opened with the caret after the exam's name, to type on.
    EXPECT_EQ(w.ActiveControl(), &w.txtInterpretation);
    // The caret sits at the end of the text.
    EXPECT_EQ(w.txtInterpretation.SelStart(), int(w.txtInterpretation.Text().size()));

    // Tab passes by what the header only shows, and stops at the staff pickers.
    QSet<const Control*> reached;
    // Tab moves on until the text has the keyboard again; the limit of 100 presses ends the loop
    // if it never does.
    for (int i = 0; i < 100; ++i) {
        pressKey(w, vbKeyTab);
        reached.insert(w.ActiveControl());
        if (w.ActiveControl() == &w.txtInterpretation)
            break;
    }
    EXPECT_EQ(w.ActiveControl(), &w.txtInterpretation);
    // Header fields that only show data are never reached by Tab.
    for (const Control* shownOnly : std::initializer_list<const Control*>{
             &w.txtPatientName, &w.txtPatientAddress, &w.txtHospitalNo, &w.txtIDNum, &w.txtAgeSex,
             &w.txtTransNum, &w.txtRoomNum, &w.txtProcedure, &w.txtReason, &w.txtSurgical,
             &w.txtAdmDiagnosis})
        EXPECT_FALSE(reached.contains(shownOnly)) << shownOnly->Name().toStdString();
    EXPECT_TRUE(reached.contains(&w.cmdRadiologist));
    EXPECT_TRUE(reached.contains(&w.cmdSave));

    // F10 from anywhere in the window back to the text.
    for (Control* from :
         std::initializer_list<Control*>{&w.cmdSave, &w.txtRadioID3, &w.cmdPhysician}) {
        ASSERT_TRUE(focus(*from));
        pressKey(w, vbKeyF10);
        EXPECT_EQ(w.ActiveControl(), &w.txtInterpretation);
    }

    // Escape in an open panel closes the panel and gives the text the keyboard back; the
    // panels' close buttons take the keyboard as any button does.
    const struct {
        const char* name;
        std::function<void()> show;
        std::function<void()> leave;
        Control& panel;
    } panels[] = {
        {"the template search box", [&] { click(w.cmdCodedTemp); },
         [&] { pressKey(w.Templates.txtInterpretSearch, vbKeyEscape); },
         w.Templates.pctInterpretations},
        {"the template list", [&] { click(w.cmdCodedTemp); },
         [&] { pressKey(w.Templates.grdInterpretations, vbKeyEscape); },
         w.Templates.pctInterpretations},
        {"the template panel's close", [&] { click(w.cmdCodedTemp); },
         [&] { pressKey(w.Templates.Image8, vbKeySpace); }, w.Templates.pctInterpretations},
        {"the supplies panel's close", [&] { click(w.cmdSupplies); },
         [&] { pressKey(w.Image11, vbKeyReturn); }, w.picSupplies},
    };
    // The template panel read: its search box, list and preview, each by its own name.
    click(w.cmdCodedTemp);
    const QStringList names = {
        QAccessible::queryAccessibleInterface(w.Templates.txtInterpretSearch.widget())
            ->text(QAccessible::Name),
        QAccessible::queryAccessibleInterface(w.Templates.grdInterpretations.widget())
            ->text(QAccessible::Name),
        QAccessible::queryAccessibleInterface(w.Templates.txtInterpretPreview.widget())
            ->text(QAccessible::Name)};
    EXPECT_EQ(names, (QStringList{"Search( Description)", "Coded Interpretations/Templates",
                                  "Template preview"}));
    // Closes the panel that was opened to read the names before the loop opens it again.
    click(w.Templates.Image8);

    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        p.show();
        ASSERT_TRUE(p.panel.Visible());
        p.leave();
        // Escape inside a panel must close only the panel, not the window.
        ASSERT_TRUE(w.isLoaded());
        EXPECT_FALSE(p.panel.Visible());
        EXPECT_EQ(w.ActiveControl(), &w.txtInterpretation);
    }

    // Escape elsewhere closes the window: the text is as it opened, nothing is asked.
    pressKey(w.txtInterpretation, vbKeyEscape);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(ResultWindowToolsTest, AfterATemplateTheKeyboardIsInTheTextWhereEnterSavesNothing)
{
    frmResultEntry& w = open("0000001", "X");
    // Counts the stored result rows for the request; it stays 0 while nothing is drafted.
    const auto drafted = [this] {
        return count("DEDUVUROZ..tbDeduvurozResults",
                     "RequestNum = '0000001' AND RevenueID = 'CT'");
    };
    const struct {
        const char* road;
        std::function<void()> leave; // from the open panel
    } roads[] = {
        {"a template taken by Enter",
         [&] {
             const QString typed = w.txtInterpretation.Text();
             // Typing narrows the list to the brain template, and Down moves the keyboard into the
             // grid, where Enter applies the row.
             type(w.Templates.txtInterpretSearch, "CT BRAIN");
             pressKey(w.Templates.txtInterpretSearch, vbKeyDown);
             ASSERT_EQ(w.ActiveControl(), &w.Templates.grdInterpretations);
             pressKey(w.Templates.grdInterpretations, vbKeyReturn);
             EXPECT_NE(w.txtInterpretation.Text(), typed); // the template's text
         }},
        {"the panel's close pressed by key", [&] { pressKey(w.Templates.Image8, vbKeySpace); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        pressKey(w.cmdCodedTemp, vbKeySpace);
        ASSERT_TRUE(w.Templates.pctInterpretations.Visible());
        r.leave();
        EXPECT_FALSE(w.Templates.pctInterpretations.Visible());
        EXPECT_EQ(w.ActiveControl(), &w.txtInterpretation);
        // The next Enter is a new line of the text, not a press of "Draft".
        const int lines = w.txtInterpretation.document()->blockCount();
        pressKey(w, vbKeyReturn);
        ASSERT_TRUE(w.isLoaded());
        EXPECT_EQ(w.txtInterpretation.document()->blockCount(), lines + 1);
        EXPECT_EQ(drafted(), 0);
    }
    // The text now has unsaved changes, so closing asks first, and the answer is Yes.
    host.expectMsgBox("The result has changes that are not saved. Close without saving?", vbYes);
    closeBox(w);
}

TEST_F(ResultWindowToolsTest, TheWindowsKeysDoWhatItsShortcutPageSays)
{
    QStringList shown;
    // Records the hospital number each time previous results are asked for.
    resultEntryHooks().showPreviousResults = [&](const QString& hospNum, const QString&) {
        shown << hospNum;
    };
    frmResultEntry& w = open("0000001", "X");
    ASSERT_TRUE(w.Opened);
    // F7 "View Previous Result": the patient's earlier results.
    pressKey(w, vbKeyF7);
    EXPECT_EQ(shown, QStringList{w.txtHospNo.Text()});
    // F8 "Coded Interpretation": the coded-interpretation search.
    host.expectModal<results::templates::frmSearchInterpret>(
        [](results::templates::frmSearchInterpret& search) { click(search.cmdCancel); });
    pressKey(w, vbKeyF8);
    // Confirms that F8 opened the search that was expected.
    host.verify();
    // F11 "To Enlarge Result Entry".
    pressKey(w, vbKeyF11);
    EXPECT_EQ(w.WindowState(), vbMaximized);
    // A command that cannot be clicked runs by no key either.
    w.cmdPreviousresult.setEnabled(false);
    pressKey(w, vbKeyF7);
    EXPECT_EQ(shown.size(), 1);
    // The hook is cleared so it does not outlive this test.
    resultEntryHooks().showPreviousResults = {};
}

} // namespace
