/*
 * Opens the borrowed films window modally for the request the user picks, setting the window's
 * RequestNum before showing it. An empty pick opens nothing.
 */
#include "FolderCommands.h"

#include "frmBorrow.h"

#include <films/FilmCommands.h>
#include <platform/ui/Host.h>

namespace films::folders {

void lendFilmFolder(platform::ui::Form* owner)
{
    const QString requestNum = PickPatientRequest();
    if (requestNum.isEmpty())
        return;
    frmBorrow& window = platform::ui::form<frmBorrow>();
    window.RequestNum = requestNum;
    window.Show(platform::ui::vbModal, owner);
}

} // namespace films::folders
