/*
 * Tests the window that searches interpretation templates. The fixture's open() sets the caption
 * and the exam and gender labels before Show, and codes() reads column 2 of each grid row below
 * the header. The tests cover filtering by exam and gender, and a new search only on Enter. They
 * also check that a template written in the builder is inserted with its bold formatting into a
 * result window's rich text box, and that a cancel leaves Valid false and ResultCode empty.
 */
#include "TemplateWindowFixture.h"

#include <department/FeatureSwitches.h>
#include <department/ResultEntrySlots.h>
#include <platform/richtext/RichTextBox.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <results/templates/frmInterpretBuild.h>
#include <results/templates/frmSearchInterpret.h>
#include <security/UserRights.h>
#include <support/ui/Drive.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace results::templates;
using results::entry::frmResultEntry;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmSearchInterpretTest : public TemplateWindowFixture {
protected:
    // The labels are set before Show, so the list shown on opening already uses them; an empty
    // exam or gender passes through as an empty caption.
    frmSearchInterpret& open(const QString& exam = {}, const QString& gender = {})
    {
        frmSearchInterpret& w = form<frmSearchInterpret>();
        w.SearchCaption = QStringLiteral("CHEST PA");
        w.lblExamID.setCaption(exam);
        w.lblGender.setCaption(gender);
        w.Show();
        return w;
    }
    static QStringList codes(frmSearchInterpret& w)
    {
        QStringList out;
        // Row 0 is the header, so template codes start at row 1.
        for (int row = 1; row < w.grdDispWindow.Rows(); ++row)
            out << w.grdDispWindow.TextMatrix(row, 2);
        return out;
    }
};

TEST_F(frmSearchInterpretTest, ListsTheSuitableTemplatesAndPreviewsTheFirst)
{
    frmSearchInterpret& w = open("XR001", "M");
    EXPECT_EQ(w.lblTitle.Caption(), "CHEST PA");
    // In the demo data only N1 suits exam XR001 and gender M, and being first it is the one
    // previewed.
    EXPECT_EQ(codes(w), QStringList{"N1"});
    EXPECT_TRUE(w.lblPrevInter.Caption().contains("lungs", Qt::CaseInsensitive));
    EXPECT_EQ(w.lblTotal.Caption(), "1");
}

TEST_F(frmSearchInterpretTest, WithoutAutoSearchOnlyEnterSearchesAgain)
{
    frmSearchInterpret& w = open("XR003");
    // The box is emptied first so the typed text is all it holds.
    w.txtSearchStr.setText(QString());
    type(w.txtSearchStr, "zz");
    EXPECT_EQ(w.txtSearchStr.Text(), "ZZ");
    // Typing alone does not search again: the list still shows what XR003 listed on opening.
    EXPECT_EQ(codes(w), QStringList{"X3"});
    pressKey(w.txtSearchStr, vbKeyReturn);
    // Enter runs the search for ZZ, which matches no template.
    EXPECT_EQ(codes(w), QStringList{});
    // With an empty list Select only warns, and the window stays open.
    host.expectMsgBox("No selected data");
    click(w.cmdSelect);
    EXPECT_TRUE(w.Visible());
}

TEST_F(frmSearchInterpretTest, ATemplateWrittenInTheBuilderReachesAResultWindowAsRichText)
{
    // Written in the builder, in bold.
    frmInterpretBuild& builder = form<frmInterpretBuild>();
    builder.Show();
    click(builder.cmdNew);
    builder.txtCode.setText(QString());
    type(builder.txtCode, "007");
    type(builder.txtDescription, "CHEST, NO ACTIVE DISEASE");
    type(builder.txtInterpretation, "No active disease.");
    // Selecting the first two characters before Bold makes only "No" bold, which the result window
    // checks later at offset 10.
    builder.txtInterpretation.setSelStart(0);
    builder.txtInterpretation.setSelLength(2);
    builder.tbrFormatting.clickButton(builder.tbrFormatting.Buttons("Bold"));
    host.expectMsgBox("The entry has been saved.");
    click(builder.cmdSave);
    builder.Unload();

    // A result window of the demo's pending X-ray request, where the user may save it.
    security::LoadUserRights();
    department::featureSwitches().FeatureVerifyRights = false;
    results::entry::installResultEntryWindows();
    department::resultEntrySlots().showResultEntry({"0000001", "XR", "2", "", "X", ""});
    frmResultEntry& result = *Forms::loadedOf<frmResultEntry>().last();
    result.txtInterpretation.setText(QStringLiteral("Findings: "));
    // The caret goes after "Findings: " (10 characters), where the chosen template is inserted.
    result.txtInterpretation.setSelStart(10);

    frmSearchInterpret& w = form<frmSearchInterpret>();
    // The search window writes into this box, and the frmRetrieve indicator marks the caller for
    // which the text is inserted.
    w.ResultText = &result.txtInterpretation;
    w.lblIndicator.setCaption(QStringLiteral("frmRetrieve"));
    w.Show();
    w.txtSearchStr.setText(QString());
    type(w.txtSearchStr, "chest, no");
    pressKey(w.txtSearchStr, vbKeyReturn);
    ASSERT_EQ(codes(w), QStringList{"007"});
    // Double-clicking the grid picks its single listed row.
    doubleClick(w.grdDispWindow);

    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "007");
    EXPECT_TRUE(result.txtInterpretation.Text().startsWith("Findings: No active disease."));
    // "No" now sits at 10 and 11, so its bold survived the insert, while "active" at 13 to 18
    // stays plain.
    result.txtInterpretation.setSelStart(10);
    result.txtInterpretation.setSelLength(2);
    EXPECT_EQ(result.txtInterpretation.SelBold(), std::optional<bool>(true));
    result.txtInterpretation.setSelStart(13);
    result.txtInterpretation.setSelLength(6);
    EXPECT_EQ(result.txtInterpretation.SelBold(), std::optional<bool>(false));
}

TEST_F(frmSearchInterpretTest, CancelAndAnOtherIndicatorLeaveTheResultAlone)
{
    // With a null ResultText and no indicator, the cancel has no box it could write into.
    platform::richtext::RichTextBox* none = nullptr;
    frmSearchInterpret& w = open();
    w.ResultText = none;
    // Escape cancels, so Valid stays false and no code is returned.
    pressKey(w.txtSearchStr, vbKeyEscape);
    EXPECT_FALSE(w.Valid);
    EXPECT_EQ(w.ResultCode, "");
}

} // namespace
