/*
 * Drives the panel that fills a rich text box from interpretation templates stored in the
 * database. Each test builds a bare TemplateWindow and stores rows with addTemplate. It then
 * clicks the panel's commands and checks the text box, the listing grid, the panel's visibility
 * and what reached the save callback. A normal search that finds exactly one fitting template puts
 * it straight into the editor and saves it. Several normal hits, and the hits of a coded search,
 * are listed in a grid so the user can preview and apply a row. A free test covers templateRtf,
 * which turns stored grave-accent escapes back into RTF escapes.
 */
#include <hospital/DemoData.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Form.h>
#include <results/editor/InterpretationTemplatePanel.h>
#include <results/editor/InterpretationTemplates.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace results::editor;
using namespace platform::ui;
using namespace platform::ui::tests;
using platform::richtext::RichTextBox;

namespace {

// The panel is declared after txtInterpretation because members are built in declaration order and
// the panel takes a reference to the box. Its first callback reads the current request each time;
// its second records the RTF the panel saves.
class TemplateWindow : public Form {
public:
    TemplateWindow() { Move(0, 0, 12600, 11000); }

    // The values templates are matched against. The tests show that section "XR", radiologist
    // "D999" or gender "F" is left out, while "D001", gender "M" or "N", and exam "US010" fit.
    TemplateSearch request{"US", "US010", "D001", "M", {}};
    // Starts as "untouched" so a test can tell that the save callback never ran.
    QString lastSaved = "untouched";

    RichTextBox txtInterpretation{this, {60, 3720, 12240, 5400}};
    InterpretationTemplatePanel Templates{
        this,
        txtInterpretation,
        {[this] { return request; }, [this](const QString& rtf) { lastSaved = rtf; }}};
};

class InterpretationTemplatePanelTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        // The window is created after logging in and is shown, so the panel's Visible() reports a
        // real state.
        w = Forms::create<TemplateWindow>();
        w->Show();
    }
    void TearDown() override
    {
        // The form is released before the base teardown runs.
        w.reset();
        WindowFixture::TearDown();
    }
    // Arguments bind in order to the eight columns. The defaults make a template that is not
    // normal ("0") and applies to any radiologist, gender "N" and any exam.
    void addTemplate(const QString& section, const QString& code, const QString& description,
                     const QString& text, const QString& normal = "0", const QString& rad = {},
                     const QString& gender = "N", const QString& exam = {})
    {
        conn().execute("INSERT INTO DEDUVUROZ..tbRadInterpretations (RevenueID, Code, "
                       "Description, Interpretation, Normal, RadCode, Gender, ExamCode) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       {section, code, description, text, normal, rad, gender, exam});
    }
    static QString rtf(const QString& body)
    {
        // Wraps a body in a minimal one-font RTF document, so Text() gives back only the body; for
        // example, rtf("Kidneys.") reads as "Kidneys.".
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "\\par}";
    }
    InterpretationTemplatePanel& panel() { return w->Templates; }
    RichTextBox& text() { return w->txtInterpretation; }
    // Starts at row 1 because row 0 of the grid is its header; column 2 holds the template code.
    QStringList listedCodes()
    {
        QStringList codes;
        for (int r = 1; r < panel().grdInterpretations.Rows(); ++r)
            codes << panel().grdInterpretations.TextMatrix(r, 2);
        return codes;
    }
    std::shared_ptr<TemplateWindow> w;
};

TEST_F(InterpretationTemplatePanelTest, ASingleFittingNormalTemplateGoesStraightIntoTheEditor)
{
    // Only 0001 fits: 0002 is female-only, 0003 belongs to another radiologist, 0004 is not normal
    // and 0005 is in another section.
    addTemplate("US", "0001", "NORMAL LIVER", rtf("\\b Normal\\b0  liver."), "1");
    addTemplate("US", "0002", "NORMAL KIDNEYS FEMALE", rtf("Kidneys."), "1", {}, "F");
    addTemplate("US", "0003", "NORMAL OTHER DOCTOR", rtf("Other."), "1", "D999");
    addTemplate("US", "0004", "LIVER MASS", rtf("Mass."), "0");
    addTemplate("XR", "0005", "NORMAL CHEST", rtf("Chest."), "1");
    // The one fitting template must replace this typed text, not add to it.
    text().setText("typed");
    panel().cmdNormalTemp_Click();
    EXPECT_EQ(text().Text().trimmed(), "Normal liver.");
    // The caret goes inside "Normal", the run wrapped in \b, to show the bold formatting survived
    // the insertion.
    text().setSelStart(1);
    EXPECT_EQ(text().SelBold(), true);
    EXPECT_EQ(w->lastSaved, text().TextRTF());
    EXPECT_FALSE(panel().pctInterpretations.Visible());
}

TEST_F(InterpretationTemplatePanelTest, SeveralNormalTemplatesAreListed)
{
    addTemplate("US", "0001", "NORMAL LIVER", rtf("Liver."), "1");
    // 0002 fits because its radiologist and gender match the request.
    addTemplate("US", "0002", "NORMAL PELVIS", rtf("Pelvis."), "1", "D001", "M");
    panel().cmdNormalTemp_Click();
    EXPECT_TRUE(panel().pctInterpretations.Visible());
    EXPECT_EQ(panel().Label33.Caption(), "Coded Interpretations/Templates - NORMAL");
    EXPECT_EQ(listedCodes(), (QStringList{"0001", "0002"}));
    EXPECT_EQ(panel().grdInterpretations.TextMatrix(1, 1), "NORMAL LIVER");
    EXPECT_EQ(panel().grdInterpretations.ColWidth(3), 4500);
    // Listing templates saves nothing; only a template that goes straight in is saved.
    EXPECT_EQ(w->lastSaved, "untouched");

    // The search text narrows the next normal search.
    panel().txtInterpretSearch.setText("PELV");
    panel().pctInterpretations.setVisible(false);
    panel().cmdNormalTemp_Click();
    // With "PELV" only 0002 fits, so this second search takes the single-hit path.
    EXPECT_EQ(text().Text().trimmed(), "Pelvis.");
}

TEST_F(InterpretationTemplatePanelTest, CodedTemplatesAreListedPreviewedAndAppliedAsRichText)
{
    // Bound to exam US010. The text holds a grave accent and an \'b0 escape so the preview and the
    // insertion can be checked for both.
    addTemplate("US", "0012", "GALLBLADDER", rtf("Patient`s gallbladder, 37\\'b0."), "0", {}, "N",
                "US010");
    // Code "12" is in the same section and lists beside "0012"; the XR row with code "0012" stays
    // out.
    addTemplate("US", "12", "LIVER", rtf("Wrong one."));
    addTemplate("XR", "0012", "CHEST", rtf("Other section."));
    panel().cmdCodedTemp_Click();
    EXPECT_TRUE(panel().pctInterpretations.Visible());
    EXPECT_EQ(panel().Label33.Caption(), "Coded Interpretations/Templates");
    EXPECT_EQ(listedCodes(), (QStringList{"0012", "12"}));

    // Clicking a row fills the preview: the \'b0 escape shows as a degree sign and the grave
    // accent is kept.
    panel().grdInterpretations.setRow(1);
    panel().grdInterpretations_Click();
    EXPECT_EQ(panel().txtInterpretPreview.Text().trimmed(),
              QString::fromUtf8("Patient`s gallbladder, 37\u00B0."));

    // Enter applies the row by its code as text within the section, as rich text.
    panel().grdInterpretations.setRow(1);
    int key = vbKeyReturn;
    panel().grdInterpretations_KeyDown(key, 0);
    EXPECT_EQ(text().Text().trimmed(), QString::fromUtf8("Patient`s gallbladder, 37\u00B0."));
    EXPECT_FALSE(panel().pctInterpretations.Visible());
    // Applying a listed row does not call the save callback, unlike the single normal hit.
    EXPECT_EQ(w->lastSaved, "untouched");

    panel().cmdCodedTemp_Click();
    panel().grdInterpretations.setRow(2);
    // Row 2 holds code "12" and brings its own text, so "12" and "0012" are not treated as the
    // same code.
    panel().grdInterpretations_DblClick();
    EXPECT_EQ(text().Text().trimmed(), "Wrong one.");
}

TEST_F(InterpretationTemplatePanelTest, ASearchThatFindsNoTemplateSaysSo)
{
    addTemplate("US", "0001", "NORMAL LIVER OF ANOTHER DOCTOR", rtf("Liver."), "1", "D999");
    addTemplate("XR", "0002", "NORMAL CHEST", rtf("Chest."), "1");
    // Each case states whether the normal or the coded command runs, what search text it uses, and
    // which information box is expected, if any.
    const struct {
        const char* name;
        bool normal;
        const char* search;
        const char* message; // "": the panel shows its empty list, the search text with it
    } cases[] = {
        {"Normal Temp.", true, "", "No normal template is kept for this exam."},
        {"Normal Temp., a search text", true, "PELV",
         "No normal template of this exam matches \"PELV\"."},
        {"Coded Temp.", false, "", "No template is kept for this exam."},
        {"Coded Temp., a search text", false, "PELV", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel().txtInterpretSearch.setText(QString::fromLatin1(c.search));
        // Each case starts with the panel closed, typed text in the box and, for a non-empty
        // message, one expected box.
        panel().pctInterpretations.setVisible(false);
        text().setText("typed");
        if (*c.message)
            host.expectMsgBox(QString::fromLatin1(c.message)).icon(MsgIcon::Information);
        if (c.normal)
            panel().cmdNormalTemp_Click();
        else
            panel().cmdCodedTemp_Click();
        host.verify();
        // The panel opens exactly when no box was shown.
        EXPECT_EQ(panel().pctInterpretations.Visible(), !*c.message);
        EXPECT_EQ(text().Text(), "typed");
        EXPECT_EQ(w->lastSaved, "untouched");
    }
}

TEST_F(InterpretationTemplatePanelTest, TheHeaderRowIsNoTemplate)
{
    panel().txtInterpretSearch.setText("NOTHING");
    // The search "NOTHING" leaves the grid with only its header row, which is also the current
    // row.
    panel().cmdCodedTemp_Click(); // shown with its search text when nothing fits
    EXPECT_TRUE(panel().pctInterpretations.Visible());
    text().setText("kept");
    // Each way of applying the header row shows this box and leaves the text alone.
    host.expectMsgBox("No selected data");
    panel().grdInterpretations_DblClick();
    host.expectMsgBox("No selected data");
    int key = vbKeyReturn;
    panel().grdInterpretations_KeyDown(key, 0);
    EXPECT_EQ(text().Text().trimmed(), "kept");
}

TEST_F(InterpretationTemplatePanelTest, TheSearchBoxNarrowsTheListAtEveryChange)
{
    // The grave accent in the description lets the next searches check that the search text is
    // matched as typed.
    addTemplate("US", "0001", "LIVER O`BRIEN SIGN", rtf("A."));
    addTemplate("US", "0002", "KIDNEY", rtf("B."));
    panel().cmdCodedTemp_Click();
    // type() sends keystrokes one at a time, so the list is narrowed at each change; setText()
    // below narrows it as well.
    type(panel().txtInterpretSearch, "KID");
    EXPECT_EQ(listedCodes(), QStringList{"0002"});
    panel().txtInterpretSearch.setText("O`BRIEN");
    EXPECT_EQ(listedCodes(), QStringList{"0001"});
    // A search holding an apostrophe finds nothing and leaves the caption as it was.
    panel().txtInterpretSearch.setText("it's");
    EXPECT_TRUE(listedCodes().isEmpty());
    EXPECT_EQ(panel().Label33.Caption(), "Coded Interpretations/Templates");

    // Escape in the search box closes the panel.
    pressKey(panel().txtInterpretSearch, vbKeyEscape);
    EXPECT_FALSE(panel().pctInterpretations.Visible());
}

TEST(TemplateRtf, EscapesComeBackAndTextGraveAccentsStay)
{
    // A grave accent right after a backslash becomes an apostrophe, turning "\`b0" into the RTF
    // hex escape "\'b0". A grave accent in plain text stays. After an escaped backslash "\\", the
    // grave accent is text, so it stays too.
    EXPECT_EQ(templateRtf("{\\rtf1 Patient`s 37\\`b0 C}"), "{\\rtf1 Patient`s 37\\'b0 C}");
    EXPECT_EQ(templateRtf("a\\\\`b0"), "a\\\\`b0"); // an escaped backslash, then text
    EXPECT_EQ(templateRtf("plain"), "plain");
}

} // namespace
