/*
 * Implements the spelling dialog that CheckSpelling asks about each word, and the stop flag it
 * shares with the scan through the login's state. Spellcheck clears ReplacementWord and either
 * answers true or fills the word boxes and starts the timer. The timer loads the words of the same
 * phonetic code into lstSuggestions and sets the scroll bar's range from the longest of them.
 * RankNearMatches then copies those within the bar's edit distance into lstLdMatches. Change,
 * Ignore, Add, Stop and the double clicks end by calling answer, which sets ReplacementWord and
 * hides the modal dialog so the scan can read it.
 */
#include "frmSpellCheckWord.h"

#include "Dictionary.h"
#include "SpellingState.h"
#include "frmSpellCheckOptions.h"
#include "modSpellCheck.h"

#include <db/Errors.h>
#include <department/CommandMap.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/ControlMap.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/UserRights.h>
#include <shared/Program.h>

namespace results::spelling {

RIS_WINDOW_CLASS(frmSpellCheckWord);

using shared::prog;

SpellingState& spellingState()
{
    // One SpellingState per login, held by prog(); the scan and cmdStopSpellCheck_Click share its
    // flag through this.
    return prog().loginState<SpellingState>();
}

frmSpellCheckWord::frmSpellCheckWord()
{
    setCaption(QStringLiteral("Check Word Spelling"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8175, 4080);
    txtBadWord.setToolTipText(QStringLiteral("Word not found in dictionary"));
    txtBadWord.setLocked(true);
    txtReplace.setToolTipText(QStringLiteral("Enter the new word to use"));
    lstSuggestions.setToolTipText(QStringLiteral("Double click to replace with this word"));
    // Escape clicks Ignore, so leaving the dialog with it keeps the word as it is.
    cmdIgnore.setCancel(true);
    // Both stay disabled until applyDictionaryRight enables them for a user with RightDictionary,
    // which happens when suggestions load and when the form unloads.
    cmdAdd.setEnabled(false);
    cmdOptions.setEnabled(false);
    ui::nameControls({RIS_NAMED(cmdAdd), RIS_NAMED(cmdOptions)});

    tmrSuggest.Tick = [this] { tmrSuggest_Timer(); };
    LdVal.Change = [this] { LdVal_Change(); };
    LdVal.Scroll = [this] { LdVal_Scroll(); };
    cmdChange.Click = [this] { cmdChange_Click(); };
    cmdIgnore.Click = [this] { cmdIgnore_Click(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdOptions.Click = [this] { cmdOptions_Click(); };
    cmdStopSpellCheck.Click = [this] { cmdStopSpellCheck_Click(); };
    lstSuggestions.DblClick = [this] { lstSuggestions_DblClick(); };
    lstLdMatches.Click = [this] { lstLdMatches_Click(); };
    lstLdMatches.DblClick = [this] { lstLdMatches_DblClick(); };
}

void frmSpellCheckWord::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    ui::applyControlMap(*this, QStringLiteral("frmSpellCheckWord"), department::commands());
}

void frmSpellCheckWord::Form_Unload(int& /*Cancel*/)
{
    applyDictionaryRight();
}

void frmSpellCheckWord::applyDictionaryRight()
{
    const bool right = security::userRights().RightDictionary;
    cmdAdd.setEnabled(right);
    cmdOptions.setEnabled(right);
}

bool frmSpellCheckWord::Spellcheck(const QString& workStr)
{
    // Cleared first so a word found in the dictionary leaves the caller an empty replacement.
    ReplacementWord.clear();
    if (isInDictionary(prog().db(), workStr))
        return true;
    txtBadWord.setText(workStr);
    txtReplace.setText(workStr);
    // The lookup by code is left to the timer, so Spellcheck returns at once and the dialog can
    // appear before it runs.
    tmrSuggest.setEnabled(true);
    return false;
}

void frmSpellCheckWord::tmrSuggest_Timer()
{
    // Switched off first so the timer fires once per word.
    tmrSuggest.setEnabled(false);
    lstSuggestions.Clear();
    lstLdMatches.Clear();
    ui::WaitCursor busy;
    Refresh();
    // The code comes from the word as shown: "Speling" gives "S145".
    const QString code = WordSoundex(txtBadWord.Text());
    lblSoundex.setCaption(code);
    applyDictionaryRight();
    try {
        const QStringList words = wordsWithSoundex(prog().db(), code);
        if (!words.isEmpty()) {
            int longest = 0;
            for (const QString& word : words) {
                lstSuggestions.AddItem(word);
                longest = std::max(longest, int(word.size()));
            }
            // m_loading stops LdVal_Change from ranking while min, max and value are set one after
            // another; RankNearMatches runs once afterwards.
            m_loading = true;
            LdVal.setMin(0);
            LdVal.setMax(longest);
            // The starting distance is a fifth of the longest suggestion: a longest word of 12
            // gives 2.
            LdVal.setValue(longest / 5);
            m_loading = false;
            RankNearMatches();
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        busy.restore();
        lblSugg.setCaption(QStringLiteral("Suggestions:"));
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    lblSugg.setCaption(QStringLiteral("Suggestions:"));
}

void frmSpellCheckWord::RankNearMatches()
{
    // A change of the bar while a ranking lets input through starts the ranking over once the
    // running one notices, never a second ranking inside the first.
    if (m_ranking) {
        m_rankAgain = true;
        return;
    }
    m_ranking = true;
    do {
        m_rankAgain = false;
        // Both sides are upper-cased because WordDistance counts case.
        const QString target = txtBadWord.Text().trimmed().toUpper();
        const int threshold = LdVal.Value();
        lstLdMatches.Clear();
        for (int i = 0; i < lstSuggestions.ListCount() && !m_rankAgain; ++i) {
            const QString item = lstSuggestions.List(i).trimmed();
            if (item.isEmpty())
                continue;
            const int d = WordDistance(target, item.toUpper());
            if (d > threshold)
                continue;
            // AddItem with an index inserts at position d, else appends. For distances 2, 0, 1 in
            // that order: 2 goes into an empty list, 0 goes in at 0, and 1 goes in at 1, giving 0,
            // 1, 2.
            if (d < lstLdMatches.ListCount())
                lstLdMatches.AddItem(item, d);
            else
                lstLdMatches.AddItem(item);
        }
        lblLDVal.setCaption(QString::number(LdVal.Value()));
    } while (m_rankAgain);
    m_ranking = false;
}

void frmSpellCheckWord::LdVal_Change()
{
    if (!m_loading)
        RankNearMatches();
}

// Scroll only updates the number while the bar is dragged; the ranking waits for Change.
void frmSpellCheckWord::LdVal_Scroll()
{
    lblLDVal.setCaption(QString::number(LdVal.Value()));
}

void frmSpellCheckWord::answer(const QString& word)
{
    ReplacementWord = word;
    Hide();
}

void frmSpellCheckWord::cmdChange_Click()
{
    const QString replacement = txtReplace.Text().trimmed();
    // With an empty box and a suggestion selected, the empty text is answered, which leaves the
    // word as it is.
    if (replacement.isEmpty() && lstSuggestions.ListIndex() < 0)
        return;
    txtReplace.setText(QString());
    answer(replacement);
}

void frmSpellCheckWord::cmdIgnore_Click()
{
    txtReplace.setText(QString());
    answer(QString());
}

void frmSpellCheckWord::cmdAdd_Click()
{
    try {
        // The word is added as shown in txtBadWord; on success the scan goes on as after Ignore.
        // On failure the dialog stays open.
        addDictionaryWord(prog().db(), txtBadWord.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);

        return;
    }
    cmdIgnore_Click();
}

void frmSpellCheckWord::cmdOptions_Click()
{
    // Shown modally over this dialog, so the scan waits until the options close.
    ui::form<frmSpellCheckOptions>().Show(ui::vbModal, this);
}

void frmSpellCheckWord::cmdStopSpellCheck_Click()
{
    // CheckSpelling reads the flag before its next word; Ignore then hides the dialog with no
    // replacement.
    spellingState().SpellCheckStopped = true;
    cmdIgnore_Click();
}

void frmSpellCheckWord::lstSuggestions_DblClick()
{
    if (lstSuggestions.ListIndex() >= 0)
        answer(lstSuggestions.List(lstSuggestions.ListIndex()));
}

void frmSpellCheckWord::lstLdMatches_Click()
{
    if (lstLdMatches.ListIndex() >= 0)
        txtReplace.setText(lstLdMatches.List(lstLdMatches.ListIndex()));
}

void frmSpellCheckWord::lstLdMatches_DblClick()
{
    if (lstLdMatches.ListIndex() >= 0)
        answer(lstLdMatches.List(lstLdMatches.ListIndex()));
}

} // namespace results::spelling
