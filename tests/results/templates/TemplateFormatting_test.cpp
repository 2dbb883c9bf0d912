/*
 * Tests the builder's page arithmetic and its formatting toolbar. pageOfLine maps a line to its
 * page for a budget of lines per page. lineBudgetPerPage reads that budget from the saved settings
 * and falls back to 43 when the value is unusable. The toolbar tests type into a new template, set
 * a selection and click buttons, checking the selection's formatting or text afterwards.
 */
#include "TemplateWindowFixture.h"

#include <platform/settings/Settings.h>
#include <results/templates/TemplateFormatting.h>
#include <results/templates/frmInterpretBuild.h>
#include <support/ui/Drive.h>

using namespace results::templates;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

TEST(TemplatePages, ALineStandsOnItsPage)
{
    const struct {
        int line;
        int budget;
        int page;
    } cases[] = {
        {0, 43, 1},  {42, 43, 1}, {43, 43, 1},       {44, 43, 2},
        {86, 43, 2}, {87, 43, 3}, {10001, 10000, 2}, {5, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.line).arg(c.budget).toStdString());
        EXPECT_EQ(pageOfLine(c.line, c.budget), c.page);
    }
}

class TemplateToolbarTest : public TemplateWindowFixture {
protected:
    frmInterpretBuild& entry(const QString& text)
    {
        frmInterpretBuild& w = form<frmInterpretBuild>();
        w.Show();
        click(w.cmdNew);
        // A new template starts empty, so offsets below count from the typed text.
        type(w.txtInterpretation, text);
        return w;
    }
    static void select(frmInterpretBuild& w, int start, int length)
    {
        w.txtInterpretation.setSelStart(start);
        w.txtInterpretation.setSelLength(length);
    }
};

TEST_F(TemplateToolbarTest, ABudgetThatIsNoNumberOrZeroCountsFortyThreeLinesQuietly)
{
    const struct {
        const char* stored;
        int budget;
    } cases[] = {{"30", 30}, {"29.6", 30}, {"0", 43}, {"abc", 43}, {"40000", 43}, {"", 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::settings::SaveSetting("VANTORDEDUVUROZ", "RESULTENTRY", "TOTALLINEBREAKSPERPAGE",
                                        QString::fromLatin1(c.stored));
        EXPECT_EQ(lineBudgetPerPage(), c.budget);
    }
    // Moving the caret shows no box whatever the budget.
    frmInterpretBuild& w = entry("one\rtwo");
    select(w, 0, 0);
    // Offset 5 lies in the second line, yet the page label still reads 1.
    select(w, 5, 0);
    EXPECT_EQ(w.lblPageNum.Caption(), "1");
}

TEST_F(TemplateToolbarTest, TogglesCaseAndAlignmentActOnTheSelection)
{
    frmInterpretBuild& w = entry("normal study");
    ToolbarButton& bold = w.tbrFormatting.Buttons("Bold");
    select(w, 0, 6);
    w.tbrFormatting.clickButton(bold);
    EXPECT_EQ(w.txtInterpretation.SelBold(), std::optional<bool>(true));
    EXPECT_EQ(bold.Value(), tbrPressed);

    // Part bold: the toggle changes nothing and the button stays as it was.
    select(w, 3, 6);
    w.tbrFormatting.clickButton(bold);
    EXPECT_EQ(w.txtInterpretation.SelBold(), std::nullopt);
    EXPECT_EQ(bold.Value(), tbrPressed);

    select(w, 7, 5);
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Uppercase"));
    EXPECT_EQ(w.txtInterpretation.Text(), "normal STUDY");
    // With nothing selected, Lowercase leaves "STUDY" as it is.
    select(w, 0, 0);
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Lowercase"));
    EXPECT_EQ(w.txtInterpretation.Text(), "normal STUDY");

    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("AlignCenter"));
    // Centring reads back as alignment 2.
    EXPECT_EQ(w.txtInterpretation.SelAlignment(), std::optional<int>(2));
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Bullets"));
    EXPECT_EQ(w.txtInterpretation.SelBullet(), std::optional<bool>(true));

    const QString before = w.txtInterpretation.TextRTF();
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Image"));
    // The Image button leaves the RTF unchanged.
    EXPECT_EQ(w.txtInterpretation.TextRTF(), before);
}

TEST_F(TemplateToolbarTest, ACancelledColourOrFontChangesNothing)
{
    frmInterpretBuild& w = entry("text");
    select(w, 0, 4);
    const QString before = w.txtInterpretation.TextRTF();
    // Both dialogs are cancelled in turn, and the RTF must be unchanged after the pair.
    host.expectColorDialog(std::nullopt);
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Color"));
    host.expectFontDialog(std::nullopt);
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Font"));
    EXPECT_EQ(w.txtInterpretation.TextRTF(), before);

    // A chosen colour is applied to the selection as given.
    host.expectColorDialog(OleColor(0x0000FF));
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Color"));
    EXPECT_EQ(w.txtInterpretation.SelColor(), std::optional<OleColor>(0x0000FF));
}

} // namespace
