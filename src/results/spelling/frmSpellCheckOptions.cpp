/*
 * Runs the dialog that rebuilds or extends the spelling dictionary from a word list beside the
 * program. Both commands clear chkStop, read the whole list and hand it to recreateDictionary or
 * updateDictionary with a progress callback. The callback shows a count every 1000 words and asks
 * stopAsked. stopAsked lets input through every 64 words, so a click on the graphical Stop box can
 * reach chkStop while the loop runs. A platform::Error from reading or writing is logged, Stop is
 * cleared and a message shown, and the status line keeps its last count.
 */
#include "frmSpellCheckOptions.h"

#include "Dictionary.h"

#include <components/UserComponent.h>
#include <db/Errors.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

namespace results::spelling {

RIS_WINDOW_CLASS(frmSpellCheckOptions);

using shared::prog;

namespace {

// Waiting clicks are let through every this many words, so "Stop" answers without the loop
// spending its time on the window.
constexpr int kInputEvery = 64;

} // namespace

frmSpellCheckOptions::frmSpellCheckOptions()
{
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Spell Check Options"));
    setBorderStyle(ui::vbFixedDialog);
    // Only the size matters here; Form_Load centres the window from it.
    Move(0, 0, 6495, 3615);
    // The dictionary commands stay hidden until cmdAdmin_Click finds that the user may change
    // settings.
    fraOptions.setVisible(false);

    cmdAdmin.Click = [this] { cmdAdmin_Click(); };
    cmdSelectFile.Click = [this] { cmdSelectFile_Click(); };
    cmdCreateDictionary.Click = [this] { cmdCreateDictionary_Click(); };
    cmdUpdateDictionary.Click = [this] { cmdUpdateDictionary_Click(); };
}

void frmSpellCheckOptions::Form_Load()
{
    // Centres by halving the spare room: on a screen 19200 wide, the window 6495 wide starts at
    // (19200 - 6495) / 2 = 6352.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    lblFile.setCaption(
        platform::system::programFile(QStringLiteral("\\dictionaries\\wlupdate.txt")));
    // A cancelled file box keeps the list shown.
    CommonDialog1.setFileName(lblFile.Caption());
}

void frmSpellCheckOptions::cmdAdmin_Click()
{
    if (prog().UserComponent().CheckUserSettings())
        fraOptions.setVisible(true);
}

void frmSpellCheckOptions::cmdSelectFile_Click()
{
    CommonDialog1.ShowOpen();
    // The caption is the path cmdUpdateDictionary_Click reads the list from.
    lblFile.setCaption(CommonDialog1.FileName());
}

bool frmSpellCheckOptions::stopAsked(int done)
{
    // Clicks are taken in only when done is 0, 64, 128 and so on, so a tick on Stop acts at most
    // 64 words after the click, while the box's value is read on every call.
    if (done % kInputEvery == 0)
        ui::DoEvents();
    return chkStop.Value() == ui::vbChecked;
}

void frmSpellCheckOptions::cmdCreateDictionary_Click()
{
    // Cleared first so a tick left from an earlier run does not stop this one at its first word.
    chkStop.setValue(ui::vbUnchecked);
    int added = 0;
    try {
        // The list is read before anything is replaced: a list that cannot be read leaves the
        // dictionary as it was.
        const QStringList words =
            readWordList(platform::system::programFile(QStringLiteral("\\dictionaries\\wl.txt")));
        // Stopping writes only the words made ready so far, so added can be below the list's
        // length.
        added = recreateDictionary(prog().db(), words, [this](int done) {
            // At 1000, 2000 and so on the count is shown and the form refreshed, so progress is
            // seen while the loop keeps the window busy.
            if (done % 1000 == 0) {
                lblStatus.setCaption(QStringLiteral("Added...") + QString::number(done) +
                                     QStringLiteral(" words."));
                Refresh();
            }
            return stopAsked(done);
        });
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Stop is cleared on failure too, so the next run starts unticked.
        chkStop.setValue(ui::vbUnchecked);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);
        return;
    }
    lblStatus.setCaption(QStringLiteral("Database created! ") + QString::number(added) +
                         QStringLiteral(" words were added."));
    chkStop.setValue(ui::vbUnchecked);
}

void frmSpellCheckOptions::cmdUpdateDictionary_Click()
{
    chkStop.setValue(ui::vbUnchecked);
    // Refreshed before the list is read, so the cleared Stop shows while a long list loads.
    Refresh();
    try {
        // lblFile holds the default list set in Form_Load or the one last picked with "Select
        // File...".
        const QStringList words = readWordList(lblFile.Caption());
        updateDictionary(prog().db(), words, [this](const UpdateCounts& counts) {
            // counts.read is the number of words looked up; at each multiple of 1000 the found and
            // new counts are shown.
            if (counts.read % 1000 == 0) {
                lblStatus.setCaption(QStringLiteral("checking... exists:") +
                                     QString::number(counts.existing) + QStringLiteral(".  new:") +
                                     QString::number(counts.added));
                Refresh();
            }
            return stopAsked(counts.read);
        });
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        chkStop.setValue(ui::vbUnchecked);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);
        return;
    }
    lblStatus.setCaption(QStringLiteral("Database Updated! "));
    chkStop.setValue(ui::vbUnchecked);
}

} // namespace results::spelling
