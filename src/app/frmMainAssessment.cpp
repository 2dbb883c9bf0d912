// The main window's commands of the cash assessment's back office: the back-log posting of a
// paid charge slip ("Manual Posting") and the list of paid assessments ("Paid Assessment").

#include "frmMain.h"

#include <billing/cashier/frmBackLog.h>
#include <billing/cashier/frmCashCommunication.h>
#include <platform/ui/Host.h>

namespace app {

void frmMain::ConnectAssessmentCommands()
{
    btnRequestEntry.Click = [this] {
        ui::form<billing::cashier::frmBackLog>().Show(ui::vbModal, this);
    };
    mnuPaidAssessment.Click = [this] {
        ui::form<billing::cashier::frmCashCommunication>().Show(ui::vbModal, this);
    };
}

} // namespace app
