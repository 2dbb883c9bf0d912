// The one place where the windows' slots are filled: each library that opens a window of another
// one calls it through a slot, and the main window fills them all here at log-in.

#include "frmMain.h"
#include "frmHelp.h"

#include <department/CancelResultWindow.h>
#include <department/RadioSetup.h>
#include <department/ReportHooks.h>
#include <patients/frmPatientListOPD.h>
#include <platform/ui/Host.h>
#include <requests/outpatient/CashRequestHandOver.h>
#include <requests/status/RequestStatusWindows.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/history/ResultHistoryWindows.h>
#include <scheduling/SchedulingWindows.h>
#include <security/FingerprintWindows.h>
#include <security/frmSetup.h>
#include <templates/TemplateWindows.h>
#include <ward/WardWindows.h>
#include <worklist/frmStatusPatientList.h>

namespace app {

void frmMain::installWindowSlots()
{
    department::installReportHooks();
    patients::installPatientListWindow();
    outpatient::installCashRequestWindows();
    ward::installWardRequestWindows();
    scheduling::installSchedulingWindows();
    department::radioSetup().openSetupWindow = [this] {
        ui::form<security::frmSetup>().Show(ui::vbModal, this);
    };
    results::entry::installResultEntryWindows();
    results::entry::installResultPrinting();
    results::history::installResultHistoryWindows();
    requests::status::installRequestStatusWindows();
    department::cancelResultWindow().logOff = [this] { Logout(false); };
    auto& hooks = results::entry::resultEntryHooks();
    hooks.showShortcutKeys = [] {
        frmHelp& help = ui::form<frmHelp>();
        help.SSTab1.setTab(1);
        help.Show(ui::vbModal);
    };
    hooks.refreshPatientList = [] { worklist::RefreshPatientList(); };
    security::installFingerprintWindows();
    templates::installTemplateWindows();
}

} // namespace app
