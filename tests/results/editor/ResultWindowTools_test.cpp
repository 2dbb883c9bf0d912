#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/ResultEntryWindows.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <results/editor/frmTables.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

// The demo's CT requests: 0000001 pending (Lim), 0000003 drafted (Navarro); the CT section
// keeps a normal brain template and a coded one.
class ResultWindowToolsTest : public shared::testing::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::RadiologistCode);
        shared::loginSession().CurrentEmployeeCode = hospital::demo::RadiologistCode;
        department::LoadHospitalInfo(conn());
        department::LoadFeatureSettings();
        department::LoadRevenueList(false);
        department::SelectRevenue("CT");
        security::LoadUserRights();
        installResultEntryWindows();
    }
    frmResultEntry& open(const QString& request, const QString& status)
    {
        department::resultEntryWindows().showResultEntry({request, "CT", "3", "", status, ""});
        return *Forms::loadedOf<frmResultEntry>().last();
    }
    static int tables(frmResultEntry& w)
    {
        int found = 0;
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
    EXPECT_LT(w.Editor.asRuler11.Top(), w.txtInterpretation.Top());
    EXPECT_EQ(w.Editor.asRuler11.Left(), w.txtInterpretation.Left());
    EXPECT_TRUE(w.cmdInsert.Visible());
    EXPECT_TRUE(w.cmdInsertImage.Visible());
    w.Unload();

    department::siteRecord().SiteCode = "QIRO";
    frmResultEntry& qiro = open("0000001", "X");
    for (int pos : {1, 7, 8, 15})
        EXPECT_FALSE(qiro.Editor.tbrFormatting.Buttons(pos).Enabled()) << pos;
    EXPECT_TRUE(qiro.Editor.tbrFormatting.Buttons(3).Enabled());
}

TEST_F(ResultWindowToolsTest, NormalTempPutsTheSectionsOneNormalTemplateIntoTheResult)
{
    frmResultEntry& w = open("0000001", "X");
    click(w.cmdNormalTemp);
    EXPECT_TRUE(w.txtInterpretation.Text().startsWith("CT SCAN OF THE BRAIN, PLAIN:"));
    EXPECT_EQ(w.LoadedResultText, w.txtInterpretation.TextRTF());
    EXPECT_FALSE(w.Templates.pctInterpretations.Visible());
}

TEST_F(ResultWindowToolsTest, ATemplateATableAndFormattingComeBackByteForByteFromTheStoredText)
{
    frmResultEntry& w = open("0000001", "X");
    click(w.cmdCodedTemp);
    ASSERT_TRUE(w.Templates.pctInterpretations.Visible());
    ASSERT_EQ(w.Templates.grdInterpretations.Rows(), 3);
    EXPECT_EQ(w.Templates.grdInterpretations.TextMatrix(1, 2), "0002");
    w.Templates.grdInterpretations.setRow(1);
    w.Templates.grdInterpretations_DblClick();
    const QString text = w.txtInterpretation.Text();
    EXPECT_TRUE(text.contains("patient`s ventricles")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("15\u00B0"))) << text.toStdString();

    w.txtInterpretation.setSelStart(int(text.indexOf("IMPRESSION")));
    host.expectModal<results::editor::frmTables>(
        [](results::editor::frmTables& d) { click(d.cmdOkay); });
    click(w.cmdInsert);
    EXPECT_EQ(tables(w), 1);
    w.txtInterpretation.setSelStart(0);
    w.txtInterpretation.setSelLength(2);
    w.Editor.tbrFormatting.clickButton(w.Editor.tbrFormatting.Buttons("Underline"));

    const QString stored = db::toStored(w.txtInterpretation.TextRTF());
    EXPECT_TRUE(stored.contains("\\`b0"));
    w.txtInterpretation.setTextRTF(db::fromStored(stored));
    EXPECT_EQ(db::toStored(w.txtInterpretation.TextRTF()), stored);
    EXPECT_EQ(tables(w), 1);
}

} // namespace
