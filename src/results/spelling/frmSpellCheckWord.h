#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/ListBox.h>
#include <platform/ui/ScrollBar.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>

namespace results::spelling {

namespace ui = platform::ui;

// "Check Word Spelling", the one dialog of the spelling check, program-wide: Spellcheck looks a
// word up; for a word the dictionary does not hold it prepares itself, the caller shows it
// modally and, when it hides, reads ReplacementWord (empty: leave the word). Suggestions are
// the dictionary's words of the same phonetic code, loaded 500 ms after the dialog appeared;
// the scroll bar admits those within its edit distance into the near matches, nearest first.
class frmSpellCheckWord : public ui::Form {
public:
    frmSpellCheckWord();

    // True when the dictionary holds the word; database errors go to the caller.
    bool Spellcheck(const QString& workStr);
    QString ReplacementWord;

    ui::Label Label1{this, "Not in Dictionary:", {120, 120, 2295, 255}};
    ui::TextBox txtBadWord{this, {120, 390, 2895, 315}};
    ui::Label Label2{this, "Replace With (edit below):", {120, 780, 2295, 255}};
    ui::TextBox txtReplace{this, {120, 1050, 2895, 315}};
    ui::Label lblSugg{this, "Loading Suggestions. please wait.", {120, 1440, 2895, 255}};
    ui::ListBox lstSuggestions{this, {120, 1710, 2895, 1815}};
    ui::Label Label3{this, "Double click suggestion to replace word", {3135, 120, 2895, 450}};
    ui::ListBox lstLdMatches{this, {3135, 600, 2895, 2085}};
    ui::Label Label4{this, "scroll bar to load more suggestions", {3135, 2775, 2895, 255}};
    ui::HScrollBar LdVal{this, {3135, 3045, 2415, 255}};
    ui::Label lblLDVal{this, "0", {5640, 3045, 390, 255}};
    ui::Label lblSoundex{this, "", {3135, 3315, 2895, 255}};
    ui::CommandButton cmdChange{this, "&Change", {6150, 120, 1815, 375}};
    ui::CommandButton cmdIgnore{this, "&Ignore", {6150, 570, 1815, 375}};
    ui::CommandButton cmdAdd{this, "&Add to Dictionary", {6150, 1020, 1815, 375}};
    ui::CommandButton cmdOptions{this, "Dictionary", {6150, 1470, 1815, 375}};
    ui::CommandButton cmdStopSpellCheck{this, "&Stop Spell Check", {6150, 3150, 1815, 375}};
    ui::Timer tmrSuggest{this, 500, false};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void tmrSuggest_Timer();
    // Ranks the suggestions within the scroll bar's distance into lstLdMatches.
    void RankNearMatches();
    void LdVal_Change();
    void LdVal_Scroll();
    void cmdChange_Click();
    void cmdIgnore_Click();
    void cmdAdd_Click();
    void cmdOptions_Click();
    void cmdStopSpellCheck_Click();
    void lstSuggestions_DblClick();
    void lstLdMatches_Click();
    void lstLdMatches_DblClick();
    void applyDictionaryRight();
    void answer(const QString& word);

    bool m_loading = false; // the scroll bar is being set up for a new list
    bool m_ranking = false;
    bool m_rankAgain = false; // the value changed while a ranking ran
};

} // namespace results::spelling
