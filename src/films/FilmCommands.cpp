/*
 * Opens the film windows for a request the user picks, either through the program-wide pick hook
 * or by typing the number.
 */
#include "FilmCommands.h"

#include "frmFilmInventory.h"
#include "frmFilmsUsedEntry.h"
#include "frmFilmsWasteEntry.h"

#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace films {

namespace ui = platform::ui;

FilmCommands& filmCommands()
{
    // The program keeps this state, so the hook set at start is seen by every command.
    return shared::prog().state<FilmCommands>();
}

QString PickPatientRequest()
{
    // The hook's answer is used as it is; only a typed number is trimmed, so blanks alone count as
    // no request.
    if (const auto& pick = filmCommands().pickPatientRequest)
        return pick();
    return ui::InputBox(QString::fromLatin1(RequestNumberPrompt),
                        QString::fromLatin1(RequestNumberTitle))
        .trimmed();
}

void AdjustFilms(int filmAdjustOrWaste, ui::Form* owner)
{
    const QString requestNum = PickPatientRequest();
    // Without a request, no window opens.
    if (requestNum.isEmpty())
        return;
    if (filmAdjustOrWaste == 1) {
        // The second button is the default, so Enter answers No and opens the films wasted entry.
        if (ui::MsgBox(QStringLiteral("Adjust Films Used?"),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                       QStringLiteral("FilmsUsed/Waste Update")) == ui::vbYes) {
            frmFilmsUsedEntry& used = ui::form<frmFilmsUsedEntry>();
            used.RequestNum = requestNum;
            used.Show(ui::vbModal, owner);
        } else {
            frmFilmsWasteEntry& wasted = ui::form<frmFilmsWasteEntry>();
            wasted.RequestNum = requestNum;
            wasted.Show(ui::vbModal, owner);
        }
        return;
    }
    // Any value other than 1 opens the film inventory.
    frmFilmInventory& inventory = ui::form<frmFilmInventory>();
    inventory.RequestNum = requestNum;
    inventory.Show(ui::vbModal, owner);
}

} // namespace films
