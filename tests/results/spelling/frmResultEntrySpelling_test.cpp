#include <department/ResultEntrySlots.h>
#include <hospital/DemoData.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <results/spelling/Dictionary.h>
#include <results/spelling/frmSpellCheckWord.h>
#include <security/UserRights.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <gtest/gtest.h>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;
using results::spelling::frmSpellCheckWord;

namespace {

// The demo's drafted X-ray result 0000003: "CHEST PA: The lungs are clear. The heart is not
// enlarged. The costophrenic sulci are sharp." and "IMPRESSION: Normal chest.", with a
// dictionary that lacks "costophrenic" and "sulci".
class ResultSpellingTest : public shared::tests::WindowFixture {
protected:
    frmResultEntry& open(bool spellCheck = true)
    {
        onDatabase([&](db::Connection& c) {
            c.execute("UPDATE DEDUVUROZ..tbrissettings SET SettingValue = ? WHERE SettingID = 43",
                      {spellCheck ? "1" : "0"});
        });
        logInToDepartment(hospital::demo::RadiologistCode, "XR");
        results::spelling::recreateDictionary(conn(), {"chest", "pa", "the", "lungs", "are",
                                                       "clear", "heart", "is", "not", "enlarged",
                                                       "sharp", "impression", "normal"});
        security::LoadUserRights();
        installResultEntryWindows();
        department::resultEntrySlots().showResultEntry({"0000003", "XR", "2", "", "Y", ""});
        return *Forms::loadedOf<frmResultEntry>().last();
    }
};

TEST_F(ResultSpellingTest, TheButtonFollowsTheFeatureSwitch)
{
    EXPECT_FALSE(open(false).Spellcheck.Visible());
    Forms::reset();
    EXPECT_TRUE(open(true).Spellcheck.Visible());
}

TEST_F(ResultSpellingTest, SpellCheckStartsAfterTheClickAndOffersEachUnlistedWord)
{
    frmResultEntry& w = open();
    ASSERT_TRUE(w.Opened);
    const QString text = w.txtInterpretation.Text();
    EXPECT_FALSE(w.chkStop.Visible());
    click(w.Spellcheck);
    // The click only arms the start.
    EXPECT_TRUE(w.tmrStartSpell.running());
    EXPECT_EQ(w.txtMSWordFormatReset.Text(), text);
    EXPECT_EQ(w.txtCheckWord.Text(), "");

    host.expectModal<frmSpellCheckWord>([&](frmSpellCheckWord& d) {
        EXPECT_EQ(d.txtBadWord.Text(), "costophrenic");
        EXPECT_TRUE(w.chkStop.Visible());
        EXPECT_EQ(w.txtCheckWord.Text(), "costophrenic");
        // A second click while the check runs starts no check inside it.
        click(w.Spellcheck);
        EXPECT_FALSE(w.tmrStartSpell.running());
        d.txtReplace.setText("costo-phrenic");
        click(d.cmdChange);
    });
    host.expectModal<frmSpellCheckWord>([&](frmSpellCheckWord& d) {
        EXPECT_EQ(d.txtBadWord.Text(), "sulci");
        click(d.cmdIgnore);
    });
    tick(w.tmrStartSpell);
    EXPECT_FALSE(w.tmrStartSpell.running());
    EXPECT_FALSE(w.chkStop.Visible());
    EXPECT_EQ(w.txtCheckWord.Text(), "");
    EXPECT_EQ(w.txtInterpretation.SelStart(), 0);
    EXPECT_EQ(w.txtInterpretation.Text(), QString(text).replace("costophrenic", "costo-phrenic"));
}

TEST_F(ResultSpellingTest, StopEndsTheCheckAtTheNextWord)
{
    frmResultEntry& w = open();
    // "Stop" is ticked while the check yields, before the dialog comes up on the first word;
    // while the dialog is up the result window takes no click.
    host.onDoEvents = [&w] {
        if (w.txtCheckWord.Text() == "costophrenic" && w.chkStop.Value() == vbUnchecked)
            click(w.chkStop);
    };
    host.expectModal<frmSpellCheckWord>([&](frmSpellCheckWord& d) { click(d.cmdIgnore); });
    click(w.Spellcheck);
    tick(w.tmrStartSpell);
    // "sulci" was never offered.
    host.verify();
    EXPECT_FALSE(w.chkStop.Visible());
    EXPECT_EQ(w.chkStop.Value(), vbChecked);
}

TEST_F(ResultSpellingTest, AFailedLookUpEndsTheCheckWithAMessage)
{
    frmResultEntry& w = open();
    conn().execute("DROP TABLE BUILD_FILE..Dictionary");
    host.expectMsgBox("The database refused the operation.").title("Deduvuroz");
    click(w.Spellcheck);
    tick(w.tmrStartSpell);
    EXPECT_FALSE(w.chkStop.Visible());
    EXPECT_EQ(w.txtInterpretation.MarkStart(), -1);
}

} // namespace
