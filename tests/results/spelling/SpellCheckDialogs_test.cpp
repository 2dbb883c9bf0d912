/*
 * Tests for the spell check: the word scan over a rich text box, the dialog that offers each word
 * the dictionary lacks, and the ranking of its suggestions. Each test starts from a dictionary
 * rebuilt in SetUp, so the words it lacks ("clera", "fractre", "qzx") are the ones the scan stops
 * on. The scan helper queues one expected modal dialog per unlisted word, in order. Each queued
 * dialog is answered by a script, and the helper records every word the scan shows. Dialog tests
 * call Spellcheck and then tick the suggestion timer so that the lists are filled before they are
 * read.
 */
#include <department/CommandMap.h>
#include <hospital/DemoData.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/ControlMap.h>
#include <results/spelling/Dictionary.h>
#include <results/spelling/SpellingState.h>
#include <results/spelling/WordScan.h>
#include <results/spelling/frmSpellCheckOptions.h>
#include <results/spelling/frmSpellCheckWord.h>
#include <security/UserRights.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

#include <gtest/gtest.h>

using namespace results::spelling;
using namespace platform::ui;
using namespace platform::ui::tests;
using platform::richtext::RichTextBox;

namespace {

// A window with a rich text box to run the word scan over.
class frmScanHost : public Form {
public:
    // Sized so that the 8800-wide box inside it fits the window.
    frmScanHost() { Move(0, 0, 9000, 4000); }
    RichTextBox txtText{this, {60, 60, 8800, 3800}};
};

class SpellCheckTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Tests that name a word outside this list expect a dialog for it; words inside it pass
        // silently.
        recreateDictionary(conn(), {"the", "lungs", "are", "clear", "fraction", "fractures",
                                    "fracture", "no", "is", "seen", "acute"});
    }

    // Shows the host window before loading the RTF, and hands back its box so that tests can read
    // the box's selection and marks.
    RichTextBox& box(const QString& rtf)
    {
        frmScanHost& w = form<frmScanHost>();
        w.Show();
        w.txtText.setTextRTF(rtf);
        return w.txtText;
    }

    // Runs the scan and answers each word the dictionary lacks with the script's answer.
    QStringList scan(RichTextBox& text, std::function<void(frmSpellCheckWord&)> answer,
                     const QStringList& unlisted)
    {
        // The queue's order must match the text's order, because each dialog checks that its bad
        // word is the next one in `unlisted`.
        for (int i = 0; i < unlisted.size(); ++i)
            host.expectModal<frmSpellCheckWord>([answer, word = unlisted[i]](frmSpellCheckWord& d) {
                EXPECT_EQ(d.txtBadWord.Text(), word);
                answer(d);
            });
        QStringList looked;
        WordScanHost scanHost;
        // Calls with an empty word are ignored and not recorded. For every other word the
        // on-screen mark must span exactly that word, e.g. 5 for "clera".
        scanHost.showWord = [&](const QString& word) {
            if (!word.isEmpty()) {
                looked << word;
                EXPECT_EQ(text.MarkLength(), word.size()) << word.toStdString();
            }
        };
        CheckSpelling(text, scanHost);
        // Fails if a queued dialog was never opened, so a word skipped by the scan is caught.
        host.verify();
        return looked;
    }

    frmSpellCheckWord& dialogFor(const QString& word)
    {
        frmSpellCheckWord& d = form<frmSpellCheckWord>();
        // False means the word is not in the dictionary; the suggestion lists fill only on the
        // timer tick.
        EXPECT_FALSE(d.Spellcheck(word));
        tick(d.tmrSuggest);
        return d;
    }

    static QStringList items(ListBox& list)
    {
        QStringList all;
        for (int i = 0; i < list.ListCount(); ++i)
            all << list.List(i);
        return all;
    }
};

// Colour 1 is red and covers only "lu", so "lungs" is split across two colours. "clera" is bold,
// and "clera" and "fractre" are the two unlisted words.
const char kRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                    "\\f0\\fs20 The \\cf1 lu\\cf0 ngs are \\b clera\\b0 , no fractre.\\par}";

TEST_F(SpellCheckTest, EveryWordIsLookedUpOnceInOrderAndAKnownWordOpensNoDialog)
{
    RichTextBox& text = box("{\\rtf1 The lungs are clear\\par is seen}");
    EXPECT_EQ(scan(text, {}, {}), (QStringList{"The", "lungs", "are", "clear", "is", "seen"}));
    // After a full scan the caret is back at 0 with nothing selected, and no mark is left (-1).
    EXPECT_EQ(text.SelStart(), 0);
    EXPECT_EQ(text.SelLength(), 0);
    EXPECT_EQ(text.MarkStart(), -1);
}

TEST_F(SpellCheckTest, AReplacementKeepsTheFormattingAroundItAndTheScanGoesOnAfterIt)
{
    RichTextBox& text = box(kRtf);
    const QString before = text.TextRTF();
    const QStringList looked = scan(text,
                                    [](frmSpellCheckWord& d) {
                                        if (d.txtBadWord.Text() == "clera") {
                                            d.txtReplace.setText("clear");
                                            click(d.cmdChange);
                                        } else {
                                            d.txtReplace.setText("fracture");
                                            click(d.cmdChange);
                                        }
                                    },
                                    {"clera", "fractre"});
    // A word of two colours is one word.
    EXPECT_EQ(looked, (QStringList{"The", "lungs", "are", "clera", "no", "fractre"}));
    EXPECT_EQ(text.Text(), "The lungs are clear, no fracture.\r\n");
    // The replaced word is still bold, the word after it is not; "lu" keeps its red.
    text.setSelStart(14);
    text.setSelLength(5);
    EXPECT_EQ(text.SelBold(), std::optional<bool>(true));
    text.setSelStart(21);
    text.setSelLength(2);
    EXPECT_EQ(text.SelBold(), std::optional<bool>(false));
    text.setSelStart(4);
    text.setSelLength(2);
    EXPECT_EQ(text.SelColor(), std::optional<OleColor>(RGB(255, 0, 0)));
    EXPECT_NE(text.TextRTF(), before);
}

TEST_F(SpellCheckTest, IgnoringLeavesTheTextAndItsColoursAsTheyWere)
{
    // A word of two colours keeps both: the scan marks words on the screen only.
    RichTextBox& text = box(kRtf);
    const QString before = text.TextRTF();
    scan(text, [](frmSpellCheckWord& d) { click(d.cmdIgnore); }, {"clera", "fractre"});
    EXPECT_EQ(text.TextRTF(), before);
}

TEST_F(SpellCheckTest, StopSpellCheckEndsTheScanBeforeTheNextWord)
{
    RichTextBox& text = box("{\\rtf1 The clera lungs fractre}");
    const QStringList looked =
        scan(text, [](frmSpellCheckWord& d) { click(d.cmdStopSpellCheck); }, {"clera"});
    EXPECT_EQ(looked, (QStringList{"The", "clera"}));
    EXPECT_EQ(text.Text(), "The clera lungs fractre");
    // Besides ending the scan, a stop leaves the shared spelling state flagged.
    EXPECT_TRUE(spellingState().SpellCheckStopped);
}

TEST_F(SpellCheckTest, TheHostsStopEndsTheScanAtTheNextWord)
{
    RichTextBox& text = box("{\\rtf1 The lungs are clear}");
    int asked = 0;
    WordScanHost scanHost;
    QStringList looked;
    scanHost.showWord = [&](const QString& w) {
        if (!w.isEmpty())
            looked << w;
    };
    // The third poll returns true, so only the first two words are shown: the host is asked before
    // each word.
    scanHost.stopTicked = [&] { return ++asked > 2; };
    CheckSpelling(text, scanHost);
    EXPECT_EQ(looked, (QStringList{"The", "lungs"}));
}

TEST_F(SpellCheckTest, WordsAreRunsOfAsciiLetters)
{
    const struct {
        const char* text;
        int position;
        int end;
    } cases[] = {{"don't", 0, 3}, {"don't", 4, 5}, {"x-ray", 0, 1},      {"3cm", 0, 0},
                 {"abc", 0, 3},   {"abc", 3, 3},   {"caf\xc3\xa9", 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wordEnd(QString::fromUtf8(c.text), c.position), c.end);
    }
}

TEST_F(SpellCheckTest, TheReplaceBoxStartsWithTheWordItself)
{
    RichTextBox& text = box("{\\rtf1 qzx and}");
    recreateDictionary(conn(), {"and"});
    // Change is pressed with the replace box untouched; it already holds the word, so the text
    // comes out the same.
    scan(text, [](frmSpellCheckWord& d) { click(d.cmdChange); }, {"qzx"});
    EXPECT_EQ(text.Text(), "qzx and");
}

TEST_F(SpellCheckTest, NearMatchesAreRankedByEditDistanceAsTheBarMoves)
{
    frmSpellCheckWord& d = dialogFor("FRACTRE");
    EXPECT_EQ(d.lblSugg.Caption(), "Suggestions:");
    EXPECT_EQ(d.lblSoundex.Caption(), "F823");
    // The soundex label shows the code stored for the bad word, the same one SoundexCode gives
    // "FRACTRE".
    EXPECT_EQ(items(d.lstSuggestions).size(), 3);
    // The longest suggestion has 9 letters: the bar starts at 9 / 5 = 1.
    EXPECT_EQ(d.LdVal.Max(), 9);
    EXPECT_EQ(d.LdVal.Value(), 1);
    EXPECT_EQ(d.lblLDVal.Caption(), "1");
    // At distance 1 only "fracture" qualifies. At 2 "fractures" joins, and at 3 "fraction" does as
    // well; the list is rebuilt on each bar change.
    EXPECT_EQ(items(d.lstLdMatches), QStringList{"fracture"});
    d.LdVal.setValue(2);
    EXPECT_EQ(items(d.lstLdMatches), (QStringList{"fractures", "fracture"}));
    d.LdVal.setValue(3);
    EXPECT_EQ(items(d.lstLdMatches), (QStringList{"fraction", "fracture", "fractures"}));
    EXPECT_EQ(d.lblLDVal.Caption(), "3");
}

TEST_F(SpellCheckTest, TheInsertionRankingPutsNearWordsFirst)
{
    // Suggestions at distances 2, 0 and 1, in that order, come out as 0, 1, 2.
    recreateDictionary(conn(), {"lungess", "lungs", "lung"});
    frmSpellCheckWord& d = form<frmSpellCheckWord>();
    // Sets the bad word and enables the timer directly instead of calling Spellcheck, so that
    // "lungs" is checked even though it is listed.
    d.txtBadWord.setText("LUNGS");
    d.tmrSuggest.setEnabled(true);
    tick(d.tmrSuggest);
    d.LdVal.setValue(3);
    EXPECT_EQ(items(d.lstLdMatches), (QStringList{"lungs", "lung", "lungess"}));
}

TEST_F(SpellCheckTest, PickingASuggestionAnswersIt)
{
    frmSpellCheckWord& d = dialogFor("FRACTRE");
    d.Show();
    // A single choice only fills the replace box; the double-click answers with it and hides the
    // dialog.
    choose(d.lstLdMatches, 0);
    EXPECT_EQ(d.txtReplace.Text(), "fracture");
    doubleClick(d.lstLdMatches);
    EXPECT_EQ(d.ReplacementWord, "fracture");
    EXPECT_FALSE(d.Visible());
}

TEST_F(SpellCheckTest, ChangeWithNothingToChangeToDoesNothing)
{
    frmSpellCheckWord& d = dialogFor("qzx");
    d.Show();
    // Whitespace-only replacement text counts as nothing: the dialog stays up and no replacement
    // is set.
    d.txtReplace.setText("  ");
    click(d.cmdChange);
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.ReplacementWord, "");
}

TEST_F(SpellCheckTest, AddToDictionaryStoresTheWordInLowerCaseOnceAndLeavesTheText)
{
    security::userRights().RightDictionary = true;
    frmSpellCheckWord& d = dialogFor("Pleura");
    EXPECT_TRUE(d.cmdAdd.Enabled());
    d.Show();
    click(d.cmdAdd);
    EXPECT_EQ(d.ReplacementWord, "");
    // Stored lower-cased, with the same soundex code that SoundexCode gives "PLEURA".
    EXPECT_EQ(count("BUILD_FILE..Dictionary", "Word = ? AND Soundex = ?", {"pleura", "P48 "}), 1);
    // Adding the same word again keeps one row.
    addDictionaryWord(conn(), "pleura");
    EXPECT_EQ(count("BUILD_FILE..Dictionary", "Word = ?", {"pleura"}), 1);
    EXPECT_TRUE(d.Spellcheck("Pleura"));
}

TEST_F(SpellCheckTest, TheDictionaryButtonsFollowTheRight)
{
    security::userRights().RightDictionary = false;
    frmSpellCheckWord& d = dialogFor("qzx");
    EXPECT_FALSE(d.cmdAdd.Enabled());
    EXPECT_FALSE(d.cmdOptions.Enabled());
    // The rights loader's keys name the dialog's controls.
    EXPECT_EQ(unknownControls(d, "frmSpellCheckWord", department::commands()), QStringList{});
}

TEST_F(SpellCheckTest, ClosingTheDialogLeavesTheWord)
{
    RichTextBox& text = box("{\\rtf1 qzx}");
    scan(text, [](frmSpellCheckWord& d) { closeBox(d); }, {"qzx"});
    // Closing the dialog with its box acts like ignoring the word.
    EXPECT_EQ(text.Text(), "qzx");
}

} // namespace
